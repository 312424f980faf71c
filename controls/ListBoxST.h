// An owner-drawn list box whose items show an icon of an attached image list
// beside a text that may wrap over several lines; items can be disabled one
// by one (drawn grey, double-clicks on them do not reach the owner). Create
// it with LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS.
#pragma once

#include "VxFramework.h"

#include <unordered_set>

class CListBoxST : public CListBox
{
public:
    CListBoxST();
    ~CListBoxST() override;

    // What a selected item highlights.
    enum
    {
        ST_HIGHLIGHT_ALL = 0,  // icon column and text column
        ST_HIGHLIGHT_TEXT = 1, // the text column
        ST_HIGHLIGHT_LABEL = 2 // the text's own rectangle
    };
    // Bits of the record mask of SetItemRecord.
    enum
    {
        ST_MASK_DATA = 0x01,
        ST_MASK_RESERVED = 0x02,
        ST_MASK_IMAGE = 0x04,
        ST_MASK_FLAGS = 0x08
    };
    // Record flag: the item is disabled.
    enum
    {
        ST_ITEM_DISABLED = 0x01
    };

    // Modes other than 0 to 2 are ignored.
    void SetHighlightMode(BYTE byMode, BOOL bRepaint = TRUE);
    // The list box takes the list over: it destroys it when it frees its
    // resources (ResetContent, destruction). NULL detaches.
    void SetImageList(CImageList* pImageList);
    // The new index, or LB_ERR / LB_ERRSPACE.
    int AddItem(LPCSTR lpszText, int nImage);
    // The same before the item at nIndex (-1: at the end). An item goes with
    // DeleteString, its record along.
    int InsertItem(int nIndex, LPCSTR lpszText, int nImage);
    // Creates the item's record when it has none and takes the values whose
    // mask bit is set; LB_SETITEMDATA's result, or -1 without a record.
    int SetItemRecord(int nIndex, DWORD_PTR dwUserData, LPVOID pReserved, int nImage, DWORD dwFlags, BYTE byMask);
    BOOL IsItemEnabled(int nIndex) const;
    // Frees the image list and every record, then empties the list.
    void ResetContent();

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    void DeleteItem(LPDELETEITEMSTRUCT lpDIS) override;

protected:
    virtual void PaintTextBack(int nIndex, CDC* pDC, const CRect& rcItem, const CRect& rcArea, BOOL bDisabled,
                               BOOL bSelected, COLORREF crBack);
    virtual void PaintIconBack(int nIndex, CDC* pDC, const CRect& rcItem, const CRect& rcIcon, BOOL bDisabled,
                               BOOL bSelected, COLORREF crBack);
    virtual void PaintItemIcon(int nIndex, CDC* pDC, const CRect& rcItem, const CRect& rcIcon, int nImage,
                               BOOL bDisabled, BOOL bSelected);

    afx_msg void OnDestroy() override;
    afx_msg BOOL OnDblClick();
    DECLARE_MESSAGE_MAP()

private:
    struct ItemRecord
    {
        DWORD_PTR dwUserData;
        LPVOID pReserved;
        int nImage;
        UINT nFormat;
        DWORD dwFlags;
    };
    ItemRecord* GetRecord(int nIndex) const;
    void FreeResources();

    BYTE m_byHighlightMode;
    CImageList* m_pImageList;
    int m_cxImage;
    int m_cyImage;
    // The records this list box made: item data that is not one of them is
    // the caller's and is never freed here.
    std::unordered_set<ItemRecord*> m_records;
};
