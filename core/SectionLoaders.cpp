// Loaders of the pens, the eraser, the tool bar and the board's appearance,
// and the values of the board they fill.
#include "SectionLoaders.h"
#include "SectionReader.h"

#include "IniFileEx.h"
#include "SettingsFile.h"
#include "SharedSettings.h"

#include <cstdio>

int gnSectionFirstLoad[LOADER_COUNT] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
static_assert(LOADER_COUNT == 20, "every loader starts with its flag set");

SectionReader::SectionReader(SectionLoaderId id) : fromCopy_(gnSectionFirstLoad[id] != 0)
{
    gnSectionFirstLoad[id] = 0;
}

int SectionReader::Get(const char* section, const char* key, int defValue) const
{
    if (fromCopy_)
        return gcIniFile.GetValueI(section, key, defValue);
    return IniGetIntValue(section, key, defValue);
}

void ResetSectionLoaders()
{
    for (int& flag : gnSectionFirstLoad)
        flag = 1;
}

int gbAeroGlassWatch = 0;
int gbAeroGlassUsed = 0;
int gbAeroGlassWanted = 0;
int gnAeroGlassType = 0;

int gnEraserFixedMode = 1;
int gnEraserZoom = 100;
int gnEraserFixedWidth = 80;
int gnEraserFixedHeight = 80;
int gnEraserJudgeWidth = 100;
int gnEraserJudgeHeight = 100;
int gnEraserMaxWidth = 150;
int gnEraserMaxHeight = 150;
int gnAreaEraser = 0;

int gnGridHoriDefault = 1, gnGridHori = 1;
int gnGridVertDefault = 1, gnGridVert = 1;
int gnGridHoriSpaceDefault = 10, gnGridHoriSpace = 10;
int gnGridVertSpaceDefault = 10, gnGridVertSpace = 10;
int gnGraphPaper = 0;
int gnGraphPaperAttach = 0;
COLORREF gWhiteboardColorDefault = 0xE7E7E7, gWhiteboardColor = 0xE7E7E7;

int gnCursorHide = 0;
int gnCursorBig = 0;
int gnCursorNormal = 0;
int gnCursorShowAlways = 0;
int gnCursorDirection = 0;
int gnCursorBitmap = 0;

int gnHidePenMenu = 0;
int gnHideSelectMenu = 0;
int gnHideBtnMenu = 0;

void LoadPenSettings()
{
    SectionReader ini(LOADER_PEN);
    int* slots = gnSettingSlots;
    for (int n = 1; n <= 30; ++n)
    {
        char key[16];
        snprintf(key, sizeof key, "Pen%d", n);
        slots[SLOT_PEN_KIND + n - 1] = ini.Get("Pen", key, 0);
        slots[SLOT_PEN_COLOR + n - 1] = ini.Get("Color", key, 0);
        slots[SLOT_PEN_BACK_COLOR + n - 1] = ini.Get("ColorBack", key, 0);
        slots[SLOT_PEN_WIDTH + n - 1] = ini.Get("Size", key, 2);
    }
}

void LoadEraserSettings()
{
    SectionReader ini(LOADER_ERASER);
    int* slots = gnSettingSlots;
    slots[SLOT_ERASER_WIDTH] = ini.Get("Eraser", "SizeW", 60);
    gnEraserHalfWidth = slots[SLOT_ERASER_WIDTH] / 2;
    slots[SLOT_ERASER_HEIGHT] = ini.Get("Eraser", "SizeH", 60);
    gnEraserHalfHeight = slots[SLOT_ERASER_HEIGHT] / 2;

    static const int presets[4] = {20, 40, 60, 100};
    for (int i = 0; i < 4; ++i)
    {
        slots[SLOT_ERASER_PRESETS + 2 * i] = presets[i];
        slots[SLOT_ERASER_PRESETS + 2 * i + 1] = presets[i];
    }

    gnEraserFixedMode = ini.Get("Eraser", "EraserFixedMode", 1);
    gnEraserZoom = ini.Get("Eraser", "EraserZoom", 100);
    gnEraserFixedWidth = ini.Get("Eraser", "EraserFixedWidth", 80);
    gnEraserFixedHeight = ini.Get("Eraser", "EraserFixedHeight", 80);
    gnEraserJudgeWidth = ini.Get("Eraser", "EraserJudgeWidth", 100);
    gnEraserJudgeHeight = ini.Get("Eraser", "EraserJudgeHeight", 100);
    gnEraserMaxWidth = ini.Get("Eraser", "EraserMaxWidth", 150);
    gnEraserMaxHeight = ini.Get("Eraser", "EraserMaxHeight", 150);
    gnAreaEraser = ini.Get("Eraser", "AreaEraser", 0);
}

void LoadToolbarSettings()
{
    SectionReader ini(LOADER_TOOLBAR);
    ToolbarSettings* tb = &gToolbarSettings;
    tb->Mini = ini.Get("Toolbar", "Mini", 0);
    tb->Vertical = ini.Get("Toolbar", "Vertical", 1);
    tb->PosX = ini.Get("Toolbar", "PosX", 0);
    tb->PosY = ini.Get("Toolbar", "PosY", 0);
    tb->PosTb = ini.Get("Toolbar", "PosTb", 1);
    tb->NormalIcon = ini.Get("Toolbar", "NormalIcon", 0);
    tb->Type = ini.Get("Toolbar", "Type", 0);
    gnMouseModeSetting = ini.Get("Toolbar", "MouseMode", 0);
    tb->Trans = ini.Get("Toolbar", "Trans", 0);
    tb->TransPercent = ini.Get("Toolbar", "TransPercent", 0);
    tb->Big = ini.Get("Toolbar", "Big", 0);
    tb->OneLine = ini.Get("Toolbar", "OneLine", 0);
    tb->Tooltip = ini.Get("Toolbar", "Tooltip", 1);
}

void LoadTransSheetSettings()
{
    SectionReader ini(LOADER_TRANS_SHEET);
    ToolbarSettings* tb = &gToolbarSettings;
    tb->ClearMouseModePaste = ini.Get("TransSheet", "ClearMouseMode", 0);
    tb->ClearMouseModeClear = tb->ClearMouseModePaste;
}

void LoadCaptureSettings()
{
    SectionReader ini(LOADER_CAPTURE);
    // Read for its place in the file; the glass board is used whatever it says.
    ini.Get("TransSheet", "CaptureTransBoard", 0);
    gbAeroGlassWatch = 1;
    gbAeroGlassUsed = 1;
    gbAeroGlassWanted = 1;
    gnAeroGlassType = 1;
    IniWriteInt("AeroGlass", "Type", 1);
    IniWriteInt("AeroGlass", "Used", 1);
}

void LoadBackgroundSettings()
{
    SectionReader ini(LOADER_BACKGROUND);
    gnGridHoriDefault = gnGridHori = ini.Get("Background", "GridHori", 1);
    gnGridVertDefault = gnGridVert = ini.Get("Background", "GridVert", 1);
    gnGridHoriSpaceDefault = gnGridHoriSpace = ini.Get("Background", "GridHoriSpace", 10);
    gnGridVertSpaceDefault = gnGridVertSpace = ini.Get("Background", "GridVertSpace", 10);
    gnGraphPaper = ini.Get("Background", "GraphPaper", 0);
    gnGraphPaperAttach = ini.Get("Background", "GraphPaperAttach", 0);
    gWhiteboardColorDefault = gWhiteboardColor = (COLORREF)ini.Get("Background", "Color", 15198183);
}

void LoadCursorSettings()
{
    SectionReader ini(LOADER_CURSOR);
    gnCursorHide = ini.Get("Cursor", "Hide", 0);
    gnCursorBig = ini.Get("Cursor", "Big", 0);
    gnCursorNormal = ini.Get("Cursor", "Normal", 0);
    gnCursorShowAlways = ini.Get("Cursor", "ShowAlways", 0);
    gnCursorDirection = ini.Get("Cursor", "Direction", 0);
    gnCursorBitmap = ini.Get("Cursor", "Bitmap", 0);
}

void LoadMenuSettings()
{
    SectionReader ini(LOADER_MENU);
    gnHidePenMenu = ini.Get("Menu", "HidePenMenu", 0);
    gnHideSelectMenu = ini.Get("Menu", "HideSelectMenu", 0);
    gnHideBtnMenu = ini.Get("Menu", "HideBtnMenu", 0);
}
