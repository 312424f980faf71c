// A report-style list whose cells are edited where they stand: a click on a
// cell opens over it a one-line edit (CEditItem) or a drop-down list of fixed
// choices (CComboItem), as the owner's column-kind function says. The editor
// reports its result as LVN_ENDLABELEDIT when it loses the focus, and the
// list writes the text into the cell.
#pragma once

#include "VxFramework.h"

class CEditList : public CListCtrl
{
public:
    CEditList();

    // Column kinds the owner's function answers.
    enum
    {
        COLUMN_TEXT = 0,
        COLUMN_CHOICE = 1
    };
    // Control ids of the two editors.
    enum
    {
        IDC_EDIT_ITEM = 0x1234,
        IDC_COMBO_ITEM = 0x1235
    };

    // Kind of a column (sub-item index): COLUMN_CHOICE, COLUMN_TEXT, or any
    // other value for a column that is not edited. NULL edits nothing.
    int (*m_pfnColumnKind)(int nSubItem);
    // The texts offered in every choice column.
    CStringArray m_strChoices;

    // Open an editor over the cell; NULL when the cell cannot be shown.
    // The editors delete themselves when they close.
    CEdit* EditSubLabel(int nItem, int nSubItem);
    CComboBox* ShowChoiceList(int nItem, int nSubItem);

    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // The cell's rectangle in client coordinates, scrolled into view; FALSE
    // when the item cannot be made visible.
    BOOL PlaceEditor(int nItem, int nSubItem, CRect& rect);
};
