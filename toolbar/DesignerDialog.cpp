#include "DesignerDialog.h"

#include "DibHelpers.h"
#include "DesignerIds.h"
#include "FileHelpers.h"
#include "ListBoxST.h"
#include "SettingsFile.h"

#include <shellapi.h>

BEGIN_MESSAGE_MAP(CDesignerDialog, CDialog)
    ON_BN_CLICKED(IDC_DESIGN_HELP, OnDesignerHelp)
END_MESSAGE_MAP()

CDesignerDialog::CDesignerDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

BOOL CDesignerDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CDesignerDialog::OnDesignerHelp()
{
    char help[MAX_PATH];
    GetExeFolderFile(help, "index.htm", MAX_PATH);
    ::ShellExecuteA(NULL, "open", help, NULL, NULL, SW_SHOWNORMAL);
}

void CDesignerDialog::CreatePreviewWindow(int frameId)
{
    CRect frame(0, 0, 0, 0);
    if (HWND control = ::GetDlgItem(m_hWnd, frameId))
    {
        ::GetWindowRect(control, &frame);
        ::MapWindowPoints(NULL, m_hWnd, reinterpret_cast<POINT*>(&frame), 2);
    }
    m_wndPreview.Create(WS_CHILD | WS_VISIBLE, frame, this);
}

void CDesignerDialog::FillListBox(CListBoxST& list, CImageList& images, std::vector<ListEntry>& entries, int select)
{
    // Rebuilt with its drawing off and painted once at the end: drawn item by
    // item, the new selection showed at once over the old rows, which stayed
    // until the list's next paint.
    const bool shown = list.IsWindowVisible() != FALSE;
    if (shown)
        list.SetRedraw(FALSE);
    // The list box destroys the image list it held.
    list.ResetContent();
    images.DeleteImageList();
    images.Create(32, 32, ILC_COLOR32 | ILC_MASK, static_cast<int>(entries.size()) + 1, 1);
    std::vector<int> image(entries.size(), -1);
    for (size_t i = 0; i < entries.size(); i++)
    {
        if (entries[i].icon == NULL)
            continue;
        image[i] = images.Add(entries[i].icon);
        ::DestroyIcon(entries[i].icon);
        entries[i].icon = NULL;
    }
    list.SetImageList(&images);
    for (size_t i = 0; i < entries.size(); i++)
        list.AddItem(entries[i].text, image[i]);
    const int count = list.GetCount();
    if (count > 0)
        list.SetCurSel(select < 0 ? 0 : select >= count ? count - 1 : select);
    if (shown)
    {
        list.SetRedraw(TRUE);
        list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    }
}

void CDesignerDialog::ChangeListRows(CListBoxST& list, CImageList& images, const std::vector<std::string>& shown,
                                     const std::vector<std::string>& wanted, const std::function<ListEntry(int)>& entry,
                                     int select)
{
    const int before = static_cast<int>(shown.size());
    const int after = static_cast<int>(wanted.size());
    int head = 0;
    while (head < before && head < after && shown[head] == wanted[head])
        head++;
    int tail = 0;
    while (tail < before - head && tail < after - head && shown[before - 1 - tail] == wanted[after - 1 - tail])
        tail++;

    const bool visible = list.IsWindowVisible() != FALSE;
    if (visible)
        list.SetRedraw(FALSE);
    const int top = list.GetTopIndex();
    if (images.GetSafeHandle() == NULL)
    {
        images.Create(32, 32, ILC_COLOR32 | ILC_MASK, after + 1, 1);
        list.SetImageList(&images);
    }
    for (int i = head; i < before - tail; i++)
        list.DeleteString(static_cast<UINT>(head));
    for (int i = head; i < after - tail; i++)
    {
        ListEntry row = entry(i);
        int image = -1;
        if (row.icon != NULL)
        {
            image = images.Add(row.icon);
            ::DestroyIcon(row.icon);
        }
        list.InsertItem(i, row.text, image);
    }
    // The scroll position is set once drawing is on again: turning it on
    // lays the list's page out anew and moved it.
    if (visible)
        list.SetRedraw(TRUE);

    const int count = list.GetCount();
    list.SetCurSel(select >= 0 && select < count ? select : -1);
    if (count > 0)
        list.SetTopIndex(top < count ? top : count - 1);
    if (select >= 0 && select < count)
    {
        // The selection is shown: scrolled to only when it is out of view.
        CRect row, client;
        list.GetItemRect(select, &row);
        list.GetClientRect(&client);
        if (row.top < client.top || row.bottom > client.bottom)
        {
            list.SetCurSel(-1);
            list.SetCurSel(select);
        }
    }
    if (visible)
        list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void CDesignerDialog::ShowPreview(std::vector<PreviewCell>& cells, int height, const char* fileName)
{
    const int width = 72;
    HDC screen = ::GetDC(NULL);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP picture = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = ::SelectObject(memory, picture);
    RECT all = {0, 0, width, height};
    HBRUSH face = ::CreateSolidBrush(CDesignWnd::kFaceColour);
    ::FillRect(memory, &all, face);
    ::DeleteObject(face);
    for (PreviewCell& cell : cells)
        DrawItemIcon(memory, cell);
    ::SelectObject(memory, old);
    const CString path = GetDataFolderPath(fileName);
    const BOOL saved = SaveBitmapAsBmpFile(path, memory, picture);
    ::DeleteDC(memory);
    ::ReleaseDC(NULL, screen);
    if (saved)
    {
        ::DeleteObject(picture);
        m_wndPreview.SetBitmapFile(path);
    }
    else
    {
        // A data folder that refuses the file still gets its preview.
        m_wndPreview.SetBitmap(picture);
    }
}

void CDesignerDialog::DrawItemIcon(HDC picture, PreviewCell& cell)
{
    if (cell.icon == NULL)
        return;
    ::DrawIconEx(picture, cell.left + (cell.width - 32) / 2, cell.top + 2, cell.icon, 32, 32, 0, NULL, DI_NORMAL);
    ::DestroyIcon(cell.icon);
    cell.icon = NULL;
}

HICON LoadDesignerIcon(int id)
{
    if (id == 0)
        return NULL;
    return static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON, 32, 32, 0));
}

HICON LoadProgramIcon(const char* path)
{
    const char* dot = strrchr(path, '.');
    const char* slash = strrchr(path, '\\');
    const bool program = dot != nullptr && (slash == nullptr || dot > slash) && lstrcmpiA(dot + 1, "exe") == 0;
    if (!program)
    {
        SHFILEINFOA info = {};
        if (::SHGetFileInfoA(path, FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                             SHGFI_ICON | SHGFI_LARGEICON | SHGFI_USEFILEATTRIBUTES) == 0)
            return NULL;
        return info.hIcon;
    }
    HICON large = NULL;
    if (::ExtractIconExA(path, 0, &large, NULL, 1) == 0)
        return NULL;
    return large;
}
