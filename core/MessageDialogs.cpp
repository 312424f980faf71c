#include "MessageDialogs.h"

#include "ErrorReport.h"
#include "Roles.h"

int gbMessageBoxesEnabled = 1;
int gbRemoteQuietMode = 0;

namespace {

// Set while such a box is open.
unsigned char gbNoticeOpen = 0;
unsigned char gbOnceQuestionOpen = 0;
int gnQuietWorkDepth = 0;

} // namespace

QuietBoxScope::QuietBoxScope()
{
    ++gnQuietWorkDepth;
}

QuietBoxScope::~QuietBoxScope()
{
    --gnQuietWorkDepth;
}

bool IsQuietWork()
{
    return gnQuietWorkDepth > 0;
}

int QuietBoxAnswer(unsigned int type)
{
    switch (type & MB_TYPEMASK)
    {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_RETRYCANCEL:
        return IDRETRY;
    default:
        return IDOK;
    }
}

void ShowOkMessage(const char* text, const char* caption)
{
    if (gnQuietWorkDepth > 0 && text != nullptr)
    {
        WriteErrorLogLine(text);
        return;
    }
    if (!gbMessageBoxesEnabled || gbNoticeOpen)
        return;
    gbNoticeOpen = 1;
    Roles::Prompts().ShowNotice(text, caption);
    gbNoticeOpen = 0;
}

int AskMessage(const char* text, const char* caption, int yesNo)
{
    if (!gbMessageBoxesEnabled || gnQuietWorkDepth > 0)
        return IDOK;
    return Roles::Prompts().AskQuestion(text, caption, yesNo != 0);
}

int AskMessageOnce(const char* text, const char* caption)
{
    if (!gbMessageBoxesEnabled || gnQuietWorkDepth > 0)
        return IDOK;
    if (gbOnceQuestionOpen)
        return IDNO;
    gbOnceQuestionOpen = 1;
    int answer = Roles::Prompts().AskQuestion(text, caption, false);
    gbOnceQuestionOpen = 0;
    return answer;
}
