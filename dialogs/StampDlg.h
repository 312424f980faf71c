// The text stamp dialog: the stamp text, typed or picked from the
// three-level stamp list, the stamp font and colour; and the edit mode that
// changes the list and saves it back to its file.
#pragma once

#include "StampFontLists.h"
#include "VxFramework.h"

#include <vector>

class CStampDlg : public CTypedTextDlg
{
public:
    enum
    {
        IDD = 450
    };

    explicit CStampDlg(CWnd* pParent = NULL);

    // Preset by the stamp tool and taken back after OK: the colour (one of
    // the eight radios; another colour comes back unchanged while no radio
    // is chosen), the fluorescent setting, the font and the text.
    COLORREF m_crColor = RGB(0, 0, 0);
    int m_nMarker = 0;
    LOGFONTA m_logFont = {};
    CString m_strText;

    // The list edited and the file it is saved to: the main dialog's unless
    // set before DoModal.
    CStringArray* m_pList = nullptr;
    CString m_strListPath;

    int GetColorIndex() const { return m_nColorIndex; }
    bool IsEditMode() const { return m_bEditMode; }
    bool IsListChanged() const { return m_bListChanged; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnMajorSelected();
    afx_msg void OnMinorSelected();
    afx_msg void OnItemSelected();
    afx_msg void OnBack();
    afx_msg void OnForward();
    afx_msg void OnFaceChanged();
    afx_msg void OnFontChanged();
    afx_msg void OnColorClicked(UINT nID);
    afx_msg void OnEditMode();
    afx_msg void OnEditCommand(UINT nID);
    afx_msg void OnRevert();
    afx_msg void OnClose() override;
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    // The list index of the selected row; -1 for none and for "全て選択".
    int SelectedEntry(int listId, const std::vector<int>& rows) const;
    void FillList(int listId, std::vector<int>& rows, int level, int begin, int end, int selectEntry, int selectRow);
    // Refreshes the list and those below it, keeping the rows given (-1
    // none) or, for an entry index given instead, the row that shows it.
    void RefreshMajors(int keepRow, int keepEntry = -1);
    void RefreshMinors(int keepRow, int keepEntry = -1);
    void RefreshItems(int keepRow, int keepEntry = -1);
    void PutSelectionIntoText(int listId);
    void ShowModeControls();
    bool LeaveEditMode();
    void RereadList();
    void RebuildFont();
    void DrawPreview() override;
    bool TextEditShown() const override { return !m_bEditMode; }
    void ReadControls();

    CStringArray m_spareList;
    std::vector<int> m_majorRows, m_minorRows, m_itemRows;
    int m_nColorIndex = -1;
    bool m_bEditMode = false;
    bool m_bListChanged = false;
    bool m_bFilling = false;
};
