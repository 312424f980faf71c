// Settings that the tools, dialogs and tool bars share, read and written by
// the section loaders of the settings file. The main dialog and the tool bar
// show and change them; the model and core reach them here, not through the
// windows.
#pragma once

// Slot numbers of the shared settings array (CVextrumDlg::m_nSetting). Pens and shape presets are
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

// The shared settings array, by slot number; CVextrumDlg::m_nSetting is this
// array.
extern int gnSettingSlots[SETTING_SLOT_COUNT];

// Half the eraser's width and height, read by the eraser tool.
extern int gnEraserHalfWidth;
extern int gnEraserHalfHeight;
// [Toolbar] MouseMode.
extern int gnMouseModeSetting;
// [Vextrum] RemoteTerminate: 1 ends the program on request without asking.
extern int gnRemoteTerminate;

// The tool bar's settings, which the loaders fill before the tool bar
// exists; the tool bar, the magnifiers and the function executor read them.
struct ToolbarSettings
{
    // [Toolbar]
    int Mini = 0;
    int Vertical = 1;
    int PosX = 0;
    int PosY = 0;
    int PosTb = 1;
    int NormalIcon = 0;
    int Type = 0;
    int Trans = 0;
    int TransPercent = 0;
    int Big = 0;
    int OneLine = 0;
    int Tooltip = 1;

    // [TransSheet] ClearMouseMode, held twice: the mouse-mode switch tests
    // one copy before pasting into an office window and the other before
    // clearing the page; the settings sheet updates only the first.
    int ClearMouseModePaste = 0;
    int ClearMouseModeClear = 0;

    // [Glass], read by the magnifiers.
    int GlassZoom = 200;
    int GlassWidth = 512;
    int GlassHeight = 384;
    int GlassShape = 0;
    int GlassPos = 0;

    // [Mode] Transboard: the board of the next start (0 whiteboard,
    // 1 transparent board, 2 movie sheet).
    int ModeTransboard = 1;
};
extern ToolbarSettings gToolbarSettings;

// The tool in use and the figure tool's values that have no settings slot.
// The main dialog keeps them (a new main dialog starts from these defaults);
// the board, the tool bar and the property dialogs read them here.
struct ToolChoiceSettings
{
    // The pen slot in use, 0-based.
    int CurrentPenIndex = 0;
    // The tool whose settings dialog applies: 154 pen, 146 eraser, 173 the
    // area eraser.
    int CurrentToolIcon = 154;
    int FigureLineType = 0;
    int FigureStartCap = 0;
    int FigureEndCap = 0;
    int FigureFillHatch = 0;
    // A COLORREF.
    unsigned long FigureHatchColor = 0;
    int FigureTrance = 0;
    // 1 square path figures, 2 path figures from the centre.
    int FigureSubMode = 0;
};
extern ToolChoiceSettings gToolChoice;
