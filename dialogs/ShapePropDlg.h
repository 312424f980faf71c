// The shape property dialog: a modeless window that shows and edits the
// current figure settings while no figure is picked, and follows a picked
// line, arrow or path figure, applying each change to it at once (the first
// change of a pick one undo step).
#pragma once

#include "ColorButton.h"
#include "PageRecord.h"
#include "SelectLineCombo.h"
#include "VxFramework.h"

#include <cstdint>

// The current figure settings the figure tool draws with, kept by the main
// dialog (its figure slots and figure fields).
struct ShapeSettingsValues
{
    int lineType = 0;
    int width = 0;
    COLORREF lineColour = 0;
    COLORREF fillColour = 0;
    int fill = 0;
    int pattern = 0;
    int startCap = 0;
    int endCap = 0;
    COLORREF patternColour = 0;
    int transparency = 0;
    int maskPen = 0;

    static ShapeSettingsValues Load();
    void Store() const;
};

// The twelve colours of the colour radios.
struct ShapeColorRow
{
    int radioId;
    int iconId;
    COLORREF colour;
};
const int SHAPE_COLOR_COUNT = 12;
const int SHAPE_COLOR_CUSTOM = 12;
extern const ShapeColorRow ShapeColorTable[SHAPE_COLOR_COUNT];
// The first row with the colour; SHAPE_COLOR_CUSTOM when none has it.
int ShapeColorIndex(COLORREF colour);

class CShapePropDlg : public CDialog
{
public:
    enum
    {
        IDD = 676
    };
    enum FollowState
    {
        FollowNone = 0,   // showing the current figure settings
        FollowPicked = 1, // following a picked figure, unchanged so far
        FollowChanged = 2 // the picked figure has been changed
    };

    // Creates the window hidden and modeless.
    CShapePropDlg();
    ~CShapePropDlg() override;

    // The values the template previews draw with: the live dialog's, else
    // the current figure settings'.
    static COLORREF CurrentLineColour();
    static int CurrentLineWidth();

    void ShowAt(int x, int y, UINT flags);
    void ShowIfOpen(int nCmdShow);
    bool IsOpen() const { return m_bOpen; }
    // The open flag alone, for the tool windows kept per board mode.
    void SetOpenFlag(bool open) { m_bOpen = open; }
    // Follows the first selected figure of the current page; false when none
    // or not a line, arrow or path figure.
    bool FollowSelection();
    void RestoreSavedProperties();
    // Applies the controls' values to the picked figure or to the settings.
    void ApplyProperties(bool noFigure);
    // save: the values into the module's copy; otherwise the copy, when
    // valid, back into the dialog (following).
    void SaveOrRestoreValues(bool save);
    // Shows the values: the settings' when not following.
    void LoadValues(bool following);

    int GetFollowState() const { return m_nFollow; }
    const ShapeSettingsValues& GetValues() const { return m_values; }
    int GetColorIndex() const { return m_nColorIndex; }

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

protected:
    afx_msg void OnColorRadio(UINT nID);
    afx_msg void OnCustomColor();
    afx_msg void OnFill();
    afx_msg void OnLineOnly();
    afx_msg void OnKindChange();
    afx_msg void OnWidthChange();
    afx_msg void OnTransparencyChange();
    afx_msg void OnLineTypeChange();
    afx_msg void OnPatternChange();
    afx_msg LRESULT OnColourCloseUp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColourNoFill(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent) override;
    afx_msg void OnClose() override;
    afx_msg void OnDestroy() override;
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    DECLARE_MESSAGE_MAP()

private:
    void ReadControls();
    void ApplyEnabling();
    void SelectPattern(int pattern);

    ShapeSettingsValues m_values;
    int m_nColorIndex;
    int m_bLineOnly;
    int m_bKindChange;
    int m_nFollow;
    int m_nPickedKind;
    uint8_t m_record[PAGE_RECORD_SIZE + 1];
    bool m_bOpen;
    CSelectLineCombo m_lineType, m_pattern;
    CColorButton m_fillColour, m_patternColour;
};
