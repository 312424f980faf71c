// The tool-bar designer "ツールバーの設定" (dialog 463): for the bar kind chosen
// it lists the functions that can still be added and the items on the bar,
// with a preview; Apply writes the live tool-bar file and lays the floating
// tool bar out again from it.
#pragma once

#include "DesignerDialog.h"
#include "DesignerEdits.h"
#include "DesignerIds.h"
#include "IToolbarWindow.h"
#include "ListBoxST.h"

#include <string>
#include <vector>

class CTbDlg;

class CDesignToolbarDlg : public CDesignerDialog, public CDesignToolbarData
{
public:
    enum
    {
        IDD = IDD_DESIGN_TOOLBAR
    };

    // toolbar: the floating tool bar that Apply reloads and whose one-line
    // value the check box edits; NULL for the main dialog's.
    explicit CDesignToolbarDlg(CTbDlg* toolbar = NULL, CWnd* pParent = NULL);
    ~CDesignToolbarDlg() override;

    // The one-line choice (check box 1458).
    int m_nOneLine = 0;
    // Opened by the function "SelectApp": the reset button is hidden.
    BYTE m_bHideDefault = 0;
    // Opened from the settings sheet, which keeps the board's modal state.
    BYTE m_bFromSettings = 0;

    // The lists of the bar kind shown.
    const CToolbarDesignLists& GetLists() const { return m_lists; }
    int GetKindRow() const { return m_nKindRow; }

    BOOL OnInitDialog() override;

    // The preview picture's file name in the data folder.
    static const char kPreviewFile[];
    // What OK asks before the bar is changed.
    static const char kChangeQuestion[];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnDestroy() override;

    afx_msg void OnSelchangeKind();
    afx_msg void OnAddDouble();
    afx_msg void OnAddNormal();
    afx_msg void OnDelete();
    afx_msg void OnInsertSeparator();
    afx_msg void OnInsertSpace();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnOneLine();
    afx_msg void OnDefault();
    afx_msg void OnApply();
    DECLARE_MESSAGE_MAP()

private:
    // The bar kind of a row of ToolbarKindTable becomes the current one.
    void SelectKindRow(int row);
    void LoadBarList();
    void LoadAvailableList();
    // Rebuild the list boxes; the message names the rebuild when an item has
    // no icon.
    void FillBarListBox(int select, const char* iconMessage);
    void FillAvailableListBox(int select, const char* iconMessage);
    // The list boxes brought to their lists after an edit: only the rows
    // that changed are made again; the message as above for those rows.
    void ChangeBarListBox(int select, const char* iconMessage);
    void ChangeAvailableListBox(int select, const char* iconMessage);
    void ChangeItemRows(bool onBar, int select, const char* iconMessage);
    void DrawPreview();
    // The bar's items back into the current row's buffer.
    void StoreBarList();
    // Reads the live file and the function list into the lists.
    void LoadFiles();
    // The function chosen in the available list and the bar position it goes
    // before; false (with the message where one is due) when there is none.
    bool GetSelections(int& from, int& at);
    void Add(char widthKind);
    // The lists, their selections and the preview after an add; the bar is
    // stored.
    void RefreshAfterAdd(const DesignerEditResult& result);
    void InsertSpacer(bool separator);
    void Move(int direction);
    // The icon an item shows: a launch item on the bar its program's, a
    // shape preset its shape's.
    static HICON ItemIcon(const ToolbarItem& item, bool onBar, bool* missing);
    // The text of an item's row: its label; the logo's is empty; a shape
    // preset's is its own name with the name of the shape it holds, as the
    // presets share one label.
    static CString RowText(const ToolbarItem& item, bool onBar);
    // What tells a row from another: its text and where its icon comes from.
    static std::string RowKey(const ToolbarItem& item, bool onBar);
    static std::vector<std::string> RowKeys(const ToolbarItemList& items, bool onBar);
    // The tool bar the dialog was given, else the live one.
    IToolbarWindow& Toolbar() const;
    // The live tool-bar file, the factory copy and the function list.
    static CString LiveFilePath();
    static CString FactoryFilePath();
    static CString FunctionListPath();

    CTbDlg* m_pToolbar;
    CListBoxST m_listBar;
    CListBoxST m_listAvailable;
    CComboBox m_comboKind;
    CImageList m_imageToolbar;
    CImageList m_imageFunction;
    CToolbarDesignLists m_lists;
    // The keys of the rows each list box shows.
    std::vector<std::string> m_barRows;
    std::vector<std::string> m_availableRows;
    int m_nKindRow = 1;
    // The tool bar's one-line value when the designer opened: Cancel puts it
    // back.
    int m_nOpeningOneLine = 0;
};

// The function "SelectApp": the designer over the board with the reset
// button hidden; afterwards the tool-bar function that was pressed before
// runs again and its button is pressed again.
void RunToolbarDesignerForFunction(HWND board);
// The settings sheet's tool-bar page: the designer as a modal child of the
// sheet, which keeps the board's modal state itself. Answers the dialog's
// result.
INT_PTR RunToolbarDesignerFromSettings(CWnd* sheet);
