// The one registry through which the model and core reach the windows above
// them. Each accessor answers a role that is never null: the registered
// window, or a null object with the default answers that the role's header
// notes. A window registers itself when it is created and unregisters
// (Set...(nullptr)) when it is destroyed.
#pragma once

#include "IBoardWindow.h"
#include "IMainController.h"
#include "IPrompts.h"
#include "ITextEditorWindow.h"
#include "IToolbarWindow.h"

namespace Roles {

IBoardWindow& Board();
ITextEditorWindow& TextEditor();
IToolbarWindow& Toolbar();
IMainController& Controller();
IPrompts& Prompts();

// nullptr puts the null object back.
void SetBoard(IBoardWindow* board);
void SetTextEditor(ITextEditorWindow* editor);
void SetToolbar(IToolbarWindow* toolbar);
void SetController(IMainController* controller);
void SetPrompts(IPrompts* prompts);

// Start-up calls this once its windows are registered. From then on a call
// that reaches a null object is a missing link: it writes one line to the
// error log (once for each role and method) and gives the default answer.
void SetStartupDone(bool done);
bool IsStartupDone();

// Writes the missing-link line for role::method; the null objects call it
// once per method after start-up.
void ReportMissingLink(const char* role, const char* method);

// The line that names a missing link, as written to the error log.
CString MissingLinkMessage(const char* role, const char* method);

} // namespace Roles

// A message box through the prompts role: what the model and core call in
// place of the system's box, so that one registration answers them all.
int PromptMessage(const char* text, UINT type = MB_OK);
