// What the main dialog hands over to the world around it: commands to the
// board, keywords and program starts. The main dialog reaches them through one
// object, so that a test can put a recorder in its place. Its modal dialogs
// are the prompts role's (IPrompts.h).
#pragma once

#include "VxFramework.h"

class CVextrumDlg;

class IMainDialogSeam
{
public:
    virtual ~IMainDialogSeam() = default;

    // A command to the board window, answered synchronously.
    virtual LRESULT SendCommand(int id, int code, LPARAM value) = 0;
    // A tool-bar keyword run by the dialog.
    virtual void RunKeyword(CVextrumDlg& dlg, const char* keyword) = 0;
    // A program started and waited for to be ready for input.
    virtual HRESULT StartProgram(const char* path, DWORD milliseconds) = 0;
    // A file or program opened by the shell.
    virtual BOOL ShellOpen(const char* file) = 0;
};

// The real hand-overs: the board window, the dialog's own keyword runner,
// the process start and the shell.
IMainDialogSeam& RealMainDialogSeam();
