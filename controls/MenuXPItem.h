// The record behind every item of an owner-drawn menu (CMenuXP): command id,
// kind, text and icon. The menu owns the records appended to it.
#pragma once

#include "VxFramework.h"

class CMenuXPItem
{
public:
    // Marks item data as one of these records.
    static const DWORD kMarker = 0xFFFFFF;

    CMenuXPItem();
    // Destroys the icon.
    virtual ~CMenuXPItem();
    CMenuXPItem(const CMenuXPItem&) = delete;
    CMenuXPItem& operator=(const CMenuXPItem&) = delete;

    // Whether item data points at a record of this family.
    static BOOL IsItem(ULONG_PTR itemData)
    {
        return itemData != 0 && reinterpret_cast<const CMenuXPItem*>(itemData)->m_dwMarker == kMarker;
    }

    DWORD m_dwMarker;
    int m_nID;
    bool m_bSeparator;
    // A vertical bar down the menu's side; its width is m_nSize.
    bool m_bSideBar;
    // Only the button (icon or check), no text.
    bool m_bButtonOnly;
    // One tab splits off a right-aligned key text.
    CString m_strText;
    HICON m_hIcon;
    // Icon size in pixels.
    int m_nSize;
};

class CMenuXPSeparator : public CMenuXPItem
{
public:
    CMenuXPSeparator() { m_bSeparator = true; }
};

class CMenuXPText : public CMenuXPItem
{
public:
    // Takes over the icon (NULL for none).
    CMenuXPText(int nID, LPCSTR szText, HICON hIcon = NULL)
    {
        m_nID = nID;
        m_strText = szText != NULL ? szText : "";
        m_hIcon = hIcon;
    }
};
