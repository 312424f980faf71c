#include "FrozenCapture.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardUnbuilt.h"
#include "BoardWindow.h"
#include "CapturedImageAction.h"
#include "CompanionWindows.h"
#include "CoverWnd.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "ImageProcess.h"
#include "MouseWnd.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "Roles.h"
#include "DwmComposition.h"
#include "TabletInput.h"
#include "TbDlg.h"
#include "ToolCursors.h"
#include "VextrumDlg.h"

#include <cstring>

CEraserWnd* gpEraserWnd = nullptr;

namespace {

const int kCaptureCursorSlot = 2;

void ReleaseToolbarButtons()
{
    Roles::Toolbar().ReleaseAllButtons();
}

// Keywords that leave the board to the mouse.
bool IsMouseModeKeyword(const char* keyword)
{
    static const char* const kMouseKeywords[] = {"MouseMode", "Mouse", "Mini", "MiniTaskbar"};
    for (const char* name : kMouseKeywords)
        if (strcmp(keyword, name) == 0)
            return true;
    return false;
}

} // namespace

BEGIN_MESSAGE_MAP(CEraserWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CEraserWnd::CEraserWnd() = default;

CEraserWnd::~CEraserWnd()
{
    if (m_hSnapshot != NULL)
        ::DeleteObject(m_hSnapshot);
}

BOOL CEraserWnd::Create(DWORD style, const RECT& rect, CWnd* parent)
{
    static LPCSTR className = NULL;
    if (className == NULL)
        className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW), NULL, NULL);
    if (className == NULL || !CreateEx(WS_EX_TOOLWINDOW, className, "", style, rect, parent, 0))
        return FALSE;
    SetPenServiceProperty(m_hWnd, false);
    return TRUE;
}

void CEraserWnd::CaptureBackground(HWND source, const RECT& rect)
{
    m_rcSnapshot = rect;
    if (m_hSnapshot != NULL)
        ::DeleteObject(m_hSnapshot);
    m_hSnapshot = NULL;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC sourceDc = ::GetDC(source);
    if (sourceDc == NULL)
        return;
    m_hSnapshot = ::CreateCompatibleBitmap(sourceDc, width, height);
    HDC memory = ::CreateCompatibleDC(sourceDc);
    if (m_hSnapshot != NULL && memory != NULL)
    {
        HGDIOBJ old = ::SelectObject(memory, m_hSnapshot);
        ::BitBlt(memory, 0, 0, width, height, sourceDc, rect.left, rect.top, SRCCOPY | CAPTUREBLT);
        if (!Roles::Controller().IsSlideShowActive() && GetToolType() != ToolMouseMode && gpPageDataManager != nullptr)
        {
            POINT previous;
            ::SetViewportOrgEx(memory, gnBoardLeft - rect.left, gnBoardTop - rect.top, &previous);
            gpPageDataManager->DrawPageObjects(GetPageNumber(), memory, 1, 0, 0);
            ::SetViewportOrgEx(memory, previous.x, previous.y, NULL);
        }
        ::SelectObject(memory, old);
    }
    if (memory != NULL)
        ::DeleteDC(memory);
    ::ReleaseDC(source, sourceDc);
}

BOOL CEraserWnd::SetWindowPosByCode(int code, int x, int y, int width, int height, UINT flags)
{
    HWND after = NULL;
    if (!InsertAfterOfCode(code, after))
        flags |= SWP_NOZORDER;
    m_bAreaSet = (x != 0 || y != 0 || width != 0 || height != 0) ? 1 : 0;
    return ::SetWindowPos(m_hWnd, after, x, y, width, height, flags);
}

void CEraserWnd::Deactivate()
{
    SetWindowPosByCode(-2, 0, 0, 0, 0, SWP_SHOWWINDOW);
    SetBoardPaintEnabled(1);
    ParkToolbarOffScreen(1);
    BringToolbarToTop();
}

void CEraserWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (m_hSnapshot != NULL)
    {
        HDC memory = ::CreateCompatibleDC(dc);
        HGDIOBJ old = ::SelectObject(memory, m_hSnapshot);
        const int width = m_rcSnapshot.right - m_rcSnapshot.left;
        const int height = m_rcSnapshot.bottom - m_rcSnapshot.top;
        ::StretchBlt(dc, 0, 0, width, height, memory, 0, 0, width, height, SRCCOPY | CAPTUREBLT);
        ::SelectObject(memory, old);
        ::DeleteDC(memory);
    }
    ::EndPaint(m_hWnd, &ps);
    if (m_bWholeScreen && m_bAreaSet)
        CaptureWholeScreen();
}

void CEraserWnd::CaptureWholeScreen()
{
    // Once: the choice that follows may paint the window again.
    m_bWholeScreen = 0;
    RECT board = GetDrawingAreaScreenRect();
    // Before the monitors are known the drawing area is all there is.
    RECT area = gbMonitorTableReady ? static_cast<RECT>(GetDisplaySizeInSheet(board)) : board;
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    ::OffsetRect(&area, -window.left, -window.top);
    const bool copied = gpImageProcess != nullptr && gpImageProcess->CaptureToClipboard(m_hWnd, area, FALSE, FALSE);
    Deactivate();
    // Nothing on the clipboard: nothing to choose about.
    const bool kept = copied && ChooseCapturedImageAction();
    if (m_nCaptureMode == 0)
        ReleaseToolbarButtons();
    else if (m_nCaptureMode == 1)
        SendAnnCommand(ID_FN_CAPTURE_STOP, 0, 0);
    ParkToolbarOffScreen(1);
    if (GetToolType() != ToolMouseMode)
    {
        RedrawBoard(ghAnnWnd, false);
        if (Roles::Toolbar().PressButtonByName("Select") >= 0)
            SendAnnCommand(ANN_CMD_SELECT_TOOL, 0, 0);
    }
    if (!kept && GetToolType() == ToolMouseMode)
        Roles::Controller().SwitchToMouseMode();
}

void CEraserWnd::OnLButtonDown(UINT, CPoint point)
{
    InitShapeTracker(&m_tracker, SHAPE_RECTANGLE, point.x, point.y, PS_DOT, 1, RGB(0, 0, 0));
    m_bDragging = 1;
    ::SetCapture(m_hWnd);
}

void CEraserWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_bDragging)
        return;
    ::SetCursor(NULL);
    MoveShapeTracker(&m_tracker, m_hWnd, point.x, point.y);
}

void CEraserWnd::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bDragging)
        return;
    ::ReleaseCapture();
    m_bDragging = 0;
    EndShapeTracker(&m_tracker, m_hWnd, TRUE);
    m_tracker.x1 = point.x;
    m_tracker.y1 = point.y;
    RECT rect;
    rect.left = static_cast<LONG>(m_tracker.x0 < m_tracker.x1 ? m_tracker.x0 : m_tracker.x1);
    rect.right = static_cast<LONG>(m_tracker.x0 < m_tracker.x1 ? m_tracker.x1 : m_tracker.x0);
    rect.top = static_cast<LONG>(m_tracker.y0 < m_tracker.y1 ? m_tracker.y0 : m_tracker.y1);
    rect.bottom = static_cast<LONG>(m_tracker.y0 < m_tracker.y1 ? m_tracker.y1 : m_tracker.y0);
    const bool copied = gpImageProcess != nullptr && gpImageProcess->CaptureToClipboard(m_hWnd, rect, FALSE, FALSE);
    if (!copied)
    {
        Roles::Toolbar().ShowWithCompanions(SW_SHOW);
        if (!m_bClipboardOnly)
            Deactivate();
        ParkToolbarOffScreen(1);
        return;
    }
    AfterCapture();
}

void CEraserWnd::AfterCapture()
{
    if (!m_bClipboardOnly)
    {
        if (GetBoardMode() != WhiteBoard && ghAnnWnd != NULL)
            ::ShowWindow(ghAnnWnd, SW_HIDE);
        Deactivate();
        ChooseCapturedImageAction();
        if (m_nCaptureMode == 0)
            ReleaseToolbarButtons();
        else if (m_nCaptureMode == 1)
            SendAnnCommand(ID_FN_CAPTURE_STOP, 0, 0);
        return;
    }
    if (GetBoardMode() == TransCapture)
        return;
    Deactivate();
    ChooseCapturedImageAction();
    if (GetToolType() != ToolMouseMode)
        Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
    if (gbMovieSheet)
        Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
}

BOOL CEraserWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT && !m_bWholeScreen && ghToolCursors[kCaptureCursorSlot] != NULL)
    {
        ::SetCursor(ghToolCursors[kCaptureCursorSlot]);
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CEraserWnd::OnTimer(UINT_PTR nIDEvent)
{
    ::KillTimer(m_hWnd, nIDEvent);
}

void CEraserWnd::OnDestroy()
{
    if (m_hSnapshot != NULL)
        ::DeleteObject(m_hSnapshot);
    m_hSnapshot = NULL;
    CWnd::OnDestroy();
}

// ---- the capture commands ------------------------------------------------------

namespace {

// Without desktop composition the board is drawn into the screen: it is
// taken off and put back so that the screen copy holds the page fresh, with
// the tool bar out of the way.
void CleanUpBeforeCapture(HWND board)
{
    if (IsDwmCompositionEnabled())
        return;
    const bool slideShow = Roles::Controller().IsSlideShowActive();
    const bool hideBoard = !slideShow && GetBoardMode() != WhiteBoard && board != NULL;
    if (hideBoard)
        ::ShowWindow(board, SW_HIDE);
    ParkToolbarOffScreen(0);
    CaptureWait(150);
    if (!slideShow)
        RedrawBoard(board, false);
    if (hideBoard)
        ::ShowWindow(board, SW_SHOWNOACTIVATE);
}

} // namespace

void BeginFrozenCapture(HWND board, bool wholeScreen, int code, int captureMode)
{
    CloseOnScreenKeyboard();
    if (wholeScreen)
    {
        if (gpEraserWnd != nullptr)
            gpEraserWnd->m_bWholeScreen = 1;
        CleanUpBeforeCapture(board);
    }
    if (code == 1)
    {
        if (gpEraserWnd != nullptr)
            gpEraserWnd->m_bClipboardOnly = 1;
        CleanUpBeforeCapture(board);
    }
    else if (gpEraserWnd != nullptr)
        gpEraserWnd->m_bClipboardOnly = 0;

    RECT rect;
    GetVirtualScreenRect(rect);
    SetBoardPaintEnabled(0);
    const bool composition = IsDwmCompositionEnabled() != 0;
    if (composition)
    {
        ParkToolbarOffScreen(0);
        CaptureWait(200);
    }
    if (gpEraserWnd == nullptr || gpEraserWnd->GetSafeHwnd() == NULL)
    {
        // Nothing to freeze the screen with: the board paints again.
        SetBoardPaintEnabled(1);
        ParkToolbarOffScreen(1);
        BringToolbarToTop();
        return;
    }
    gpEraserWnd->m_nCaptureMode = captureMode;
    gpEraserWnd->CaptureBackground(::GetDesktopWindow(), rect);
    gpEraserWnd->SetWindowPosByCode(-1, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                    SWP_SHOWWINDOW);
    if (composition)
        ParkToolbarOffScreen(1);
}

void EndFrozenCaptureForFunction(const char* keyword)
{
    if (gpEraserWnd == nullptr || !gpEraserWnd->m_bAreaSet || keyword == nullptr)
        return;
    if (strcmp(keyword, "Cut") == 0 || strcmp(keyword, "CaptureArea") == 0)
        return;
    gpEraserWnd->Deactivate();
    if (!IsMouseModeKeyword(keyword))
        Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
}
