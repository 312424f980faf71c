#include "ScreenAreaTools.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardUnbuilt.h"
#include "BoardWindow.h"
#include "CommandExecutor.h"
#include "DisplaySelection.h"
#include "EraseStamp.h"
#include "GlobalState.h"
#include "ImageProcess.h"
#include "Magnifier.h"
#include "MagnifierSetting.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PanWinDlg.h"
#include "PointerDispatch.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SelectionMarkers.h"
#include "SettingsFile.h"
#include "SharedSettings.h"
#include "DwmComposition.h"
#include "TbDlg.h"
#include "ToolCursors.h"
#include "Trackers.h"
#include "UndoHistory.h"
#include "VextrumDlg.h"
#include "ViewState.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

const char kZoomInWhiteboardOnly[] = "ズームインは、ホワイトボードモード以外では使用できません。";

namespace {

// Slots of the board's tool cursor table.
enum
{
    kCursorAreaEraser = 1,
    kCursorCapture = 2,
    kCursorMagnifier = 3,
    kCursorArea = 4,
    kCursorGrab = 7,
    kCursorOpenHand = 8
};

const char kAreaEraseUndoName[] = "消しゴム";
const int kAreaEraseRedrawMargin = 15;
const int kZoomInDefault = 200;

int gnMailCutFlag = 0;
// The press of the area magnifier or zoom-in parked the tool bar.
bool gbToolbarParked = false;

void SetToolCursorSlot(int slot)
{
    if (ghToolCursors[slot] != NULL)
        ::SetCursor(ghToolCursors[slot]);
}

bool IsAreaToolsToolbarVisible()
{
    HWND bar = Roles::Toolbar().GetToolbarWindow();
    return bar != NULL && ::IsWindowVisible(bar);
}

bool AntiAliasOn()
{
    return IniGetInt("AntiAlias", "AntiAlias", 0) != 0;
}

void StartBand(int x, int y)
{
    BeginRubberBand(&gBoardBand, BAND_RECTANGLE, x, y, PS_DOT, 1, RGB(0, 0, 0));
}

// ---- area eraser -------------------------------------------------------------------

void AreaEraserRelease(HWND board, int x, int y)
{
    SetToolCursorSlot(kCursorAreaEraser);
    const POINT start = {static_cast<int>(gBoardBand.startX), static_cast<int>(gBoardBand.startY)};
    gBoardBand.shown = 0;
    const RECT r = AreaEraseRect(start, {x, y}, gnScrollX, gnScrollY);
    const int page = GetPageNumber();
    if (gpPageDataManager != nullptr && gpPageDataManager->m_pInk != nullptr)
        gpPageDataManager->m_pInk->ErasePointsInRect(page, r.left, r.top, r.right, r.bottom, gnEraseStamp);
    RecordUndo(ToolEraser, kAreaEraseUndoName, gnEraseStamp);
    AdvanceEraseStamp();
    // What lies under the board shows again there; the page repaint covers
    // the band's last frame.
    RECT inWindow = {r.left - gnScrollX - kAreaEraseRedrawMargin, r.top - gnScrollY - kAreaEraseRedrawMargin,
                     r.right - gnScrollX + kAreaEraseRedrawMargin, r.bottom - gnScrollY + kAreaEraseRedrawMargin};
    inWindow.left = std::max(0L, inWindow.left);
    inWindow.top = std::max(0L, inWindow.top);
    POINT a = {inWindow.left, inWindow.top}, b = {inWindow.right, inWindow.bottom};
    ::ClientToScreen(board, &a);
    ::ClientToScreen(board, &b);
    RedrawWindowsInRect(a.x, a.y, b.x, b.y);
    SendAnnCommand(ID_FN_REPAINT, 0, 0);
}

// ---- capture for mail ----------------------------------------------------------------

void CutMailRelease(HWND board, int x, int y)
{
    SetToolCursorSlot(kCursorCapture);
    StopRubberBand(board, &gBoardBand, TRUE);
    RECT r = {static_cast<int>(gBoardBand.startX), static_cast<int>(gBoardBand.startY), x, y};
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    if (gpImageProcess != nullptr)
        gpImageProcess->CaptureToClipboard(board, r, FALSE, TRUE);
    Roles::Toolbar().ShowWithCompanions(SW_SHOW);
}

// ---- the magnifier ---------------------------------------------------------------------

// The glass's window origin (board pixels) and size for the pointer.
void PlaceGlassAt(CGlass* glass, int x, int y, POINT& origin, int& w, int& h)
{
    w = glass->m_nConfiguredWidth;
    h = glass->m_nConfiguredHeight;
    if (gToolbarSettings.GlassShape == 0)
    {
        glass->m_bRound = 1;
        w = h = std::min(w, h);
    }
    else
        glass->m_bRound = 0;
    origin = GlassWindowOrigin(x, y, w, h, gToolbarSettings.GlassPos);
    glass->m_ptMagnify = {x - w / 2, y - h / 2};
}

void MoveGlassTo(HWND board, CGlass* glass, POINT origin, int w, int h)
{
    ::ClientToScreen(board, &origin);
    glass->MoveGlass(origin.x, origin.y, w, h);
}

void MagnifierPress(HWND board, int x, int y)
{
    if (AntiAliasOn())
        SetBoardPaintEnabled(0);
    SetToolCursorSlot(kCursorMagnifier);
    CGlass* glass = PointerGlass();
    if (glass == nullptr || glass->GetSafeHwnd() == NULL)
        return;
    POINT origin;
    int w = 0, h = 0;
    PlaceGlassAt(glass, x, y, origin, w, h);
    glass->CopyBoardSnapshot(board);
    glass->m_bActive = 1;
    MoveGlassTo(board, glass, origin, w, h);
    ::InvalidateRect(glass->GetSafeHwnd(), NULL, FALSE);
}

void MagnifierDrag(HWND board, int x, int y)
{
    CGlass* glass = PointerGlass();
    if (glass == nullptr || !glass->m_bActive)
        return;
    ::SetCursor(NULL);
    POINT origin;
    int w = 0, h = 0;
    PlaceGlassAt(glass, x, y, origin, w, h);
    ::InvalidateRect(glass->GetSafeHwnd(), NULL, FALSE);
    ::UpdateWindow(glass->GetSafeHwnd());
    MoveGlassTo(board, glass, origin, w, h);
    const int mode = GetBoardMode();
    const bool slideShow = Roles::Controller().IsSlideShowActive();
    if (mode == WhiteBoard || (mode == TransBoard && gbAeroGlassUsed && !slideShow))
        ::SetTimer(board, TIMER_ANN_DEFERRED_PAINT, 1, NULL);
    else if (slideShow && !IsDwmCompositionEnabled())
    {
        RedrawWindowsUnderBoard();
        ::SetTimer(board, TIMER_ANN_DEFERRED_PAINT, 1, NULL);
    }
}

void MagnifierRelease(HWND board)
{
    if (AntiAliasOn())
        SetBoardPaintEnabled(1);
    SetToolCursorSlot(kCursorMagnifier);
    CGlass* glass = PointerGlass();
    if (glass != nullptr && glass->GetSafeHwnd() != NULL)
    {
        glass->m_bActive = 0;
        ::InvalidateRect(glass->GetSafeHwnd(), NULL, FALSE);
        glass->ShowWindow(SW_HIDE);
    }
    HWND bar = Roles::Toolbar().GetToolbarWindow();
    if (IsAreaToolsToolbarVisible())
        BringToolbarToTop();
    else if (bar != NULL)
        ::SetFocus(bar);
    if (Roles::Controller().IsSlideShowActive())
    {
        ::SetTimer(board, TIMER_ANN_REDRAW_VIDEOS, 200, NULL);
        if (!IsDwmCompositionEnabled())
            RedrawWindowsUnderBoard();
    }
}

// ---- area magnifier and zoom-in ----------------------------------------------------------

void AreaPress(int x, int y)
{
    SetToolCursorSlot(kCursorArea);
    SetBoardPaintEnabled(0);
    if (IsAreaGlassVisible())
        return;
    StartBand(x, y);
    gbToolbarParked = false;
    if (IsAreaToolsToolbarVisible() && (!Roles::Controller().IsSlideShowActive() || IsDwmCompositionEnabled()))
    {
        ParkToolbarOffScreen(0);
        gbToolbarParked = true;
    }
}

void AreaMagnifierRelease(HWND board, int x, int y)
{
    SetToolCursorSlot(kCursorArea);
    SetBoardPaintEnabled(1);
    if (IsAreaGlassVisible())
        return;
    StopRubberBand(board, &gBoardBand, TRUE);
    if (gbToolbarParked)
        HideToolbarForCapture();
    if (Roles::Controller().IsSlideShowActive() && !IsDwmCompositionEnabled())
        RedrawWindowsUnderBoard();
    OpenAreaMagnifier(board, gbToolbarParked ? TRUE : FALSE, x, y);
    if (gbToolbarParked)
        Roles::Toolbar().ShowWithCompanions(SW_SHOW);
    ParkToolbarOffScreen(1);
}

void ZoomInRelease(HWND board, int x, int y)
{
    SetToolCursorSlot(kCursorArea);
    SetBoardPaintEnabled(1);
    if (IsAreaGlassVisible())
        return;
    StopRubberBand(board, &gBoardBand, TRUE);
    if (GetBoardMode() != WhiteBoard)
    {
        PromptMessage(kZoomInWhiteboardOnly);
        return;
    }
    const int x0 = static_cast<int>(gBoardBand.startX), y0 = static_cast<int>(gBoardBand.startY);
    const int zoom = ZoomInPercent(x0, y0, x, y, gnBoardWidth, gnBoardHeight);
    if (gpPageDataManager != nullptr)
        gpPageDataManager->SetZoom(GetPageNumber(), (x0 + x) / 2, (y0 + y) / 2, zoom, 1);
    if (gnZoomPercent > 100 && gpMainDlg != NULL && gpMainDlg->HasPanWindow())
    {
        gbPanWindowEnabled = true;
        gpMainDlg->RaisePanOverview();
    }
    if (gpMainDlg != NULL)
    {
        CString keyword;
        keyword.Format("Pen%d", gToolChoice.CurrentPenIndex + 1);
        gpMainDlg->RunToolKeyword(keyword);
    }
    ParkToolbarOffScreen(1);
}

// ---- the hand ----------------------------------------------------------------------------

void MovePress()
{
    SetToolCursorSlot(kCursorGrab);
    BoardPointerState.busy = 1;
    SetBoardPaintEnabled(0);
    if (gpPageDataManager != nullptr)
        gpPageDataManager->RedrawBoardArea(GetPageNumber(), 1, 0);
}

void MoveDrag(int x, int y)
{
    POINT& anchor = BoardPointerState.anchor;
    const int dx = SnapToGridDown(x - anchor.x);
    const int dy = SnapToGridDown(y - anchor.y);
    if (dx == 0 && dy == 0)
        return;
    if (gpPageDataManager != nullptr)
    {
        const int page = GetPageNumber();
        gpPageDataManager->ScrollTo(page, dx, dy, 1);
        gpPageDataManager->RedrawBoardArea(page, 1, 0);
    }
    // The anchor moves only by what was scrolled: smaller moves add up.
    anchor = {anchor.x + dx, anchor.y + dy};
    if (gpMainDlg != NULL)
        gpMainDlg->DrawPanViewRect();
}

void MoveRelease()
{
    SetToolCursorSlot(kCursorGrab);
    SetBoardPaintEnabled(1);
}

void SelectTool(HWND board, int tool)
{
    PrepareOverlayWindow(board, 0);
    SetToolType(tool);
}

void ResetWhiteboardZoom()
{
    if (GetBoardMode() == WhiteBoard && gpPageDataManager != nullptr)
        gpPageDataManager->ResetZoom();
}

int SendToBoard(int id)
{
    return static_cast<int>(SendAnnCommand(id, 0, 0));
}

void PressButton(const char* keyword)
{
    Roles::Toolbar().PressButtonByName(keyword);
}

} // namespace

bool IsScreenAreaTool(int tool)
{
    switch (tool)
    {
    case ToolAreaEraser:
    case ToolCutMail:
    case ToolMagnifyGlass:
    case ToolMagnifyArea:
    case ToolMove:
    case ToolZoomIn:
        return true;
    default:
        return false;
    }
}

RECT AreaEraseRect(POINT a, POINT b, int scrollX, int scrollY)
{
    return {std::min(a.x, b.x) + scrollX, std::min(a.y, b.y) + scrollY, std::max(a.x, b.x) + 1 + scrollX,
            std::max(a.y, b.y) + 1 + scrollY};
}

int ZoomInPercent(int x0, int y0, int x, int y, int width, int height)
{
    const int dx = std::abs(x0 - x), dy = std::abs(y0 - y);
    if (dx <= 3 || dy <= 3)
        return kZoomInDefault;
    const int fitX = static_cast<int>(width * 100.0 / dx + 0.5);
    const int fitY = static_cast<int>(height * 100.0 / dy + 0.5);
    const int fit = std::min(fitX, fitY);
    return fit < kZoomInDefault ? fit : kZoomInDefault;
}

void SetMailCutFlag(int value)
{
    gnMailCutFlag = value;
}

int GetMailCutFlag()
{
    return gnMailCutFlag;
}

void ScreenAreaPress(HWND board, int x, int y)
{
    switch (GetToolType())
    {
    case ToolAreaEraser:
        SetToolCursorSlot(kCursorAreaEraser);
        StartBand(x, y);
        break;
    case ToolCutMail:
        HideToolbarForCapture();
        SetToolCursorSlot(kCursorCapture);
        StartBand(x, y);
        break;
    case ToolMagnifyGlass:
        MagnifierPress(board, x, y);
        break;
    case ToolMagnifyArea:
    case ToolZoomIn:
        AreaPress(x, y);
        break;
    case ToolMove:
        MovePress();
        break;
    default:
        break;
    }
}

void ScreenAreaMove(HWND board, int x, int y, bool buttonHeld)
{
    const int tool = GetToolType();
    if (!buttonHeld)
    {
        static const int kHoverSlots[][2] = {
            {ToolAreaEraser, kCursorAreaEraser}, {ToolCutMail, kCursorCapture}, {ToolMagnifyGlass, kCursorMagnifier},
            {ToolMagnifyArea, kCursorArea},      {ToolZoomIn, kCursorArea},     {ToolMove, kCursorOpenHand}};
        for (const auto& row : kHoverSlots)
        {
            if (row[0] == tool)
                SetToolCursorSlot(row[1]);
        }
        return;
    }
    switch (tool)
    {
    case ToolAreaEraser:
    case ToolCutMail:
        ::SetCursor(NULL);
        MoveRubberBandEnd(board, &gBoardBand, x, y);
        break;
    case ToolMagnifyGlass:
        MagnifierDrag(board, x, y);
        break;
    case ToolMagnifyArea:
    case ToolZoomIn:
        ::SetCursor(NULL);
        if (!IsAreaGlassVisible())
            MoveRubberBandEnd(board, &gBoardBand, x, y);
        break;
    case ToolMove:
        MoveDrag(x, y);
        break;
    default:
        break;
    }
}

void ScreenAreaRelease(HWND board, int x, int y)
{
    switch (GetToolType())
    {
    case ToolAreaEraser:
        AreaEraserRelease(board, x, y);
        break;
    case ToolCutMail:
        CutMailRelease(board, x, y);
        break;
    case ToolMagnifyGlass:
        MagnifierRelease(board);
        break;
    case ToolMagnifyArea:
        AreaMagnifierRelease(board, x, y);
        break;
    case ToolZoomIn:
        ZoomInRelease(board, x, y);
        break;
    case ToolMove:
        MoveRelease();
        break;
    default:
        break;
    }
}

bool RunScreenAreaCommand(HWND board, int id)
{
    switch (id)
    {
    case ID_FN_AREA_ERASER:
        SelectTool(board, ToolAreaEraser);
        return true;
    case ID_FN_MAGNIFY_GLASS:
        PrepareOverlayWindow(board, 0);
        ResetWhiteboardZoom();
        SetToolType(ToolMagnifyGlass);
        return true;
    case ID_FN_MAGNIFY_AREA:
        PrepareOverlayWindow(board, 0);
        ResetWhiteboardZoom();
        SetToolType(ToolMagnifyArea);
        return true;
    case ID_FN_MOVE:
        SelectTool(board, ToolMove);
        return true;
    case ID_FN_CUT_MAIL:
        SelectTool(board, ToolCutMail);
        SetMailCutFlag(1);
        return true;
    case ID_FN_GLASS_SETTING: {
        CGlassSetting dlg(CWnd::FromHandle(board));
        dlg.DoModal();
        return true;
    }
    case ID_FN_ZOOM_IN:
        if (GetBoardMode() == WhiteBoard && gpPageDataManager != nullptr)
        {
            gpPageDataManager->ResetZoom();
            SetToolType(ToolZoomIn);
            gpPageDataManager->m_pInk->SetStrokesChanged(GetPageNumber(), 1);
        }
        return true;
    default:
        return false;
    }
}

bool RunScreenAreaKeyword(const char* keyword)
{
    if (keyword == nullptr)
        return false;
    const bool areaEraser = strcmp(keyword, "AreaEraser") == 0 || (strcmp(keyword, "Eraser") == 0 && gnAreaEraser != 0);
    if (areaEraser)
    {
        SendToBoard(ID_FN_AREA_ERASER);
        if (gpMainDlg != NULL)
            gToolChoice.CurrentToolIcon = 173;
    }
    else if (strcmp(keyword, "MagnifyGlass") == 0)
    {
        SetToolCursorSlot(kCursorMagnifier);
        PressButton(keyword);
        SendToBoard(ID_FN_MAGNIFY_GLASS);
    }
    else if (strcmp(keyword, "MagnifyArea") == 0)
    {
        PressButton(keyword);
        SetToolCursorSlot(kCursorArea);
        SendToBoard(ID_FN_MAGNIFY_AREA);
    }
    else if (strcmp(keyword, "ZoomIn") == 0)
    {
        PressButton(keyword);
        SendToBoard(ID_FN_ZOOM_IN);
    }
    else if (strcmp(keyword, "GlassSetting") == 0)
        SendToBoard(ID_FN_GLASS_SETTING);
    else if (strcmp(keyword, "Move") == 0)
        SendToBoard(ID_FN_MOVE);
    else if (strcmp(keyword, "CutMail") == 0)
        SendToBoard(ID_FN_CUT_MAIL);
    else
        return false;
    return true;
}
