// The pen-menu designer "右クリックで表示されるペンメニューの設定" (dialog 482):
// for the transparent sheet and the whiteboard, the functions the board's
// right-click menu shows (in order) and those it does not, with a preview.
// OK writes the pen-menu file.
#pragma once

#include "DesignerDialog.h"
#include "DesignerIds.h"
#include "ListBoxST.h"
#include "PenMenuFile.h"

#include <vector>

// The screen modes the designer edits, in the order of its combo box.
struct PenMenuModeRow
{
    const char* title;
    int sectionKey;
    std::vector<PenMenuItem> items;
};
enum
{
    PenMenuModeCount = 2
};

class CDesignPenMenuDlg : public CDesignerDialog
{
public:
    enum
    {
        IDD = IDD_DESIGN_PEN_MENU
    };

    explicit CDesignPenMenuDlg(CWnd* pParent = NULL);
    ~CDesignPenMenuDlg() override;

    const std::vector<PenMenuItem>& GetShownList() const { return m_shown; }
    const std::vector<PenMenuItem>& GetHiddenList() const { return m_hidden; }
    // The icon a pen-menu item shows: a pen slot's item the small icon of the
    // pen in that slot, the pen and eraser settings 247 and 254, else its own.
    static int GetIconId(const PenMenuItem& item);

    BOOL OnInitDialog() override;

    static const char kPreviewFile[];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnDestroy() override;

    afx_msg void OnSelchangeMode();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnInsertSeparator();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnDefault();
    DECLARE_MESSAGE_MAP()

private:
    // Reads the pen-menu file into the mode buffers and the factory file
    // into the hidden list, and fills both list boxes.
    void LoadAll();
    // Reads a pen-menu file into the item table; false, with the message,
    // when it is missing.
    bool LoadMenuFile(const char* path);
    // The item table's transparent-sheet and whiteboard items into their
    // mode buffers; the other sections' are dropped.
    void DistributeItems();
    void LoadShownList();
    void LoadHiddenList();
    void FillShownListBox(int select, const char* iconMessage);
    void FillHiddenListBox(int select, const char* iconMessage);
    void DrawPreview();
    void StoreShownList();
    void Move(int direction);
    static CString MenuFilePath();
    static CString FactoryFilePath();

    CListBoxST m_listShown;
    CListBoxST m_listHidden;
    CComboBox m_comboMode;
    CImageList m_imageToolbar;
    CImageList m_imageFunction;
    PenMenuModeRow m_modes[PenMenuModeCount];
    int m_nMode = 1;
    std::vector<PenMenuItem> m_items;
    std::vector<PenMenuItem> m_factory;
    std::vector<PenMenuItem> m_shown;
    std::vector<PenMenuItem> m_hidden;
};

// The item table rebuilt from the mode buffers: the whiteboard's first, then
// the transparent sheet's.
std::vector<PenMenuItem> JoinPenMenuModeBuffers(const PenMenuModeRow (&modes)[PenMenuModeCount]);
