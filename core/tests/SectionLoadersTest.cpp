#include "HeldValues.h"
#include "LoaderFixture.h"
#include "MessageBoxDriver.h"

#include "SharedSettings.h"
#include "UsageLog.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

static_assert(sizeof(COLORREF) == sizeof(int), "colour targets are read as ints");

// One key of one loader and where its value must land.
struct KeyCase
{
    void (*load)();
    std::string section;
    std::string key;
    int defValue;
    std::function<int*()> target;
};

int* Slot(int slot)
{
    return &gnSettingSlots[slot];
}

template <class T> std::function<int*()> Global(T& value)
{
    return [&value] { return reinterpret_cast<int*>(&value); };
}

std::function<int*()> Tb(int ToolbarSettings::*field)
{
    return [field] { return &(gToolbarSettings.*field); };
}

std::function<int*()> At(int slot)
{
    return [slot] { return Slot(slot); };
}

std::string Num(const char* format, int n)
{
    char text[40];
    snprintf(text, sizeof text, format, n);
    return text;
}

// Every key that the loaders read, with its default and its target.
std::vector<KeyCase> AllKeys()
{
    std::vector<KeyCase> all;
    auto add = [&all](void (*load)(), const char* section, const std::string& key, int def,
                      std::function<int*()> target) {
        all.push_back({load, section, key, def, target});
    };

    for (int n = 1; n <= 30; ++n)
    {
        std::string key = Num("Pen%d", n);
        add(LoadPenSettings, "Pen", key, 0, At(n - 1));
        add(LoadPenSettings, "Color", key, 0, At(30 + n - 1));
        add(LoadPenSettings, "ColorBack", key, 0, At(60 + n - 1));
        add(LoadPenSettings, "Size", key, 2, At(90 + n - 1));
    }

    add(LoadEraserSettings, "Eraser", "SizeW", 60, At(286));
    add(LoadEraserSettings, "Eraser", "SizeH", 60, At(287));
    add(LoadEraserSettings, "Eraser", "EraserFixedMode", 1, Global(gnEraserFixedMode));
    add(LoadEraserSettings, "Eraser", "EraserZoom", 100, Global(gnEraserZoom));
    add(LoadEraserSettings, "Eraser", "EraserFixedWidth", 80, Global(gnEraserFixedWidth));
    add(LoadEraserSettings, "Eraser", "EraserFixedHeight", 80, Global(gnEraserFixedHeight));
    add(LoadEraserSettings, "Eraser", "EraserJudgeWidth", 100, Global(gnEraserJudgeWidth));
    add(LoadEraserSettings, "Eraser", "EraserJudgeHeight", 100, Global(gnEraserJudgeHeight));
    add(LoadEraserSettings, "Eraser", "EraserMaxWidth", 150, Global(gnEraserMaxWidth));
    add(LoadEraserSettings, "Eraser", "EraserMaxHeight", 150, Global(gnEraserMaxHeight));
    add(LoadEraserSettings, "Eraser", "AreaEraser", 0, Global(gnAreaEraser));

    add(LoadToolbarSettings, "Toolbar", "Mini", 0, Tb(&ToolbarSettings::Mini));
    add(LoadToolbarSettings, "Toolbar", "Vertical", 1, Tb(&ToolbarSettings::Vertical));
    add(LoadToolbarSettings, "Toolbar", "PosX", 0, Tb(&ToolbarSettings::PosX));
    add(LoadToolbarSettings, "Toolbar", "PosY", 0, Tb(&ToolbarSettings::PosY));
    add(LoadToolbarSettings, "Toolbar", "PosTb", 1, Tb(&ToolbarSettings::PosTb));
    add(LoadToolbarSettings, "Toolbar", "NormalIcon", 0, Tb(&ToolbarSettings::NormalIcon));
    add(LoadToolbarSettings, "Toolbar", "Type", 0, Tb(&ToolbarSettings::Type));
    add(LoadToolbarSettings, "Toolbar", "MouseMode", 0, Global(gnMouseModeSetting));
    add(LoadToolbarSettings, "Toolbar", "Trans", 0, Tb(&ToolbarSettings::Trans));
    add(LoadToolbarSettings, "Toolbar", "TransPercent", 0, Tb(&ToolbarSettings::TransPercent));
    add(LoadToolbarSettings, "Toolbar", "Big", 0, Tb(&ToolbarSettings::Big));
    add(LoadToolbarSettings, "Toolbar", "OneLine", 0, Tb(&ToolbarSettings::OneLine));
    add(LoadToolbarSettings, "Toolbar", "Tooltip", 1, Tb(&ToolbarSettings::Tooltip));

    add(LoadTransSheetSettings, "TransSheet", "ClearMouseMode", 0, Tb(&ToolbarSettings::ClearMouseModePaste));
    add(LoadTransSheetSettings, "TransSheet", "ClearMouseMode", 0, Tb(&ToolbarSettings::ClearMouseModeClear));

    add(LoadBackgroundSettings, "Background", "GridHori", 1, Global(gnGridHori));
    add(LoadBackgroundSettings, "Background", "GridHori", 1, Global(gnGridHoriDefault));
    add(LoadBackgroundSettings, "Background", "GridVert", 1, Global(gnGridVert));
    add(LoadBackgroundSettings, "Background", "GridVert", 1, Global(gnGridVertDefault));
    add(LoadBackgroundSettings, "Background", "GridHoriSpace", 10, Global(gnGridHoriSpace));
    add(LoadBackgroundSettings, "Background", "GridHoriSpace", 10, Global(gnGridHoriSpaceDefault));
    add(LoadBackgroundSettings, "Background", "GridVertSpace", 10, Global(gnGridVertSpace));
    add(LoadBackgroundSettings, "Background", "GridVertSpace", 10, Global(gnGridVertSpaceDefault));
    add(LoadBackgroundSettings, "Background", "GraphPaper", 0, Global(gnGraphPaper));
    add(LoadBackgroundSettings, "Background", "GraphPaperAttach", 0, Global(gnGraphPaperAttach));
    add(LoadBackgroundSettings, "Background", "Color", 0xE7E7E7, Global(gWhiteboardColor));
    add(LoadBackgroundSettings, "Background", "Color", 0xE7E7E7, Global(gWhiteboardColorDefault));

    add(LoadCursorSettings, "Cursor", "Hide", 0, Global(gnCursorHide));
    add(LoadCursorSettings, "Cursor", "Big", 0, Global(gnCursorBig));
    add(LoadCursorSettings, "Cursor", "Normal", 0, Global(gnCursorNormal));
    add(LoadCursorSettings, "Cursor", "ShowAlways", 0, Global(gnCursorShowAlways));
    add(LoadCursorSettings, "Cursor", "Direction", 0, Global(gnCursorDirection));
    add(LoadCursorSettings, "Cursor", "Bitmap", 0, Global(gnCursorBitmap));

    add(LoadMenuSettings, "Menu", "HidePenMenu", 0, Global(gnHidePenMenu));
    add(LoadMenuSettings, "Menu", "HideSelectMenu", 0, Global(gnHideSelectMenu));
    add(LoadMenuSettings, "Menu", "HideBtnMenu", 0, Global(gnHideBtnMenu));

    const char* shapeSections[] = {
        "ShapeType",   "ShapeID",        "ShapeLineType",  "ShapeBold",           "ShapeLineColor", "ShapeStartCap",
        "ShapeEndCap", "ShapeFillColor", "ShapeFillHatch", "ShapeFillHatchColor", "ShapeTrance"};
    for (int s = 0; s < 11; ++s)
    {
        for (int n = 1; n <= 12; ++n)
            add(LoadShapeSettings, shapeSections[s], Num("Shape%d", n), 0, At(121 + 12 * s + n - 1));
    }

    add(LoadFigureSettings, "Figure", "Type", 1279, At(253));
    add(LoadFigureSettings, "Figure", "Color", 0, At(255));
    add(LoadFigureSettings, "Figure", "Size", 1, At(256));
    add(LoadFigureSettings, "Figure", "Maker", 0, At(257));
    add(LoadFigureSettings, "Figure", "FillColor", 0, At(258));
    add(LoadFigureSettings, "Figure", "Fill", 0, At(259));
    // The remembered values per figure kind, slot by slot from 298.
    const char* kindKeys[] = {"EllipsColor",
                              "EllipsSize",
                              "EllipsMaker",
                              "EllipsFillColor",
                              "EllipsFillSize",
                              "EllipsFillMaker",
                              "RectangleColor",
                              "RectangleSize",
                              "RectangleMaker",
                              "RectangleFillColor",
                              "RectangleFillSize",
                              "RectangleFillMaker",
                              "TriangleColor",
                              "TriangleSize",
                              "TriangleMaker",
                              "LineColor",
                              "LineSize",
                              "LineMaker",
                              "LineHVColor",
                              "LineHVSize",
                              "LineHVMaker",
                              "ArrowOneColor",
                              "ArrowOneSize",
                              "ArrowOneMaker",
                              "ArrowOneHVColor",
                              "ArrowOneHVSize",
                              "ArrowOneHVMaker",
                              "ArrowTwoColor",
                              "ArrowTwoSize",
                              "ArrowTwoMaker",
                              "ArrowTwoHVColor",
                              "ArrowTwoHVSize",
                              "ArrowTwoHVMaker",
                              "TrainRightColor",
                              "TrainRightSize",
                              "TrainRightMaker",
                              "TrainRightFillColor",
                              "TrainRightFillBackColor",
                              "TrainRightFillSize",
                              "TrainRightFillMaker",
                              "TrainRightFill",
                              "TrainLeftColor",
                              "TrainLeftSize",
                              "TrainLeftMaker",
                              "TrainLeftFillColor",
                              "TrainLeftFillBackColor",
                              "TrainLeftFillSize",
                              "TrainLeftFillMaker",
                              "TrainLeftFill",
                              "TriEquColor",
                              "TriEquSize",
                              "TriEquMaker",
                              "TriEquFillColor",
                              "TriEquFillSize",
                              "TriEquFillMaker",
                              "TriRigLColor",
                              "TriRigLSize",
                              "TriRigLMaker",
                              "TriRigLfillColor",
                              "TriRigLfillSize",
                              "TriRigLfillMaker",
                              "TriRigRColor",
                              "TriRigRSize",
                              "TriRigRMaker",
                              "TriRigRfillColor",
                              "TriRigRfillSize",
                              "TriRigRfillMaker"};
    static_assert(sizeof kindKeys / sizeof kindKeys[0] == 67, "slots 298 to 364");
    for (int i = 0; i < 67; ++i)
    {
        std::string key = kindKeys[i];
        bool size = key.size() >= 4 && key.compare(key.size() - 4, 4, "Size") == 0;
        add(LoadFigureSettings, "Figure", key, size ? 1 : 0, At(298 + i));
    }

    struct Frame
    {
        void (*load)();
        const char* section;
        BoardFrameSettings* frame;
        int used, color, size, style;
    } frames[] = {
        {LoadWhiteBoardFrameSettings, "WhiteBoardFrame", &gWhiteBoardFrame, 1, 0x00FFFF, 2, 13},
        {LoadWhiteBoardFrame2Settings, "WhiteBoardFrame_2", &gWhiteBoardFrame2, 0, 0x7D7D7D, 7, 13},
        {LoadTranceBoardFrameSettings, "TranceBoardFrame", &gTranceBoardFrame, 0, 0xFF0000, 7, 9},
    };
    for (const Frame& f : frames)
    {
        add(f.load, f.section, "Used", f.used, Global(f.frame->Used));
        add(f.load, f.section, "Color", f.color, Global(f.frame->Color));
        add(f.load, f.section, "Size", f.size, Global(f.frame->Size));
        add(f.load, f.section, "DrawStyle", f.style, Global(f.frame->DrawStyle));
    }

    add(LoadGlassSettings, "Glass", "Zoom", 200, Tb(&ToolbarSettings::GlassZoom));
    add(LoadGlassSettings, "Glass", "Width", 512, Tb(&ToolbarSettings::GlassWidth));
    add(LoadGlassSettings, "Glass", "Height", 384, Tb(&ToolbarSettings::GlassHeight));
    add(LoadGlassSettings, "Glass", "Shape", 0, Tb(&ToolbarSettings::GlassShape));
    add(LoadGlassSettings, "Glass", "Pos", 0, Tb(&ToolbarSettings::GlassPos));
    add(LoadModeSettings, "Mode", "Transboard", 1, Tb(&ToolbarSettings::ModeTransboard));
    add(LoadHistorySettings, "Vextrum", "RemoteTerminate", 0, Global(gnRemoteTerminate));
    add(LoadHookSettings, "Hook", "FunctionKey", 0, Global(gnFunctionKeyHook));
    add(LoadSlideShowSettings, "PowerPointSlide", "ShideShowType", 0, Global(gnSlideShowType));
    add(LoadSlideShowSettings, "PowerPointSlide", "ShideShowToolbar", 1, Global(gnSlideShowToolbar));
    add(LoadSlideShowSettings, "PowerPointSlide", "WhiteBoardUsed", 0, Global(gnSlideWhiteBoardUsed));
    add(LoadTabletSettings, "Tablet", "InputDeviceType", 1, Global(gnInputDeviceType));
    add(LoadSelectorSettings, "Selector", "Square", 1, Global(gnSelectorSquare));
    add(LoadSelectorSettings, "Selector", "Rotation", 1, Global(gnSelectorRotation));
    add(LoadSelectorSettings, "Selector", "Handwrite", 1, Global(gnSelectorHandwrite));
    return all;
}

const int kPoison = -7777;

class SectionLoadersTest : public LoaderFixture
{
protected:
    void SetUp() override
    {
        LoaderFixture::SetUp();
        keys_ = AllKeys();
    }

    void PoisonTargets()
    {
        for (int& slot : gnSettingSlots)
            slot = kPoison;
        for (const KeyCase& k : keys_)
            *k.target() = kPoison;
    }
    void RunAllLoaders()
    {
        std::vector<void (*)()> done;
        for (const KeyCase& k : keys_)
        {
            if (std::find(done.begin(), done.end(), k.load) == done.end())
            {
                k.load();
                done.push_back(k.load);
            }
        }
    }
    // A settings text with every key: a value of its own per section and key,
    // offset by base, so that a key read from the wrong place shows.
    std::string AllKeysText(int base, std::map<std::string, int>* values)
    {
        std::map<std::string, std::vector<std::string>> sections;
        std::map<std::string, int> seen;
        for (const KeyCase& k : keys_)
        {
            std::string id = k.section + "/" + k.key;
            if (seen.count(id))
                continue;
            int value = base + (int)seen.size();
            seen[id] = value;
            sections[k.section].push_back(k.key + "=" + std::to_string(value));
        }
        std::string text;
        for (const auto& s : sections)
        {
            text += "[" + s.first + "]\r\n";
            for (const std::string& line : s.second)
                text += line + "\r\n";
        }
        if (values != NULL)
            *values = seen;
        return text;
    }
    void ExpectValues(const std::map<std::string, int>& values, const char* when)
    {
        for (const KeyCase& k : keys_)
            EXPECT_EQ(values.at(k.section + "/" + k.key), *k.target()) << when << ": [" << k.section << "] " << k.key;
    }

    std::vector<KeyCase> keys_;
};

TEST_F(SectionLoadersTest, EmptySettingsGiveTheDefaults)
{
    for (const char* when : {"first run, empty copy", "later run, no file"})
    {
        PoisonTargets();
        RunAllLoaders();
        for (const KeyCase& k : keys_)
            EXPECT_EQ(k.defValue, *k.target()) << when << ": [" << k.section << "] " << k.key;
        // The eraser presets are fixed; slot 254 and the slots past the
        // figure kinds belong to others and are left alone.
        const int presets[8] = {20, 20, 40, 40, 60, 60, 100, 100};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(presets[i], gnSettingSlots[266 + i]) << when;
        EXPECT_EQ(30, gnEraserHalfWidth);
        EXPECT_EQ(30, gnEraserHalfHeight);
        EXPECT_EQ(kPoison, gnSettingSlots[120]);
        EXPECT_EQ(kPoison, gnSettingSlots[254]);
        EXPECT_EQ(kPoison, gnSettingSlots[260]);
        EXPECT_EQ(kPoison, gnSettingSlots[285]);
        EXPECT_EQ(kPoison, gnSettingSlots[297]);
        EXPECT_EQ(kPoison, gnSettingSlots[365]);
    }
}

TEST_F(SectionLoadersTest, FirstRunReadsTheCopyLaterRunsReadTheFile)
{
    std::map<std::string, int> copyValues, fileValues;
    LoadCopy(AllKeysText(10000, &copyValues));
    WriteSettingsFile(AllKeysText(50000, &fileValues));

    PoisonTargets();
    RunAllLoaders();
    ExpectValues(copyValues, "first run");

    // A reset copies the factory file over the live one and runs the loaders
    // again: they see the file, whatever the copy still holds.
    for (int pass = 0; pass < 2; ++pass)
    {
        PoisonTargets();
        RunAllLoaders();
        ExpectValues(fileValues, "later run");
    }
}

TEST_F(SectionLoadersTest, OneKeyLeavesItsNeighboursAtTheirDefaults)
{
    WriteSettingsFile("[Size]\r\nPen1=5\r\n[Color]\r\nPen7=255\r\n[ShapeLineColor]\r\nShape3=255\r\n"
                      "[Eraser]\r\nSizeW=61\r\nSizeH=75\r\n");
    LoadCopy("[Figure]\r\nEllipsSize=4\r\n");
    LoadPenSettings();
    LoadPenSettings();
    LoadShapeSettings();
    LoadShapeSettings();
    LoadEraserSettings();
    LoadEraserSettings();
    LoadFigureSettings();

    EXPECT_EQ(5, gnSettingSlots[90]);
    for (int slot = 91; slot < 120; ++slot)
        EXPECT_EQ(2, gnSettingSlots[slot]) << slot;
    EXPECT_EQ(255, gnSettingSlots[36]);
    EXPECT_EQ(0, gnSettingSlots[35]);
    EXPECT_EQ(255, gnSettingSlots[171]);
    EXPECT_EQ(0, gnSettingSlots[170]);
    EXPECT_EQ(0, gnSettingSlots[172]);
    // Half sizes are whole pixels.
    EXPECT_EQ(61, gnSettingSlots[286]);
    EXPECT_EQ(30, gnEraserHalfWidth);
    EXPECT_EQ(75, gnSettingSlots[287]);
    EXPECT_EQ(37, gnEraserHalfHeight);
    // Without the rest of [Figure]: an ellipse of width 1 in colour 0.
    EXPECT_EQ(1279, gnSettingSlots[253]);
    EXPECT_EQ(0, gnSettingSlots[255]);
    EXPECT_EQ(1, gnSettingSlots[256]);
    EXPECT_EQ(4, gnSettingSlots[299]);
}

TEST_F(SectionLoadersTest, LoadersFillTheSettingsBeforeTheWindowsExist)
{
    // Start-up loads before the main dialog and the tool bar are made: their
    // first run reads the copy, the next one the file.
    LoadCopy("[Pen]\r\nPen1=3\r\n[Glass]\r\nZoom=400\r\n");
    WriteSettingsFile("[Pen]\r\nPen1=9\r\n[Glass]\r\nZoom=800\r\n");
    LoadPenSettings();
    LoadGlassSettings();
    EXPECT_EQ(3, gnSettingSlots[0]);
    EXPECT_EQ(400, gToolbarSettings.GlassZoom);

    LoadPenSettings();
    LoadGlassSettings();
    EXPECT_EQ(9, gnSettingSlots[0]);
    EXPECT_EQ(800, gToolbarSettings.GlassZoom);
}

TEST_F(SectionLoadersTest, CaptureSettingsSwitchTheGlassBoardOn)
{
    WriteSettingsFile("[AeroGlass]\r\nType=0\r\nUsed=0\r\n[TransSheet]\r\nCaptureTransBoard=0\r\n");
    gbAeroGlassWatch = gbAeroGlassUsed = gbAeroGlassWanted = gnAeroGlassType = 0;
    LoadCaptureSettings();
    EXPECT_EQ(1, gbAeroGlassWatch);
    EXPECT_EQ(1, gbAeroGlassUsed);
    EXPECT_EQ(1, gbAeroGlassWanted);
    EXPECT_EQ(1, gnAeroGlassType);
    EXPECT_EQ(1, FileInt("AeroGlass", "Type", -1));
    EXPECT_EQ(1, FileInt("AeroGlass", "Used", -1));
}

TEST_F(SectionLoadersTest, HistorySwitchesTheUsageLogOn)
{
    HeldValues held;
    held.HoldThrough(IsUsageLogEnabled, SetUsageLogEnabled);
    SetUsageLogEnabled(0);
    LoadCopy("[Vextrum]\r\nHistory=0\r\n");
    LoadHistorySettings();
    EXPECT_EQ(0, IsUsageLogEnabled());
    WriteSettingsFile("[Vextrum]\r\nHistory=1\r\n");
    LoadHistorySettings();
    EXPECT_NE(0, IsUsageLogEnabled());
}

} // namespace
