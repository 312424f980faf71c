// What the main dialog hands over to the world around it: commands to the
// board, keywords, program starts and the modal dialogs it runs. The main
// dialog reaches them through one object, so that a test can put a recorder
// in its place and answer the dialogs itself.
#pragma once

#include "PenSetDialogs.h"
#include "VxFramework.h"

class CVextrumDlg;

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

    // The modal dialogs; each answers IDOK or IDCANCEL and hands its values
    // back on IDOK only.
    virtual INT_PTR RunPenDialog(PenDialogKind which, PenDialogValues& values) = 0;
    virtual INT_PTR RunEraserDialog() = 0;
    virtual INT_PTR RunFigureDefaultsDialog(FigureDialogValues& values) = 0;
    virtual INT_PTR RunFigureDialog(FigureDialogValues& values) = 0;
    virtual INT_PTR RunShapeDialog(ShapeBlock& block) = 0;
    virtual INT_PTR RunPictureGallery(const PictureGalleryRequest& request, PictureGalleryChoice& choice) = 0;
};

// The real hand-overs: the board window, the dialog's own keyword runner,
// the process start, the shell and the program's dialogs.
IMainDialogSeam& RealMainDialogSeam();
