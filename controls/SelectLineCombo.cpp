#include "SelectLineCombo.h"

#include "FigureDrawing.h"

#include <gdiplus.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Item data: the code text of each item. The list holds pointers into this
// table, so it never owns what it shows.
const char* const kCodeTexts[] = {
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16", "17", "18",
    "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32", "33", "34", "35", "36", "37",
    "38", "39", "40", "41", "42", "43", "44", "45", "46", "47", "48", "49", "50", "51", "52", "53", "54",
};
const int kCodeTextCount = sizeof(kCodeTexts) / sizeof(kCodeTexts[0]);

const int kSampleLeft = 25;
const int kSampleRightGap = 6;
const int kEndCapRightGap = 10;
const int kCapPenWidth = 5;

Gdiplus::Color Opaque(COLORREF c)
{
    return Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

CSelectLineCombo::CSelectLineCombo() : m_nKind(0), m_gdiplusToken(0)
{
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, NULL) != Gdiplus::Ok)
        m_gdiplusToken = 0;
}

CSelectLineCombo::~CSelectLineCombo()
{
    // The window goes first: its last paint may still need GDI+.
    if (m_hWnd != NULL)
        DestroyWindow();
    if (m_gdiplusToken != 0)
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
}

bool CSelectLineCombo::GetKindRange(int kind, int& firstCode, int& count)
{
    switch (kind)
    {
    case KindLineType:
        firstCode = 0;
        count = 5;
        return true;
    case KindLineWidth:
        firstCode = 1;
        count = 17;
        return true;
    case KindFillPattern:
        firstCode = 0;
        count = 55;
        return true;
    case KindStartCap:
    case KindEndCap:
        firstCode = 0;
        count = 8;
        return true;
    default:
        firstCode = 0;
        count = 0;
        return false;
    }
}

void CSelectLineCombo::FillItems(int kind, int selection)
{
    ResetContent();
    m_nKind = kind;
    int first = 0, count = 0;
    if (GetKindRange(kind, first, count))
    {
        for (int i = 0; i < count && first + i < kCodeTextCount; ++i)
            InsertString(-1, kCodeTexts[first + i]);
    }
    SetCurSel(selection < 0 ? 0 : selection);
}

CString CSelectLineCombo::GetItemLabel(int kind, int code)
{
    CString label;
    label.Format("%d:", code);
    if (code == 0 && kind != KindLineWidth)
        label += "  なし";
    else if (code == 1 && kind == KindFillPattern)
        label += "  塗りつぶし";
    return label;
}

void CSelectLineCombo::MeasureItem(LPMEASUREITEMSTRUCT)
{
    // Fixed height: the list's default.
}

bool CSelectLineCombo::DrawSample(HDC hdc, const RECT& rc, int code)
{
    const Gdiplus::REAL left = static_cast<Gdiplus::REAL>(rc.left + kSampleLeft);
    const Gdiplus::REAL right = static_cast<Gdiplus::REAL>(rc.right - kSampleRightGap);
    const Gdiplus::REAL midY = static_cast<Gdiplus::REAL>(((rc.top + 1) + (rc.bottom - 1)) / 2);
    Gdiplus::Graphics g(hdc);

    switch (m_nKind)
    {
    case KindLineType: {
        if (code < 1 || code > 4)
            return false;
        Gdiplus::Pen pen(Opaque(RGB(0, 0, 0)), 2.0f);
        pen.SetDashStyle(LineTypeToDashStyle(code));
        g.DrawLine(&pen, left, midY, right, midY);
        return true;
    }
    case KindLineWidth: {
        if (code < 1)
            return false;
        Gdiplus::Pen pen(Opaque(RGB(0x8C, 0x8C, 0x8C)), static_cast<Gdiplus::REAL>(code));
        g.DrawLine(&pen, left, midY, right, midY);
        return true;
    }
    case KindFillPattern: {
        if (code < 2)
            return false;
        const int hatch = code - 2;
        if (hatch > Gdiplus::HatchStyleMax)
            return false;
        Gdiplus::HatchBrush brush(static_cast<Gdiplus::HatchStyle>(hatch), Opaque(RGB(0, 0, 0)),
                                  Gdiplus::Color(0, 0, 0, 0));
        g.FillRectangle(&brush, left, static_cast<Gdiplus::REAL>(rc.top + 3), right - left,
                        static_cast<Gdiplus::REAL>((rc.bottom - 3) - (rc.top + 3)));
        return true;
    }
    case KindStartCap:
    case KindEndCap: {
        if (code < 1 || code > 7)
            return false;
        Gdiplus::Pen pen(Opaque(RGB(0, 0, 0)), static_cast<Gdiplus::REAL>(kCapPenWidth));
        Gdiplus::REAL end = right;
        if (m_nKind == KindStartCap)
        {
            pen.SetStartCap(LineCapToGdiplusCap(code));
        }
        else
        {
            pen.SetEndCap(LineCapToGdiplusCap(code));
            end = static_cast<Gdiplus::REAL>(rc.right - kEndCapRightGap);
        }
        g.DrawLine(&pen, left, midY, end, midY);
        return true;
    }
    default:
        return false;
    }
}

void CSelectLineCombo::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == NULL)
        return;
    HDC hdc = lpDrawItemStruct->hDC;
    RECT rc = lpDrawItemStruct->rcItem;
    const UINT action = lpDrawItemStruct->itemAction;

    if (lpDrawItemStruct->itemState & ODS_SELECTED)
    {
        if (action & (ODA_DRAWENTIRE | ODA_SELECT))
            ::Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
    }
    else if (action & ODA_SELECT)
    {
        ::FillRect(hdc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }

    // An empty list, or nothing selected, draws item -1: it has no code.
    if (lpDrawItemStruct->itemID == static_cast<UINT>(-1))
        return;
    const char* text = reinterpret_cast<const char*>(lpDrawItemStruct->itemData);
    if (text == NULL || text == reinterpret_cast<const char*>(CB_ERR))
        return;
    const int code = std::atoi(text);

    const bool sampled = DrawSample(hdc, rc, code);
    CString label;
    label.Format("%d:", code);
    if (!sampled)
        label = GetItemLabel(m_nKind, code);

    const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(hdc, RGB(0, 0, 0));
    RECT textRect = rc;
    textRect.left += 2;
    ::DrawTextA(hdc, label, -1, &textRect, DT_VCENTER | DT_SINGLELINE);
    ::SetTextColor(hdc, oldColour);
    ::SetBkMode(hdc, oldMode);
}
