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
