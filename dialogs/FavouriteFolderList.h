// A picker's favourite picture folders: titles (mirrored in the picker's
// list box) and folders in parallel, read from and written to a favourites
// file of "title,folder" lines, with the editing behind the favourites
// buttons.
#pragma once

#include "PicturePickers.h"
#include "VxFramework.h"

#include <vector>

// Where a folder written without a ":" is resolved.
enum class FavouriteFolderBase
{
    CommonData,    // the product's common data folder
    ProgramFolder, // the program folder
    None,          // taken as written
};

// Asks for a favourite's title (the favourite folder dialog); true on OK
// with title replaced by the text entered.
class IFavouriteTitlePrompt
{
public:
    virtual ~IFavouriteTitlePrompt() = default;
    virtual bool AskTitle(CWnd* parent, const char* folder, CString& title) = 0;
};

// Runs the favourite folder dialog modally over parent.
class FavouriteTitleDialogPrompt : public IFavouriteTitlePrompt
{
public:
    bool AskTitle(CWnd* parent, const char* folder, CString& title) override;
};

class FavouriteFolderList
{
public:
    explicit FavouriteFolderList(PicturePicker picker);

    // The list box that shows the titles and holds the selection; without
    // one the list keeps its own selection.
    void AttachListBox(HWND listBox);

    void Load(const char* path, FavouriteFolderBase base);
    void Save(const char* path) const;

    // The editing buttons. Add takes the picker's current folder; the title
    // comes from prompt.
    void Add(const char* currentFolder, IFavouriteTitlePrompt& prompt, CWnd* parent);
    void Remove();
    void MoveUp();
    void MoveDown();
    void Edit(IFavouriteTitlePrompt& prompt, CWnd* parent);

    int GetCount() const { return (int)m_folders.size(); }
    const CString& GetTitle(int index) const { return m_titles[(size_t)index]; }
    const CString& GetFolder(int index) const { return m_folders[(size_t)index]; }
    // -1 when nothing is selected.
    int GetSelection() const;
    void SetSelection(int index);
    // The favourite whose folder is exactly folder, -1 when none.
    int FindFolder(const char* folder) const;

    // The folder of a favourites line as the reader's base resolves it.
    static CString ResolveFolder(const char* folder, FavouriteFolderBase base);
    // A title as the file can hold it: its commas become full-width ones.
    static CString TitleForFile(const char* title);

private:
    void Append(const CString& title, const CString& folder);
    void Swap(int first, int second);
    // The "choose a favourite" notice when nothing is selected.
    bool NeedSelection() const;

    PicturePicker m_picker;
    HWND m_hList = NULL;
    int m_nOwnSelection = -1;
    std::vector<CString> m_titles;
    std::vector<CString> m_folders;
};
