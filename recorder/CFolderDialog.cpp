#include "CFolderDialog.h"

namespace {

const int kStatusCharacters = 35;

} // namespace

CString FolderStatusText(LPCSTR path)
{
    // Counted in characters: a double-byte character is never split.
    LPCSTR end = path;
    int count = 0;
    while (*end != '\0' && count < kStatusCharacters)
    {
        end = ::CharNextA(end);
        ++count;
    }
    if (*end == '\0')
        return path;
    return CString(path, (int)(end - path)) + "...";
}

CFolderDialog::CFolderDialog(LPCSTR initialFolder, UINT flags, HWND owner)
    : m_initialFolder(initialFolder != NULL ? initialFolder : ""), m_flags(flags), m_owner(owner)
{
}

CFolderDialog::~CFolderDialog() = default;

INT_PTR CFolderDialog::DoModal()
{
    char displayName[MAX_PATH] = "";
    BROWSEINFOA info = {};
    info.hwndOwner = m_owner;
    info.pszDisplayName = displayName;
    info.lpszTitle = "現在の選択フォルダー";
    info.ulFlags = m_flags | BIF_STATUSTEXT;
    info.lpfn = BrowseCallback;
    info.lParam = (LPARAM)this;
    LPITEMIDLIST chosen = ::SHBrowseForFolderA(&info);
    m_browser = NULL;
    if (chosen == NULL)
        return IDCANCEL;
    char path[MAX_PATH] = "";
    const BOOL named = ::SHGetPathFromIDListA(chosen, path);
    ::CoTaskMemFree(chosen);
    if (!named)
        return IDCANCEL;
    m_folder = path;
    return IDOK;
}

int CALLBACK CFolderDialog::BrowseCallback(HWND hWnd, UINT message, LPARAM lParam, LPARAM data)
{
    return reinterpret_cast<CFolderDialog*>(data)->OnBrowseCallback(hWnd, message, lParam);
}

int CFolderDialog::OnBrowseCallback(HWND hWnd, UINT message, LPARAM lParam)
{
    m_browser = hWnd;
    if (message == BFFM_INITIALIZED)
        OnInitialized();
    else if (message == BFFM_SELCHANGED)
        OnSelChanged((LPITEMIDLIST)lParam);
    return 0;
}

void CFolderDialog::OnInitialized()
{
    if (m_initialFolder.IsEmpty())
        return;
    ::SendMessageA(m_browser, BFFM_SETSELECTIONA, TRUE, (LPARAM)(LPCSTR)m_initialFolder);
    SetStatus(m_initialFolder);
}

void CFolderDialog::OnSelChanged(LPITEMIDLIST item)
{
    char path[MAX_PATH] = "";
    if (item == NULL || !::SHGetPathFromIDListA(item, path))
        return;
    m_folder = path;
    SetStatus(path);
}

void CFolderDialog::SetStatus(LPCSTR path)
{
    ::SendMessageA(m_browser, BFFM_SETSTATUSTEXTA, 0, (LPARAM)(LPCSTR)FolderStatusText(path));
}
