#include "SlideShowCommands.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardWindow.h"
#include "CaptureTarget.h"
#include "CommandExecutor.h"
#include "CurrentPage.h"
#include "DibHelpers.h"
#include "ErrorReport.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "HookLibraries.h"
#include "ImageProcess.h"
#include "InkStrokePage.h"
#include "MainDialogToolbar.h"
#include "MainToolbar.h"
#include "MessageDialogs.h"
#include "OfficeBridges.h"
#include "OfficeWindows.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageTurning.h"
#include "PathHelpers.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "TbDlg.h"
#include "VextrumDlg.h"
#include "WorkFolders.h"

namespace {

// The slide-show board's page while the whiteboard is over the show.
int gnSlidePageBeforeWhiteboard = 0;

// A portrait slide is this many times as wide as it is high.
const double kPortraitSlideAspect = 0.69;

void SlideShowToolbarButtons(bool whiteboard)
{
    CTbDlg* tb = Toolbar();
    if (tb == nullptr)
        return;
    tb->EnableButtonByName("PptPreviousPage", whiteboard ? FALSE : TRUE);
    tb->EnableButtonByName("PptNextPage", whiteboard ? FALSE : TRUE);
    tb->ShowButtonByName(whiteboard ? "PptWhiteBoard" : "PptTransBoard", SW_HIDE);
    tb->ShowButtonByName(whiteboard ? "PptTransBoard" : "PptWhiteBoard", SW_SHOW);
}

// The whole display: the virtual screen with [Display] Multi, else the
// desktop window.
RECT SlideScreenRect()
{
    RECT rect = {0, 0, 0, 0};
    if (IniGetInt("Display", "Multi", 0) != 0)
    {
        rect.right = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
        rect.bottom = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    }
    else
        ::GetWindowRect(::GetDesktopWindow(), &rect);
    return rect;
}

void SlideMissingLink(const char* what)
{
    WriteErrorLogLine(CString("not built yet: command 320, ") + what);
}

bool SlideBridgeBound()
{
    return lpfnPpGetFullName != nullptr && lpfnPpGetSlideNumber != nullptr && lpfnPpGettSlideCount != nullptr &&
           lpfnGotoSlide != nullptr && lpfnPpGetSlideShowRect != nullptr && lpfnPpGetOriantation != nullptr;
}

int SlideNumberNow()
{
    int slide = -1;
    if (lpfnPpGetSlideNumber(&slide) < 0)
        return -1;
    return slide;
}

// The file title of a path with the extension "vtm".
CString SlideDocumentName(const char* fullName)
{
    CString title(fullName);
    const int slash = title.ReverseFind('\\');
    if (slash >= 0)
        title = title.Mid(slash + 1);
    const int dot = title.ReverseFind('.');
    if (dot > 0)
        title = title.Left(dot);
    return title.IsEmpty() ? CString() : title + ".vtm";
}

// The clipboard's picture as a picture of the slide-show board's page.
void SlideAddClipboardPicture(HWND board, int page)
{
    CCanvasImagePage* images = gpSlidePageDataManager != nullptr ? gpSlidePageDataManager->m_pImages : nullptr;
    if (images == nullptr || !::OpenClipboard(board))
        return;
    if (HGLOBAL dib = ::GetClipboardData(CF_DIB))
    {
        HGLOBAL copy = DuplicateGlobalMemory(dib);
        if (copy != nullptr)
        {
            PictureSetup setup;
            setup.pictureData = copy;
            setup.rop = SRCCOPY;
            images->AddImage(page, setup);
            ::GlobalFree(copy);
        }
    }
    ::CloseClipboard();
}

CString SlidePageFile(const CString& folder, int page)
{
    CString path;
    path.Format("%s\\VXT%05d.DAT", static_cast<const char*>(folder), page);
    return path;
}

void SlideRemoveSaveFolder(const CString& folder)
{
    DeleteFilesInFolder(folder + "\\");
    ::RemoveDirectoryA(folder);
}

} // namespace

void EndSlideShowCommand()
{
    if (!InSlideShowState() || !Roles::Controller().IsSlideShowActive())
        return;
    CInkStrokePage* ink = SlideInk();
    const bool holdsInk = ink != nullptr && ink->GetCount(gnSlidePageNumber) > 0;
    const char* question =
        holdsInk ? "メモの内容をクリアして、スライドショーを終了します。" : "スライドショーを終了します。";
    if (AskMessageOnce(question, "") != 1)
        return;
    ResetInputHooks(0);
    if (HWND show = GetSlideShowWindow())
    {
        ::SetForegroundWindow(show);
        ::PostMessageA(show, WM_CLOSE, 0, 0);
    }
    HWND toolbar = Roles::Toolbar().GetToolbarWindow();
    if (toolbar != NULL && !::IsWindowVisible(toolbar))
        ::SetWindowPos(toolbar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    if (gpMainDlg != NULL)
        gpMainDlg->EnterMouseMode();
}

void SlideWhiteboardCommand()
{
    SlideShowToolbarButtons(true);
    gnSlidePageBeforeWhiteboard = gnSlidePageNumber;
    gnSlidePageNumber = 0;
    gbSlideTransparent = 0;
    SetPendingBoardMode(128);
    EnterWhiteboardWindowStyle();
}

void SlideTransparentCommand(HWND board)
{
    SlideShowToolbarButtons(false);
    gnSlidePageNumber = gnSlidePageBeforeWhiteboard;
    gbSlideTransparent = 1;
    PrepareOverlayWindow(board, 1);
    if (gbAeroGlassUsed)
        Roles::Board().RepaintGlassBoard();
}

void CaptureSlideCommand(HWND board)
{
    const CaptureTargetKeeper keep;
    const RECT rect = SlideScreenRect();
    if (gpImageProcess != nullptr)
        gpImageProcess->CaptureSlideShowToClipboard(board, rect);
    switch (GetCapturePageState())
    {
    case 0:
        SetPageNumber(GetPageCount());
        SetCapturePageState(2);
        break;
    case 1:
        if (gpMainDlg != NULL)
            gpMainDlg->VextrumMovePage(GetPageCount() + 1);
        SetCapturePageState(2);
        break;
    default:
        if (gpMainDlg != NULL)
            gpMainDlg->VextrumMovePage(GetPageCount() + 1);
        break;
    }
    CaptureWait(300);
    SendAnnCommand(ID_FN_PASTE, 0, 0);
}

RECT SlideCaptureRect(const RECT& screen, bool haveShowRect, const RECT& showRect, int orientation)
{
    RECT rect = haveShowRect ? showRect : screen;
    if (orientation == 2)
    {
        const float width = static_cast<float>(rect.right - rect.left);
        const float height = static_cast<float>(rect.bottom - rect.top);
        const float slideWidth = static_cast<float>(kPortraitSlideAspect) * height;
        rect.left = static_cast<LONG>((width - slideWidth) * 0.5f);
        rect.right = static_cast<LONG>(static_cast<float>(rect.left) + slideWidth);
    }
    return rect;
}

CString SlideShowSaveFolder()
{
    CString work(gstrWorkFolder);
    while (!work.IsEmpty() && work.Right(1) == "\\")
        work = work.Left(work.GetLength() - 1);
    return work + "\\SlideShowSave";
}

void SaveSlideShowAsDocument(HWND board)
{
    if (!Roles::Controller().IsSlideShowActive())
        return;
    if (!SlideBridgeBound())
    {
        SlideMissingLink("the presentation bridge");
        return;
    }
    char fullName[MAX_PATH] = {};
    if (lpfnPpGetFullName(fullName, MAX_PATH) == PPT_NOT_CONTROLLABLE)
    {
        ShowPowerPointControlError("Vextrumファイル保存");
        return;
    }
    fullName[MAX_PATH - 1] = '\0';
    CString chosen;
    if (!Roles::Prompts().FileDialog(false, "vtm", SlideDocumentName(fullName), "Vextrumファイル（*.vtm）|*.vtm||",
                                     nullptr, &chosen))
        return;

    ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
    IToolbarWindow& toolbar = Roles::Toolbar();
    toolbar.ShowWithCompanions(SW_HIDE);

    const int shown = SlideNumberNow();
    int count = 0;
    lpfnPpGettSlideCount(&count);
    lpfnGotoSlide(count);

    const CaptureTargetKeeper keep;
    RECT screen = {0, 0, 0, 0};
    ::GetWindowRect(::GetDesktopWindow(), &screen);
    RECT show = {0, 0, 0, 0};
    const bool haveShow = lpfnPpGetSlideShowRect(&show) >= 0;
    int orientation = 0;
    lpfnPpGetOriantation(&orientation);
    const RECT rect = SlideCaptureRect(screen, haveShow, show, orientation);

    // The pages go to a folder of their own: the work folder holds the
    // whiteboard's pages and pictures under the same names.
    const CString folder = SlideShowSaveFolder();
    SlideRemoveSaveFolder(folder);
    CreateFolderTree(folder);

    SetBoardPaintEnabled(0);
    int previous = 9999;
    for (;;)
    {
        const int n = SlideNumberNow();
        gnSlidePageNumber = n;
        if (n == previous || n < 0)
            break;
        if (gpImageProcess != nullptr)
            gpImageProcess->CopyWindowRectToClipboard(board, rect);
        SlideAddClipboardPicture(board, n);
        if (gpSlidePageDataManager != nullptr)
            gpSlidePageDataManager->SaveSelectionPage(n, SlidePageFile(folder, n), 1);
        previous = n;
        lpfnGotoSlide(n - 1);
        CaptureWait(1000);
    }
    lpfnGotoSlide(shown);
    gnSlidePageNumber = shown;
    SendAnnCommand(ID_FN_PPT_CURRENT_PAGE, 0, 0);

    IPrompts& prompts = Roles::Prompts();
    prompts.ShowProgress(0, count + 5, 1, "");
    prompts.ShowProgress(0, 0, 0, "データを保存中です。");
    bool joined = false;
    if (gpSlidePageDataManager != nullptr)
    {
        gpSlidePageDataManager->CompressExtensionAllData(folder, 1);
        joined = gpSlidePageDataManager->CombineFile(chosen, folder);
    }
    SlideRemoveSaveFolder(folder);
    prompts.CloseProgress();
    toolbar.ShowWithCompanions(SW_SHOW);
    SetBoardPaintEnabled(1);
    if (joined)
        ShowOkMessage("スライドショーのデータをVextrumファイルとして保存しました。", "");
}
