// The null objects of the roles: what the model and core get while no window
// has registered. Each answers the default its role's header notes; a call
// that only a window can carry out is a missing link once start-up is done.
// Test fakes derive from these and override what a test looks at.
#pragma once

#include "Roles.h"

#include "CenterFileDlg.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "PageDataManager.h"

#include <atomic>
#include "SectionLoaders.h"

// Each null method keeps its own flag, so a call made on every mouse move
// costs one test of it once the line is written.
#define VX_MISSING(role)                                                                                               \
    do                                                                                                                 \
    {                                                                                                                  \
        static std::atomic_flag reported = ATOMIC_FLAG_INIT;                                                           \
        if (Roles::IsStartupDone() && !reported.test_and_set())                                                        \
            Roles::ReportMissingLink(role, __func__);                                                                  \
    } while (0)

class NullBoardWindow : public IBoardWindow
{
public:
    HWND GetBoardWindow() override { return NULL; }
    int SendAnnCommand(int, int, int) override
    {
        VX_MISSING("Board");
        return 0;
    }
    void RedrawBoard(int withSelection) override
    {
        VX_MISSING("Board");
        if (gpPageDataManager != nullptr)
            gpPageDataManager->RedrawBoard(GetPageNumber(), 0, withSelection);
    }
    void ShowBoardWindow() override { VX_MISSING("Board"); }
    void EnterModalDialogState(HWND) override { VX_MISSING("Board"); }
    void LeaveModalDialogState() override { VX_MISSING("Board"); }
    bool IsModalDialogActive() override { return false; }
    void StartLaserPointer(HWND) override { VX_MISSING("Board"); }
    void SetStandardCursor() override { VX_MISSING("Board"); }
    void HideLargeCursorImage() override { VX_MISSING("Board"); }
    void SetFileDialogShown(int) override { VX_MISSING("Board"); }
    HWND GetCoverWindow(int) override { return NULL; }
    bool IsCoverShown(int) override { return false; }
    void HideCover(int) override { VX_MISSING("Board"); }
    void SetCoverPageLinked(int, int) override { VX_MISSING("Board"); }
    void ShowSpotlight(HWND, int, int, int, int, UINT, const RECT&) override { VX_MISSING("Board"); }
    void ShowCurtain(HWND, int, int, int, int, UINT) override { VX_MISSING("Board"); }
    bool IsAreaGlassShown() override { return false; }
    void CloseAreaGlass() override { VX_MISSING("Board"); }
    void DeselectAllInWindow(int page) override
    {
        VX_MISSING("Board");
        if (gpPageDataManager != nullptr)
            gpPageDataManager->DeselectAll(page);
    }
    void DeselectPagesInWindow(CPageDataManager* board, int lastPage) override
    {
        VX_MISSING("Board");
        if (board == nullptr)
            return;
        for (int page = 0; page <= lastPage; ++page)
            board->DeselectAll(page);
    }
    void ClearSelectionObjects() override { VX_MISSING("Board"); }
    int CountSelectedObjects(int, int) override { return 0; }
    int SelectionHasEdgeHandles() override { return 1; }
    int NewGroupNumber(int) override { return 0; }
    void RestoreSelectionPosition(int, const RECT&, const RECT&) override { VX_MISSING("Board"); }
    int AdjustPasteOffset(int offset, int) override { return offset; }
    void OffsetPastedRect(int16_t*, int16_t*, int16_t*, int16_t*, int) override {}
    int RemapStickyGroup(int group, int, int) override { return group; }
    bool TakesPartInGroup(uint16_t) override { return true; }
    void PaintWhiteboardBackground(HDC) override { VX_MISSING("Board"); }
    void CopyDesktopSnapshot(HDC) override { VX_MISSING("Board"); }
    void KeepPageDrawing(HDC) override { VX_MISSING("Board"); }
    bool CopyKeptPageDrawing(HDC) override
    {
        VX_MISSING("Board");
        return false;
    }
    void FillBoardBackground(HDC, int, int) override { VX_MISSING("Board"); }
    COLORREF GetBoardBackgroundColor() override { return gWhiteboardColor; }
    void DrawRopRectangle(HDC, int, int, int, int, int, int, COLORREF) override { VX_MISSING("Board"); }
    void DrawSelectionHandles(int, HDC, int, int) override { VX_MISSING("Board"); }
    void DrawObjectHandles(HDC, const RECT&, int) override { VX_MISSING("Board"); }
    void DrawGroupFrame(HDC, const RECT&, int) override { VX_MISSING("Board"); }
    HDC BorrowLayerDC() override { return NULL; }
    HDC GetDrawingDC() override { return NULL; }
    int GetTrackedFrameSize(bool) override { return 0; }
    void SetBoardPainting(int) override { VX_MISSING("Board"); }
    void BeginFeedback() override { VX_MISSING("Board"); }
    void EndFeedback(int) override { VX_MISSING("Board"); }
    int IsPreviewMode() override { return 0; }
    void SetPendingRedrawRect(BYTE, int, int, int, int) override { VX_MISSING("Board"); }
    void SetSmoothingTimer(bool) override { VX_MISSING("Board"); }
    void CreateLayerBuffers() override { VX_MISSING("Board"); }
    void GetBoardSize(int& width, int& height) override
    {
        width = GetSystemMetrics(SM_CXSCREEN);
        height = GetSystemMetrics(SM_CYSCREEN);
    }
    void SetAnnotationWindowRect(int x, int y, int width, int height) override
    {
        gnBoardLeft = x;
        gnBoardTop = y;
        gnBoardWidth = width;
        gnBoardHeight = height;
    }
    void SetSavingAllPages(int) override { VX_MISSING("Board"); }
    void RepaintGlassBoard() override { VX_MISSING("Board"); }
    void ClearClipboard() override { VX_MISSING("Board"); }
    void SetDesktopSnapshotAllowed(int) override { VX_MISSING("Board"); }
    void CaptureDesktopSnapshot(int) override { VX_MISSING("Board"); }
    void RunOnBoardThread(void (*job)(void* arg), void* arg) override { job(arg); }
    void SetFigureToolState(int) override { VX_MISSING("Board"); }
    int GetFigureToolState() override { return 0; }
    bool AddFigureFromAttributes(int, HWND, const FigureAttributeRecord&, int) override
    {
        VX_MISSING("Board");
        return false;
    }
    void AddFigureFromSettings(int, int, int, int, int) override { VX_MISSING("Board"); }
    int SegmentTouchesRegion(HRGN, int, int, int, int, int) override
    {
        VX_MISSING("Board");
        return 0;
    }
};

class NullTextEditorWindow : public ITextEditorWindow
{
public:
    bool Exists() override { return false; }
    bool IsVisible() override { return false; }
    int GetLayout() override { return 0; }
    void Create(int) override { VX_MISSING("TextEditor"); }
    void SetSizeLimits(int, int, int, int) override { VX_MISSING("TextEditor"); }
    void SetFont(HFONT) override { VX_MISSING("TextEditor"); }
    void SetText(const char*) override { VX_MISSING("TextEditor"); }
    void Place(int, int, int, int) override { VX_MISSING("TextEditor"); }
    void Show(int) override { VX_MISSING("TextEditor"); }
    void ScheduleFocus() override { VX_MISSING("TextEditor"); }
    void SetImeOpen(int) override { VX_MISSING("TextEditor"); }
    int EditingAllowed() override { return 0; }
    int GetImeSetting() override { return 0; }
};

class NullToolbarWindow : public IToolbarWindow
{
public:
    HWND GetToolbarWindow() override { return NULL; }
    void UpdatePageNumber() override { VX_MISSING("Toolbar"); }
    void ToggleToolbar() override { VX_MISSING("Toolbar"); }
    CString GetPressedButtonName() override
    {
        VX_MISSING("Toolbar");
        return CString();
    }
    int PressButtonByName(const char*) override
    {
        VX_MISSING("Toolbar");
        return -1;
    }
    void ReselectCurrentPen(int, int, int) override { VX_MISSING("Toolbar"); }
    void ShowWithCompanions(int) override { VX_MISSING("Toolbar"); }
    void ShowCompanions(int) override { VX_MISSING("Toolbar"); }
    void Enable(BOOL) override { VX_MISSING("Toolbar"); }
    void SetReplayRunning(int) override { VX_MISSING("Toolbar"); }
    void UpdateReplayButtons(int) override { VX_MISSING("Toolbar"); }
    void StartTimedCapture(int, UINT) override { VX_MISSING("Toolbar"); }
    void SwitchToMiniToolbar(int) override { VX_MISSING("Toolbar"); }
    void RaiseMiniToolbar() override { VX_MISSING("Toolbar"); }
    int GetToolbarState() const override { return 1; }
    int GetTempInkFadeDelay() const override { return 0; }
    int GetCaptureArea() const override { return 0; }
    void SetCaptureArea(int) override { VX_MISSING("Toolbar"); }
    int PressButtonByIndex(int) override
    {
        VX_MISSING("Toolbar");
        return -1;
    }
    void ReleaseAllButtons() override { VX_MISSING("Toolbar"); }
    int GetRememberedPenButton() const override { return 1; }
    void SaveCurrentPenButton() override { VX_MISSING("Toolbar"); }
    void ShowButtonByName(const char*, int) override { VX_MISSING("Toolbar"); }
    void EnableButtonByName(const char*, BOOL) override { VX_MISSING("Toolbar"); }
    bool HasButton(const char*) const override { return false; }
    CString GetNameOfNthPenButton(int) const override { return CString(); }
    int GetPenIndexOfNthPenButton(int) const override { return -1; }
    CString GetPenButtonNameByNumber(int) const override { return CString(); }
    int ParkOffScreen(int) override
    {
        VX_MISSING("Toolbar");
        return 0;
    }
    void BringToTop() override { VX_MISSING("Toolbar"); }
    void DropFromTop() override { VX_MISSING("Toolbar"); }
    void RestartRaiseTimer(int) override { VX_MISSING("Toolbar"); }
    RECT GetWindowRectOnScreen() const override { return RECT{0, 0, 0, 0}; }
    HWND GetOwnerWindow() override { return NULL; }
    void ReturnFocusToSlideShow() override { VX_MISSING("Toolbar"); }
    void TranslateBoardKey(HWND, WPARAM) override { VX_MISSING("Toolbar"); }
    void ReloadLayout(const char*) override { VX_MISSING("Toolbar"); }
    void PlaceAtCorner(int, int) override { VX_MISSING("Toolbar"); }
    void SetMiniLayout(int) override { VX_MISSING("Toolbar"); }
    void ShowPageNumber(int) override { VX_MISSING("Toolbar"); }
    void ShowMiniToolIcon(const char*) override { VX_MISSING("Toolbar"); }
    bool HideShownMiniToolbar() override { return false; }
    void RestoreMiniToolbar() override { VX_MISSING("Toolbar"); }
};

class NullMainController : public IMainController
{
public:
    void ExecuteFunctionByName(const char*) override { VX_MISSING("Controller"); }
    void SwitchToMouseMode() override { VX_MISSING("Controller"); }
    void ClearWholeBoard(HWND) override
    {
        VX_MISSING("Controller");
        if (gpPageDataManager != nullptr)
            gpPageDataManager->ClearAll();
    }
    void ClearAllData() override { VX_MISSING("Controller"); }
    bool IsPresentationControlOn() override { return false; }
    bool IsSlideShowActive() override { return false; }
    void ShowPresentationControlError(const char*) override { VX_MISSING("Controller"); }
    int GetSlideNumber(int* slide) override
    {
        *slide = 0;
        return PPT_NOT_CONTROLLABLE;
    }
    void NextSlide() override {}
    void PreviousSlide() override {}
    int SetDesignViewSlide(int) override { return 0; }
    void SetAutomationPageRect(const RECT&) override { VX_MISSING("Controller"); }
    CString GetDocumentPath() override { return CString(); }
    void SetDocumentPath(const char*) override { VX_MISSING("Controller"); }
    bool IsSessionEnding() override { return false; }
    void SetOleFilterTimeout(int, BOOL) override { VX_MISSING("Controller"); }
    void GetFigureSettings(int&, int&, int&, int&) override { VX_MISSING("Controller"); }
    void DrawPageToDC(HDC, int, int, int, int, int, int, int, int, int, int) override { VX_MISSING("Controller"); }
    int DrawPageToDCStep(PageDrawingSteps&, int) override
    {
        VX_MISSING("Controller");
        return 1;
    }
    void ShowPictureGallery(int, int, int, int) override { VX_MISSING("Controller"); }
    void ExportPagesToPdf(HWND, int, int, const char*) override { VX_MISSING("Controller"); }
    bool IsSidePanelPageList() override { return false; }
    void RefreshPageThumbnail(int, int) override { VX_MISSING("Controller"); }
    void RefreshAllPageThumbnails() override { VX_MISSING("Controller"); }
    std::vector<CString> MovePageThumbnailFiles(const std::vector<int>&, int) override
    {
        VX_MISSING("Controller");
        return {};
    }
    void ForgetPageThumbnails(const std::vector<CString>&) override { VX_MISSING("Controller"); }
    void RenderPanOverview() override { VX_MISSING("Controller"); }
    void RequestPanRefresh() override { VX_MISSING("Controller"); }
    void SwapCompanionWindowState(int, bool) override { VX_MISSING("Controller"); }
    void HideDialogCompanions() override { VX_MISSING("Controller"); }
    void CloseShownGallery() override { VX_MISSING("Controller"); }
    void ShowSelectionMenuButton(bool) override { VX_MISSING("Controller"); }
    void ParkSelectionMenuButton() override { VX_MISSING("Controller"); }
    // Without the button the board is still redrawn for the new lock state.
    void UpdateSelectionMenuLock() override
    {
        VX_MISSING("Controller");
        Roles::Board().RedrawBoard(1);
    }
    bool PlacePropertyDialogsAtSelection() override
    {
        VX_MISSING("Controller");
        return false;
    }
    bool GetGalleryText(CurrentTextSettings&) override
    {
        VX_MISSING("Controller");
        return false;
    }
};

// Before the dialogs register, the system's own boxes and file dialogs
// stand in; the program's own dialogs answer "cancelled".
class NullPrompts : public IPrompts
{
public:
    int MessageBox(const char* text, UINT type) override { return AfxMessageBox(text, type); }
    void ShowNotice(const char* text, const char* caption) override
    {
        VX_MISSING("Prompts");
        SystemBox(text, caption, MB_OK);
    }
    int AskQuestion(const char* text, const char* caption, bool yesNo) override
    {
        VX_MISSING("Prompts");
        const int answer = SystemBox(text, caption, yesNo ? MB_YESNO : MB_OKCANCEL);
        return answer == IDOK || answer == IDYES ? IDOK : IDCANCEL;
    }
    void ShowProgress(int, int, int, const char*) override { VX_MISSING("Prompts"); }
    void CloseProgress() override { VX_MISSING("Prompts"); }
    int ChooseSave(const char*, const char* const[3], const int[3]) override
    {
        VX_MISSING("Prompts");
        return 0;
    }
    int RunChoice(const char*, const char*, const char* const[3]) override
    {
        VX_MISSING("Prompts");
        return 3;
    }
    int RunCaptureSettings(bool) override
    {
        VX_MISSING("Prompts");
        return 0;
    }
    SheetSlicerChoice RunSheetSlicer() override
    {
        VX_MISSING("Prompts");
        return SheetSlicerCancel;
    }
    int RunFileMenuDialog() override
    {
        VX_MISSING("Prompts");
        return 0;
    }
    int RunLoadImagesDialog() override
    {
        VX_MISSING("Prompts");
        return IDCANCEL;
    }
    bool FileDialog(bool open, const char* defExt, const char* defName, const char* filter, const char* title,
                    CString* path) override
    {
        CCenterFileDlg dlg(open ? TRUE : FALSE, defExt, defName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
        if (title != nullptr)
            dlg.m_strTitle = title;
        if (dlg.DoModal() != IDOK)
            return false;
        *path = dlg.GetPathName();
        return true;
    }
    bool FileSaveDialog(CString*, CString*, int*) override
    {
        VX_MISSING("Prompts");
        return false;
    }
    bool FileSaveQuickDialog(CString*, CString*, int*) override
    {
        VX_MISSING("Prompts");
        return false;
    }
    bool SelectFolderDialog(const char*, CString*) override
    {
        VX_MISSING("Prompts");
        return false;
    }
    INT_PTR RunPenDialog(PenDialogKind, PenDialogValues&) override
    {
        VX_MISSING("Prompts");
        return IDCANCEL;
    }
    INT_PTR RunEraserDialog() override
    {
        VX_MISSING("Prompts");
        return IDCANCEL;
    }
    INT_PTR RunFigureDefaultsDialog(FigureDialogValues&) override
    {
        VX_MISSING("Prompts");
        return IDCANCEL;
    }
    INT_PTR RunFigureDialog(FigureDialogValues&) override
    {
        VX_MISSING("Prompts");
        return IDCANCEL;
    }
    INT_PTR RunShapeDialog(ShapeBlock&) override
    {
        VX_MISSING("Prompts");
        return IDCANCEL;
    }
    INT_PTR RunPictureGallery(const PictureGalleryRequest&, PictureGalleryChoice&) override
    {
        VX_MISSING("Prompts");
        return IDCANCEL;
    }

private:
    // Above the board, as the program's own boxes; without a caption, the
    // program's title.
    static int SystemBox(const char* text, const char* caption, UINT type)
    {
        if (caption == nullptr || *caption == '\0')
            return AfxMessageBox(text, type | MB_TOPMOST);
        return ::MessageBoxA(NULL, text, caption, type | MB_TOPMOST);
    }
};
