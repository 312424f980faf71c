#include "ButtonEdges.h"

namespace {

void Line(CDC* pDC, COLORREF colour, int x1, int y1, int x2, int y2, int x3, int y3)
{
    CPen pen(PS_SOLID, 1, colour);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->LineTo(x3, y3);
    pDC->SelectObject(pOld);
}

} // namespace

void DrawButtonBevel(CDC* pDC, const CRect& r, COLORREF outerTopLeft, COLORREF innerTopLeft, COLORREF outerBottomRight,
                     COLORREF innerBottomRight)
{
    Line(pDC, outerTopLeft, r.left, r.bottom - 1, r.left, r.top, r.right, r.top);
    Line(pDC, innerTopLeft, r.left + 1, r.bottom - 2, r.left + 1, r.top + 1, r.right - 1, r.top + 1);
    Line(pDC, outerBottomRight, r.left, r.bottom - 1, r.right - 1, r.bottom - 1, r.right - 1, r.top - 1);
    Line(pDC, innerBottomRight, r.left + 1, r.bottom - 2, r.right - 2, r.bottom - 2, r.right - 2, r.top);
}

void DrawRaisedBevel(CDC* pDC, const CRect& rect)
{
    DrawButtonBevel(pDC, rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_3DLIGHT),
                    ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
}

void DrawSunkenBevel(CDC* pDC, const CRect& rect)
{
    DrawButtonBevel(pDC, rect, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_BTNSHADOW),
                    ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_3DLIGHT));
}

HICON LoadResourceIcon(int nId, int cx, int cy)
{
    if (nId == 0)
        return NULL;
    return (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nId), IMAGE_ICON, cx, cy, 0);
}

BOOL GetIconSizeFromHotSpot(HICON hIcon, int* pcx, int* pcy)
{
    ICONINFO info = {};
    if (hIcon == NULL || !::GetIconInfo(hIcon, &info))
        return FALSE;
    if (info.hbmMask != NULL)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor != NULL)
        ::DeleteObject(info.hbmColor);
    *pcx = (int)info.xHotspot * 2;
    *pcy = (int)info.yHotspot * 2;
    return TRUE;
}
