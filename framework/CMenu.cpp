#include "CMenu.h"

#include "CWinApp.h"
#include "CWnd.h"

#include <mutex>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

std::mutex gMenuLock;
std::unordered_map<HMENU, CMenu*>& PermanentMenus()
{
    static std::unordered_map<HMENU, CMenu*> map;
    return map;
}
thread_local std::unordered_map<HMENU, CMenu*>* tTempMenus = NULL;

// The menu TrackPopupMenu shows on this thread and the window it reports to.
thread_local HMENU tTrackMenu = NULL;
thread_local HWND tTrackWnd = NULL;

// Whether the item at nPos of hMenu is the owner-drawn item of that id and data.
bool ItemMatches(HMENU hMenu, int nPos, UINT itemID, ULONG_PTR itemData)
{
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_ID | MIIM_DATA | MIIM_FTYPE | MIIM_SUBMENU;
    if (!::GetMenuItemInfoA(hMenu, (UINT)nPos, TRUE, &mii))
        return false;
    // A sub-menu item is reported with its menu handle as id.
    bool idMatches = mii.wID == itemID || (mii.hSubMenu != NULL && (UINT)(UINT_PTR)mii.hSubMenu == itemID);
    return idMatches && (mii.fType & MFT_OWNERDRAW) != 0 && mii.dwItemData == itemData;
}

// The menu in the tree below hMenu that directly holds the item.
HMENU FindHolder(HMENU hMenu, UINT itemID, ULONG_PTR itemData, int depth)
{
    if (hMenu == NULL || depth > 32)
        return NULL;
    int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i)
    {
        if (ItemMatches(hMenu, i, itemID, itemData))
            return hMenu;
    }
    for (int i = 0; i < count; ++i)
    {
        if (HMENU hFound = FindHolder(::GetSubMenu(hMenu, i), itemID, itemData, depth + 1))
            return hFound;
    }
    return NULL;
}

} // namespace

CMenu::~CMenu()
{
    if (m_hMenu != NULL && !m_bTemporary)
        DestroyMenu();
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    if (hMenu == NULL)
        return NULL;
    std::lock_guard<std::mutex> lock(gMenuLock);
    auto it = PermanentMenus().find(hMenu);
    return it != PermanentMenus().end() ? it->second : NULL;
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == NULL)
        return NULL;
    if (CMenu* pMenu = FromHandlePermanent(hMenu))
        return pMenu;
    if (tTempMenus == NULL)
        tTempMenus = new std::unordered_map<HMENU, CMenu*>;
    CMenu*& slot = (*tTempMenus)[hMenu];
    if (slot == NULL)
    {
        slot = new CMenu;
        slot->m_hMenu = hMenu;
        slot->m_bTemporary = TRUE;
    }
    return slot;
}

void CMenu::DeleteTempMap()
{
    if (tTempMenus == NULL)
        return;
    std::unordered_map<HMENU, CMenu*>* map = tTempMenus;
    tTempMenus = NULL;
    for (auto& entry : *map)
    {
        entry.second->m_hMenu = NULL;
        delete entry.second;
    }
    delete map;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == NULL || m_hMenu != NULL)
        return FALSE;
    std::lock_guard<std::mutex> lock(gMenuLock);
    auto inserted = PermanentMenus().emplace(hMenu, this);
    if (!inserted.second)
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu != NULL && !m_bTemporary)
    {
        std::lock_guard<std::mutex> lock(gMenuLock);
        auto it = PermanentMenus().find(hMenu);
        if (it != PermanentMenus().end() && it->second == this)
            PermanentMenus().erase(it);
    }
    m_hMenu = NULL;
    return hMenu;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCEA(nIDResource));
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName)
{
    HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), lpszResourceName);
    if (hMenu == NULL)
        return FALSE;
    if (!Attach(hMenu))
    {
        ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == NULL)
        return FALSE;
    if (m_bTemporary)
        return FALSE;
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    int n = ::GetMenuStringA(m_hMenu, nIDItem, NULL, 0, nFlags);
    if (n <= 0)
    {
        rString.Empty();
        return 0;
    }
    ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBuffer(n), n + 1, nFlags);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    HMENU savedMenu = tTrackMenu;
    HWND savedWnd = tTrackWnd;
    tTrackMenu = m_hMenu;
    tTrackWnd = AfxSafeHwnd(pWnd);
    BOOL result = ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, AfxSafeHwnd(pWnd), lpRect);
    tTrackMenu = savedMenu;
    tTrackWnd = savedWnd;
    return result;
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

CMenu* CMenu::FindMenuForItem(HWND hWndOwner, UINT itemID, ULONG_PTR itemData)
{
    if (hWndOwner != NULL && hWndOwner == tTrackWnd)
    {
        if (CMenu* pMenu = FromHandlePermanent(FindHolder(tTrackMenu, itemID, itemData, 0)))
            return pMenu;
    }
    if (hWndOwner != NULL && (::GetWindowLongPtrA(hWndOwner, GWL_STYLE) & WS_CHILD) == 0)
    {
        if (CMenu* pMenu = FromHandlePermanent(FindHolder(::GetMenu(hWndOwner), itemID, itemData, 0)))
            return pMenu;
    }
    // Menus shown some other way (a direct TrackPopupMenu call on the handle).
    std::vector<std::pair<HMENU, CMenu*>> menus;
    {
        std::lock_guard<std::mutex> lock(gMenuLock);
        menus.assign(PermanentMenus().begin(), PermanentMenus().end());
    }
    for (auto& entry : menus)
    {
        int count = ::GetMenuItemCount(entry.first);
        for (int i = 0; i < count; ++i)
        {
            if (ItemMatches(entry.first, i, itemID, itemData))
                return FromHandlePermanent(entry.first) == entry.second ? entry.second : NULL;
        }
    }
    return NULL;
}
