// The ink-property dialog: a modeless companion shown beside a selection of
// ink lines that sets their colour, width and marker look, or the current
// pen's when nothing selected differs. Made hidden at start-up and kept for
// the run.
#pragma once

#include "InkPropDlgIds.h"
#include "VxFramework.h"

#include <vector>

class CInkPropDlg : public CDialog
{
public:
    enum
    {
        IDD = IDD_INK_PROP_DLG
    };
    explicit CInkPropDlg(CWnd* pParent = NULL);

    // The window, made hidden; FALSE when it could not be.
    BOOL CreateHidden(CWnd* parent);

    // Shown topmost at the place given (the selection menu's).
    void ShowAt(int x, int y, int cx, int cy, UINT flags);
    // While visible, the controls take the first selected stroke's values;
    // true when they did.
    bool LoadFromSelection();
    // The working values applied: to the selected strokes that differ, else
    // to the current pen.
    void Apply();
    // Visible with its shown flag set.
    bool IsOpen() const;
    // The shown flag alone, for the tool windows kept per board mode.
    void SetOpenFlag(bool open) { m_bShown = open; }
    void RaiseTopmost();
    void Lower();

    // The checked colour: 0..11 a row, 12 the own colour, -1 none.
    int GetColourIndex() const { return m_nColourIndex; }
    // The colour dialog of "独自の色"; a test puts its own answer in its place.
    virtual bool ChooseOwnColour(COLORREF& colour);

protected:
    BOOL OnInitDialog() override;
    void OnClose() override;
    void OnDestroy() override;
    void OnCancel() override;
    void OnOK() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnColourClicked(UINT id);
    void OnOwnColourClicked();
    void OnMarkerClicked();
    void OnWidthChanged();
    void OnSelectChangeClicked();
    DECLARE_MESSAGE_MAP()

private:
    void LoadControls();
    void ReadControls();
    void ShowColour(int index);
    bool KeptStepStillLast() const;

    int m_nColourIndex = -1;
    // 0 not loaded, 1 loaded from the selection, 2 changed since.
    int m_nLoaded = 0;
    bool m_bShown = false;
    // The undo entries of the change since loading, and where the history
    // stood after them: later changes of the same selection go into them.
    std::vector<int> m_undoSlots;
    int m_nUndoEnd = -1;
};
