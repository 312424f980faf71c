// The prompts role as the dialogs' folder carries it out: the program's own
// notice and question boxes, the progress window, the save question and the
// other three-button choices, the capture and drawing-area dialogs, the file
// hub, the pictures pasted one per page, the picture save and folder
// dialogs and the main dialog's pen, eraser, figure, shape and gallery
// dialogs. The main dialog registers it at start-up.
#pragma once

#include "Roles.h"

class CDialogPrompts : public IPrompts
{
public:
    int MessageBox(const char* text, UINT type) override;
    bool FileDialog(bool open, const char* defExt, const char* defName, const char* filter, const char* title,
                    CString* path) override;
    void ShowNotice(const char* text, const char* caption) override;
    int AskQuestion(const char* text, const char* caption, bool yesNo) override;
    void ShowProgress(int step, int total, int start, const char* caption) override;
    void CloseProgress() override;
    int ChooseSave(const char* caption, const char* const choices[3], const int icons[3]) override;
    int RunChoice(const char* title, const char* text, const char* const labels[3]) override;
    int RunCaptureSettings(bool armed) override;
    SheetSlicerChoice RunSheetSlicer() override;
    int RunFileMenuDialog() override;
    int RunLoadImagesDialog() override;
    bool FileSaveDialog(CString* folder, CString* name, int* format) override;
    bool FileSaveQuickDialog(CString* folder, CString* name, int* format) override;
    bool SelectFolderDialog(const char* text, CString* folder) override;
    INT_PTR RunPenDialog(PenDialogKind which, PenDialogValues& values) override;
    INT_PTR RunEraserDialog() override;
    INT_PTR RunFigureDefaultsDialog(FigureDialogValues& values) override;
    INT_PTR RunFigureDialog(FigureDialogValues& values) override;
    INT_PTR RunShapeDialog(ShapeBlock& block) override;
    INT_PTR RunPictureGallery(const PictureGalleryRequest& request, PictureGalleryChoice& choice) override;
};
