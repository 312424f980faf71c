// What the tool-bar designer and the pen-menu designer share: Enter and
// Escape never close them, the hidden help button, the preview window over
// the "プレビュー" frame, and the icons and preview pictures of their items.
#pragma once

#include "DesignWnd.h"
#include "VxFramework.h"

#include <functional>
#include <string>
#include <vector>

class CListBoxST;

class CDesignerDialog : public CDialog
{
public:
    CDesignerDialog(UINT nIDTemplate, CWnd* pParent);

    // Key-downs of Enter and Escape are taken here.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The preview (valid while the dialog is open).
    CDesignWnd m_wndPreview;

    // One list entry: its text and the icon it shows (NULL: none).
    struct ListEntry
    {
        CString text;
        HICON icon;
    };
    // One picture cell of a preview: left and top inside the picture and
    // its width (36 or 72); each is 36 high.
    struct PreviewCell
    {
        int left;
        int top;
        int width;
        HICON icon;
    };

protected:
    // The help file beside the program.
    afx_msg void OnDesignerHelp();
    // The preview window over the frame control's rectangle.
    void CreatePreviewWindow(int frameId);

    // Empties the list box, gives it a fresh image list of 32 x 32 icons with
    // one image per entry that has an icon, adds the entries and selects
    // `select` (clamped; nothing in an empty list). The icons are destroyed.
    static void FillListBox(CListBoxST& list, CImageList& images, std::vector<ListEntry>& entries, int select);
    // Brings a list box that shows the rows `shown` to the rows `wanted`,
    // each row told by a key (its text and where its icon comes from): only
    // the rows between the two lists' common head and tail are removed and
    // inserted, their entries made by `entry` (index in `wanted`) and their
    // icons added to the list's image list; every other row and the list's
    // scroll position stay. Then `select` is selected (none for -1) and
    // scrolled into view when it is out of it, and the list painted once.
    // Making every row's icon again took a second or more for the
    // functions' list of a loaded machine, which showed its old rows
    // meanwhile.
    static void ChangeListRows(CListBoxST& list, CImageList& images, const std::vector<std::string>& shown,
                               const std::vector<std::string>& wanted, const std::function<ListEntry(int)>& entry,
                               int select);

    // Draws a picture 72 wide on the designers' face colour with each icon
    // centred in its cell, saves it as the data folder's file of that name
    // and shows that file in the preview (the picture itself when it could
    // not be saved). The icons are destroyed.
    void ShowPreview(std::vector<PreviewCell>& cells, int height, const char* fileName);
    // One cell's icon, centred, into a preview picture; the icon is destroyed.
    static void DrawItemIcon(HDC picture, PreviewCell& cell);

    DECLARE_MESSAGE_MAP()
};

// A resource icon at 32 x 32; NULL for id 0 or an id the program lacks.
HICON LoadDesignerIcon(int id);
// The icon of a program or document: the shell's icon for the type of a
// file that is not a program (asked by type only), else the program's first
// large icon; NULL when there is none.
HICON LoadProgramIcon(const char* path);
