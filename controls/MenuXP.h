// An owner-drawn pop-up menu: every item carries a CMenuXPItem record and is
// measured and painted by the menu object itself (icon column, check button,
// text and a right-aligned key text after a tab). The owner attaches a new
// pop-up menu handle, may set the colours and the style, appends items and
// sub-menus, and lets its window hand WM_MEASUREITEM and WM_DRAWITEM of the
// menu's items to MeasureItem and DrawItem (the framework does so). Deleting
// the menu deletes every record and every CMenuXP sub-menu below it.
#pragma once

#include "MenuXPItem.h"

class CMenuXP : public CMenu
{
    DECLARE_DYNCREATE(CMenuXP)
public:
    enum
    {
        StyleButtons = 0,  // raised and sunken buttons
        StyleFlat = 1,     // flat, no buttons
        StyleIconArea = 2, // flat with an icon column and a framed highlight
    };

    CMenuXP();
    ~CMenuXP() override;

    // Appends a record (the menu owns it from now on) with its command id as
    // item id; with an accelerator the item text gets "\t" and the key text.
    BOOL AppendItemWithKey(UINT nFlags, CMenuXPItem* pItem, LPACCEL pAccel = NULL);
    // Appends a sub-menu (a CMenuXP made with new; the menu owns it from now on).
    BOOL AppendPopup(UINT nFlags, CMenuXP* pPopup, CMenuXPItem* pItem);
    BOOL AppendSeparator();

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;

    virtual void PaintBackground(CDC* pDC, CRect rect, BOOL bSelected, BOOL bDisabled);
    virtual void PaintButton(CDC* pDC, CRect rect, BOOL bSelected, BOOL bDisabled, BOOL bChecked);
    virtual void PaintIcon(CDC* pDC, CRect rect, HICON hIcon, BOOL bSelected, BOOL bDisabled);
    virtual void PaintSideBar(CDC* pDC, CRect rect, HICON hIcon, const CString& text);
    virtual void PaintText(CDC* pDC, CRect rect, const CString& text, BOOL bSelected, BOOL bDisabled, BOOL bBold);
    virtual void PaintCheckMark(CDC* pDC, CRect rect, BOOL bSelected);
    virtual void PaintTabbedText(CDC* pDC, CRect rect, const CString& text, COLORREF crText);
    virtual void PaintIconArea(CDC* pDC, CRect rect, BOOL bSelected, BOOL bDisabled, BOOL bChecked);

    // The owner may change these after construction.
    CFont m_fontMenu;
    COLORREF m_clrBackGround;
    COLORREF m_clrSelectedBar;
    COLORREF m_clrText;
    COLORREF m_clrSelectedText;
    COLORREF m_clrDisabledText;
    COLORREF m_clrSideBarStart;
    COLORREF m_clrSideBarEnd;
    COLORREF m_clrIconArea;
    // The next appended item starts a new column, without or with a bar.
    BOOL m_bBreak;
    BOOL m_bBreakBar;
    int m_nMenuStyle;

protected:
    // The icon greyed out: its shape in the light and the shadow colour.
    static void PaintEmbossedIcon(CDC* pDC, const CRect& rect, HICON hIcon);
};
