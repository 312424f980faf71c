// The dispatcher by keyword: tool-bar buttons, hot keys, the pen menu, the
// gallery and outside programs name a function and this runs it. The keyword
// sets are rows (FunctionDispatchTable.cpp); this file holds what every call
// does first and last and what the rows with actions of their own do.
#include "VextrumDlg.h"

#include "AboutDlg.h"
#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardTimers.h"
#include "BoardUnbuilt.h"
#include "BoardWindow.h"
#include "CurrentPage.h"
#include "ClearCommands.h"
#include "CommandExecutor.h"
#include "CompanionWindows.h"
#include "CurtainWnd.h"
#include "FileHelpers.h"
#include "EditDlg.h"
#include "FrozenCapture.h"
#include "FunctionCatalog.h"
#include "FunctionDispatch.h"
#include "FunctionKeywords.h"
#include "GlobalState.h"
#include "HookLibraries.h"
#include "HotKeys.h"
#include "JumpDlg.h"
#include "LauncherDialogs.h"
#include "LargeCursor.h"
#include "LaserPointer.h"
#include "Magnifier.h"
#include "MailPaste.h"
#include "MeasDlg.h"
#include "MiniDlg.h"
#include "Measuring.h"
#include "MessageDialogs.h"
#include "MouseWnd.h"
#include "OfficeBridges.h"
#include "OfficeWindows.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageInsertion.h"
#include "PageTurning.h"
#include "PolylineFigure.h"
#include "ProgramLaunchers.h"
#include "PropertyDlg.h"
#include "RectFitting.h"
#include "RegionWindow.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "Selection.h"
#include "SideDlg.h"
#include "SettingsFile.h"
#include "ShapeCatalog.h"
#include "SpotlightWnd.h"
#include "DwmComposition.h"
#include "TbDlg.h"
#include "ToolCursors.h"
#include "TransparentWnd.h"
#include "UsageLog.h"
#include "WindowsVersion.h"

#include <cstdio>
#include <cstring>

namespace {

// Tool types the dispatcher tests or sets.
enum
{
    kDispatchToolShape = 220,
    kDispatchToolStampFile = 222
};

// Icons of the tool whose settings the pen-setting timer opens.
enum
{
    kDispatchIconPen = 154,
    kDispatchIconEraser = 146,
    kDispatchIconAreaEraser = 173,
    kDispatchIconShape = 1106
};

// Slots of the board's tool cursor table that the magnifier keywords show.
enum
{
    kDispatchCursorMagnifier = 3,
    kDispatchCursorArea = 4
};

const char kMovieSheetDepthMessage[] = "動画用のシートは、High Color(16ビット）には未対応です。\n\n"
                                       "パソコン側の設定を True Color(32ビット）に変更してからご利用ください。";
const char kMailPasteMouseModeMessage[] = "メール貼り付け時はマウスアイコンが選択され\nマウスモードになります。\n\n"
                                          "描画中の手書き文字や図形などは非表示になりますが、\n"
                                          "ペンアイコンが選択されると表示されます。";

bool StartsWith(const char* text, const char* prefix)
{
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

bool Is(const char* text, const char* other)
{
    return strcmp(text, other) == 0;
}

int DispatchToolbarState(const CTbDlg* tb)
{
    return tb != NULL ? tb->m_nToolbarState : 0;
}

void ShowDispatchToolCursor(int slot)
{
    if (ghToolCursors[slot] != NULL)
        ::SetCursor(ghToolCursors[slot]);
}

// The glass board is in force: [AeroGlass] Used, except in the movie sheet,
// which always goes without it.
bool AeroGlassInForce()
{
    return gbAeroGlassUsed != 0 && !gbMovieSheet;
}

// The screen cannot show the movie sheet's colour key: 16 bits or fewer.
bool ScreenHasFewColours()
{
    HDC screen = ::GetDC(NULL);
    const int bits = ::GetDeviceCaps(screen, BITSPIXEL) * ::GetDeviceCaps(screen, PLANES);
    ::ReleaseDC(NULL, screen);
    return bits <= 16;
}

void RedrawAfterPause()
{
    ::Sleep(300);
    if (ghAnnWnd != NULL)
        RedrawBoard(ghAnnWnd, false);
}

// The movie player of "GXWINDOW" gets key words; nothing without it.
HWND FindMoviePlayer()
{
    return ::FindWindowA("GXWINDOW", NULL);
}

bool PageHasVisibleInk()
{
    return gpPageDataManager != nullptr && gpPageDataManager->m_pInk != nullptr &&
           !gpPageDataManager->m_pInk->IsEmpty(GetPageNumber());
}

bool PageIsEmpty()
{
    return gpPageDataManager == nullptr || gpPageDataManager->IsPageEmpty(GetPageNumber(), 0);
}

// Prologue step: a polyline still being entered point by point is finished
// by the double press it would get from the pen.
void FinishOpenPolyline()
{
    if (!IsPolylineInProgress())
        return;
    if (ghAnnWnd != NULL)
    {
        POINT pt;
        ::GetCursorPos(&pt);
        ::ScreenToClient(ghAnnWnd, &pt);
        const LPARAM at = MAKELPARAM(pt.x, pt.y);
        for (int i = 0; i < 2; ++i)
        {
            ::SendMessageA(ghAnnWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
            ::SendMessageA(ghAnnWnd, WM_LBUTTONUP, 0, at);
        }
    }
    ClearPolylineInProgress();
}

// The mouse-mode window goes for every function but the tool bar's modes.
void HideMouseModeWindowFor(const char* keyword)
{
    if (gpMouseWnd != nullptr && !StartsWith(keyword, "Mode"))
        HideMouseModeWindow();
}

// A movie sheet that let the pointer through catches it again, unless the
// function clears the ink.
void TakePointerBackInMovieSheet(const char* keyword)
{
    if (gbMovieSheet && gpTransparentWnd != nullptr && gpTransparentWnd->IsPassThrough() &&
        !StartsWith(keyword, "ClearInk") && ghAnnWnd != NULL)
    {
        ::ShowWindow(ghAnnWnd, SW_SHOWNOACTIVATE);
        ::SetWindowLongPtrA(ghAnnWnd, GWL_EXSTYLE, ::GetWindowLongPtrA(ghAnnWnd, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
        gpTransparentWnd->SetCaptureAlpha(1);
        gpTransparentWnd->PlaceOverBoard(ghAnnWnd);
    }
}

void FocusForFunction(int state)
{
    if (state == 2)
    {
        if (HWND show = ::FindWindowA("screenClass", NULL))
            ::SetForegroundWindow(show);
        return;
    }
    HWND bar = Roles::Toolbar().GetToolbarWindow();
    if (bar != NULL && gbToolbarEnabled && ::IsWindowEnabled(bar))
        ::SetFocus(bar);
}

// The area magnifier steps aside for every function but the pens, the
// eraser, undo and redo.
bool KeepsAreaGlass(const char* keyword)
{
    return StartsWith(keyword, "Pen") || StartsWith(keyword, "Eraser") || Is(keyword, "ClearInk") ||
           Is(keyword, "Undo") || Is(keyword, "Redo");
}

void BeforeSlideShowSet(const char* keyword)
{
    if (!Is(keyword, "Mode21") && !Is(keyword, "Mode22") && !Is(keyword, "Mode23") && !Is(keyword, "Mode24"))
        Roles::Board().DeselectAllInWindow(GetPageNumber());
    EndToolTracker();
    if (!KeepsAreaGlass(keyword) && IsAreaGlassVisible())
    {
        if (CGlass* glass = AreaGlass())
            glass->ShowWindow(SW_HIDE);
        RedrawAfterPause();
    }
}

void BeforeNormalSet(const char* keyword)
{
    EndToolTracker();
    if (gpPageDataManager != nullptr)
        GetSelectionRect(*gpPageDataManager, GetPageNumber(), SelectionRect());
    static const char* const keepSelection[] = {"Clear",         "ClearSelect",   "ClearType",     "Text",
                                                "DoubleArrowH1", "DoubleArrowH2", "DoubleArrowV1", "DoubleArrowV2",
                                                "Copy",          "Property"};
    bool keep = StartsWith(keyword, "Mode");
    for (const char* k : keepSelection)
        keep = keep || Is(keyword, k);
    if (!keep)
        Roles::Board().DeselectAllInWindow(GetPageNumber());
    if (!KeepsAreaGlass(keyword) && IsAreaGlassVisible())
    {
        CloseAreaGlassIfShown();
        RedrawAfterPause();
    }
}

// The mouse-mode window over the drawing area while the page has something
// to show through.
void ShowMouseModeWindowOverArea()
{
    if (gpMouseWnd == nullptr || PageIsEmpty())
        return;
    const RECT area = GetDrawingAreaScreenRect();
    gpMouseWnd->SetWindowPosByCode(-1, 0, 0, area.right - area.left, area.bottom - area.top, SWP_SHOWWINDOW);
}

// The movie sheet with nothing on its page steps aside: the capture window
// shrinks to a pixel and the board hides.
void LetMovieSheetStepAside()
{
    if (gpTransparentWnd != nullptr)
        gpTransparentWnd->ShrinkToPixel();
    if (ghAnnWnd != NULL)
        ::ShowWindow(ghAnnWnd, SW_HIDE);
}

void ClearSlideShowInk()
{
    if (gpSlidePageDataManager != nullptr && gpSlidePageDataManager->m_pInk != nullptr)
        gpSlidePageDataManager->m_pInk->RemoveStrokes(gnSlidePageNumber, 0, 0, -1, 0);
}

void RedrawOverSlideShow()
{
    if (!IsDwmCompositionEnabled())
        RedrawWindowsUnderBoard();
    else if (ghAnnWnd != NULL)
        RedrawBoard(ghAnnWnd, false);
}

// The movie player's keys of a keyword; the slow flag follows "Slow", "Play"
// and "BookList".
void RunPlayerKeys(const char* keyword, int& slow)
{
    if (Is(keyword, "Play"))
    {
        ClearInk(GetPageNumber(), ghAnnWnd, 0);
    }
    HWND player = FindMoviePlayer();
    if (player == NULL)
        return;
    if (Is(keyword, "FaseForward") || Is(keyword, "Rewind"))
    {
        PostKeyByName(player, "{f1}");
        PostKeyByName(player, Is(keyword, "Rewind") ? "{left}" : "{right}");
    }
    else if (Is(keyword, "Pause"))
        PostKeyByName(player, "{f2}");
    else if (Is(keyword, "Play"))
    {
        PostKeyByName(player, "{f4}");
        PostKeyByName(player, "{f1}");
        slow = 0;
    }
    else if (Is(keyword, "FullScreen"))
        PostKeyByName(player, "{f3}");
    else if (Is(keyword, "Slow"))
    {
        PostKeyByName(player, "{f1}");
        if (!slow)
        {
            for (int i = 0; i < 8; ++i)
                PostKeyByName(player, "{f5}");
            slow = 1;
        }
    }
    else if (Is(keyword, "Bookmark"))
    {
        ::SwitchToMouseMode();
        PostKeyByName(player, "{f2}");
        PostKeyByName(player, "N");
    }
    else if (Is(keyword, "BookList"))
    {
        PostKeyByName(player, "{f4}");
        PostKeyByName(player, "{f1}");
        PostKeyByName(player, "B");
        slow = 0;
    }
}

bool OpenPdfReader(const char* path)
{
    return reinterpret_cast<INT_PTR>(gpfnShellExecute(NULL, "open", path, NULL, NULL, SW_SHOW)) > 32;
}

// "Pdf": the reader named by [Exe] Acrobat, whose file name must be the
// reader's own. Only a full path runs, the stored one or else the one the
// reader is registered under: by bare name the shell would take an
// "Acrobat.exe" of the current folder first. When it does not start, the
// user names the reader's program; that choice is kept for the next time and
// started now.
void StartPdfReader(CWnd* owner)
{
    CString path = IniGetString("Exe", "Acrobat", "Acrobat.exe");
    const char* name = strrchr(path, '\\');
    name = name != nullptr ? name + 1 : static_cast<const char*>(path);
    if (path.IsEmpty() || strcmp(name, "Acrobat.exe") != 0)
        path = "Acrobat.exe";
    if (!IsFullProgramPath(path))
        path = GetRegisteredProgramPath("Acrobat.exe");
    ::SwitchToMouseMode();
    if (!path.IsEmpty() && OpenPdfReader(path))
        return;
    // The chooser waits for a user: a program that asked for "Pdf" through
    // the message interface is answered first, not held until then.
    if (::InSendMessage())
        ::ReplyMessage(1);
    CAppDragFolderDlg chooser(owner);
    if (chooser.DoModal() != IDOK || chooser.m_strPath.IsEmpty())
        return;
    IniWriteString("Exe", "Acrobat", chooser.m_strPath);
    OpenPdfReader(chooser.m_strPath);
}

void StartHelpFile()
{
    char path[MAX_PATH];
    GetExeFolderFile(path, "Help\\VextrumPro4.pdf", MAX_PATH);
    const HINSTANCE result = gpfnShellExecute(NULL, "open", path, NULL, NULL, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) <= 32)
        ShowOkMessage("最新のAcrobat Readerをインストールしてください", "");
}

void StartHandwritingPanel()
{
    const CString path = GetCommonProgramFilesFolder() + "\\microsoft shared\\ink\\TabTip.exe";
    gpfnShellExecute(NULL, NULL, path, NULL, NULL, SW_SHOWNOACTIVATE);
}

} // namespace

void CVextrumDlg::ExecuteFunctionByName(const char* keyword)
{
    if (keyword == nullptr)
        return;
    // The prologue, in its order.
    StopUsageTiming();
    StartUsageTiming(keyword);
    AddUsageRecord(keyword, 1, 0, 0, 0, 0);
    FinishOpenPolyline();
    // Whatever runs now, the measuring tool's pending base and measure type
    // end; its dialog goes out of the way of any other function.
    SetMeasureBase(0, 0.0f, nullptr, 0);
    SetMeasureType(0);
    if (m_pMeasDlg != NULL && lstrcmpA(keyword, "Measure") != 0 && ::IsWindowVisible(m_pMeasDlg->GetSafeHwnd()))
        SetTimer(TIMER_DLG_HIDE_MEASURE, 100, NULL);
    HideMouseModeWindowFor(keyword);
    const int state = DispatchToolbarState(m_pTbDlg);
    FocusForFunction(state);
    EndFrozenCaptureForFunction(keyword);
    if (IsRegionWindowShown())
        HideRegionWindow();
    TakePointerBackInMovieSheet(keyword);
    if (GetToolType() == ToolMouseMode && AeroGlassInForce())
        Roles::Board().SetDesktopSnapshotAllowed(1);
    else if (GetToolType() == ToolLaserPointer && ghAnnWnd != NULL)
        RedrawBoard(ghAnnWnd, false);

    // The keyword sets of the tool bar's state, each ended by the common
    // tail; a row that ends the call leaves out the rest and the epilogue.
    bool ended = false;
    auto run = [&](DispatchSet set) {
        if (ended)
            return;
        if (const DispatchRow* row = FindDispatchRow(set, keyword))
            ended = RunDispatchRow(*row, keyword);
    };
    if (state == 1)
    {
        BeforeNormalSet(keyword);
        run(DispatchNormal);
        run(DispatchNormalTail);
    }
    else if (state == 2)
    {
        BeforeSlideShowSet(keyword);
        run(DispatchSlideShow);
    }
    run(DispatchCommon);
    if (ended)
        return;
    // The epilogue: the board's companions come up over it again.
    if (ghAnnWnd != NULL)
        ::SetTimer(ghAnnWnd, TIMER_ANN_RAISE_SIBLINGS, 100, NULL);
}

bool CVextrumDlg::RunDispatchRow(const struct DispatchRow& row, const char* keyword)
{
    IToolbarWindow& toolbar = Roles::Toolbar();
    auto send = [&]() { SendBoardCommand(row.id, row.code, row.value); };
    switch (row.action)
    {
    case ActSend:
        send();
        return false;

    // ---- slide-show set ------------------------------------------------------
    case ActSlideClear:
        if (AskMessage("クリアしてもよろしいですか？", "確認", 0) == 1)
        {
            ClearSlideShowInk();
            if (ghAnnWnd != NULL)
                RedrawBoard(ghAnnWnd, false);
            toolbar.ReselectCurrentPen(1, 0, 0);
        }
        else
            RedrawAfterPause();
        return false;
    case ActSlideToolboxUp:
    case ActToolboxUp:
    case ActSlideMode:
    case ActMode: {
        // Layout kind of the board mode: 0 for "ToolboxUp", else the mode's
        // number; the buttons are laid out again around the pressed one.
        const bool byMode = row.action == ActMode || row.action == ActSlideMode;
        if (m_pTbDlg != NULL && m_pTbDlg->GetSafeHwnd() != NULL)
        {
            const int pressedIndex = m_pTbDlg->GetPressedIndex();
            m_pTbDlg->SetModeGroup(byMode ? DispatchKeywordNumber(keyword) : 0);
            m_pTbDlg->LayoutButtons(0, -1, -1, 0, -1, byMode ? 1 : 0);
            m_pTbDlg->PressButtonByIndex(pressedIndex);
        }
        if (row.action == ActSlideMode)
        {
            toolbar.ReselectCurrentPen(1, 1, 0);
            if (GetBoardMode() == WhiteBoard)
            {
                SetPendingBoardMode(0);
                EnterWhiteboardWindowStyle();
            }
        }
        else
        {
            const CString pressed = toolbar.GetPressedButtonName();
            const int index = FindFunctionIndex(pressed);
            if (index < 0 || FunctionCatalog[index].buttonKind != 1)
                toolbar.ReselectCurrentPen(1, 0, 0);
        }
        return false;
    }
    case ActSlideMouse:
        if (!IsSlideShowActive() || gBoardWatch.rehearsal != NULL)
            return false;
        if (Is(keyword, "Mouse"))
        {
            EnterMouseModeMini();
            if (m_pMiniDlg != NULL)
                m_pMiniDlg->SetButtonIcon(CMiniDlg::ICON_MOUSE_MODE);
        }
        toolbar.ShowWithCompanions(SW_HIDE);
        if (ghAnnWnd != NULL)
            ::SetTimer(ghAnnWnd, TIMER_ANN_MINI_TOOLBAR, 200, NULL);
        return false;
    case ActSlideEraserSet:
        send();
        m_nCurrentToolIcon = kDispatchIconEraser;
        SelectPenByName(keyword, 1);
        toolbar.PressButtonByName("Eraser");
        SetTimer(TIMER_DLG_PEN_SETTING, 100, NULL);
        return false;
    case ActSlideEraser:
        send();
        m_nCurrentToolIcon = kDispatchIconEraser;
        toolbar.PressButtonByName("Eraser");
        return false;
    case ActCaptureAllPpt:
        send();
        if (GetToolType() == ToolMouseMode)
            toolbar.ReselectCurrentPen(1, 0, 0);
        return false;
    case ActSlideClearInk:
        if (IsSlideShowActive() && IniGetInt("PowerPointSlide", "ShideShowType", 0) != 0)
        {
            // The presentation's own pen draws: its ink is cleared there.
            if (lpfnPpSetPointerOption == NULL)
                VX_NOT_BUILT("the presentation bridge's pointer option");
            else
            {
                lpfnPpSetPointerOption(100, 0);
                if (lpfnPpSetPointerOption(100, 0) < 0)
                    PromptMessage("クリアできませんでした", MB_OK);
            }
            return true;
        }
        ClearSlideShowInk();
        RedrawOverSlideShow();
        toolbar.ReselectCurrentPen(1, 0, 0);
        RedrawSlideShowVideos();
        return false;
    case ActSlideWhiteBoard:
        m_bWhiteboardFromSlideShow = 1;
        ResetInputHooks(0);
        send();
        return false;

    // ---- both sets -----------------------------------------------------------
    case ActAreaEraser:
        send();
        m_nCurrentToolIcon = kDispatchIconAreaEraser;
        return false;
    case ActMagnifyGlass:
        ShowDispatchToolCursor(kDispatchCursorMagnifier);
        toolbar.PressButtonByName(keyword);
        send();
        return false;
    case ActMagnifyArea:
        toolbar.PressButtonByName(keyword);
        ShowDispatchToolCursor(kDispatchCursorArea);
        send();
        return false;

    // ---- normal set ----------------------------------------------------------
    case ActMouse: {
        const CString pressed = toolbar.GetPressedButtonName();
        const bool keepsTool = StartsWith(pressed, "Pen") || pressed == "Eraser" || pressed == "MagnifyGlass" ||
                               pressed == "StampFile" || pressed == "Move" || pressed == "Select" ||
                               pressed == "MagnifyArea" || pressed == "EraseAll";
        if (!keepsTool)
        {
            const CString firstPen =
                pressed == "MouseMode" && m_pTbDlg != NULL ? m_pTbDlg->GetNameOfNthPenButton(1) : CString();
            if (!firstPen.IsEmpty())
            {
                m_nCurrentToolIcon = kDispatchIconPen;
                SelectPenByName(firstPen, 0);
                toolbar.PressButtonByName(firstPen);
                ApplyCurrentPen();
            }
            else
            {
                // The mini tool bar's button then leaves mouse mode alone.
                if (m_pMiniDlg != NULL)
                    m_pMiniDlg->m_bFromMouseMode = 1;
                EnterMouseMode();
            }
        }
        if (IsGalleryOpen())
        {
            if (m_pSideDlg != NULL && m_pSideDlg->GetSafeHwnd() != NULL)
                m_pSideDlg->PostMessage(WM_CLOSE);
            SetGalleryOpen(false);
        }
        toolbar.ShowWithCompanions(SW_HIDE);
        toolbar.SwitchToMiniToolbar(0);
        return false;
    }
    case ActEraserSet:
        if (GetBoardMode() != MovieBoard)
            send();
        m_nCurrentToolIcon = kDispatchIconEraser;
        SelectPenByName(keyword, 1);
        toolbar.PressButtonByName("Eraser");
        SetTimer(TIMER_DLG_PEN_SETTING, 100, NULL);
        return GetBoardMode() == MovieBoard;
    case ActEraser:
        if (gnAreaEraser != 0)
        {
            SendBoardCommand(ID_FN_AREA_ERASER, 0, 0);
            m_nCurrentToolIcon = kDispatchIconAreaEraser;
            return false;
        }
        send();
        m_nCurrentToolIcon = kDispatchIconEraser;
        toolbar.PressButtonByName("Eraser");
        ::SetCursor(NULL);
        return false;
    case ActWhiteBoard:
    case ActTransBoard:
        SetPendingBoardMode(row.action == ActWhiteBoard ? WhiteBoard : TransBoard);
        if (gbMovieSheet)
        {
            if (row.action == ActTransBoard)
                ClearInk(GetPageNumber(), ghAnnWnd, 0);
            if (gpTransparentWnd != nullptr)
                gpTransparentWnd->Hide();
        }
        gbBoardModeEntered = false;
        gbMovieSheet = 0;
        send();
        if (row.action == ActTransBoard)
            ::SwitchToMouseMode();
        return true;
    case ActWhiteTransBoard:
        SetPendingBoardMode(64);
        // One nested call, to the other board.
        if (GetBoardMode() == WhiteBoard)
            ExecuteFunctionByName("TransBoard");
        else if (GetBoardMode() == TransBoard)
            ExecuteFunctionByName("WhiteBoard");
        return true;
    case ActTransCapture:
        SetPendingBoardMode(TransCapture);
        CloseAreaGlassIfShown();
        send();
        return true;
    case ActMovieBoard:
        SetPendingBoardMode(MovieBoard);
        if (ScreenHasFewColours())
        {
            ShowOkMessage(kMovieSheetDepthMessage, "確認");
            return true;
        }
        gbMovieSheet = 1;
        gbBoardModeEntered = false;
        ::ClearAllData(GetPageNumber(), ghAnnWnd, 0, 0, 1, 1);
        send();
        ::SwitchToMouseMode();
        return true;
    case ActMovePage:
        VextrumMovePage(static_cast<int>(row.value));
        return false;
    case ActZoomIn:
        toolbar.PressButtonByName(keyword);
        send();
        return false;
    case ActMeasure:
        PrepareOverlayWindow(ghAnnWnd, 0);
        m_bMeasuring = 1;
        m_pMeasDlg = OpenMeasureDialog(m_pMeasDlg, this);
        return false;
    case ActGallery:
        if (GetToolType() == ToolMouseMode)
        {
            PrepareOverlayWindow(ghAnnWnd, 0);
            toolbar.ReselectCurrentPen(1, 0, 0);
        }
        if (IsGalleryOpen())
        {
            if (m_pSideDlg != NULL && m_pSideDlg->GetSafeHwnd() != NULL)
                m_pSideDlg->PostMessage(WM_CLOSE);
            SetGalleryOpen(false);
            return false;
        }
        SetGalleryOpen(true);
        if (m_pSideDlg != NULL)
            m_pSideDlg->RaiseTopmost(true);
        return false;
    case ActPastingMail:
        send();
        if (gbMailNothingPasted)
            return false;
        if (gbMailDataKept && !PageIsEmpty())
            ShowOkMessage(kMailPasteMouseModeMessage, "");
        ::SwitchToMouseMode();
        return false;
    case ActLabel:
        if (!PageHasVisibleInk())
            return true;
        send();
        return false;
    case ActClearAll:
        // As the clear choice's "every page": unsaved work is offered for
        // saving first and the document is forgotten with its pages, so
        // that no later save writes the empty board over it unasked.
        ClearByChoice(ghAnnWnd, ClearChoiceAllPages);
        return false;
    case ActClearPage:
        ResetPastePosition(GetPageNumber());
        ::ClearAllData(GetPageNumber(), ghAnnWnd, 0, 0, 1, 1);
        toolbar.ReselectCurrentPen(1, 0, 0);
        return false;
    case ActClearInk:
        ClearInk(GetPageNumber(), ghAnnWnd, 0);
        if (toolbar.GetPressedButtonName() == "MouseMode")
            ShowMouseModeWindowOverArea();
        if (gbMovieSheet && GetToolType() == ToolMouseMode && PageIsEmpty())
            LetMovieSheetStepAside();
        return false;
    case ActClearSelect:
        Roles::Board().ClearSelectionObjects();
        return false;
    case ActClearBackground:
        ClearBackgroundImage(GetPageNumber(), ghAnnWnd);
        return false;
    case ActEmf:
        if (MainInk() != nullptr)
            MainInk()->CopyStrokesAsEnhMetafile(GetPageNumber(), ghAnnWnd);
        return false;
    case ActPlayerKeys:
        RunPlayerKeys(keyword, m_bPlayerSlow);
        return false;

    // ---- common tail ---------------------------------------------------------
    case ActPenSet: {
        // Pens beyond the slots do nothing.
        if (ParsePenIndex(keyword, 1) < 0)
            return false;
        m_nCurrentToolIcon = kDispatchIconPen;
        SelectPenByName(keyword, 1);
        CString pen;
        pen.Format("Pen%d", m_nCurrentPenIndex + 1);
        toolbar.PressButtonByName(pen);
        ApplyCurrentPen();
        SetTimer(TIMER_DLG_PEN_SETTING, 100, NULL);
        return false;
    }
    case ActDialogTimer:
        SetTimer(static_cast<UINT_PTR>(row.value), 100, NULL);
        return false;
    case ActPen:
        if (SelectPenByName(keyword, 0) < 0)
            return false;
        m_nCurrentToolIcon = kDispatchIconPen;
        m_nCurrentPenKind = PenKind(m_nCurrentPenIndex);
        ApplyCurrentPen();
        toolbar.PressButtonByName(keyword);
        SetPenCursor();
        ShowLargeCursor();
        return false;
    case ActShape:
        m_nCurrentToolIcon = kDispatchIconShape;
        SelectShapePreset(keyword);
        SetToolType(kDispatchToolShape);
        // The preset's outline goes to the figure, not to a preview.
        SetOutlineTargetPreview(0);
        send();
        toolbar.PressButtonByName(keyword);
        return false;
    case ActEditPage: {
        CommandBusyScope busy;
        // The dialog makes a page's thumbnail when its cell is seen, so
        // opening it takes no longer on a long document than on a short one.
        if (AskMessage("ページ編集を開始しますか？", "ページ編集", 0) == 1)
        {
            // (A page that could not be written keeps the board: no dialog.)
            CEditDlg dlg(this);
            if (gpPageDataManager == nullptr || gpPageDataManager->SaveBeforeLeaving(GetPageNumber()))
                dlg.DoModal();
            if (IsVistaOr7())
            {
                ::Sleep(300);
                if (ghAnnWnd != NULL)
                    ::SetForegroundWindow(ghAnnWnd);
            }
        }
        return true;
    }
    case ActJumpPage: {
        CommandBusyScope busy;
        // The strip draws the other pages on the board: not over a page that
        // could not be written (the user was told).
        if (gpPageDataManager != nullptr && !gpPageDataManager->SaveBeforeLeaving(GetPageNumber()))
            return true;
        CJumpDlg dlg([this](int page) { VextrumMovePage(page); }, this);
        dlg.DoModal();
        return true;
    }
    case ActInsertPage: {
        CommandBusyScope busy;
        const char* const labels[3] = {"前へ挿入", "後へ挿入", "キャンセル"};
        const int choice = Roles::Prompts().RunChoice("", "ページを挿入する位置を指定します。", labels);
        if (choice == 1)
            InsertPageAtPosition(GetPageNumber(), 1);
        else if (choice == 2)
            InsertPageAtPosition(GetPageNumber() + 1, 1);
        return false;
    }
    case ActInsertNewPage:
        if (GetBoardMode() == WhiteBoard)
            InsertPageAtPosition(GetPageNumber() + 1, 1);
        return false;
    case ActDeletePage: {
        CommandBusyScope busy;
        CString question;
        question.Format("%dページ目を削除しますか？", GetPageNumber());
        if (AskMessage(question, "ページ削除", 0) == 1)
            RemovePages(GetPageNumber(), 1);
        return false;
    }
    case ActSavePage:
        SaveCurrentPageNumber();
        return true;
    case ActMouseMode: {
        if (GetBoardMode() == TransBoard && gToolbarSettings.ClearMouseModePaste != 0)
        {
            const bool officeFound = gBoardWatch.spreadsheet != NULL || gBoardWatch.wordProcessor != NULL ||
                                     gBoardWatch.presentation != NULL;
            // The annotations go into the office document under the board.
            if (officeFound)
                send();
            if (gToolbarSettings.ClearMouseModeClear != 0)
                ::ClearAllData(GetPageNumber(), ghAnnWnd, 0, 0, 1, 1);
        }
        if (gbMovieSheet)
        {
            if (gpTransparentWnd != nullptr)
            {
                gpTransparentWnd->SetCaptureAlpha(0);
                if (PageIsEmpty())
                    LetMovieSheetStepAside();
            }
            SetToolType(ToolMouseMode);
        }
        else
            ::SwitchToMouseMode();
        if (IsSlideShowActive() && ghAnnWnd != NULL)
            ::SetTimer(ghAnnWnd, TIMER_ANN_REDRAW_VIDEOS, 200, NULL);
        return false;
    }
    case ActStampFileSet:
        send();
        SetToolType(kDispatchToolStampFile);
        toolbar.PressButtonByName("StampFile");
        return false;
    case ActScreenBoard:
        StartTextInputTool();
        return false;
    case ActClose:
        m_bClosingFlag = 1;
        PostMessage(WM_CLOSE, 0, 0);
        return false;
    case ActHelp:
        StartHelpFile();
        EnterMouseMode();
        toolbar.ShowWithCompanions(SW_HIDE);
        toolbar.SwitchToMiniToolbar(1);
        return false;
    case ActInformation: {
        HWND bar = toolbar.GetToolbarWindow();
        if (bar != NULL)
            ::EnableWindow(bar, FALSE);
        CAboutDlg about(this);
        about.DoModal();
        if (bar != NULL)
            ::EnableWindow(bar, TRUE);
        return false;
    }
    case ActOffice:
        if (m_pTbDlg != NULL)
            m_pTbDlg->m_nToolbarState = 1;
        StartOfficeProgram(Is(keyword, "Word")    ? "WinWord.exe"
                           : Is(keyword, "Excel") ? "Excel.exe"
                                                  : "PowerPnt.exe",
                           keyword);
        m_nOfficeTarget = static_cast<int>(row.value);
        return false;
    case ActPdf:
        StartPdfReader(this);
        return false;
    case ActApp: {
        const int n = DispatchKeywordNumber(keyword);
        m_nAppIndex = n;
        if (n >= 1 && n <= 10)
            SetTimer(TIMER_DLG_LAUNCH_APP, 200, NULL);
        return false;
    }
    case ActMiniTaskbar:
        if (IniGetInt("Toolbar", "Type", 0) != 0)
        {
            EnterMouseMode();
            toolbar.ShowWithCompanions(SW_HIDE);
            toolbar.SwitchToMiniToolbar(0);
        }
        else
            send();
        return false;
    case ActProperty:
        EditCurrentStrokePen();
        return false;
    case ActClock:
        StartTockwell();
        return false;
    case ActCurtain:
        ShowCurtainByKeyword();
        return false;
    case ActSpotlight:
        ShowSpotlightByKeyword();
        return false;
    case ActRecorder:
        StartRecorder();
        return false;
    case ActKeyBoard:
        ToggleOnScreenKeyboard();
        return false;
    case ActCameraViewer:
        if (HWND camera = FindCameraPreviewWindow())
        {
            if (::IsIconic(camera))
            {
                ::SwitchToMouseMode();
                RestoreCameraPreviewWindow();
            }
        }
        else
        {
            ::SwitchToMouseMode();
            StartCameraPreview();
        }
        return false;
    case ActToolbarHide:
        ToggleToolbar();
        return false;
    case ActRecogn:
        StartHandwritingPanel();
        return false;
    }
    return false;
}
