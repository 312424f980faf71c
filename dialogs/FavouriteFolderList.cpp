#include "FavouriteFolderList.h"

#include "FileHelpers.h"
#include "MessageDialogs.h"
#include "PathHelpers.h"
#include "ThumbLikeDlg.h"

#include <cstdio>
#include <utility>

bool FavouriteTitleDialogPrompt::AskTitle(CWnd* parent, const char* folder, CString& title)
{
    CThumbLikeDlg dlg(parent);
    dlg.m_strTitle = title;
    dlg.m_strFolder = folder;
    if (dlg.DoModal() != IDOK)
        return false;
    title = dlg.m_strTitle;
    return true;
}

FavouriteFolderList::FavouriteFolderList(PicturePicker picker) : m_picker(picker) {}

void FavouriteFolderList::AttachListBox(HWND listBox)
{
    m_hList = listBox;
}

CString FavouriteFolderList::ResolveFolder(const char* folder, FavouriteFolderBase base)
{
    CString text(folder);
    if (text.Find(':') >= 0)
        return text;
    switch (base)
    {
    case FavouriteFolderBase::CommonData:
        return GetCommonDataPath(CString("\\") + text);
    case FavouriteFolderBase::ProgramFolder:
        return GetExeFolderPath(text);
    default:
        return text;
    }
}

CString FavouriteFolderList::TitleForFile(const char* title)
{
    // A comma cannot be a trail byte of a double-byte character, so every
    // one found is a comma of its own.
    CString text(title);
    text.Replace(",", "，");
    return text;
}

void FavouriteFolderList::Load(const char* path, FavouriteFolderBase base)
{
    m_titles.clear();
    m_folders.clear();
    m_nOwnSelection = -1;
    if (m_hList != NULL)
        ::SendMessageA(m_hList, LB_RESETCONTENT, 0, 0);
    FILE* file = fopen(path, "rt");
    if (file == NULL)
        return;
    char line[500];
    while (ReadTextLine(line, sizeof line, file))
    {
        CString text(line);
        int comma = text.Find(',');
        if (comma < 0)
            continue;
        CString title = text.Left(comma);
        CString folder = text.Mid(comma + 1);
        title.TrimRight();
        folder.TrimRight();
        Append(title, ResolveFolder(folder, base));
    }
    fclose(file);
}

void FavouriteFolderList::Save(const char* path) const
{
    FILE* file = fopen(path, "wt");
    if (file == NULL)
        return;
    for (size_t i = 0; i < m_folders.size(); ++i)
        fprintf(file, "%s,%s\n", (const char*)m_titles[i], (const char*)m_folders[i]);
    fclose(file);
}

void FavouriteFolderList::Append(const CString& title, const CString& folder)
{
    m_titles.push_back(title);
    m_folders.push_back(folder);
    if (m_hList != NULL)
        ::SendMessageA(m_hList, LB_ADDSTRING, 0, (LPARAM)(const char*)title);
}

int FavouriteFolderList::GetSelection() const
{
    if (m_hList != NULL)
        return (int)::SendMessageA(m_hList, LB_GETCURSEL, 0, 0);
    return m_nOwnSelection;
}

void FavouriteFolderList::SetSelection(int index)
{
    if (index < 0 || index >= GetCount())
        index = -1;
    m_nOwnSelection = index;
    if (m_hList != NULL)
        ::SendMessageA(m_hList, LB_SETCURSEL, (WPARAM)index, 0);
}

int FavouriteFolderList::FindFolder(const char* folder) const
{
    for (size_t i = 0; i < m_folders.size(); ++i)
        if (m_folders[i] == folder)
            return (int)i;
    return -1;
}

bool FavouriteFolderList::NeedSelection() const
{
    if (GetSelection() >= 0)
        return false;
    ShowOkMessage(TraitsOf(m_picker).chooseFavourite, "確認");
    return true;
}

void FavouriteFolderList::Add(const char* currentFolder, IFavouriteTitlePrompt& prompt, CWnd* parent)
{
    const PicturePickerTraits& traits = TraitsOf(m_picker);
    CString folder(currentFolder != NULL ? currentFolder : "");
    if (folder.IsEmpty())
    {
        ShowOkMessage(traits.noFolderToAdd, "確認");
        return;
    }
    CString title = traits.proposeNameWithExtension ? GetFileNameOfPath(folder) : GetFileTitleOfPath(folder);
    if (!prompt.AskTitle(parent, folder, title))
        return;
    Append(TitleForFile(title), folder);
    SetSelection(GetCount() - 1);
}

void FavouriteFolderList::Remove()
{
    if (NeedSelection())
        return;
    if (AskMessage("選択された「お気に入り」を削除しますか？", "確認", 0) != IDOK)
        return;
    int index = GetSelection();
    m_titles.erase(m_titles.begin() + index);
    m_folders.erase(m_folders.begin() + index);
    if (m_hList != NULL)
        ::SendMessageA(m_hList, LB_DELETESTRING, (WPARAM)index, 0);
    SetSelection(index < GetCount() ? index : -1);
}

void FavouriteFolderList::Swap(int first, int second)
{
    std::swap(m_titles[(size_t)first], m_titles[(size_t)second]);
    std::swap(m_folders[(size_t)first], m_folders[(size_t)second]);
    if (m_hList != NULL)
    {
        for (int i : {first, second})
        {
            ::SendMessageA(m_hList, LB_DELETESTRING, (WPARAM)i, 0);
            ::SendMessageA(m_hList, LB_INSERTSTRING, (WPARAM)i, (LPARAM)(const char*)m_titles[(size_t)i]);
        }
    }
}

void FavouriteFolderList::MoveUp()
{
    if (NeedSelection())
        return;
    int index = GetSelection();
    if (index == 0)
        return;
    Swap(index - 1, index);
    SetSelection(index - 1);
}

void FavouriteFolderList::MoveDown()
{
    if (NeedSelection())
        return;
    int index = GetSelection();
    if (index >= GetCount() - 1)
        return;
    Swap(index, index + 1);
    SetSelection(index + 1);
}

void FavouriteFolderList::Edit(IFavouriteTitlePrompt& prompt, CWnd* parent)
{
    if (NeedSelection())
        return;
    int index = GetSelection();
    CString title = m_titles[(size_t)index];
    if (!prompt.AskTitle(parent, m_folders[(size_t)index], title))
        return;
    m_titles[(size_t)index] = TitleForFile(title);
    if (m_hList != NULL)
    {
        ::SendMessageA(m_hList, LB_DELETESTRING, (WPARAM)index, 0);
        ::SendMessageA(m_hList, LB_INSERTSTRING, (WPARAM)index, (LPARAM)(const char*)m_titles[(size_t)index]);
    }
    SetSelection(TraitsOf(m_picker).reselectAfterEdit ? index : -1);
}
