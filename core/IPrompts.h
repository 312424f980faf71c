// The questions and notices the model, core and commands put to the user:
// message boxes, file and folder dialogs, the save choice and the other
// three-button choices, the file menu, the progress window, the capture
// and drawing-area dialogs and the main dialog's settings dialogs (pens,
// eraser, figures, shapes, the picture gallery). The dialogs' folder
// implements this role and registers it with Roles::SetPrompts at start-up;
// until then the null object shows the system's own boxes and file dialogs,
// and answers "cancelled" for the program's own dialogs. Tests register a
// fake, which silences every box.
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

// What a pen dialog is given and hands back: the slot, its values and, for
// the dialogs that can switch slots, the main dialog's per-slot arrays.
struct PenDialogValues
{
    int slot = 0; // 0-based
    COLORREF color = 0;
    int kind = 0;
    int width = 1;
    COLORREF backColor = 0;
    int* kinds = nullptr;
    int* colors = nullptr;
    int* widths = nullptr;
};

enum PenDialogKind
{
    PenDialogSet2,   // one slot
    PenDialogSet3,   // common settings, switches slots
    PenDialogQe,     // common settings of the quick edition, switches slots
    PenDialogDouble, // two-colour pens, switches slots
    PenDialogFigure  // figure pens, one slot
};

// The figure dialogs' values: the kind (the defaults dialog only), colour,
// width and the marker flag, given before and read back after OK.
struct FigureDialogValues
{
    int kind = 0;
    COLORREF color = 0;
    int width = 1;
    int marker = 0;
};

// The shape picker's block, in this order: kind, shape id, line type, width,
// colour, start cap, end cap, fill colour, hatch, hatch colour, transparency.
enum
{
    SHAPE_BLOCK_SIZE = 11
};
using ShapeBlock = int[SHAPE_BLOCK_SIZE];

// How the picture gallery is opened.
struct PictureGalleryRequest
{
    // Opens on the remembered folder: [Thumb] GraphicsFolder when graphics
    // is set, else [Thumb] TreePath.
    bool remembered = false;
    bool graphics = false;
    // Shows the dialog's rotate button.
    bool rotateButton = false;
    // The folder to open on; empty: the dialog's own.
    CString folder;
};

// What the gallery hands back on OK: its folder, the chosen file names in
// list order and how they are to be placed.
struct PictureGalleryChoice
{
    CString folder;
    CStringArray names;
    int angle = 0;
    int mirrorLeftRight = 0;
    int mirrorTopBottom = 0;
    // The placement of LoadImageFileToPage with its point, fit and size.
    int placement = 0;
    int x = 0;
    int y = 0;
    int fitMode = 0;
    int width = 0;
    int height = 0;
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

    // The main dialog's settings dialogs; each answers IDOK or IDCANCEL
    // (IDCANCEL from the null object) and hands its values back on IDOK only.
    virtual INT_PTR RunPenDialog(PenDialogKind which, PenDialogValues& values) = 0;
    virtual INT_PTR RunEraserDialog() = 0;
    virtual INT_PTR RunFigureDefaultsDialog(FigureDialogValues& values) = 0;
    virtual INT_PTR RunFigureDialog(FigureDialogValues& values) = 0;
    virtual INT_PTR RunShapeDialog(ShapeBlock& block) = 0;
    virtual INT_PTR RunPictureGallery(const PictureGalleryRequest& request, PictureGalleryChoice& choice) = 0;
};
