#include "DocumentCommands.h"

#include "BoardPictureSave.h"
#include "CenterFileDlg.h"
#include "CoverState.h"
#include "DisplaySelection.h"
#include "DocumentFile.h"
#include "GlobalState.h"
#include "MessageDialogs.h"
#include "PageCommandServices.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageFile.h"
#include "PathHelpers.h"
#include "PictureLoaders.h"
#include "TimeStamps.h"
#include "ViewState.h"
#include "WorkFolders.h"

namespace {

const char* const kFilterSave = "Vextrumファイル(*.vtm)|*.vtm||";
const char* const kFilterOpenCommand = "Vextrumファイル(*.vxt,*.vtm)|*.vxt;*.vtm|All Files (*.*)|*.*|";
const char* const kFilterOpenMenu = "Vextrumファイル(*.vtm)|*.vtm|";
const char* const kFilterPictures = "BMP (*.bmp)|*.bmp|JPEG(*.jpg,*jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png||";
const char* const kFilterOpenPicture = "すべてのファイル|*.bmp;*.jpg;*jpeg;*.png;*.gif;*.tif;*.tiff|";
const char* const kFilterPdf = "PDF (*.pdf)|*.pdf||";
const char* const kTitleSave = "ファイルの保存";
const char* const kNoData = "保存するデータが存在しません。";
const int TOOL_MOUSE_MODE = 202;

const PageCommandServices& S()
{
    return gPageCommandServices;
}

bool FileDialog(bool open, const char* defExt, const char* defName, const char* filter, const char* title,
                CString* path)
{
    if (S().FileDialog != nullptr)
        return S().FileDialog(open, defExt, defName, filter, title, path);
    CCenterFileDlg dlg(open ? TRUE : FALSE, defExt, defName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    if (title != nullptr)
        dlg.m_strTitle = title;
    if (dlg.DoModal() != IDOK)
        return false;
    *path = dlg.GetPathName();
    return true;
}

CString DocumentPath()
{
    const char* path = S().GetDocumentPath != nullptr ? S().GetDocumentPath() : nullptr;
    return CString(path != nullptr ? path : "");
}

void StartFileDialogTimer()
{
    if (ghAnnWnd != nullptr)
        SetTimer(ghAnnWnd, TIMER_ANN_FILE_DIALOG, 500, nullptr);
}

void StopFileDialogTimer()
{
    if (ghAnnWnd != nullptr)
        KillTimer(ghAnnWnd, TIMER_ANN_FILE_DIALOG);
}

void ApplyLoadedCover()
{
    CoverRecord record;
    record.flags = gnCoverFlags;
    record.rect = grcCoverRect;
    ApplyCoverState(record);
}

void ShowBoard(HWND window)
{
    if (S().ShowBoardWindow != nullptr)
        S().ShowBoardWindow(window);
}

bool BoardEmpty()
{
    return gpPageDataManager == nullptr || gpPageDataManager->IsBoardEmpty();
}

bool HasUnsavedWork()
{
    return IsSomeActionSet() || (gpPageDataManager != nullptr && gpPageDataManager->IsModified());
}

// 1 save, 2 do not save, 3 cancel.
int AskToSave(bool exiting, bool plainQuestion)
{
    const char* question = "現在のホワイトボードの内容を保存しますか？";
    if (exiting && plainQuestion && S().IsSessionEnding != nullptr && S().IsSessionEnding())
        return AskMessage(question, "終了の確認", 0) == 1 ? 1 : 2;
    static const int icons[3] = {204, 523, 148};
    if (S().ChooseSave == nullptr)
        return 3;
    if (exiting)
    {
        const char* const choices[3] = {"保存して終了する", "終了する", "キャンセル"};
        return S().ChooseSave("終了の確認", choices, icons);
    }
    const char* const choices[3] = {"保存する", "保存しない", "キャンセル"};
    return S().ChooseSave("", choices, icons);
}

// Choice 1: open a document from the file menu. False when the closing
// steps are to be skipped.
bool FileMenuOpen(HWND window)
{
    StartFileDialogTimer();
    CString path;
    if (!FileDialog(true, nullptr, nullptr, kFilterOpenMenu, "ファイルを開く", &path))
    {
        ShowBoard(window);
        PageCmdLeaveModal();
        StopFileDialogTimer();
        if (GetToolType() == TOOL_MOUSE_MODE && S().SwitchToMouseMode != nullptr)
            S().SwitchToMouseMode();
        return false;
    }
    StopFileDialogTimer();
    if (!ConfirmSaveOnExit(true, false, false))
    {
        PageCmdLeaveModal();
        ShowBoard(window);
        return false;
    }
    ClearCoverState();
    OpenDocument(path, "");
    if (GetBoardMode() == TransBoard && S().ExecuteFunctionByName != nullptr)
        S().ExecuteFunctionByName("WhiteBoard");
    ApplyLoadedCover();
    return true;
}

void FileMenuOpenPicture()
{
    CString path;
    const bool chosen = S().FileDialog != nullptr
                            ? S().FileDialog(true, nullptr, nullptr, kFilterOpenPicture, "ファイルを開く", &path)
                            : OpenPictureFileDialog(path);
    if (!chosen)
        return;
    if (!LoadImageFileToPage(path, 0, 0, 0, 0, PlaceFitView, 0, 0, 0, 0, 0))
    {
        const char* dot = strrchr(path, '.');
        CString text;
        text.Format(" %s 形式のファイルはイメージファイルとして開くことはできません。", dot != nullptr ? dot + 1 : "");
        AfxMessageBox(text, MB_OK);
        return;
    }
    const int index = S().PressButtonByName != nullptr ? S().PressButtonByName("Select") : -1;
    if (index >= 0)
        PageCmdSendAnnCommand(334);
    else
        PageCmdDeselectAllInWindow(GetPageNumber(), ghAnnWnd);
}

// The folder part of a path, without the last backslash.
CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind('\\');
    return slash < 0 ? CString() : path.Left(slash);
}

void FileMenuSaveAllPictures(HWND window)
{
    if (BoardEmpty())
    {
        ShowOkMessage(kNoData, "");
        return;
    }
    CString path;
    if (!FileDialog(false, "bmp", MakeTimeStampYMDHM(), kFilterPictures, kTitleSave, &path))
        return;
    CString desktop(GetDesktopFolder());
    while (!desktop.IsEmpty() && desktop[desktop.GetLength() - 1] == '\\')
        desktop = desktop.Left(desktop.GetLength() - 1);
    if (FolderOf(path) == desktop && GetPageCount() >= 11 &&
        AskMessage("デスクトップフォルダが指定されています。\n保存してもよろしいですか？", "", 0) != 1)
        return;
    Sleep(1000);
    SaveAllPagesAsPictures(window, path, gnBoardWidth, gnBoardHeight);
}

void FileMenuSavePdf(HWND window)
{
    if (BoardEmpty())
    {
        ShowOkMessage(kNoData, "");
        return;
    }
    CString path;
    if (!FileDialog(false, "pdf", MakeTimeStampYMDHM(), kFilterPdf, kTitleSave, &path))
        return;
    Sleep(1000);
    if (S().ExportPagesToPdf != nullptr)
        S().ExportPagesToPdf(window, gnBoardWidth, gnBoardHeight, path);
}

} // namespace

bool SaveDocumentCommand()
{
    CString path = DocumentPath();
    if (!path.IsEmpty())
        return SaveDocument(path);
    PageCmdEnterModal(nullptr);
    CString chosen;
    if (!FileDialog(false, "vtm", MakeTimeStampYMDHM(), kFilterSave, kTitleSave, &chosen))
    {
        PageCmdLeaveModal();
        return false;
    }
    PageCmdLeaveModal();
    return SaveDocument(chosen);
}

bool ConfirmSaveOnExit(bool ask, bool exiting, bool plainQuestion)
{
    CString defName = DocumentPath();
    if (defName.IsEmpty())
        defName = MakeTimeStampYMDHM();
    if (ask)
    {
        if (!HasUnsavedWork())
        {
            PageCmdLeaveModal();
            return true;
        }
        const int choice = AskToSave(exiting, plainQuestion);
        if (choice == 2)
        {
            PageCmdLeaveModal();
            return true;
        }
        if (choice != 1)
        {
            PageCmdLeaveModal();
            return false;
        }
    }
    PageCmdEnterModal(nullptr);
    StartFileDialogTimer();
    CString chosen;
    if (!FileDialog(false, "vtm", defName, kFilterSave, kTitleSave, &chosen))
    {
        PageCmdLeaveModal();
        StopFileDialogTimer();
        return false;
    }
    StopFileDialogTimer();
    const bool saved = SaveDocument(chosen);
    PageCmdLeaveModal();
    return saved;
}

bool OpenDocument(const char* fileName, const char* message)
{
    PageCmdEnterModal(nullptr);
    if (fileName == nullptr || !AnnFileLoad2(fileName))
    {
        PageCmdLeaveModal();
        return false;
    }
    if (gPageFileServices.SetDocumentPath != nullptr)
        gPageFileServices.SetDocumentPath(fileName);
    if (message != nullptr && message[0] != '\0')
        ShowOkMessage(message, "");
    PageCmdLeaveModal();
    return true;
}

void OpenDocumentCommand(HWND window)
{
    PageCmdEnterModal(nullptr);
    CString path;
    if (FileDialog(true, nullptr, nullptr, kFilterOpenCommand, nullptr, &path))
    {
        // The file dialog's window is gone once DoModal returned.
        Sleep(100);
        if (ConfirmSaveOnExit(true, false, false))
        {
            ClearCoverState();
            OpenDocument(path, "");
            PageCmdRedrawBoard(window, 0);
            PageCmdUpdateToolbarPageNumber();
            ApplyLoadedCover();
        }
    }
    PageCmdLeaveModal();
}

void RunFileMenu(HWND window)
{
    const int choice = S().RunFileMenuDialog != nullptr ? S().RunFileMenuDialog() : 0;
    if (choice >= 1 && choice <= 10)
    {
        PageCmdEnterModal(nullptr);
        switch (choice)
        {
        case 1:
            if (!FileMenuOpen(window))
                return;
            break;
        case 2:
            FileMenuOpenPicture();
            break;
        case 3:
            if (BoardEmpty())
                ShowOkMessage(kNoData, "");
            else if (!ConfirmSaveOnExit(false, false, false))
                return;
            break;
        case 4:
            if (gnZoomPercent == 100)
                SaveImageWithDialog(window, 0);
            else
                ShowOkMessage("ズーム率を100％に戻してから、再度実行してください。", "");
            break;
        case 5:
            SaveImageWithDialog(window, 1);
            break;
        case 6:
            if (S().ShowPictureGallery != nullptr)
                S().ShowPictureGallery(0, 0, 1, 0);
            break;
        case 7:
            if (S().ShowPictureGallery != nullptr)
                S().ShowPictureGallery(0, -1, 0, 0);
            break;
        case 8:
            FileMenuSaveAllPictures(window);
            break;
        case 9:
            if (S().RunLoadImagesDialog != nullptr && S().RunLoadImagesDialog() == IDOK &&
                GetBoardMode() == TransBoard && S().ExecuteFunctionByName != nullptr)
                S().ExecuteFunctionByName("WhiteBoard");
            break;
        case 10:
            FileMenuSavePdf(window);
            break;
        default:
            break;
        }
    }
    PageCmdRedrawBoard(window, 0);
    PageCmdUpdateToolbarPageNumber();
    PageCmdLeaveModal();
    if (PageCmdPressedButtonName() == "MouseMode" && S().SwitchToMouseMode != nullptr)
        S().SwitchToMouseMode();
}
