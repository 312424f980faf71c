// Loaders of the shape presets, the figure tool, the board frames and the
// smaller sections.
#include "SectionLoaders.h"
#include "SectionReader.h"

#include "SharedSettings.h"
#include "UsageLog.h"

#include <cstdio>
#include <cstring>

BoardFrameSettings gWhiteBoardFrame = {1, 0x00FFFF, 2, R2_COPYPEN};
BoardFrameSettings gWhiteBoardFrame2 = {0, 0x7D7D7D, 7, R2_COPYPEN};
BoardFrameSettings gTranceBoardFrame = {0, 0xFF0000, 7, R2_MASKPEN};

int gnFunctionKeyHook = 0;
int gnSlideShowType = 0;
int gnSlideShowToolbar = 1;
int gnSlideWhiteBoardUsed = 0;
int gnInputDeviceType = 1;
int gnSelectorSquare = 1;
int gnSelectorRotation = 1;
int gnSelectorHandwrite = 1;

void LoadShapeSettings()
{
    static const struct
    {
        const char* section;
        int firstSlot;
    } attributes[] = {
        {"ShapeType", SLOT_SHAPE_TYPE},
        {"ShapeID", SLOT_SHAPE_ID},
        {"ShapeLineType", SLOT_SHAPE_LINE_TYPE},
        {"ShapeBold", SLOT_SHAPE_BOLD},
        {"ShapeLineColor", SLOT_SHAPE_LINE_COLOR},
        {"ShapeStartCap", SLOT_SHAPE_START_CAP},
        {"ShapeEndCap", SLOT_SHAPE_END_CAP},
        {"ShapeFillColor", SLOT_SHAPE_FILL_COLOR},
        {"ShapeFillHatch", SLOT_SHAPE_FILL_HATCH},
        {"ShapeFillHatchColor", SLOT_SHAPE_FILL_HATCH_COLOR},
        {"ShapeTrance", SLOT_SHAPE_TRANCE},
    };
    SectionReader ini(LOADER_SHAPE);
    int* slots = gnSettingSlots;
    for (const auto& a : attributes)
    {
        for (int n = 1; n <= 12; ++n)
        {
            char key[16];
            snprintf(key, sizeof key, "Shape%d", n);
            slots[a.firstSlot + n - 1] = ini.Get(a.section, key, 0);
        }
    }
}

void LoadFigureSettings()
{
    // Per figure kind: the key prefix and its attributes in slot order. The
    // letter case of the keys is as the settings file has always spelled it.
    static const char* const two[] = {"Color", "Size", "Maker", NULL};
    static const char* const filled[] = {"Color", "Size", "Maker", "FillColor", "FillSize", "FillMaker", NULL};
    static const char* const filledLower[] = {"Color", "Size", "Maker", "fillColor", "fillSize", "fillMaker", NULL};
    static const char* const train[] = {"Color",    "Size",      "Maker", "FillColor", "FillBackColor",
                                        "FillSize", "FillMaker", "Fill",  NULL};
    static const struct
    {
        const char* prefix;
        const char* const* attributes;
    } kinds[] = {
        {"Ellips", filled},       {"Rectangle", filled},    {"Triangle", two},    {"Line", two},
        {"LineHV", two},          {"ArrowOne", two},        {"ArrowOneHV", two},  {"ArrowTwo", two},
        {"ArrowTwoHV", two},      {"TrainRight", train},    {"TrainLeft", train}, {"TriEqu", filled},
        {"TriRigL", filledLower}, {"TriRigR", filledLower},
    };

    SectionReader ini(LOADER_FIGURE);
    int* slots = gnSettingSlots;
    slots[SLOT_FIGURE_TYPE] = ini.Get("Figure", "Type", 1279);
    slots[SLOT_FIGURE_COLOR] = ini.Get("Figure", "Color", 0);
    slots[SLOT_FIGURE_SIZE] = ini.Get("Figure", "Size", 1);
    slots[SLOT_FIGURE_MAKER] = ini.Get("Figure", "Maker", 0);
    slots[SLOT_FIGURE_FILL_COLOR] = ini.Get("Figure", "FillColor", 0);
    slots[SLOT_FIGURE_FILL] = ini.Get("Figure", "Fill", 0);

    int slot = SLOT_FIGURE_KINDS;
    for (const auto& kind : kinds)
    {
        for (const char* const* a = kind.attributes; *a != NULL; ++a)
        {
            char key[40];
            snprintf(key, sizeof key, "%s%s", kind.prefix, *a);
            size_t len = strlen(*a);
            int defValue = (len >= 4 && strcmp(*a + len - 4, "Size") == 0) ? 1 : 0;
            slots[slot++] = ini.Get("Figure", key, defValue);
        }
    }
}

static void LoadFrame(SectionLoaderId id, const char* section, BoardFrameSettings& frame,
                      const BoardFrameSettings& defaults, bool sizeBeforeColor)
{
    SectionReader ini(id);
    frame.Used = ini.Get(section, "Used", defaults.Used);
    if (sizeBeforeColor)
    {
        frame.Size = ini.Get(section, "Size", defaults.Size);
        frame.Color = (COLORREF)ini.Get(section, "Color", (int)defaults.Color);
    }
    else
    {
        frame.Color = (COLORREF)ini.Get(section, "Color", (int)defaults.Color);
        frame.Size = ini.Get(section, "Size", defaults.Size);
    }
    frame.DrawStyle = ini.Get(section, "DrawStyle", defaults.DrawStyle);
}

void LoadWhiteBoardFrameSettings()
{
    LoadFrame(LOADER_WHITE_BOARD_FRAME, "WhiteBoardFrame", gWhiteBoardFrame, {1, 65535, 2, R2_COPYPEN}, true);
}

void LoadWhiteBoardFrame2Settings()
{
    LoadFrame(LOADER_WHITE_BOARD_FRAME_2, "WhiteBoardFrame_2", gWhiteBoardFrame2, {0, 8224125, 7, R2_COPYPEN}, false);
}

void LoadTranceBoardFrameSettings()
{
    LoadFrame(LOADER_TRANCE_BOARD_FRAME, "TranceBoardFrame", gTranceBoardFrame, {0, 16711680, 7, R2_MASKPEN}, false);
}

void LoadGlassSettings()
{
    SectionReader ini(LOADER_GLASS);
    ToolbarSettings* tb = &gToolbarSettings;
    tb->GlassZoom = ini.Get("Glass", "Zoom", 200);
    tb->GlassWidth = ini.Get("Glass", "Width", 512);
    tb->GlassHeight = ini.Get("Glass", "Height", 384);
    tb->GlassShape = ini.Get("Glass", "Shape", 0);
    tb->GlassPos = ini.Get("Glass", "Pos", 0);
}

void LoadModeSettings()
{
    SectionReader ini(LOADER_MODE);
    gToolbarSettings.ModeTransboard = ini.Get("Mode", "Transboard", 1);
}

void LoadHistorySettings()
{
    SectionReader ini(LOADER_HISTORY);
    gnRemoteTerminate = ini.Get("Vextrum", "RemoteTerminate", 0);
    if (ini.Get("Vextrum", "History", 0) != 0)
        SetUsageLogEnabled(1);
}

void LoadHookSettings()
{
    SectionReader ini(LOADER_HOOK);
    gnFunctionKeyHook = ini.Get("Hook", "FunctionKey", 0);
}

void LoadSlideShowSettings()
{
    SectionReader ini(LOADER_SLIDE_SHOW);
    gnSlideShowType = ini.Get("PowerPointSlide", "ShideShowType", 0);
    gnSlideShowToolbar = ini.Get("PowerPointSlide", "ShideShowToolbar", 1);
    gnSlideWhiteBoardUsed = ini.Get("PowerPointSlide", "WhiteBoardUsed", 0);
}

void LoadTabletSettings()
{
    SectionReader ini(LOADER_TABLET);
    gnInputDeviceType = ini.Get("Tablet", "InputDeviceType", 1);
}

void LoadSelectorSettings()
{
    SectionReader ini(LOADER_SELECTOR);
    gnSelectorSquare = ini.Get("Selector", "Square", 1);
    gnSelectorRotation = ini.Get("Selector", "Rotation", 1);
    gnSelectorHandwrite = ini.Get("Selector", "Handwrite", 1);
}
