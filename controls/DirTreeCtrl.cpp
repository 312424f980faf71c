#include "DirTreeCtrl.h"

#include "BoardValues.h"
#include "ShellHelpers.h"

namespace {

const char kWindowProperty[] = "EVData";
// File system, folder, subfolders, share and the copy, move, link, rename,
// delete, property-sheet and drop-target bits.
const ULONG kAskedAttributes = 0xE0020177;

// The per-window record attached as "EVData".
struct DirTreeWindowData
{
    HWND hwnd;
};

void* ShellAlloc(SIZE_T size)
{
    IMalloc* malloc = NULL;
    if (FAILED(::SHGetMalloc(&malloc)) || malloc == NULL)
        return NULL;
    void* p = malloc->Alloc(size);
    if (p != NULL)
        ::ZeroMemory(p, size);
    malloc->Release();
    return p;
}

void ShellFree(void* p)
{
    if (p == NULL)
        return;
    IMalloc* malloc = NULL;
    if (SUCCEEDED(::SHGetMalloc(&malloc)) && malloc != NULL)
    {
        malloc->Free(p);
        malloc->Release();
    }
}

int CALLBACK CompareByFolder(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    IShellFolder* folder = reinterpret_cast<IShellFolder*>(lParamSort);
    const DirTreeItemData* a = reinterpret_cast<const DirTreeItemData*>(lParam1);
    const DirTreeItemData* b = reinterpret_cast<const DirTreeItemData*>(lParam2);
    if (folder == NULL || a == NULL || b == NULL)
        return 0;
    const HRESULT hr = folder->CompareIDs(0, a->relativeId, b->relativeId);
    return static_cast<short>(HRESULT_CODE(hr));
}

const NMTREEVIEWA* AsTreeView(NMHDR* pNMHDR)
{
    return reinterpret_cast<const NMTREEVIEWA*>(pNMHDR);
}

} // namespace

BEGIN_MESSAGE_MAP(CDirTreeCtrl, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDINGA, OnItemExpanding)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDINGW, OnItemExpanding)
    ON_NOTIFY_REFLECT(TVN_SELCHANGEDA, OnSelChanged)
    ON_NOTIFY_REFLECT(TVN_SELCHANGEDW, OnSelChanged)
    ON_NOTIFY_REFLECT(NM_SETFOCUS, OnSetFocusNotify)
    ON_NOTIFY_REFLECT(TVN_DELETEITEMA, OnDeleteItem)
    ON_NOTIFY_REFLECT(TVN_DELETEITEMW, OnDeleteItem)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDirTreeCtrl::CDirTreeCtrl() : m_pNotifyWnd(NULL), m_nNotifyId(0) {}

void CDirTreeCtrl::SetSelChangeNotify(CWnd* pWnd, int nCommandId)
{
    m_pNotifyWnd = pWnd;
    m_nNotifyId = nCommandId;
}

void CDirTreeCtrl::FreeItemData(DirTreeItemData* data)
{
    if (data == NULL)
        return;
    if (data->folder != NULL)
        data->folder->Release();
    ShellFree(data->relativeId);
    ShellFree(data->absoluteId);
    ShellFree(data);
}

BOOL CDirTreeCtrl::Initialize()
{
    DirTreeWindowData* windowData = static_cast<DirTreeWindowData*>(ShellAlloc(sizeof(DirTreeWindowData)));
    if (windowData == NULL)
        return FALSE;
    windowData->hwnd = m_hWnd;

    SHFILEINFOA info = {};
    const HIMAGELIST images = reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoA("C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (images != NULL)
        SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));

    IShellFolder* desktop = NULL;
    LPITEMIDLIST desktopId = NULL;
    if (SUCCEEDED(::SHGetDesktopFolder(&desktop)) && desktop != NULL)
    {
        if (SUCCEEDED(::SHGetSpecialFolderLocation(m_hWnd, CSIDL_DESKTOP, &desktopId)) && desktopId != NULL)
        {
            InsertShellItem(desktop, NULL, desktopId, TVI_ROOT, TVI_LAST);
            ShellFree(desktopId);
        }
        desktop->Release();
    }
    ::SetPropA(m_hWnd, kWindowProperty, windowData);
    return TRUE;
}

HTREEITEM CDirTreeCtrl::InsertShellItem(IShellFolder* parentFolder, LPCITEMIDLIST parentAbsolute,
                                        LPCITEMIDLIST relative, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    if (parentFolder == NULL || relative == NULL)
        return hInsertAfter;
    ULONG attributes = kAskedAttributes;
    if (FAILED(parentFolder->GetAttributesOf(1, &relative, &attributes)))
        return hInsertAfter;
    if ((attributes & SFGAO_FILESYSTEM) == 0)
        return hInsertAfter;

    DirTreeItemData* data = static_cast<DirTreeItemData*>(ShellAlloc(sizeof(DirTreeItemData)));
    if (data == NULL)
        return hInsertAfter;
    char name[MAX_PATH] = "";
    if (!GetItemDisplayName(parentFolder, relative, SHGDN_NORMAL, name))
    {
        ShellFree(data);
        return hInsertAfter;
    }
    data->attributes = attributes;
    data->absoluteId = ConcatItemIdLists(parentAbsolute, relative);
    data->relativeId = ConcatItemIdLists(NULL, relative);
    if (data->absoluteId == NULL || data->relativeId == NULL)
    {
        FreeItemData(data);
        return hInsertAfter;
    }

    SHFILEINFOA info = {};
    ::SHGetFileInfoA(reinterpret_cast<LPCSTR>(data->absoluteId), 0, &info, sizeof(info),
                     SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    const int image = info.iIcon;
    info = SHFILEINFOA();
    ::SHGetFileInfoA(reinterpret_cast<LPCSTR>(data->absoluteId), 0, &info, sizeof(info),
                     SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON);
    const int selectedImage = info.iIcon;

    if (hParent == TVI_ROOT)
    {
        data->folder = parentFolder;
        data->folder->AddRef();
    }
    else if (attributes & SFGAO_FOLDER)
    {
        IShellFolder* folder = NULL;
        if (FAILED(parentFolder->BindToObject(relative, NULL, IID_IShellFolder, reinterpret_cast<void**>(&folder))) ||
            folder == NULL)
        {
            FreeItemData(data);
            return hInsertAfter;
        }
        data->folder = folder;
    }
    // A plain file has no folder to bind; it is listed without one.

    TVINSERTSTRUCTA insert = {};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    TVITEMA& item = insert.item;
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM | TVIF_STATE;
    item.pszText = name;
    item.iImage = image;
    item.iSelectedImage = selectedImage;
    item.cChildren = (attributes & SFGAO_HASSUBFOLDER) ? 1 : 0;
    if (attributes & SFGAO_SHARE)
    {
        item.state = INDEXTOOVERLAYMASK(1);
        item.stateMask = TVIS_OVERLAYMASK;
    }
    item.lParam = reinterpret_cast<LPARAM>(data);
    HTREEITEM hItem = InsertItem(&insert);
    if (hItem == NULL)
    {
        FreeItemData(data);
        return hInsertAfter;
    }
    return hItem;
}

void CDirTreeCtrl::FillChildren(HTREEITEM hItem)
{
    DirTreeItemData* data = reinterpret_cast<DirTreeItemData*>(GetItemData(hItem));
    int inserted = 0;
    IEnumIDList* list = NULL;
    if (data != NULL && data->folder != NULL &&
        data->folder->EnumObjects(m_hWnd, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, &list) ==
            S_OK &&
        list != NULL)
    {
        HTREEITEM hPrev = TVI_FIRST;
        LPITEMIDLIST child = NULL;
        ULONG fetched = 0;
        while (list->Next(1, &child, &fetched) == S_OK && fetched == 1)
        {
            const HTREEITEM hNew = InsertShellItem(data->folder, data->absoluteId, child, hItem, hPrev);
            if (hNew != hPrev)
            {
                hPrev = hNew;
                ++inserted;
            }
            ShellFree(child);
            child = NULL;
        }
        list->Release();
    }
    if (inserted == 0)
    {
        TVITEMA item = {};
        item.mask = TVIF_CHILDREN;
        item.hItem = hItem;
        item.cChildren = 0;
        SetItem(&item);
    }
}

void CDirTreeCtrl::OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const HTREEITEM hItem = AsTreeView(pNMHDR)->itemNew.hItem;
    if (hItem == NULL || (GetItemState(hItem, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE))
        return;

    SetCapture();
    ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
    FillChildren(hItem);
    ::ReleaseCapture();
    ::SetCursor(ghCurrentCursor != NULL ? ghCurrentCursor : ::LoadCursor(NULL, IDC_ARROW));

    DirTreeItemData* data = reinterpret_cast<DirTreeItemData*>(GetItemData(hItem));
    if (data != NULL && data->folder != NULL)
    {
        TVSORTCB sort = {};
        sort.hParent = hItem;
        sort.lpfnCompare = CompareByFolder;
        sort.lParam = reinterpret_cast<LPARAM>(data->folder);
        SortChildrenCB(&sort);
    }
}

void CDirTreeCtrl::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const DirTreeItemData* data = reinterpret_cast<const DirTreeItemData*>(AsTreeView(pNMHDR)->itemNew.lParam);
    if (data == NULL)
        return;
    char path[MAX_PATH] = "";
    if (data->absoluteId == NULL || !::SHGetPathFromIDListA(data->absoluteId, path))
        path[0] = '\0';
    m_strSelectedPath = path;
    if (m_pNotifyWnd != NULL && m_pNotifyWnd->m_hWnd != NULL)
        m_pNotifyWnd->PostMessage(WM_COMMAND, static_cast<WPARAM>(m_nNotifyId), 0);
}

void CDirTreeCtrl::OnSetFocusNotify(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (m_pNotifyWnd != NULL && m_pNotifyWnd->m_hWnd != NULL)
        m_pNotifyWnd->PostMessage(WM_COMMAND, static_cast<WPARAM>(m_nNotifyId), 0);
}

void CDirTreeCtrl::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    FreeItemData(reinterpret_cast<DirTreeItemData*>(AsTreeView(pNMHDR)->itemOld.lParam));
}

void CDirTreeCtrl::OnDestroy()
{
    Default();
    void* windowData = ::RemovePropA(m_hWnd, kWindowProperty);
    ShellFree(windowData);
}

CString CDirTreeCtrl::GetSelectedPath() const
{
    CString path;
    for (HTREEITEM hItem = GetSelectedItem(); hItem != NULL; hItem = GetParentItem(hItem))
    {
        CString text = GetItemText(hItem);
        text += "\\";
        path = text + path;
    }
    if (!path.IsEmpty())
        path = path.Left(path.GetLength() - 1);
    return path;
}

void CDirTreeCtrl::SelectPath(LPCSTR lpszPath)
{
    if (lpszPath == NULL || *lpszPath == '\0')
        return;
    // From the root: the path begins there, wherever the tree is scrolled.
    HTREEITEM hLevel = GetRootItem();
    const char* segment = lpszPath;
    while (hLevel != NULL)
    {
        const char* end = segment;
        while (*end != '\0' && *end != '\\')
            end = ::CharNextA(end);
        const CString wanted(segment, static_cast<int>(end - segment));
        HTREEITEM hFound = NULL;
        for (HTREEITEM h = hLevel; h != NULL; h = GetNextSiblingItem(h))
        {
            if (GetItemText(h) == wanted)
            {
                hFound = h;
                break;
            }
        }
        if (hFound == NULL)
            return;
        Select(hFound, TVGN_CARET);
        Expand(hFound, TVE_EXPAND);
        if (*end == '\0')
            return;
        segment = end + 1;
        hLevel = GetChildItem(hFound);
    }
}
