#include "CToolBar.h"

#include "CCmdUI.h"
#include "CFrameWnd.h"
#include "CWinApp.h"

#include <algorithm>
#include <cstring>

namespace {

// The button of a tool bar, enabled or disabled by its update handler.
class CToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        HWND hBar = AfxSafeHwnd(m_pOther);
        // Only a change is sent: the bar repaints the button for every message.
        BOOL enabled = (BOOL)::SendMessageA(hBar, TB_ISBUTTONENABLED, m_nID, 0);
        if ((enabled != FALSE) != (bOn != FALSE))
            ::SendMessageA(hBar, TB_ENABLEBUTTON, m_nID, MAKELPARAM(bOn ? TRUE : FALSE, 0));
    }
};

#pragma pack(push, 1)
struct ToolBarResourceHeader
{
    WORD version;
    WORD width;
    WORD height;
    WORD count;
};
#pragma pack(pop)
static_assert(sizeof(ToolBarResourceHeader) == 8, "four words");

// The strips draw their pictures on this grey, which stands for the button
// face: it is left out where a picture is drawn.
const COLORREF kStripFace = RGB(192, 192, 192);
// The colour of a disabled button's picture.
const COLORREF kDisabledPicture = RGB(128, 128, 128);

// The strip with every pixel of the pictures in the disabled grey, the face
// kept: the shape of each picture, flat. NULL when it cannot be made.
HBITMAP MakeDisabledStrip(HBITMAP strip)
{
    BITMAP bm = {};
    if (::GetObject(strip, sizeof bm, &bm) != static_cast<int>(sizeof bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return NULL;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = -bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC screen = ::GetDC(NULL);
    void* bits = NULL;
    HBITMAP grey = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    const bool read =
        grey != NULL && ::GetDIBits(screen, strip, 0, bm.bmHeight, bits, &info, DIB_RGB_COLORS) == bm.bmHeight;
    ::ReleaseDC(NULL, screen);
    if (!read)
    {
        if (grey != NULL)
            ::DeleteObject(grey);
        return NULL;
    }
    const DWORD face = (GetRValue(kStripFace) << 16) | (GetGValue(kStripFace) << 8) | GetBValue(kStripFace);
    const DWORD shade =
        (GetRValue(kDisabledPicture) << 16) | (GetGValue(kDisabledPicture) << 8) | GetBValue(kDisabledPicture);
    DWORD* p = static_cast<DWORD*>(bits);
    for (size_t i = 0, n = static_cast<size_t>(bm.bmWidth) * bm.bmHeight; i < n; ++i)
        p[i] = (p[i] & 0xFFFFFF) == face ? face : shade;
    return grey;
}

// A masked image list of the strip's pictures; NULL when it cannot be made.
HIMAGELIST MakeStripList(HBITMAP strip, int width, int height, int count)
{
    HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, count, 0);
    if (list != NULL && ImageList_AddMasked(list, strip, kStripFace) < 0)
    {
        ImageList_Destroy(list);
        list = NULL;
    }
    return list;
}

} // namespace

CToolBar::~CToolBar()
{
    FreeImageLists();
}

void CToolBar::FreeImageLists()
{
    if (m_hImages != NULL)
        ImageList_Destroy(m_hImages);
    if (m_hDisabledImages != NULL)
        ImageList_Destroy(m_hDisabledImages);
    m_hImages = m_hDisabledImages = NULL;
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    SetBarStyle(dwStyle);
    m_borders = rcBorders;
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    // The frame places the bar; the control neither moves nor sizes itself.
    DWORD style = (dwStyle & ~CBRS_ALL) | (dwCtrlStyle & 0xFFFF) | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
    if (dwStyle & CBRS_TOOLTIPS)
        style |= TBSTYLE_TOOLTIPS;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, NULL, style | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceA(hInst, MAKEINTRESOURCEA(nIDResource), RT_TOOLBAR);
    if (m_hWnd == NULL || hRes == NULL)
        return FALSE;
    DWORD size = ::SizeofResource(hInst, hRes);
    const BYTE* data = (const BYTE*)::LockResource(::LoadResource(hInst, hRes));
    ToolBarResourceHeader header;
    if (data == NULL || size < sizeof header)
        return FALSE;
    memcpy(&header, data, sizeof header);
    if (header.version != 1 || size < sizeof header + header.count * sizeof(WORD))
        return FALSE;
    if (::FindResourceA(hInst, MAKEINTRESOURCEA(nIDResource), RT_BITMAP) == NULL)
        return FALSE;

    std::vector<TBBUTTON> buttons(header.count);
    int images = 0;
    m_ids.assign(header.count, 0);
    for (int i = 0; i < header.count; ++i)
    {
        WORD id;
        memcpy(&id, data + sizeof header + i * sizeof(WORD), sizeof id);
        TBBUTTON& b = buttons[i];
        memset(&b, 0, sizeof b);
        m_ids[i] = id;
        b.idCommand = id;
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = id == 0 ? BTNS_SEP : BTNS_BUTTON;
        b.iBitmap = id == 0 ? 0 : images++;
    }
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(header.width, header.height));
    // A button is its picture with a 7-pixel frame around it, as flat bars draw them.
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(header.width + 7, header.height + 7));
    // Masked lists, so that the bar can draw a picture on any face, and a
    // list of their shapes for disabled buttons: the bar's own greying of an
    // unmasked strip leaves a blank square under Wine.
    HBITMAP strip = static_cast<HBITMAP>(
        ::LoadImageA(hInst, MAKEINTRESOURCEA(nIDResource), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (strip == NULL)
        return FALSE;
    HBITMAP disabled = MakeDisabledStrip(strip);
    FreeImageLists();
    m_hImages = MakeStripList(strip, header.width, header.height, images);
    if (disabled != NULL)
        m_hDisabledImages = MakeStripList(disabled, header.width, header.height, images);
    ::DeleteObject(strip);
    if (disabled != NULL)
        ::DeleteObject(disabled);
    if (m_hImages == NULL)
        return FALSE;
    SendMessage(TB_SETIMAGELIST, 0, (LPARAM)m_hImages);
    if (m_hDisabledImages != NULL)
        SendMessage(TB_SETDISABLEDIMAGELIST, 0, (LPARAM)m_hDisabledImages);
    if (!SendMessage(TB_ADDBUTTONS, buttons.size(), (LPARAM)buttons.data()))
        return FALSE;
    return TRUE;
}

CSize CToolBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    CSize size(0, 0);
    for (int i = 0; i < GetCount(); ++i)
    {
        RECT r;
        if (SendMessage(TB_GETITEMRECT, i, (LPARAM)&r))
        {
            size.cx = std::max<LONG>(size.cx, r.right);
            size.cy = std::max<LONG>(size.cy, r.bottom);
        }
    }
    if (size.cy == 0)
        size.cy = HIWORD(SendMessage(TB_GETBUTTONSIZE));
    size.cx += m_borders.left + m_borders.right;
    size.cy += m_borders.top + m_borders.bottom;
    if (!bHorz)
        std::swap(size.cx, size.cy);
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget)
{
    CToolCmdUI state;
    state.m_pOther = this;
    for (int i = 0; i < GetCount(); ++i)
    {
        if (m_ids[i] == 0)
            continue;
        state.m_nIndex = i;
        state.m_nID = m_ids[i];
        state.DoUpdate(pTarget);
    }
}
