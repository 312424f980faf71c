#include "Roles.h"

#include "ErrorReport.h"
#include "MessageDialogs.h"
#include "NullRoles.h"

#include <atomic>

namespace {
std::atomic<bool> gStartupDone{false};
}

// A null object reached after start-up is a link that no window made.
void Roles::ReportMissingLink(const char* role, const char* method)
{
    WriteErrorLogLine(Roles::MissingLinkMessage(role, method));
}

namespace {

NullBoardWindow gNullBoard;
NullTextEditorWindow gNullTextEditor;
NullToolbarWindow gNullToolbar;
NullMainController gNullController;
NullPrompts gNullPrompts;

IBoardWindow* gBoard = &gNullBoard;
ITextEditorWindow* gTextEditor = &gNullTextEditor;
IToolbarWindow* gToolbar = &gNullToolbar;
IMainController* gController = &gNullController;
IPrompts* gPrompts = &gNullPrompts;

} // namespace

namespace Roles {

IBoardWindow& Board()
{
    return *gBoard;
}

ITextEditorWindow& TextEditor()
{
    return *gTextEditor;
}

IToolbarWindow& Toolbar()
{
    return *gToolbar;
}

IMainController& Controller()
{
    return *gController;
}

IPrompts& Prompts()
{
    return *gPrompts;
}

void SetBoard(IBoardWindow* board)
{
    gBoard = board != nullptr ? board : &gNullBoard;
}

void SetTextEditor(ITextEditorWindow* editor)
{
    gTextEditor = editor != nullptr ? editor : &gNullTextEditor;
}

void SetToolbar(IToolbarWindow* toolbar)
{
    gToolbar = toolbar != nullptr ? toolbar : &gNullToolbar;
}

void SetController(IMainController* controller)
{
    gController = controller != nullptr ? controller : &gNullController;
}

void SetPrompts(IPrompts* prompts)
{
    gPrompts = prompts != nullptr ? prompts : &gNullPrompts;
}

void SetStartupDone(bool done)
{
    gStartupDone = done;
}

bool IsStartupDone()
{
    return gStartupDone;
}

CString MissingLinkMessage(const char* role, const char* method)
{
    CString line;
    line.Format("missing link: no window answers %s::%s", role, method);
    return line;
}

} // namespace Roles

int PromptMessage(const char* text, UINT type)
{
    // Work an outside program waits for is never held by a box: the text
    // goes to the error log and the box's first button answers.
    if (IsQuietWork())
    {
        WriteErrorLogLine(text != nullptr ? text : "");
        return QuietBoxAnswer(type);
    }
    return Roles::Prompts().MessageBox(text, type);
}
