// The shape picker: the kind of figure the figure tool draws (six lines and
// arrows or one of the 42 catalogue shapes) with its line and fill settings,
// over a live preview. Its opener hands it a block of eleven values (kind,
// shape id, line type, width, line colour, start cap, end cap, fill colour,
// pattern, pattern colour, transparency) and takes the block back after OK;
// the dialog itself stores nothing.
#pragma once

#include "ColorButton.h"
#include "LinkSlider.h"
#include "SelectLineCombo.h"
#include "SmartEdit.h"
#include "StaticView.h"
#include "VxFramework.h"

// The block's places.
enum ShapeBlockField
{
    SHAPE_FIELD_KIND = 0,
    SHAPE_FIELD_SHAPE_ID,
    SHAPE_FIELD_LINE_TYPE,
    SHAPE_FIELD_WIDTH,
    SHAPE_FIELD_LINE_COLOR,
    SHAPE_FIELD_START_CAP,
    SHAPE_FIELD_END_CAP,
    SHAPE_FIELD_FILL_COLOR,
    SHAPE_FIELD_PATTERN,
    SHAPE_FIELD_PATTERN_COLOR,
    SHAPE_FIELD_TRANSPARENCY,
    SHAPE_FIELD_COUNT
};

class CShapeDlg : public CDialog
{
public:
    enum
    {
        IDD = 103
    };

    // The block is read when the dialog opens and written on OK only; a kind
    // of 0 handed back means that no shape was chosen.
    explicit CShapeDlg(int (&block)[SHAPE_FIELD_COUNT], CWnd* pParent = NULL);

    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDestroy() override;

    // Reads the controls into the block; with no shape checked the block stays.
    void CollectSettings();
    // Enables the controls of the checked kind and redraws the preview.
    void UpdateEnabling();
    // The catalogue row of the checked radio; -1 for none.
    int GetCheckedRow() const;
    // 1 lines and arrows, 2 shapes.
    int GetEnablingMode() const { return m_nEnablingMode; }
    const int* GetBlock() const { return m_nBlock; }
    const ShapePreviewStyle& GetPreviewStyle() const { return m_style; }

protected:
    afx_msg void OnShapeRadio(UINT nID);
    afx_msg void OnLineTypeChange();
    afx_msg void OnWidthChange();
    afx_msg void OnStartCapChange();
    afx_msg void OnEndCapChange();
    afx_msg void OnPatternChange();
    afx_msg LRESULT OnColourCloseUp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTransparencyValue(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    DECLARE_MESSAGE_MAP()

private:
    void ComboToField(int id, int field, int offset);
    void RefreshPreview();

    int (&m_rBlock)[SHAPE_FIELD_COUNT];
    int m_nBlock[SHAPE_FIELD_COUNT];
    int m_nCheckedRow;
    int m_nEnablingMode;
    ShapePreviewStyle m_style;
    CSelectLineCombo m_lineType, m_width, m_pattern, m_startCap, m_endCap;
    CColorButton m_lineColour, m_fillColour, m_patternColour;
    CLinkSlider m_slider;
    CSmartEdit m_edit;
    CSpinButtonCtrl m_spin;
    CStaticView m_preview;
};

// The catalogue lookups beside the picker.
// The icon of the row with the shape id; 1106 when no row has it.
int GetShapeIconId(int shapeId);
// The name of that row; an empty text when none.
const char* GetShapeName(int shapeId);
// Runs the outline builder of that row; nothing for an unknown id or a line kind.
void RunShapeBuilder(int shapeId);
