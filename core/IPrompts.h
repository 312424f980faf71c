// The questions and notices the model, core and commands put to the user:
// message boxes, file and folder dialogs, the save choice and the other
// three-button choices, the file menu, the progress window and the capture
// and drawing-area dialogs. The dialogs' folder implements this role and registers it
// with Roles::SetPrompts at start-up; until then the null object shows the
// system's own boxes and file dialogs, and answers "cancelled" for the
// program's own dialogs. Tests register a fake, which silences every box.
#pragma once

#include "VxFramework.h"

// What the drawing-area choice ended with.
enum SheetSlicerChoice
{
    SheetSlicerCancel = 0,
    SheetSlicerDisplay1 = 1,
    SheetSlicerArea = 2,
    SheetSlicerDisplay2 = 3
};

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
    // The three-button choice with its title, text and labels: 1, 2 or 3
    // (3 also when it was closed otherwise, and from the null object).
    virtual int RunChoice(const char* title, const char* text, const char* const labels[3]) = 0;
    // The capture settings, told whether capture is armed; the dialog's
    // result value afterwards (0 cancelled, 1 capture started, 2 OK; 0 from
    // the null object).
    virtual int RunCaptureSettings(bool armed) = 0;
    // The drawing-area choice; cancelled from the null object.
    virtual SheetSlicerChoice RunSheetSlicer() = 0;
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
