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

} // namespace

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
    TBADDBITMAP bitmap = {hInst, nIDResource};
    if (SendMessage(TB_ADDBITMAP, images, (LPARAM)&bitmap) == -1)
        return FALSE;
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
