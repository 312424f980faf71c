// The main dialog's start-up registers the windows' roles and declares
// start-up done; its end takes both back.
#include "VextrumDlg.h"

#include "CurrentPage.h"
#include "ErrorReport.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "ModalDialog.h"
#include "PageDataManager.h"
#include "PenKinds.h"
#include "PenSetDialogs.h"
#include "Roles.h"
#include "SectionLoaders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

struct SeenInside
{
    bool ran = false;
    bool startupDone = false;
    bool dialogPrompts = false;
    bool mainDialog = false;
};
SeenInside gSeen;

// Runs in the dialog's modal loop, after its start-up.
void CALLBACK LookAndEnd(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(NULL, id);
    gSeen.ran = true;
    gSeen.startupDone = Roles::IsStartupDone();
    gSeen.dialogPrompts = gpMainDlg != NULL && &Roles::Prompts() == &gpMainDlg->m_prompts;
    gSeen.mainDialog = gpMainDlg != NULL && ::IsWindow(gpMainDlg->m_hWnd) && !::IsWindowVisible(gpMainDlg->m_hWnd);
    if (gpMainDlg != NULL)
        gpMainDlg->EndDialog(IDOK);
}

TEST(VextrumDlgTest, StartupRegistersThePromptsAndEndsDoneUntilTheDialogGoes)
{
    ResetSectionLoaders();
    ASSERT_FALSE(Roles::IsStartupDone());
    gSeen = SeenInside();
    ::SetTimer(NULL, 0, 10, LookAndEnd);
    RunMainDialog();

    ASSERT_TRUE(gSeen.ran);
    EXPECT_TRUE(gSeen.startupDone);
    EXPECT_TRUE(gSeen.dialogPrompts);
    EXPECT_TRUE(gSeen.mainDialog);
    // Gone with the dialog: the null prompts, start-up no longer done.
    EXPECT_FALSE(Roles::IsStartupDone());
    EXPECT_EQ(nullptr, dynamic_cast<CDialogPrompts*>(&Roles::Prompts()));
    EXPECT_EQ(nullptr, gpMainDlg);
}

// ---- an orderly end while a pen's settings dialog is open ------------------

struct EndWithDialog
{
    std::string logPath;
    long logSizeBefore = 0;
    bool dialogOpen = false;
    bool dialogGone = false;
};
EndWithDialog gEnd;

BOOL CALLBACK FindPenDialog(HWND window, LPARAM found)
{
    if (dynamic_cast<CPenChoiceDialog*>(CWnd::FromHandlePermanent(window)) != nullptr && ::IsWindowVisible(window))
    {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

HWND OpenPenDialog()
{
    HWND found = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindPenDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

long FileSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? static_cast<long>(in.tellg()) : 0;
}

// Runs in the pen dialog's modal loop: the program is told to end (as a
// session end without questions does), then the dialog, which outlived the
// board and the tool bar, is cancelled as its user would.
void CALLBACK EndProgramUnderTheDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(NULL, id);
    HWND dialog = OpenPenDialog();
    gEnd.dialogOpen = dialog != NULL;
    if (gpMainDlg != NULL)
    {
        gpMainDlg->m_bRemoteTerminate = 1;
        gpMainDlg->SendMessage(WM_CLOSE);
    }
    if (dialog != NULL && ::IsWindow(dialog))
        ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

// Runs in the main dialog's loop after its start-up: opens the first pen's
// settings dialog, a plain pen's.
void CALLBACK OpenPenSettings(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(NULL, id);
    if (gpMainDlg == NULL)
        return;
    gEnd.logPath = static_cast<const char*>(gstrErrorLogPath);
    gEnd.logSizeBefore = FileSize(gEnd.logPath);
    gpMainDlg->m_nCurrentToolIcon = 154;
    gpMainDlg->m_nCurrentPenIndex = 0;
    gpMainDlg->PenKind(0) = PEN_KIND_PEN;
    ::SetTimer(NULL, 0, 50, EndProgramUnderTheDialog);
    gpMainDlg->OpenToolSettingDialog(0);
    gEnd.dialogGone = OpenPenDialog() == NULL;
}

TEST(VextrumDlgTest, OrderlyEndWithAPenDialogOpenWritesNoMissingLink)
{
    // The board's modal-dialog state that the dialog's end no longer reaches
    // (the board went first) is not left to the tests after this one.
    HeldValues held;
    held.Hold(gbModalDialogActive).Hold(ghModalDialog);
    ResetSectionLoaders();
    gEnd = EndWithDialog();
    ::SetTimer(NULL, 0, 10, OpenPenSettings);
    RunMainDialog();

    ASSERT_TRUE(gEnd.dialogOpen) << "the pen dialog was open when the end began";
    EXPECT_TRUE(gEnd.dialogGone);
    EXPECT_EQ(nullptr, gpMainDlg);
    ASSERT_FALSE(gEnd.logPath.empty());
    std::ifstream log(gEnd.logPath, std::ios::binary);
    log.seekg(gEnd.logSizeBefore);
    std::string line;
    while (std::getline(log, line))
        EXPECT_EQ(std::string::npos, line.find("missing link")) << line;
}

} // namespace

// ---- what the board owns after the program's start-up ----------------------

#include "BoardGlass.h"
#include "BoardLayers.h"
#include "BoardPaint.h"
#include "BoardRole.h"
#include "BoardStartup.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "CompanionWindows.h"
#include "CurtainWnd.h"
#include "DisplaySelection.h"
#include "ErrorReport.h"
#include "FigureTool.h"
#include "FrozenCapture.h"
#include "HeldValues.h"
#include "HotKeys.h"
#include "ImageProcess.h"
#include "KeptSettingsFile.h"
#include "KeyAssignFile.h"
#include "LargeCursor.h"
#include "Magnifier.h"
#include "ModalDialog.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "RegionWindow.h"
#include "SectionReader.h"
#include "Selection.h"
#include "SelectionMarkers.h"
#include "SettingsFile.h"
#include "ShapesClipboard.h"
#include "StickyNotes.h"
#include "BoardMessages.h"
#include "TbDlg.h"
#include "TextEditor.h"
#include "TextSettings.h"
#include "Thread.h"
#include "ToolCursors.h"
#include "Trackers.h"
#include "TransparentWnd.h"
#include "WorkFolders.h"

#include <algorithm>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One entry the board fills: how to tell it is set, and whether the piece of
// the board that fills it exists yet (pending entries are listed, not
// checked).
struct BoardEntry
{
    const char* name;
    const char* piece; // empty: built
    std::function<bool()> isSet;
};

const RECT kMovedArea = {10, 20, 410, 320};

const COLORREF kSentinel = RGB(1, 2, 3);

// The pixel at (1, 1) of a small memory bitmap filled with the sentinel
// colour, after draw ran on it.
COLORREF PixelAfter(const std::function<void(HDC)>& draw)
{
    HDC screen = GetDC(NULL);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(NULL, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(kSentinel);
    RECT all = {0, 0, 8, 8};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    draw(dc);
    const COLORREF c = GetPixel(dc, 1, 1);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return c;
}

// check run with two strokes of a page manager of its own selected on the
// current page.
bool WithTwoSelectedStrokes(const std::function<bool()>& check)
{
    CPageDataManager local;
    const int page = GetPageNumber();
    for (int y : {10, 20})
    {
        local.m_pInk->AddStroke(page, nullptr, 10, y, 0, 0, 0, 1, 0);
        local.m_pInk->AddStroke(page, nullptr, 30, y, 0, 1, 0, 1, 0);
    }
    for (int n = 0; n < 2; ++n)
        local.m_pInk->GetStroke(page, n)->SetSelected(true);
    HeldValues held;
    held.Hold(gpPageDataManager, &local);
    return check();
}

std::vector<BoardEntry> BoardEntries()
{
    IBoardWindow& board = Roles::Board();
    return {
        // Module state.
        {"ghAnnWnd", "", [] { return ghAnnWnd != NULL && IsWindow(ghAnnWnd); }},
        {"gpPageDataManager", "", [] { return gpPageDataManager != nullptr; }},
        {"gpSlidePageDataManager", "",
         [] { return gpSlidePageDataManager != nullptr && gpSlidePageDataManager != gpPageDataManager; }},
        {"gpTempInkPage", "", [] { return gpTempInkPage != nullptr; }},
        {"gstrErrorLogPath", "", [] { return !gstrErrorLogPath.IsEmpty(); }},
        {"gXorMarkerParams", "", [] { return gXorMarkerParams.xorColor == 0xFF00FF; }},
        {"BoardSelectionState", "",
         [] { return BoardSelectionState.selectableKinds == 15 && BoardSelectionState.minFrameSize == 25; }},
        {"BoardDrawState", "", [] { return BoardDrawState.arrowHeadSize1 == 30.0; }},
        {"gfDrawScaleX/Y", "", [] { return gfDrawScaleX == 1.0f && gfDrawScaleY == 1.0f; }},
        {"tool cursor table", "",
         [] { return (gbToolIconsLoaded || gbToolCursorsLoaded) && ghToolCursors[1] != NULL; }},
        // Sticky notes: no edit at start, strokes not divided, the tool's
        // cursor, and the pen countdown's tick that finds no edit stops.
        {"BoardStickyState", "",
         [] { return BoardStickyState.editingStickyId == 0 && BoardStickyState.widthDivisor == 1; }},
        {"StickyNoteEdit", "", [] { return !IsStickyNoteInkEditing() && gnStickyEditRequested == 0; }},
        {"sticky-note tool cursor", "", [] { return ghToolCursors[11] != NULL; }},
        {"TIMER_ANN_PEN_COUNTDOWN", "",
         [] {
             const int tool = GetToolType(), selectMode = gBoardStart.selectMode;
             SetTimer(ghAnnWnd, TIMER_ANN_PEN_COUNTDOWN, 50, NULL);
             SendMessageA(ghAnnWnd, WM_TIMER, TIMER_ANN_PEN_COUNTDOWN, 0);
             const bool stopped = KillTimer(ghAnnWnd, TIMER_ANN_PEN_COUNTDOWN) == FALSE;
             return stopped && tool == GetToolType() && selectMode == gBoardStart.selectMode;
         }},
        {"standard cursors", "",
         [] { return ghStandardCursors[STD_CURSOR_SIZE_ALL] != NULL && ghStandardCursors[STD_CURSOR_LEADER] != NULL; }},
        {"pen cursor templates", "", [] { return gPenTemplateA.colour != NULL && gPenTemplateB.colour != NULL; }},
        {"large cursor", "", [] { return ghLargeCursorList != NULL; }},
        {"gpTransparentWnd", "",
         [] { return gpTransparentWnd != nullptr && IsWindow(gpTransparentWnd->GetSafeHwnd()); }},
        {"raw input-capture window", "",
         [] {
             return GetAnnTransparentWindow() != NULL && GetWindow(GetAnnTransparentWindow(), GW_OWNER) == ghAnnWnd;
         }},
        {"gpImageProcess", "", [] { return gpImageProcess != nullptr; }},
        {"gpEraserWnd", "",
         [] { return gpEraserWnd != nullptr && IsWindow(gpEraserWnd->GetSafeHwnd()) && !gpEraserWnd->m_bAreaSet; }},
        {"region selection window", "",
         [] {
             return GetRegionWindow() != NULL && !IsWindowVisible(GetRegionWindow()) &&
                    FindWindowA(kRegionWindowClassName, "Title") == GetRegionWindow();
         }},
        {"board frame tracker", "", [] { return gBoardFrame.colour == 0xFF0000 && gBoardFrame.penWidth == 1; }},
        {"ghGetMessageHook", "", [] { return ghGetMessageHook != NULL; }},
        {"ghMouseHook", "", [] { return ghMouseHook != NULL; }},
        {"HotKeyTable", "", [] { return strcmp(FindHotKeyRow("Alt+Z")->functionName, "ペン2") == 0; }},
        // The in-place text editor and its role; the [Text] settings.
        {"gpTextEditor", "",
         [] {
             return gpTextEditor != nullptr && IsTextEditorInService() && !IsTextEditorVisible() &&
                    (GetParent(*gpTextEditor) == ghAnnWnd || GetParent(*gpTextEditor) == gpMainDlg->GetSafeHwnd());
         }},
        {"Text editor role", "",
         [] {
             return Roles::TextEditor().Exists() && Roles::TextEditor().EditingAllowed() == 1 &&
                    BoardDrawState.textEditingMode == 1;
         }},
        {"gCurrentText", "", [] { return gCurrentText.font.lfFaceName[0] != '\0' && gCurrentText.frameSize == 1; }},
        // The board role.
        {"Board role", "", [&board] { return dynamic_cast<CBoardRole*>(&board) != nullptr; }},
        {"GetBoardWindow", "", [&board] { return board.GetBoardWindow() == ghAnnWnd && ghAnnWnd != NULL; }},
        {"SendAnnCommand", "",
         [&board] {
             board.SendAnnCommand(ID_FN_BOARD_MODE, WhiteBoard, 0);
             return GetBoardMode() == WhiteBoard;
         }},
        {"ShowBoardWindow", "",
         [&board] {
             ShowWindow(ghAnnWnd, SW_HIDE);
             board.ShowBoardWindow();
             return IsWindowVisible(ghAnnWnd) != FALSE;
         }},
        {"GetBoardSize", "",
         [&board] {
             int w = 0, h = 0;
             board.GetBoardSize(w, h);
             return w == gnBoardWidth && h == gnBoardHeight && w > 0;
         }},
        {"SetAnnotationWindowRect", "",
         [&board] {
             board.SetAnnotationWindowRect(kMovedArea.left, kMovedArea.top, kMovedArea.right - kMovedArea.left,
                                           kMovedArea.bottom - kMovedArea.top);
             RECT r;
             GetWindowRect(ghAnnWnd, &r);
             return EqualRect(&r, &kMovedArea) && gnBoardLeft == kMovedArea.left;
         }},
        {"RunOnBoardThread", "",
         [&board] {
             DWORD ranOn = 0;
             board.RunOnBoardThread([](void* arg) { *static_cast<DWORD*>(arg) = GetCurrentThreadId(); }, &ranOn);
             return ranOn == GetCurrentThreadId();
         }},
        {"RedrawBoard", "",
         [&board] {
             // The transparent board hides and shows itself, the paint delay
             // back at 500; the null object redraws through the model.
             const int tool = GetToolType();
             const int mode = GetBoardMode();
             SetToolType(203);
             SetBoardMode(TransBoard);
             gnPaintDelay = 7;
             board.RedrawBoard(0);
             SetBoardMode(mode);
             SetToolType(tool);
             return gnPaintDelay == 500 && IsWindowVisible(ghAnnWnd);
         }},
        {"PaintWhiteboardBackground", "",
         [&board] {
             const int mode = GetBoardMode();
             SetBoardMode(WhiteBoard);
             const COLORREF c = PixelAfter([&board](HDC dc) { board.PaintWhiteboardBackground(dc); });
             SetBoardMode(mode);
             return c == gWhiteboardColor;
         }},
        {"CopyDesktopSnapshot", "",
         [&board] {
             const COLORREF c = PixelAfter([&board](HDC dc) { board.CopyDesktopSnapshot(dc); });
             return c != kSentinel && IsWindowVisible(ghAnnWnd);
         }},
        {"FillBoardBackground", "",
         [&board] {
             return PixelAfter([&board](HDC dc) { board.FillBoardBackground(dc, 8, 8); }) == gWhiteboardColor;
         }},
        {"GetBoardBackgroundColor", "",
         [&board] {
             HeldValues colour;
             colour.HoldThrough(GetBoardBackgroundColor, SetBoardBackgroundColor);
             SetBoardBackgroundColor(RGB(1, 99, 7));
             return board.GetBoardBackgroundColor() == RGB(1, 99, 7);
         }},
        {"BorrowLayerDC", "",
         [&board] { return board.BorrowLayerDC() != NULL && board.BorrowLayerDC() == BoardBuffers.second.dc; }},
        {"CreateLayerBuffers", "",
         [&board] {
             board.CreateLayerBuffers();
             return BoardBuffers.back.bitmap != NULL && IsLayerBitmapRecorded(BoardBuffers.third.bitmap) &&
                    GetBoardLayer(4)->bitmap != NULL;
         }},
        {"SetBoardPainting", "",
         [&board] {
             board.SetBoardPainting(0);
             const bool off = gbBoardPaintEnabled == 0;
             board.SetBoardPainting(1);
             return off && gbBoardPaintEnabled == 1;
         }},
        {"BeginFeedback", "",
         [&board] {
             board.BeginFeedback();
             const bool lent = board.GetDrawingDC() != NULL && board.GetDrawingDC() == BoardBuffers.second.dc;
             board.EndFeedback(GetPageNumber());
             return lent && board.GetDrawingDC() == NULL;
         }},
        {"EndFeedback", "",
         [&board] {
             // What the feedback drew reaches the window.
             board.BeginFeedback();
             SetPixel(board.GetDrawingDC(), 3, 3, RGB(255, 0, 0));
             board.EndFeedback(GetPageNumber());
             HDC dc = GetDC(ghAnnWnd);
             const COLORREF c = GetPixel(dc, 3, 3);
             ReleaseDC(ghAnnWnd, dc);
             return c == RGB(255, 0, 0);
         }},
        {"SetPendingRedrawRect", "",
         [&board] {
             board.SetPendingRedrawRect(1, 0, 0, 4, 4);
             const bool pending = IsRedrawPending() == 1 && GetPendingRedrawRect().left == gnBoardLeft;
             board.SetPendingRedrawRect(0, 0, 0, 0, 0);
             return pending && IsRedrawPending() == 0;
         }},
        {"SetSmoothingTimer", "",
         [&board] {
             board.SetSmoothingTimer(true);
             // KillTimer succeeds only for a running timer.
             return KillTimer(ghAnnWnd, TIMER_ANN_DEFERRED_REDRAW) != FALSE;
         }},
        {"SetSavingAllPages", "",
         [&board] {
             board.SetSavingAllPages(1);
             const bool held = AutoSaveHeldOff();
             board.SetSavingAllPages(0);
             return held && gbSavingAllPages == 0;
         }},
        {"RepaintGlassBoard", "",
         [&board] {
             // The frame of the transparent board is composed over the
             // snapshot and copied to the window.
             const bool glass = HasDesktopSnapshot();
             CreateDesktopSnapshotDC();
             HeldValues frame;
             frame.Hold(gTranceBoardFrame, BoardFrameSettings{1, RGB(255, 0, 0), 7, R2_COPYPEN});
             board.RepaintGlassBoard();
             HDC dc = GetDC(ghAnnWnd);
             const COLORREF c = GetPixel(dc, 1, 20);
             ReleaseDC(ghAnnWnd, dc);
             frame.PutBack();
             if (!glass && !gbAeroGlassUsed)
                 FreeDesktopSnapshot();
             return c == RGB(255, 0, 0);
         }},
        {"SetDesktopSnapshotAllowed", "",
         [&board] {
             CreateDesktopSnapshotDC();
             board.SetDesktopSnapshotAllowed(0);
             board.CaptureDesktopSnapshot(0);
             const bool skipped = !HasDesktopSnapshot();
             board.CaptureDesktopSnapshot(0);
             const bool taken = HasDesktopSnapshot();
             if (!gbAeroGlassUsed)
                 FreeDesktopSnapshot();
             return skipped && taken;
         }},
        {"CaptureDesktopSnapshot", "",
         [&board] {
             CreateDesktopSnapshotDC();
             board.CaptureDesktopSnapshot(0);
             const bool taken = HasDesktopSnapshot();
             if (!gbAeroGlassUsed)
                 FreeDesktopSnapshot();
             return taken;
         }},
        {"EnterModalDialogState", "",
         [&board] {
             board.EnterModalDialogState(NULL);
             const bool entered = IsModalDialogActive() && !IsWindowEnabled(ghAnnWnd);
             LeaveModalDialogState();
             return entered;
         }},
        {"LeaveModalDialogState", "",
         [&board] {
             EnterModalDialogState(NULL);
             board.LeaveModalDialogState();
             return !IsModalDialogActive() && IsWindowEnabled(ghAnnWnd);
         }},
        {"HideLargeCursorImage", "",
         [&board] {
             gbLargeCursorShown = 1;
             board.HideLargeCursorImage();
             return gbLargeCursorShown == 0;
         }},
        {"SetFileDialogShown", "",
         [&board] {
             board.SetFileDialogShown(1);
             const bool set = gbFileDialogShown == 1;
             board.SetFileDialogShown(0);
             return set && gbFileDialogShown == 0;
         }},
        {"SetStandardCursor", "",
         [&board] {
             SetCursor(NULL);
             board.SetStandardCursor();
             return GetCursor() != NULL;
         }},
        {"DrawRopRectangle", "",
         [&board] {
             return PixelAfter([&board](HDC dc) {
                        board.DrawRopRectangle(dc, R2_COPYPEN, 0, 0, 8, 8, 3, RGB(0, 0, 255));
                    }) == RGB(0, 0, 255);
         }},
        {"GetDrawingDC", "",
         [&board] {
             BoardBuffers.selectedPhaseDc = BoardBuffers.second.dc;
             const bool lent = board.GetDrawingDC() == BoardBuffers.second.dc && BoardBuffers.second.dc != NULL;
             BoardBuffers.selectedPhaseDc = NULL;
             return lent;
         }},
        {"IsPreviewMode", "",
         [&board] {
             gnDrawPhase = 2;
             const bool preview = board.IsPreviewMode() == 1;
             gnDrawPhase = 0;
             return preview && board.IsPreviewMode() == 0;
         }},
        {"DeselectAllInWindow", "",
         [&board] {
             // A frame off the window, so that its erasing draws nothing.
             SelectionRect() = RECT{-100, -100, -90, -90};
             gSelection.frameShown = 1;
             board.DeselectAllInWindow(GetPageNumber());
             return gSelection.frameShown == 0;
         }},
        {"DeselectPagesInWindow", "",
         [&board] {
             SelectionRect() = RECT{-100, -100, -90, -90};
             gSelection.frameShown = 1;
             board.DeselectPagesInWindow(gpPageDataManager, GetPageNumber());
             return gSelection.frameShown == 0;
         }},
        {"CountSelectedObjects", "",
         [&board] {
             return WithTwoSelectedStrokes([&] { return board.CountSelectedObjects(GetPageNumber(), 0) == 2; });
         }},
        {"SelectionHasEdgeHandles", "",
         [&board] { return WithTwoSelectedStrokes([&] { return board.SelectionHasEdgeHandles() == 0; }); }},
        {"DrawSelectionHandles", "",
         [&board] {
             return WithTwoSelectedStrokes([&] {
                 board.DrawSelectionHandles(GetPageNumber(), NULL, 1, 0);
                 const bool shown = gSelection.frameShown == 1;
                 board.DrawSelectionHandles(GetPageNumber(), NULL, 0, 0);
                 return shown && gSelection.frameShown == 0;
             });
         }},
        {"DrawGroupFrame", "",
         [&board] {
             // Drawn once when the handles have not drawn it, and left alone
             // when they have (a second XOR would take it away).
             return WithTwoSelectedStrokes([&] {
                 if (GetSelectMode() == 0)
                     return true;
                 SelectionRect() = RECT{10, 10, 60, 40};
                 HDC screen = GetDC(NULL);
                 HDC dc = CreateCompatibleDC(screen);
                 HBITMAP bitmap = CreateCompatibleBitmap(screen, 80, 60);
                 ReleaseDC(NULL, screen);
                 HGDIOBJ old = SelectObject(dc, bitmap);
                 PatBlt(dc, 0, 0, 80, 60, WHITENESS);
                 gSelection.frameShown = 0;
                 board.DrawGroupFrame(dc, RECT{0, 0, 100, 100}, 2);
                 // The corner handle of a selection of several objects.
                 const bool drawn = gSelection.frameShown == 1 && GetPixel(dc, 9, 9) != RGB(255, 255, 255);
                 board.DrawGroupFrame(dc, RECT{0, 0, 100, 100}, 2);
                 const bool kept = GetPixel(dc, 9, 9) != RGB(255, 255, 255);
                 SelectObject(dc, old);
                 DeleteObject(bitmap);
                 DeleteDC(dc);
                 gSelection.frameShown = 0;
                 return drawn && kept;
             });
         }},
        {"ClearSelectionObjects", "",
         [&board] {
             return WithTwoSelectedStrokes([&] {
                 board.ClearSelectionObjects();
                 return gpPageDataManager->m_pInk->IsEmpty(GetPageNumber());
             });
         }},
        {"ClearClipboard", "",
         [&board] {
             if (!OpenClipboard(ghAnnWnd))
                 return false;
             EmptyClipboard();
             SetClipboardData(RegisterClipboardFormatA("VextrumStartupMark"), GlobalAlloc(GMEM_MOVEABLE, 4));
             CloseClipboard();
             board.ClearClipboard();
             return CountClipboardFormats() == 0;
         }},
        {"AdjustPasteOffset", "",
         [&board] {
             // A paste onto an empty page leaves its offset for the readers.
             CPageDataManager empty;
             HeldValues pages;
             pages.Hold(gpPageDataManager, &empty);
             PasteSelectionFromClipboard(30, 40, 0, 0);
             pages.PutBack();
             return board.AdjustPasteOffset(100, 0) == 3100 && board.AdjustPasteOffset(100, 1) == 4100;
         }},
        {"OffsetPastedRect", "",
         [&board] {
             CPageDataManager empty;
             HeldValues pages;
             pages.Hold(gpPageDataManager, &empty);
             PasteSelectionFromClipboard(30, 40, 0, 0);
             pages.PutBack();
             int16_t x1 = 0, y1 = 0, x2 = 10, y2 = 10;
             board.OffsetPastedRect(&x1, &y1, &x2, &y2, 0);
             return x1 == 30 && y1 == 40 && x2 == 40 && y2 == 50;
         }},
        {"RemapStickyGroup", "",
         [&board] {
             board.RemapStickyGroup(0, 0, 1);
             const int fresh = board.RemapStickyGroup(9, 1, 0);
             return fresh > 0 && board.RemapStickyGroup(9, 1, 0) == fresh && board.RemapStickyGroup(0, 1, 0) == 0;
         }},
        {"RestoreSelectionPosition", "",
         [&board] {
             // Only the note's ink moves, and nothing stays selected.
             return WithTwoSelectedStrokes([&] {
                 CInkStroke* note = gpPageDataManager->m_pInk->GetStroke(GetPageNumber(), 0);
                 CInkStroke* other = gpPageDataManager->m_pInk->GetStroke(GetPageNumber(), 1);
                 note->m_nStickyId = 4;
                 const double x = note->m_dOffsetX, y = other->m_dOffsetX;
                 board.RestoreSelectionPosition(4, RECT{0, 0, 100, 100}, RECT{50, 0, 150, 100});
                 return note->m_dOffsetX == x + 5000 && other->m_dOffsetX == y && !note->m_bSelected &&
                        !other->m_bSelected;
             });
         }},
        {"NewGroupNumber", "",
         [&board] {
             return WithTwoSelectedStrokes([&] {
                 gpPageDataManager->m_pInk->GetStroke(GetPageNumber(), 0)->m_nGroupId = 4;
                 return board.NewGroupNumber(GetPageNumber()) == (GetSelectMode() != 0 ? 5 : 0);
             });
         }},
        {"TakesPartInGroup", "",
         [&board] { return board.TakesPartInGroup(FigureRectangle) == (GetSelectMode() != 0); }},
        {"SetFigureToolState", "",
         [&board] {
             board.SetFigureToolState(FigurePhasePlacing);
             const bool set = GetFigureToolState() == FigurePhasePlacing;
             board.SetFigureToolState(FigurePhaseIdle);
             return set && GetFigureToolState() == FigurePhaseIdle;
         }},
        {"GetFigureToolState", "",
         [&board] {
             SetFigureToolState(FigurePhaseFollowing);
             const bool answered = board.GetFigureToolState() == FigurePhaseFollowing;
             SetFigureToolState(FigurePhaseIdle);
             return answered;
         }},
        {"AddFigureFromAttributes", "",
         [&board] {
             const int page = GetPageNumber();
             // A page without a list counts -1.
             const int before = std::max(0, gpPageDataManager->m_pFigures->GetCount(page));
             FigureAttributeRecord a = {};
             a.kind = FigureRectangle;
             a.width = 1;
             a.x2 = a.y2 = 20;
             const bool added = board.AddFigureFromAttributes(page, ghAnnWnd, a, 0) &&
                                gpPageDataManager->m_pFigures->GetCount(page) == before + 1;
             a.kind = TagPicture;
             const bool refused = !board.AddFigureFromAttributes(page, ghAnnWnd, a, 0);
             gpPageDataManager->m_pFigures->RemoveFigure(page, before);
             return added && refused;
         }},
        {"AddFigureFromSettings", "",
         [&board] {
             const int page = GetPageNumber();
             const int before = std::max(0, gpPageDataManager->m_pFigures->GetCount(page));
             gnSettingSlots[SLOT_FIGURE_COLOR] = 0x0000FF;
             gnSettingSlots[SLOT_FIGURE_SIZE] = 4;
             board.AddFigureFromSettings(FigureRectangle, 10, 10, 40, 30);
             const bool added = gpPageDataManager->m_pFigures->GetCount(page) == before + 1;
             gpPageDataManager->m_pFigures->RemoveFigure(page, before);
             return added;
         }},
        {"SegmentTouchesRegion", "",
         [&board] {
             // A segment that crosses the region touches it; one beside it does not.
             HRGN region = CreateRectRgn(10, 10, 20, 20);
             const bool crossing = board.SegmentTouchesRegion(region, 0, 15, 30, 15, 2) == 1;
             const bool beside = board.SegmentTouchesRegion(region, 0, 40, 30, 40, 2) != 1;
             DeleteObject(region);
             return crossing && beside;
         }},
        {"StartLaserPointer", "",
         [&board] {
             const int tool = GetToolType();
             board.StartLaserPointer(ghAnnWnd);
             const bool started = GetToolType() == 244 && KillTimer(ghAnnWnd, TIMER_ANN_POINTER_TRACK);
             SetToolType(tool);
             return started;
         }},
        {"IsAreaGlassShown", "",
         [&board] {
             HWND view = AreaGlass() != nullptr ? AreaGlass()->GetSafeHwnd() : NULL;
             if (view == NULL || board.IsAreaGlassShown())
                 return false;
             ShowWindow(view, SW_SHOWNA);
             const bool shown = board.IsAreaGlassShown();
             ShowWindow(view, SW_HIDE);
             return shown;
         }},
        {"CloseAreaGlass", "",
         [&board] {
             HWND view = AreaGlass() != nullptr ? AreaGlass()->GetSafeHwnd() : NULL;
             if (view == NULL)
                 return false;
             ShowWindow(view, SW_SHOWNA);
             board.CloseAreaGlass();
             return !IsWindowVisible(view);
         }},
        {"GetCoverWindow", "",
         [&board] {
             return gpSpotlightWnd != nullptr && gpCurtainWnd != nullptr &&
                    board.GetCoverWindow(IBoardWindow::Spotlight) == FindWindowA(SPOTLIGHT_WINDOW_CLASS, NULL) &&
                    board.GetCoverWindow(IBoardWindow::Curtain) == FindWindowA(CURTAIN_WINDOW_CLASS, NULL) &&
                    board.GetCoverWindow(IBoardWindow::Spotlight) != NULL;
         }},
        {"ShowSpotlight", "",
         [&board] {
             board.ShowSpotlight(HWND_TOPMOST, 10, 20, 400, 300, SWP_SHOWWINDOW, RECT{0, 0, 0, 0});
             const RECT hole = gpSpotlightWnd->GetHole();
             const bool shown = IsWindowVisible(gpSpotlightWnd->GetSafeHwnd()) && hole.left == 50 && hole.bottom == 300;
             gpSpotlightWnd->HideSpotlight();
             return shown;
         }},
        {"ShowCurtain, IsCoverShown, HideCover", "",
         [&board] {
             board.ShowCurtain(HWND_TOPMOST, 10, 20, 400, 300, SWP_SHOWWINDOW);
             RECT r = {};
             GetWindowRect(gpCurtainWnd->GetSafeHwnd(), &r);
             const bool shown = board.IsCoverShown(IBoardWindow::Curtain) && r.left == 10 && r.bottom == 320;
             board.HideCover(IBoardWindow::Curtain);
             return shown && !board.IsCoverShown(IBoardWindow::Curtain) &&
                    !IsWindowVisible(gpCurtainWnd->GetSafeHwnd());
         }},
        {"SetCoverPageLinked", "",
         [&board] {
             board.SetCoverPageLinked(IBoardWindow::Spotlight, 1);
             board.SetCoverPageLinked(IBoardWindow::Curtain, 1);
             const bool linked = gpSpotlightWnd->IsPageLinked() && gpCurtainWnd->IsPageLinked();
             board.SetCoverPageLinked(IBoardWindow::Spotlight, 0);
             board.SetCoverPageLinked(IBoardWindow::Curtain, 0);
             return linked && !gpSpotlightWnd->IsPageLinked();
         }},
    };
}

struct StartupSeen
{
    bool ran = false;
    std::vector<std::string> unset;
    std::vector<std::string> pending;
    bool toolbarRole = false;
    bool controllerRole = false;
};
StartupSeen gStartup;

void CALLBACK CheckBoardEntries(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(NULL, id);
    gStartup.ran = true;
    for (const BoardEntry& entry : BoardEntries())
    {
        if (entry.isSet == nullptr)
            gStartup.pending.push_back(std::string(entry.name) + " (" + entry.piece + ")");
        else if (!entry.isSet())
            gStartup.unset.push_back(entry.name);
    }
    gStartup.toolbarRole = gpMainDlg != NULL && &Roles::Toolbar() == gpMainDlg->m_pTbDlg;
    gStartup.controllerRole = &Roles::Controller() == gpMainDlg;
    if (gpMainDlg != NULL)
        gpMainDlg->EndDialog(IDOK);
}

} // namespace

TEST(VextrumDlgTest, StartupSetsEveryEntryTheBoardOwns)
{
    KeptSettingsFile settings;
    IniWriteString("Mode", "Transboard", "1");
    TempFolder::WriteFile(KeyAssignFilePath(), "Alt+Z,ペン2\n");
    ResetSectionLoaders();
    for (int& first : gnSectionFirstLoad)
        first = 0;
    gnBoardLeft = gnBoardTop = gnBoardWidth = gnBoardHeight = 0;
    gStartup = StartupSeen();
    ::SetTimer(NULL, 0, 10, CheckBoardEntries);
    RunMainDialog();

    ASSERT_TRUE(gStartup.ran);
    EXPECT_TRUE(gStartup.unset.empty()) << "not set: " << ::testing::PrintToString(gStartup.unset);
    EXPECT_TRUE(gStartup.toolbarRole);
    EXPECT_TRUE(gStartup.controllerRole);
    // The entries whose pieces are still to come.
    std::string list;
    for (const std::string& name : gStartup.pending)
        list += name + "; ";
    ::testing::Test::RecordProperty("pending", list);

    // After the dialog: no board, and the roles answer "none".
    EXPECT_EQ(nullptr, ghAnnWnd);
    EXPECT_EQ(nullptr, Roles::Board().GetBoardWindow());
    EXPECT_EQ(nullptr, Roles::Toolbar().GetToolbarWindow());
    EXPECT_EQ(nullptr, gpPageDataManager);
}
