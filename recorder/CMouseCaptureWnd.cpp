#include "CMouseCaptureWnd.h"

#include "AreaPickerResources.h"

#include <algorithm>
#include <windowsx.h>

const UINT WM_USER_RECORDSTART_MSG = ::RegisterWindowMessageA("WM_USER_RECORDSTART_MSG");
int ReadyToStart = 1;

namespace {

const char kCaptureClassName[] = "ShiftRegionWindow";
const char kCaptureInstanceProperty[] = "__OWN_INSTANCE__";
const int kBand = 3;
const int kMarkWidth = 30;
const int kMarkHeight = 32;

RECT Normalised(POINT a, POINT b)
{
    RECT r = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return r;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

} // namespace

CMouseCaptureWnd::CMouseCaptureWnd(const RecorderOptions& options, CRecorderLog& log) : m_options(options), m_log(log)
{
}

CMouseCaptureWnd::~CMouseCaptureWnd()
{
    Destroy();
    if (m_labelBackground)
        DeleteObject(m_labelBackground);
}

int CMouseCaptureWnd::ScreenWidth() const
{
    return m_options.virtualScreen.right - m_options.virtualScreen.left;
}

int CMouseCaptureWnd::ScreenHeight() const
{
    return m_options.virtualScreen.bottom - m_options.virtualScreen.top;
}

bool CMouseCaptureWnd::Create()
{
    HINSTANCE instance = GetModuleHandleA(NULL);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc<kCaptureInstanceProperty>;
    wc.hIcon = LoadIconA(instance, "VUDAVU");
    wc.hCursor = LoadCursorA(instance, MAKEINTRESOURCEA(IDC_SELECTION_CURSOR));
    wc.lpszClassName = kCaptureClassName;
    return CreatePopup(wc, "Title", m_options.virtualScreen);
}

void CMouseCaptureWnd::Destroy()
{
    if (m_hWnd)
        DestroyWindow(m_hWnd);
}

void CMouseCaptureWnd::Show(HWND owner, int recordingMode, int mode)
{
    if (!m_hWnd)
        return;
    // A pick left half done (shown twice) must not leave its frame behind.
    if (!IsRectEmpty(&m_previous))
        Draw(m_previous, false);
    SetRectEmpty(&m_previous);
    SetRectEmpty(&m_current);
    m_dragging = false;
    m_owner = owner;
    m_recordingMode = recordingMode;
    m_mode = mode;
    SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(m_hWnd);
    // The cancel key reaches only the window with the focus.
    SetForegroundWindow(m_hWnd);
}

RECT CMouseCaptureWnd::KeptInside(RECT frame) const
{
    const int width = std::min<int>(frame.right - frame.left, ScreenWidth());
    const int height = std::min<int>(frame.bottom - frame.top, ScreenHeight());
    frame.left = std::max<LONG>(frame.left, 0);
    frame.top = std::max<LONG>(frame.top, 0);
    frame.left = std::min(frame.left, static_cast<LONG>(ScreenWidth() - width));
    frame.top = std::min(frame.top, static_cast<LONG>(ScreenHeight() - height));
    frame.right = frame.left + width;
    frame.bottom = frame.top + height;
    return frame;
}

void CMouseCaptureWnd::SetFrame(const RECT& rect)
{
    m_bounds = rect;
    RECT frame = KeptInside(Normalised({rect.left, rect.top}, {rect.right, rect.bottom}));
    if (!IsRectEmpty(&m_previous))
        Draw(m_previous, false);
    m_current = m_previous = frame;
    Draw(frame, true);
    // The frame is centred on the cursor and keeps its size.
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    m_offset.left = -width / 2;
    m_offset.top = -height / 2;
    m_offset.right = m_offset.left + width;
    m_offset.bottom = m_offset.top + height;
}

CString CMouseCaptureWnd::LabelText(const RECT& frame)
{
    CString text;
    text.Format("左 : %d  上 : %d  幅 : %d  高さ : %d", (int)frame.left, (int)frame.top,
                (int)(frame.right - frame.left), (int)(frame.bottom - frame.top));
    return text;
}

POINT CMouseCaptureWnd::LabelPosition(const RECT& frame, int textHeight)
{
    POINT at = {frame.left + 10, frame.top - textHeight - 5};
    // Below the frame when there is no room above it.
    if (frame.top < textHeight + 5)
        at.y = frame.bottom + 5;
    return at;
}

void CMouseCaptureWnd::Draw(const RECT& frame, bool withLabel)
{
    if (!m_hWnd)
        return;
    HDC dc = GetDC(m_hWnd);
    if (dc)
    {
        DrawFrame(dc, withLabel, frame);
        ReleaseDC(m_hWnd, dc);
    }
}

void CMouseCaptureWnd::DrawFrame(HDC dc, bool withLabel, const RECT& r)
{
    if (IsRectEmpty(&r))
        return;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;

    // Bands that never overlap, so that a thin frame is inverted once
    // everywhere and drawing it twice restores every pixel.
    HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 100));
    HGDIOBJ oldBrush = SelectObject(dc, hatch);
    const int top = std::min(kBand, height);
    const int bottom = std::min(kBand, height - top);
    PatBlt(dc, r.left, r.top, width, top, PATINVERT);
    if (bottom > 0)
        PatBlt(dc, r.left, r.bottom - bottom, width, bottom, PATINVERT);
    const int middle = height - top - bottom;
    if (middle > 0)
    {
        const int left = std::min(kBand, width);
        const int right = std::min(kBand, width - left);
        PatBlt(dc, r.left, r.top + top, left, middle, PATINVERT);
        if (right > 0)
            PatBlt(dc, r.right - right, r.top + top, right, middle, PATINVERT);
    }
    SelectObject(dc, oldBrush);
    DeleteObject(hatch);

    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    const CString text = LabelText(r);
    SIZE textSize = {};
    GetTextExtentPoint32A(dc, text, text.GetLength(), &textSize);
    if (withLabel)
    {
        const POINT at = LabelPosition(r, textSize.cy);
        const RECT box = {at.x - 4, at.y - 4, at.x + textSize.cx + 4, at.y + textSize.cy + 4};
        if (m_labelBackground)
            DeleteObject(m_labelBackground);
        m_labelBackground = CreateCompatibleBitmap(dc, box.right - box.left, box.bottom - box.top);
        m_labelBox = box;
        HDC memory = CreateCompatibleDC(dc);
        if (memory && m_labelBackground)
        {
            HGDIOBJ old = SelectObject(memory, m_labelBackground);
            BitBlt(memory, 0, 0, box.right - box.left, box.bottom - box.top, dc, box.left, box.top, SRCCOPY);
            SelectObject(memory, old);
        }
        if (memory)
            DeleteDC(memory);
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        HGDIOBJ oldFill = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        RoundRect(dc, box.left, box.top, box.right, box.bottom, 10, 10);
        SelectObject(dc, oldFill);
        SelectObject(dc, oldPen);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, OPAQUE);
        TextOutA(dc, at.x, at.y, text, text.GetLength());
    }
    else if (m_labelBackground)
    {
        HDC memory = CreateCompatibleDC(dc);
        if (memory)
        {
            HGDIOBJ old = SelectObject(memory, m_labelBackground);
            BitBlt(dc, m_labelBox.left, m_labelBox.top, m_labelBox.right - m_labelBox.left,
                   m_labelBox.bottom - m_labelBox.top, memory, 0, 0, SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
        }
        DeleteObject(m_labelBackground);
        m_labelBackground = NULL;
    }
    SelectObject(dc, oldFont);

    if (width - 10 > 35 && height - 10 > textSize.cy + 40)
    {
        HBITMAP mark = LoadBitmapA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(IDB_SELECTION_MARK));
        HDC memory = mark ? CreateCompatibleDC(dc) : NULL;
        if (memory)
        {
            HGDIOBJ old = SelectObject(memory, mark);
            BitBlt(dc, r.left + 10, r.bottom - 42, kMarkWidth, kMarkHeight, memory, 0, 0, SRCINVERT);
            SelectObject(memory, old);
            DeleteDC(memory);
        }
        if (mark)
            DeleteObject(mark);
    }
}

void CMouseCaptureWnd::Cancel()
{
    if (!IsRectEmpty(&m_previous))
        Draw(m_previous, false);
    SetRectEmpty(&m_previous);
    m_dragging = false;
    ShowWindow(m_hWnd, SW_HIDE);
}

void CMouseCaptureWnd::Finish()
{
    const RECT chosen = m_previous;
    Cancel();
    if (IsRectEmpty(&chosen))
    {
        // Nothing chosen: no start follows, so the record key is free again.
        ReadyToStart = 1;
        return;
    }
    // A dragged frame already holds its last row and column, a fixed one
    // exactly the size that was set.
    m_selected = chosen;
    m_log.LogInfo("選択された領域: %d, %d %d x %d", (int)chosen.left, (int)chosen.top,
                  (int)(chosen.right - chosen.left), (int)(chosen.bottom - chosen.top));
    PostMessageA(m_owner, WM_USER_RECORDSTART_MSG, 0, 0);
}

LRESULT CMouseCaptureWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message)
    {
    case WM_MOUSEMOVE:
        if (m_mode == kFixedSize)
        {
            if (IsRectEmpty(&m_current))
                return 0;
            RECT frame = {at.x + m_offset.left, at.y + m_offset.top, at.x + m_offset.right, at.y + m_offset.bottom};
            frame = KeptInside(frame);
            if (!SameRect(frame, m_previous))
            {
                if (!IsRectEmpty(&m_previous))
                    Draw(m_previous, false);
                m_current = m_previous = frame;
                Draw(frame, true);
            }
        }
        else if (m_dragging)
        {
            if (!IsRectEmpty(&m_previous))
                Draw(m_previous, false);
            RECT frame = Normalised(m_dragStart, at);
            // The pixel under the cursor belongs to the area; a drag without
            // width or height chooses nothing.
            if (!IsRectEmpty(&frame))
            {
                frame.right++;
                frame.bottom++;
            }
            m_current = m_previous = frame;
            Draw(frame, true);
        }
        return 0;
    case WM_LBUTTONDOWN:
        if (m_mode == kDrag)
        {
            m_dragStart = at;
            m_current = m_previous = {at.x, at.y, at.x, at.y};
            m_dragging = true;
        }
        return 0;
    case WM_LBUTTONUP:
        Finish();
        return 0;
    case WM_RBUTTONDOWN:
        if (m_mode == kFixedSize)
        {
            Cancel();
            ReadyToStart = 1;
        }
        return 0;
    case WM_KEYDOWN:
        if ((int)wParam == m_options.hotKeys.key[2])
        {
            Cancel();
            ReadyToStart = 1;
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow(m_hWnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(m_hWnd, message, wParam, lParam);
    }
}

void CMouseCaptureWnd::OnMessageFailed(UINT message)
{
    m_log.LogError("選択ウィンドウのメッセージ 0x%x で例外が発生しました。", message);
}
