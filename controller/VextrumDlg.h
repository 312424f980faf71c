// The hidden main dialog. It owns the run of the program and holds the
// settings array that the tools, dialogs and tool bars share by slot number.
#pragma once

#include "VxFramework.h"

class CTbDlg;

// Slot numbers of CVextrumDlg::m_nSetting. Pens and shape presets are
// numbered from 1; pen n lies at base + n - 1.
enum SettingSlot
{
    SLOT_PEN_KIND = 0,
    SLOT_PEN_COLOR = 30,
    SLOT_PEN_BACK_COLOR = 60,
    SLOT_PEN_WIDTH = 90,

    SLOT_SHAPE_TYPE = 121,
    SLOT_SHAPE_ID = 133,
    SLOT_SHAPE_LINE_TYPE = 145,
    SLOT_SHAPE_BOLD = 157,
    SLOT_SHAPE_LINE_COLOR = 169,
    SLOT_SHAPE_START_CAP = 181,
    SLOT_SHAPE_END_CAP = 193,
    SLOT_SHAPE_FILL_COLOR = 205,
    SLOT_SHAPE_FILL_HATCH = 217,
    SLOT_SHAPE_FILL_HATCH_COLOR = 229,
    SLOT_SHAPE_TRANCE = 241,

    // The figure tool's current values.
    SLOT_FIGURE_TYPE = 253,
    SLOT_FIGURE_SHAPE_ID = 254,
    SLOT_FIGURE_COLOR = 255,
    SLOT_FIGURE_SIZE = 256,
    SLOT_FIGURE_MAKER = 257,
    SLOT_FIGURE_FILL_COLOR = 258,
    SLOT_FIGURE_FILL = 259,

    // Four eraser size presets, width and height each.
    SLOT_ERASER_PRESETS = 266,
    SLOT_ERASER_WIDTH = 286,
    SLOT_ERASER_HEIGHT = 287,

    // Colour, width, marker (and fill values) remembered per figure kind,
    // 298 to 364.
    SLOT_FIGURE_KINDS = 298,

    SETTING_SLOT_COUNT = 400
};

class CVextrumDlg : public CDialog
{
public:
    enum
    {
        IDD = 102
    };

    explicit CVextrumDlg(CWnd* pParent = NULL);

    // Names the window "Vextrum " (outside programs find the running copy by
    // that title), hides it and runs InitToolWindows.
    BOOL OnInitDialog() override;
    // The start-up of the program's windows; FALSE when it cannot go on.
    BOOL InitToolWindows();

    // Moves the board to a screen rectangle and keeps it as the drawing area.
    void SetAnnotationWindowRect(int x, int y, int width, int height);

    HICON m_hIcon;
    int m_nSetting[SETTING_SLOT_COUNT];
    CTbDlg* m_pTbDlg = NULL;
};

// The main dialog, for every part of the program that needs it.
extern CVextrumDlg* gpMainDlg;

// Half the eraser's width and height, read by the eraser tool.
extern int gnEraserHalfWidth;
extern int gnEraserHalfHeight;
// [Toolbar] MouseMode.
extern int gnMouseModeSetting;
// [Vextrum] RemoteTerminate: 1 ends the program on request without asking.
extern int gnRemoteTerminate;
