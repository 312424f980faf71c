// The gallery's settings dialog: a small modeless window shown beside the
// panel by its "設定" button. It shows the settings of the panel's current
// tab (chooser kind, cell size, paste size, small pictures at actual size,
// the folder buttons) and hands every change to the panel at once.
#pragma once

#include "SetSideDlgIds.h"
#include "VxFramework.h"

class CSideDlg;
class CThumbDlg;

// The items of the combo boxes, in their order.
extern const char* const kSetSideChooserItems[2];
extern const char* const kSetSideCellItems[16];
extern const char* const kSetSidePasteItems[15];
extern const char* const kSetSidePasteBackItems[8];
extern const char* const kSetSideGraphItems[10];

// The number an item text reads as; a text that is no number ("元サイズ",
// "なし") reads as 0.
int SetSideItemNumber(const char* text);
// The index of the first item whose number is value; 0 when none is.
int SetSideItemOf(const char* const* items, int count, int value);

// The favourites editor as the settings dialog runs it for a panel tab: the
// background tab edits the background favourites, the others the pictures'.
void PrepareSetSideFavourites(CThumbDlg& picker, int tab);

class CSetSideDlg : public CDialog
{
public:
    enum
    {
        IDD = IDD_SET_SIDE_DLG
    };
    // Made at once, hidden, without owner; it serves that panel.
    explicit CSetSideDlg(CSideDlg* panel);

    // Visible with its open flag set.
    bool IsOpen() const;
    // Opened topmost at (x, y) with the controls of the panel's tab.
    void ShowAt(int x, int y, UINT flags);
    void ShowIfOpen(int show);
    // The panel raises and lowers it with itself.
    void RaiseTopmost();
    void LowerTopmost();
    // The open flag cleared and the window hidden.
    void CloseHidden();
    // Only while open: the controls of the panel's tab with its values.
    void ShowTabControls();
    void UpdateFolderButtons();

    // Esc does not close the dialog.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetChooserIndex() const { return m_nChooser; }
    void SetSmallAtActualSize(int value) { m_bSmallAtActualSize = value; }
    int GetSmallAtActualSize() const { return m_bSmallAtActualSize; }

protected:
    // The folder browser; false when cancelled. A test answers in its place.
    virtual bool BrowseFolder(CString& folder);
    // The picture open dialog in favourites editing, run modally.
    virtual void RunFavouritesEditor(CThumbDlg& picker);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override;
    afx_msg void OnClose() override;
    afx_msg void OnDestroy() override;
    afx_msg void OnMove(int x, int y) override;
    afx_msg void OnChooserChange();
    afx_msg void OnCellSizeChange();
    afx_msg void OnPasteSizeChange();
    afx_msg void OnPasteBackChange();
    afx_msg void OnSmallActualClicked();
    afx_msg void OnGraphPaperChange();
    afx_msg void OnFolderClicked();
    afx_msg void OnBaseFolderClicked();
    afx_msg void OnStampClicked();
    DECLARE_MESSAGE_MAP()

private:
    void ShowControl(int id, bool show);
    int SelectedNumber(int id) const;
    void ReadControls();

    CSideDlg* m_pPanel;
    int m_nChooser = -1;
    int m_bSmallAtActualSize = 0;
    bool m_bOpen = false;
};
