// The main dialog's figure settings on the real board: the figure command by
// code, the colour dialog per kind, the shape presets and the picture
// gallery, with every dialog answered through the dialog's seam and the
// settings file compared before and after.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "CanvasFigurePage.h"
#include "CanvasImagePage.h"
#include "CurrentPage.h"
#include "FigureCommands.h"
#include "FigureRecord.h"
#include "FigureTool.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "MainDialogSeamRecorder.h"
#include "MessageDialogs.h"
#include "PageRecord.h"
#include "RoleFakes.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "ShapeCatalog.h"
#include "TbDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const int kPathKind = 0x38FF;
const int kTriangleKind = 0x40FF;

class MainDialogFiguresTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        slots_.Hold(gnSettingSlots);
        Settings({{"Mode.Transboard", "0"}});
        StartMainDialog();
        dlg_->m_pSeam = &seam_;
        // Over the dialog's own prompts: the test answers its dialogs.
        prompts_.reset(new Registered<FakePrompts>());
        boxes_.Hold(gbMessageBoxesEnabled, 1);
    }
    void TearDown() override
    {
        prompts_.reset();
        boxes_.PutBack();
        BoardTest::TearDown();
        slots_.PutBack();
    }

    static std::string SettingsBytes() { return TempFolder::ReadFile(GetSettingsFilePath()); }
    static int FileInt(const char* section, const char* key)
    {
        return static_cast<int>(::GetPrivateProfileIntA(section, key, -12345, GetSettingsFilePath()));
    }
    int& Slot(int slot) { return gnSettingSlots[slot]; }

    // Each per-kind slot gets a value of its own: 1000 + its offset.
    void NumberKindSlots()
    {
        for (int i = 0; i < 67; ++i)
            Slot(SLOT_FIGURE_KINDS + i) = 1000 + i;
    }

    MainDialogSeamRecorder seam_;
    std::unique_ptr<Registered<FakePrompts>> prompts_;
    // The slots are put back after the dialog is gone, the boxes before.
    HeldValues slots_;
    HeldValues boxes_;
};

// ---- command 346 -----------------------------------------------------------------

TEST_F(MainDialogFiguresTest, FigureCodeTakesTheKindsOwnValuesAndStartsTheFigureTool)
{
    struct Case
    {
        const char* what;
        int code;
        LPARAM value;
        int kind, shapeId;
        int colorAt; // offset of the kind's colour slot; width and marker follow it
        int widthAt, markerAt;
        int fill;
    };
    // clang-format off
    const Case cases[] = {
        {"line", 0x01FF, 0, 0x01FF, -1, 15, 16, 17, 0},
        {"double arrow, level", 0x2BFF, 0, 0x2BFF, -1, 30, 31, 32, 0},
        {"ellipse", 0x04FF, 0, kPathKind, 0x04FF, 0, 1, 2, 0},
        {"filled ellipse", 0x25FF, 0, kPathKind, 0x25FF, 3, 4, 5, 1},
        {"filled rectangle", 0x26FF, 0, kPathKind, 0x26FF, 9, 10, 11, 1},
        {"filled right train", 0xE1FF, 0, kPathKind, 0xE1FF, 36, 38, 39, 1},
        {"right triangle, right", 0xE8FF, 0, kPathKind, 0xE8FF, 61, 62, 63, 0},
        {"filled right triangle, right", 0xE9FF, 0, kPathKind, 0xE9FF, 64, 65, 66, 1},
        // The triangle pair: outlined and filled, both with the triangle's own values.
        {"triangle", kTriangleKind, 0, kTriangleKind, -1, 12, 13, 14, 0},
        {"filled triangle", kTriangleKind, 1, kTriangleKind, -1, 12, 13, 14, 1},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NumberKindSlots();
        Slot(SLOT_FIGURE_SHAPE_ID) = 77;
        Slot(SLOT_FIGURE_FILL) = 1 - c.fill;
        Slot(SLOT_FIGURE_FILL_COLOR) = 5;
        dlg_->m_nFigureTrance = 9;
        SetToolType(ToolPen);
        SetFigureToolState(FigurePhaseFollowing);

        SendAnnCommand(ID_FN_FIGURE, c.code, c.value);

        EXPECT_EQ(c.kind, Slot(SLOT_FIGURE_TYPE));
        EXPECT_EQ(c.shapeId < 0 ? 77 : c.shapeId, Slot(SLOT_FIGURE_SHAPE_ID));
        EXPECT_EQ(1000 + c.colorAt, Slot(SLOT_FIGURE_COLOR));
        EXPECT_EQ(1000 + c.widthAt, Slot(SLOT_FIGURE_SIZE));
        EXPECT_EQ(1000 + c.markerAt, Slot(SLOT_FIGURE_MAKER));
        EXPECT_EQ(c.fill, Slot(SLOT_FIGURE_FILL));
        EXPECT_EQ(c.fill ? 1000 + c.colorAt : 5, Slot(SLOT_FIGURE_FILL_COLOR));
        EXPECT_EQ(0, dlg_->m_nFigureTrance);
        EXPECT_EQ(ToolFigure, GetToolType());
        EXPECT_EQ(FigurePhaseIdle, GetFigureToolState());
    }
}

// The triangle keyword pair drags an outlined and a filled triangle, both in
// the triangle's own colour and width.
TEST_F(MainDialogFiguresTest, TrianglePairDrawsAnOutlinedAndAFilledTriangle)
{
    NumberKindSlots();
    Slot(SLOT_FIGURE_KINDS + 12) = RGB(0, 0, 255);
    Slot(SLOT_FIGURE_KINDS + 13) = 3;
    Slot(SLOT_FIGURE_KINDS + 14) = 0;
    const int page = GetPageNumber();
    CCanvasFigurePage* figures = MainFigures();
    for (int filled : {0, 1})
    {
        SCOPED_TRACE(filled);
        const int before = std::max(0, figures->GetCount(page));
        SendAnnCommand(ID_FN_FIGURE, kTriangleKind, filled);
        const int x = 100 + 300 * filled;
        SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, {x, 100});
        for (int i = 1; i <= 4; ++i)
            SendPointer(WM_MOUSEMOVE, MK_LBUTTON, {x + 50 * i, 100 + 50 * i});
        SendPointer(WM_LBUTTONUP, 0, {x + 200, 300});
        ASSERT_EQ(before + 1, figures->GetCount(page));
        const PageRecord& r = figures->GetFigure(page, before)->GetRecord();
        EXPECT_EQ(FigurePath, r.GetTag());
        EXPECT_EQ(RGB(0, 0, 255), r.GetU32(FIG_COLOUR));
        EXPECT_EQ(3, r.GetS16(FIG_RECT_WIDTH));
        EXPECT_EQ(filled, r.GetU8(FIG_PATH_FILL_ONLY));
        if (filled)
        {
            EXPECT_EQ(RGB(0, 0, 255), r.GetU32(FIG_RECT2_FILL));
        }
    }
}

TEST_F(MainDialogFiguresTest, FigureDefaultsComeFromTheFileOrTheirOwnDefaults)
{
    ::WritePrivateProfileStringA("Figure", NULL, NULL, GetSettingsFilePath());
    for (int slot = SLOT_FIGURE_TYPE; slot <= SLOT_FIGURE_FILL; ++slot)
        Slot(slot) = 55;
    SendAnnCommand(ID_FN_FIGURE, 0, 0);
    EXPECT_EQ(0x04FF, Slot(SLOT_FIGURE_TYPE));
    EXPECT_EQ(0, Slot(SLOT_FIGURE_COLOR));
    EXPECT_EQ(1, Slot(SLOT_FIGURE_SIZE));
    EXPECT_EQ(0, Slot(SLOT_FIGURE_MAKER));
    EXPECT_EQ(0, Slot(SLOT_FIGURE_FILL_COLOR));
    EXPECT_EQ(0, Slot(SLOT_FIGURE_FILL));

    IniWriteInt("Figure", "Type", 0x06FF);
    IniWriteInt("Figure", "Color", 0xFF);
    IniWriteInt("Figure", "Size", 5);
    IniWriteInt("Figure", "Fill", 1);
    SendAnnCommand(ID_FN_FIGURE, 0, 0);
    EXPECT_EQ(0x06FF, Slot(SLOT_FIGURE_TYPE));
    EXPECT_EQ(0xFF, Slot(SLOT_FIGURE_COLOR));
    EXPECT_EQ(5, Slot(SLOT_FIGURE_SIZE));
    EXPECT_EQ(1, Slot(SLOT_FIGURE_FILL));
    EXPECT_EQ(ToolFigure, GetToolType());
}

TEST_F(MainDialogFiguresTest, UnknownFigureCodeChangesNothingAndStartsNoTool)
{
    NumberKindSlots();
    const std::vector<int> before(std::begin(gnSettingSlots), std::end(gnSettingSlots));
    SetToolType(ToolPen);
    for (int code : {2, 0x1234, 0x38FF, 0xEAFF})
    {
        SendAnnCommand(ID_FN_FIGURE, code, 0);
        EXPECT_EQ(ToolPen, GetToolType()) << code;
    }
    EXPECT_EQ(before, std::vector<int>(std::begin(gnSettingSlots), std::end(gnSettingSlots)));
}

TEST_F(MainDialogFiguresTest, PresetCodeReadsThePresetAndBuildsItsShapeOrEditsAnEmptyOne)
{
    const char* const sections[] = {
        "ShapeType",   "ShapeID",        "ShapeLineType",  "ShapeBold",           "ShapeLineColor", "ShapeStartCap",
        "ShapeEndCap", "ShapeFillColor", "ShapeFillHatch", "ShapeFillHatchColor", "ShapeTrance"};
    dlg_->m_nShapePresetIndex = 2;
    for (int i = 0; i < 11; ++i)
        IniWriteInt(sections[i], "Shape3", 10 + i);
    IniWriteInt("ShapeType", "Shape3", kPathKind);
    IniWriteInt("ShapeID", "Shape3", 104); // a catalogue shape
    SendAnnCommand(ID_FN_FIGURE, 1, 0);
    int block[11];
    dlg_->ReadFigureBlock(block);
    const int expected[11] = {kPathKind, 104, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(expected[i], block[i]) << sections[i];
    EXPECT_TRUE(seam_.commands.empty());
    EXPECT_EQ(ToolFigure, GetToolType());

    // An empty preset asks for the preset editor first.
    IniWriteInt("ShapeID", "Shape3", 0);
    SendAnnCommand(ID_FN_FIGURE, 1, 0);
    EXPECT_EQ((std::vector<MainDialogSeamRecorder::Sent>{{ID_FN_SHAPE_SETTING, 0, 0}}), seam_.commands);
}

TEST_F(MainDialogFiguresTest, PolylineToolReadsTheCurrentFigureSettingsThroughTheControllerRole)
{
    Slot(SLOT_FIGURE_TYPE) = DbsCIDPolyLine;
    Slot(SLOT_FIGURE_COLOR) = 0x00FF00;
    Slot(SLOT_FIGURE_SIZE) = 7;
    dlg_->m_nFigureLineType = 2;
    int tag = 0, colour = 0, width = 0, lineType = 0;
    Roles::Controller().GetFigureSettings(tag, colour, width, lineType);
    EXPECT_EQ(DbsCIDPolyLine, tag);
    EXPECT_EQ(0x00FF00, colour);
    EXPECT_EQ(7, width);
    EXPECT_EQ(2, lineType);
}

// ---- command 376, the colour and width of the current kind -----------------------

TEST_F(MainDialogFiguresTest, ColourDialogOnAPathShapeWritesTheShapesKeysAndAppliesItAgain)
{
    NumberKindSlots();
    Slot(SLOT_FIGURE_TYPE) = kPathKind;
    Slot(SLOT_FIGURE_SHAPE_ID) = 0xE3FF; // filled left train
    Slot(SLOT_FIGURE_COLOR) = 0x0000FF;
    Slot(SLOT_FIGURE_SIZE) = 2;
    SetToolType(ToolFigure);
    FigureDialogValues given;
    prompts_->figureDialog = [&](FigureDialogValues& v) {
        given = v;
        v.color = 0x00FF00;
        v.width = 15;
        v.marker = 1;
        return static_cast<INT_PTR>(IDOK);
    };
    SendAnnCommand(ID_FN_FIGURE_SETTING, 0, 0);
    EXPECT_EQ(0x0000FFu, given.color);
    EXPECT_EQ(2, given.width);
    EXPECT_EQ(0x00FF00, FileInt("Figure", "TrainLeftFillColor"));
    EXPECT_EQ(15, FileInt("Figure", "TrainLeftFillSize"));
    EXPECT_EQ(1, FileInt("Figure", "TrainLeftFillMaker"));
    EXPECT_EQ(0x00FF00, FileInt("Figure", "TrainLeftFillBackColor"));
    EXPECT_EQ(0x00FF00, Slot(SLOT_FIGURE_KINDS + 44));
    EXPECT_EQ(1, Slot(SLOT_FIGURE_FILL));
    EXPECT_EQ(0x00FF00, Slot(SLOT_FIGURE_FILL_COLOR));
    EXPECT_EQ((std::vector<MainDialogSeamRecorder::Sent>{{ID_FN_FIGURE, 0xE3FF, 0}}), seam_.commands);

    // Cancel writes nothing and sends nothing.
    seam_.commands.clear();
    prompts_->figureDialog = nullptr;
    const std::string before = SettingsBytes();
    SendAnnCommand(ID_FN_FIGURE_SETTING, 0, 0);
    EXPECT_EQ(before, SettingsBytes());
    EXPECT_TRUE(seam_.commands.empty());

    // Only while the figure tool is the tool.
    SetToolType(ToolPen);
    SendAnnCommand(ID_FN_FIGURE_SETTING, 0, 0);
    EXPECT_EQ(2u, prompts_->dialogs.size());
}

TEST_F(MainDialogFiguresTest, ColourDialogOfTheTriangleWritesTheTrianglesKeysNotTheRectangles)
{
    NumberKindSlots();
    prompts_->figureDialog = [](FigureDialogValues& v) {
        v.color = 0x123456;
        v.width = 4;
        return static_cast<INT_PTR>(IDOK);
    };
    const int rectangleColour = FileInt("Figure", "RectangleColor");
    SendAnnCommand(ID_FN_FIGURE, kTriangleKind, 1);
    SendAnnCommand(ID_FN_FIGURE_SETTING, 0, 0);
    EXPECT_EQ(0x123456, FileInt("Figure", "TriangleColor"));
    EXPECT_EQ(4, FileInt("Figure", "TriangleSize"));
    EXPECT_EQ(rectangleColour, FileInt("Figure", "RectangleColor"));
    EXPECT_EQ(0x123456, Slot(SLOT_FIGURE_KINDS + 12));
    EXPECT_EQ(1006, Slot(SLOT_FIGURE_KINDS + 6));
}

// ---- the shape presets -----------------------------------------------------------

TEST_F(MainDialogFiguresTest, PresetEditorStoresEverySectionOnOkAndNothingForKindZeroOrCancel)
{
    dlg_->m_nCurrentToolIcon = 1106;
    dlg_->m_nShapePresetIndex = 4;
    for (int i = 0; i < 11; ++i)
        Slot(SLOT_SHAPE_TYPE + 12 * i + 4) = 20 + i;
    int given[11] = {};
    prompts_->shapeDialog = [&](ShapeBlock& block) {
        std::copy(std::begin(block), std::end(block), given);
        const int chosen[11] = {kPathKind, 101, 2, 6, 0xFF, 1, 2, 0xFF00, 3, 0xFF0000, 50};
        std::copy(std::begin(chosen), std::end(chosen), block);
        return static_cast<INT_PTR>(IDOK);
    };
    SendAnnCommand(ID_FN_SHAPE_SETTING, 0, 0);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(20 + i, given[i]) << "the preset handed to the picker, " << i;
    const char* const sections[] = {
        "ShapeType",   "ShapeID",        "ShapeLineType",  "ShapeBold",           "ShapeLineColor", "ShapeStartCap",
        "ShapeEndCap", "ShapeFillColor", "ShapeFillHatch", "ShapeFillHatchColor", "ShapeTrance"};
    const int chosen[11] = {kPathKind, 101, 2, 6, 0xFF, 1, 2, 0xFF00, 3, 0xFF0000, 50};
    int current[11];
    dlg_->ReadFigureBlock(current);
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ(chosen[i], FileInt(sections[i], "Shape5")) << sections[i];
        EXPECT_EQ(chosen[i], Slot(SLOT_SHAPE_TYPE + 12 * i + 4)) << sections[i];
        EXPECT_EQ(chosen[i], current[i]) << sections[i];
    }
    EXPECT_TRUE(seam_.keywords.empty()) << "the preset tool was current already";
    EXPECT_EQ(ToolFigure, GetToolType());

    for (bool cancel : {false, true})
    {
        prompts_->shapeDialog = [cancel](ShapeBlock& block) {
            block[0] = 0;
            return static_cast<INT_PTR>(cancel ? IDCANCEL : IDOK);
        };
        const std::string before = SettingsBytes();
        SendAnnCommand(ID_FN_SHAPE_SETTING, 0, 0);
        EXPECT_EQ(before, SettingsBytes()) << cancel;
        EXPECT_EQ(kPathKind, Slot(SLOT_SHAPE_TYPE + 4)) << cancel;
    }
}

TEST_F(MainDialogFiguresTest, PresetEditorFromAnotherToolChoosesTheFirstPresetFirst)
{
    dlg_->m_nCurrentToolIcon = 154;
    SendAnnCommand(ID_FN_SHAPE_SETTING, 0, 0);
    EXPECT_EQ(std::vector<std::string>{"Shape1"}, seam_.keywords);
    EXPECT_EQ(std::vector<std::string>{"shape"}, prompts_->dialogs);
}

TEST_F(MainDialogFiguresTest, PresetEditorOnAFreshProfileOpensOnceForTheEmptyFirstPreset)
{
    // The first preset is empty: choosing it from another tool must not open
    // an editor of its own besides the one asked for.
    dlg_->m_nCurrentToolIcon = 154;
    for (int i = 0; i < 11; ++i)
        Slot(SLOT_SHAPE_TYPE + 12 * i) = 0;
    IniWriteInt("ShapeID", "Shape1", 0);
    seam_.keywordsRun = true;
    seam_.commandsSent = true;
    SendAnnCommand(ID_FN_SHAPE_SETTING, 0, 0);
    EXPECT_EQ(std::vector<std::string>{"shape"}, prompts_->dialogs);

    // A preset chosen on its own still asks for the editor when it is empty.
    prompts_->dialogs.clear();
    SendAnnCommand(ID_FN_FIGURE, 1, 0);
    EXPECT_EQ(std::vector<std::string>{"shape"}, prompts_->dialogs);
}

// ---- the picture gallery ----------------------------------------------------------

TEST_F(MainDialogFiguresTest, GalleryLoadsEveryChosenPictureOnlyTheFirstAsBackgroundAndOneAtATime)
{
    const std::string picture = MakeBmp("a.bmp");
    const CString folder = picture.substr(0, picture.rfind('\\')).c_str();
    PictureGalleryRequest asked;
    int nested = -1;
    prompts_->gallery = [&](const PictureGalleryRequest& request, PictureGalleryChoice& choice) {
        asked = request;
        nested = dlg_->RunPictureGallery(0, 0, 0, 0);
        choice.folder = folder;
        choice.names.Add("missing.bmp");
        choice.names.Add("a.bmp");
        return static_cast<INT_PTR>(IDOK);
    };
    CCanvasImagePage* images = MainImages();
    const int page = GetPageNumber();
    const int before = std::max(0, images->GetCount(page));

    // The page goes on past a picture that does not load.
    EXPECT_EQ(1, dlg_->RunPictureGallery(0, 0, 1, 0));
    EXPECT_EQ(0, nested) << "a second gallery while one is open";
    EXPECT_TRUE(asked.rotateButton);
    EXPECT_TRUE(asked.folder.IsEmpty());
    EXPECT_EQ(before + 1, images->GetCount(page));

    // The background takes the first chosen picture only, from the program
    // folder's background folder.
    EXPECT_EQ(0, dlg_->RunPictureGallery(0, -1, 0, 0));
    const std::string background = static_cast<const char*>(asked.folder);
    EXPECT_EQ("\\background\\", background.substr(background.size() - 12));
    EXPECT_EQ(before + 1, images->GetCount(page));

    // The gallery can be opened again afterwards.
    prompts_->gallery = nullptr;
    prompts_->dialogs.clear();
    EXPECT_EQ(0, dlg_->RunPictureGallery(1, 0, 0, 1));
    EXPECT_EQ(std::vector<std::string>{"gallery"}, prompts_->dialogs);
}

} // namespace
