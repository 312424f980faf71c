// The measuring dialog: a modeless companion of the tool bar that chooses the
// measuring mode (base dimension, line, free line, area, angle), the base
// length and unit, and the look of the measuring lines and labels. Made by the
// first "Measure", hidden by closing, destroyed with the program.
#pragma once

#include "ColorButton.h"
#include "MeasDlgIds.h"
#include "PageRecord.h"
#include "VxFramework.h"

// The modes, in the order of their radios.
enum
{
    MEAS_MODE_BASE = 0,
    MEAS_MODE_LINE = 1,
    MEAS_MODE_FREE = 2,
    MEAS_MODE_AREA = 3,
    MEAS_MODE_ANGLE = 4
};

// SelectMode's requests besides a mode.
const int MEAS_SELECT_AT_START = -1000;
const int MEAS_SELECT_FIGURE_ADDED = -2000;
const int MEAS_SELECT_READ = -1;
// ApplySettings' types besides the measure types: a new base, the look only.
const int MEAS_APPLY_BASE = -2;
const int MEAS_APPLY_LOOK = -1;

// What a line added in a mode is: figure kind of the base dimension, the
// line and the angle.
const int MEAS_BASE_FIGURE = DbsCIDArrowTwoHV;
const int MEAS_LINE_FIGURE = DbsCIDLine;
const int MEAS_ANGLE_FIGURE = DbsCIDPolyLine;

// The text shown when a mode needs a base the page does not have.
extern const char kMeasureNeedsBase[];

class CMeasDlg : public CDialog
{
public:
    enum
    {
        IDD = IDD_MEAS_DLG
    };
    explicit CMeasDlg(CWnd* pParent = NULL);

    // The window, placed beside the tool bar and shown; FALSE when it could
    // not be made.
    BOOL CreateBesideToolbar(CWnd* parent);

    // -1000 at creation, -2000 after a figure was added, -1 a mode radio, or
    // a mode 0..4 to show; then the tool of the checked mode starts.
    void SelectMode(int request);
    // type -2 a new base, -1 the look only, 10 length, 20 area. False when a
    // measure type needs a base the page does not have.
    bool ApplySettings(int type);
    // The checked mode, -1 for none.
    int GetMode() const;

    // The companion family: each only while the dialog is open.
    void RaiseTopmost();
    void Lower();
    void ShowIfOpen(int show);
    void ShowWithTimerPaused(int show);

    // The label font and its colour ([MeasDlg] Font* keys).
    LOGFONTA m_labelFont;
    COLORREF m_labelColour = 0xFF0000;

protected:
    BOOL OnInitDialog() override;
    void OnClose() override;
    void OnDestroy() override;
    void OnCancel() override;
    void OnOK() override;
    void OnModeClicked(UINT id);
    void OnBaseChanged();
    void OnLookChanged();
    void OnFontClicked();
    LRESULT OnColourChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ShowMode(int mode);
    void PlaceBesideToolbar();
    void StartFigureTool(int kind, int polylineKind);
    void StartPenTool();
    void CopyLabelFont() const;
    int ComboIndex(int id) const;

    CColorButton m_colour;
    int m_nLineWidthIndex = 1;
    bool m_bInApply = false;
    bool m_bInMessage = false;
    bool m_bReady = false;
};

// The measuring dialog is open (the measuring-open flag).
bool IsMeasureDialogOpen();
// The function "Measure": the measuring-open flag set, then the dialog made
// beside the tool bar or, when it exists, raised. Answers the dialog.
CMeasDlg* OpenMeasureDialog(CMeasDlg* existing, CWnd* parent);
// The figure tool added a figure: the dialog, when visible, goes on in its
// mode with the page's base found again.
void NotifyMeasureFigureAdded(CMeasDlg* dialog);
