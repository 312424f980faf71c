// The questions and notices the model and core put to the user: message
// boxes, file and folder dialogs, the save choice, the file menu and the
// progress window. The dialogs' folder implements this role and registers it
// with Roles::SetPrompts at start-up; until then the null object shows the
// system's own boxes and file dialogs, and answers "cancelled" for the
// program's own dialogs. Tests register a fake, which silences every box.
#pragma once

#include "VxFramework.h"

class IPrompts
{
public:
    virtual ~IPrompts() = default;

    // A message box; answers the button pressed (IDOK, IDCANCEL, ...).
    virtual int MessageBox(const char* text, UINT type) = 0;
    // The program's own notice box (one OK button) and question box (OK and
    // "キャンセル", or "はい" and "いいえ"), kept above the board; an empty
    // caption keeps the dialog's own. The question answers IDOK or IDCANCEL.
    // The null object shows the system's box with the same text and buttons.
    virtual void ShowNotice(const char* text, const char* caption) = 0;
    virtual int AskQuestion(const char* text, const char* caption, bool yesNo) = 0;

    // The progress window: step of total from start, with a caption, and its
    // close.
    virtual void ShowProgress(int step, int total, int start, const char* caption) = 0;
    virtual void CloseProgress() = 0;

    // The save-confirmation choice (caption empty = the dialog's own): 1, 2
    // or 3; 0 from the null object.
    virtual int ChooseSave(const char* caption, const char* const choices[3], const int icons[3]) = 0;
    // The file menu: 1..10, 0 when closed without a choice.
    virtual int RunFileMenuDialog() = 0;
    // Pictures pasted one per page: IDOK or IDCANCEL.
    virtual int RunLoadImagesDialog() = 0;
    // An open or save file dialog centred over the board; true with the path
    // chosen.
    virtual bool FileDialog(bool open, const char* defExt, const char* defName, const char* filter, const char* title,
                            CString* path) = 0;
    // The picture save dialogs: folder and proposed name in, the folder and
    // name the user settled on and the format choice out; true on OK.
    virtual bool FileSaveDialog(CString* folder, CString* name, int* format) = 0;
    virtual bool FileSaveQuickDialog(CString* folder, CString* name, int* format) = 0;
    // The folder dialog shows the text and answers the folder.
    virtual bool SelectFolderDialog(const char* text, CString* folder) = 0;
};
