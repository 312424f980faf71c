#include "DialogPrompts.h"

#include "CaptureSettingDlg.h"
#include "CenterFileDlg.h"
#include "FigureDlg.h"
#include "FileDlg.h"
#include "FileSaveDlg.h"
#include "FileSaveQeDlg.h"
#include "InfoDlg.h"
#include "LoadImgWbDlg.h"
#include "MsgDlg.h"
#include "OkMsgDlg.h"
#include "PenSetDialogs.h"
#include "Sel2Dlg.h"
#include "SelDlg.h"
#include "SelFolderDlg.h"
#include "ShapeDlg.h"
#include "SheetSlicerDlg.h"
#include "ThumbDlg.h"

int CDialogPrompts::MessageBox(const char* text, UINT type)
{
    return AfxMessageBox(text, type);
}

bool CDialogPrompts::FileDialog(bool open, const char* defExt, const char* defName, const char* filter,
                                const char* title, CString* path)
{
    CCenterFileDlg dlg(open ? TRUE : FALSE, defExt, defName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    if (title != nullptr)
        dlg.m_strTitle = title;
    if (dlg.DoModal() != IDOK)
        return false;
    *path = dlg.GetPathName();
    return true;
}

void CDialogPrompts::ShowNotice(const char* text, const char* caption)
{
    COkMsgDlg dlg;
    dlg.m_strText = text;
    dlg.m_strCaption = caption;
    dlg.DoModal();
}

int CDialogPrompts::AskQuestion(const char* text, const char* caption, bool yesNo)
{
    CMsgDlg dlg;
    dlg.m_strText = text;
    dlg.m_strCaption = caption;
    dlg.m_bYesNo = yesNo ? TRUE : FALSE;
    return (int)dlg.DoModal();
}

void CDialogPrompts::ShowProgress(int step, int total, int start, const char* caption)
{
    ::ShowProgress(step, total, start, caption);
}

void CDialogPrompts::CloseProgress()
{
    ::CloseProgress();
}

int CDialogPrompts::ChooseSave(const char* caption, const char* const choices[3], const int icons[3])
{
    CSel2Dlg dlg;
    if (caption != nullptr)
        dlg.m_strTitle = caption;
    for (int i = 0; i < 3; ++i)
    {
        if (choices != nullptr && choices[i] != nullptr)
            dlg.m_strChoice[i] = choices[i];
        if (icons != nullptr)
            dlg.m_nIcon[i] = icons[i];
    }
    dlg.DoModal();
    return dlg.Result;
}

int CDialogPrompts::RunChoice(const char* title, const char* text, const char* const labels[3])
{
    CSelDlg dlg;
    dlg.m_strTitle = title;
    dlg.m_strMessage = text;
    for (int i = 0; i < 3; ++i)
        dlg.m_strChoice[i] = labels[i];
    dlg.DoModal();
    return dlg.Result;
}

// The dialog shows the saved trigger whether or not capture is armed.
int CDialogPrompts::RunCaptureSettings(bool)
{
    CCaptureSettingDlg dlg;
    dlg.DoModal();
    return dlg.Result;
}

SheetSlicerChoice CDialogPrompts::RunSheetSlicer()
{
    CSheetSlicerDlg dlg;
    if (dlg.DoModal() != IDOK)
        return SheetSlicerCancel;
    switch (dlg.Result)
    {
    case SheetSlicerDisplay1:
    case SheetSlicerArea:
    case SheetSlicerDisplay2:
        return static_cast<SheetSlicerChoice>(dlg.Result);
    default:
        return SheetSlicerCancel;
    }
}

int CDialogPrompts::RunFileMenuDialog()
{
    CFileDlg dlg;
    return dlg.DoModal() == IDOK ? dlg.Result : 0;
}

int CDialogPrompts::RunLoadImagesDialog()
{
    CLoadImgWbDlg dlg;
    return dlg.DoModal() == IDOK ? IDOK : IDCANCEL;
}

namespace {

// Runs one of the two picture save dialogs: folder and name in, what the user
// settled on out; an emptied field keeps what was proposed.
template <class SaveDialog> bool RunPictureSaveDialog(CString* folder, CString* name, int* format)
{
    SaveDialog dlg;
    dlg.m_strFolder = *folder;
    dlg.m_strFileName = *name;
    if (dlg.DoModal() != IDOK)
        return false;
    if (!dlg.m_strFolder.IsEmpty())
        *folder = dlg.m_strFolder;
    if (!dlg.m_strFileName.IsEmpty())
        *name = dlg.m_strFileName;
    *format = dlg.TypeIndex;
    return true;
}

} // namespace

bool CDialogPrompts::FileSaveDialog(CString* folder, CString* name, int* format)
{
    return RunPictureSaveDialog<CFileSaveDlg>(folder, name, format);
}

bool CDialogPrompts::FileSaveQuickDialog(CString* folder, CString* name, int* format)
{
    return RunPictureSaveDialog<CFileSaveQeDlg>(folder, name, format);
}

bool CDialogPrompts::SelectFolderDialog(const char* text, CString* folder)
{
    CSelFolderDlg dlg;
    dlg.m_strMessage = text;
    if (folder != nullptr)
        dlg.m_strFolder = *folder;
    if (dlg.DoModal() != IDOK)
        return false;
    if (folder != nullptr)
        *folder = dlg.m_strFolder;
    return true;
}

INT_PTR CDialogPrompts::RunPenDialog(PenDialogKind which, PenDialogValues& values)
{
    return ::RunPenDialog(which, values);
}

INT_PTR CDialogPrompts::RunEraserDialog()
{
    return ::RunEraserDialog();
}

INT_PTR CDialogPrompts::RunFigureDefaultsDialog(FigureDialogValues& values)
{
    CFigureSetDlg dlg;
    dlg.SetFigureKind(values.kind);
    dlg.SetColor(values.color);
    dlg.SetWidth(values.width);
    dlg.m_nMarker = values.marker;
    const INT_PTR result = dlg.DoModal();
    if (result == IDOK)
    {
        values.kind = dlg.GetFigureKind();
        values.color = dlg.GetColor();
        values.width = dlg.GetWidth();
        values.marker = dlg.m_nMarker;
    }
    return result;
}

INT_PTR CDialogPrompts::RunFigureDialog(FigureDialogValues& values)
{
    CFigureDlg dlg;
    dlg.SetColor(values.color);
    dlg.SetWidth(values.width);
    dlg.m_nMarker = values.marker;
    const INT_PTR result = dlg.DoModal();
    if (result == IDOK)
    {
        values.color = dlg.GetColor();
        values.width = dlg.GetWidth();
        values.marker = dlg.m_nMarker;
    }
    return result;
}

INT_PTR CDialogPrompts::RunShapeDialog(ShapeBlock& block)
{
    CShapeDlg dlg(block);
    return dlg.DoModal();
}

INT_PTR CDialogPrompts::RunPictureGallery(const PictureGalleryRequest& request, PictureGalleryChoice& choice)
{
    // A given folder is the background folder; the remembered graphics
    // folder is the capture load's, which shows that folder only. The
    // dialog's rotate button stays hidden: pictures load unturned.
    CThumbDlg dlg;
    dlg.m_strBackgroundFolder = request.folder;
    dlg.m_bStartFromSetting = request.remembered;
    if (request.remembered && request.graphics)
    {
        dlg.m_nPurpose = CThumbDlg::PurposeCaptureLoad;
        dlg.m_bFixedFolder = TRUE;
    }
    const INT_PTR result = dlg.DoModal();
    if (result == IDOK)
    {
        choice.folder = dlg.m_strFolder;
        choice.names.RemoveAll();
        for (int i = 0; i < static_cast<int>(dlg.m_chosenNames.GetSize()); ++i)
            choice.names.Add(dlg.m_chosenNames[i]);
        choice.angle = dlg.m_nAngle;
        choice.fitMode = dlg.m_nFitMode;
    }
    return result;
}
