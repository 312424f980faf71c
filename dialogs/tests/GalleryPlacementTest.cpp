// The gallery's items reaching the real board of the program's main dialog:
// clicks on cells arming the board's tools, drags made of synthesised mouse
// messages to the panel (made only past their thresholds, followed over the
// board, dropped with one undo step or let go elsewhere with none), the paste
// sizes of pictures, figures and backgrounds, and the background placed again
// when its paste size changes.
#include "BoardFixture.h"

#include "CanvasFigurePage.h"
#include "CanvasImagePage.h"
#include "FigureRecord.h"
#include "FigureTool.h"
#include "FixturePictures.h"
#include "GalleryPlacement.h"
#include "PathRecorder.h"
#include "PictureTool.h"
#include "SelectTools.h"
#include "ShapeTemplates.h"
#include "SharedSettings.h"
#include "SideDlg.h"
#include "TextPropDlg.h"
#include "TextTool.h"
#include "UndoHistory.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// ---- the arithmetic ------------------------------------------------------------------

TEST(GalleryPlacementRulesTest, TheMoveThresholdWantsBothAxesPastFourOrOnePastTen)
{
    const struct
    {
        POINT now;
        bool moved;
    } cases[] = {
        {{104, 204}, false}, {{105, 205}, true}, {{105, 204}, false}, {{110, 200}, false},
        {{111, 200}, true},  {{100, 189}, true}, {{95, 195}, true},   {{100, 200}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.moved, GalleryMovedPastThreshold(POINT{100, 200}, c.now)) << c.now.x << "," << c.now.y;
}

TEST(GalleryPlacementRulesTest, BackgroundPasteSizesGiveTheLoadersSizeCodes)
{
    const int codes[][2] = {{0, 0}, {1, 2}, {2, 90}, {3, 80}, {5, 60}, {7, 40}};
    for (const auto& c : codes)
        EXPECT_EQ(c[1], GalleryBackgroundSizeCode(c[0])) << "PasteBack " << c[0];
}

TEST(GalleryPlacementRulesTest, PicturesFitThePasteBoxOrKeepTheirSize)
{
    const struct
    {
        int w, h, d;
        bool small;
        SIZE size;
        const char* what;
    } cases[] = {
        {80, 60, 0, false, {80, 60}, "paste size 0: actual size"},
        {3000, 2000, 0, false, {3000, 2000}, "paste size 0: a large picture too"},
        {80, 60, 400, false, {400, 300}, "a small picture is enlarged to the box"},
        {800, 600, 400, false, {400, 300}, "a large one shrunk to it"},
        {300, 600, 400, false, {200, 400}, "tall: the height decides"},
        {80, 60, 400, true, {80, 60}, "small pictures at actual size keep theirs"},
        {800, 600, 400, true, {400, 300}, "and larger ones are still shrunk"},
    };
    for (const auto& c : cases)
    {
        const SIZE s = GalleryPastedPictureSize(c.w, c.h, c.d, c.small);
        EXPECT_EQ(c.size.cx, s.cx) << c.what;
        EXPECT_EQ(c.size.cy, s.cy) << c.what;
    }
}

TEST(GalleryPlacementRulesTest, FiguresGetTheGeometryOfTheirKindAtThePoint)
{
    const struct
    {
        int kind;
        RECT at; // x1, y1, x2, y2 relative to the point
    } cases[] = {
        {DbsCIDLine, {0, 400, 400, 0}},         {DbsCIDArrowOne, {0, 400, 400, 0}},
        {DbsCIDArrowTwo, {0, 400, 400, 0}},     {DbsCIDLineHV, {0, 200, 400, 200}},
        {DbsCIDArrowOneHV, {0, 200, 400, 200}}, {DbsCIDArrowTwoHV, {0, 200, 400, 200}},
        {FigureRectangle, {0, 0, 400, 400}},    {FigurePath, {0, 0, 400, 400}},
    };
    for (const auto& c : cases)
    {
        const FigureAttributeRecord a = GalleryFigureAttributes(c.kind, 400, 30, 50);
        EXPECT_EQ(c.kind, a.kind);
        EXPECT_EQ(30 + c.at.left, a.x1) << std::hex << c.kind;
        EXPECT_EQ(50 + c.at.top, a.y1) << std::hex << c.kind;
        EXPECT_EQ(30 + c.at.right, a.x2) << std::hex << c.kind;
        EXPECT_EQ(50 + c.at.bottom, a.y2) << std::hex << c.kind;
    }
}

// ---- on the board -------------------------------------------------------------------

// A level line and a five-pointed star, as the factory templates write them.
const char kLevelLine[] = "ShapeTemplate {\r\n\t{GPATH_BEGIN, 0, 0, 0, 0, 0, 0},\r\n"
                          "\t{GPATH_SETPOS, 0, 0, 0, 0, 0, 0},\r\n\t{GPATH_SETPOS, 200, 200, 0, 0, 0, 0},\r\n"
                          "\t{GPATH_LINES, 0, 0, 0, 0, 0, 0},\r\n}\r\n";

// A path template of the polygon through the points.
std::string PolygonTemplate(const std::vector<POINT>& points)
{
    std::string text = "ShapeTemplate {\r\n\t{GPATH_BEGIN, 0, 0, 0, 0, 0, 0},\r\n";
    for (const POINT& p : points)
        text += "\t{GPATH_SETPOS, " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", 0, 0, 0, 0},\r\n";
    return text + "\t{GPATH_POLYGON, 0, 0, 0, 0, 0, 0},\r\n}\r\n";
}

std::vector<int16_t> RecordedPath()
{
    const CPathRecorder& recorder = GetFigurePathRecorder();
    const int16_t* words = recorder.GetWords();
    return words != nullptr ? std::vector<int16_t>(words, words + recorder.GetWordCount()) : std::vector<int16_t>();
}

CCanvasFigurePage* Figures()
{
    return gpPageDataManager->m_pFigures;
}
CCanvasImagePage* Images()
{
    return gpPageDataManager->m_pImages;
}

} // namespace

class GalleryPlacementTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        const std::string root = (const char*)pictures_.Path();
        pictureFolder_ = root + "\\pictures";
        backFolder_ = root + "\\backgrounds";
        shapeFolder_ = root + "\\shapes";
        textFolder_ = root + "\\texts";
        for (const std::string& f : {pictureFolder_, backFolder_, shapeFolder_, textFolder_})
            CreateDirectoryA(f.c_str(), NULL);
        ASSERT_TRUE(WriteFixturePicture((pictureFolder_ + "\\a.png").c_str(), 80, 60, RGB(200, 40, 40), L"image/png"));
        ASSERT_TRUE(WriteFixturePicture((pictureFolder_ + "\\b.png").c_str(), 80, 60, RGB(40, 200, 40), L"image/png"));
        ASSERT_TRUE(WriteFixturePicture((backFolder_ + "\\sky.png").c_str(), 64, 64, RGB(40, 40, 200), L"image/png"));
        TempFolder::WriteFile((shapeFolder_ + "\\01_LineLevel.TXT").c_str(),
                              std::string("// kind: DbsCIDLineHV\r\n") + kLevelLine);
        TempFolder::WriteFile((textFolder_ + "\\words.txt").c_str(), "Hello\nWorld\n");
        Settings({{"Mode.Transboard", "0"},
                  {"SideDlg.Menu", "0"},
                  {"SideDlg.PosX", "0"},
                  {"SideDlg.PosY", "0"},
                  {"SideDlg.PosW", "300"},
                  {"SideDlg.PosH", "600"},
                  {"SideDlg.PasteBack", "3"},
                  {"Thumb.DirListBase1", pictureFolder_},
                  {"Thumb.DirList1", pictureFolder_},
                  {"Thumb.DirListBaseBack", backFolder_},
                  {"Thumb.DirListBack", backFolder_},
                  {"Thumb.ShapeListBase", shapeFolder_},
                  {"Thumb.ShapeList", shapeFolder_},
                  {"Thumb.TextListBase", textFolder_},
                  {"Thumb.TextList", textFolder_ + "\\words.txt"}});
        StartMainDialog();
        ASSERT_EQ(WhiteBoard, GetBoardMode());
        panel_ = dlg_->m_pSideDlg;
        ASSERT_NE(nullptr, panel_);
        SetGalleryOpen(true);
        panel_->RaiseTopmost(true);
        ASSERT_TRUE(Listed(2));
        // The panel above the board, as the tool bar keeps its companions.
        SetWindowPos(Panel(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        POINT cell = CellPoint(0);
        ClientToScreen(Panel(), &cell);
        ASSERT_EQ(Panel(), GetAncestor(WindowFromPoint(cell), GA_ROOT)) << "the panel is the window under its cells";
        GalleryState() = GallerySelection();
        ResetUndoHistory();
    }
    void TearDown() override
    {
        ReleaseCapture();
        SetGalleryOpen(false);
        GalleryState() = GallerySelection();
        gstrGalleryPicturePath.Empty();
        BoardTest::TearDown();
    }

    HWND Panel() const { return panel_->GetSafeHwnd(); }

    // The tab shown with at least count items listed and drawn.
    bool Listed(int count)
    {
        return PumpMessagesUntil([&] { return panel_->GetDrawState() == 2 && panel_->GetItemCount() >= count; }, 60000);
    }
    bool ShowTab(int tab, int count)
    {
        panel_->SelectTab(tab);
        return Listed(count);
    }

    // The centre of the item's cell (client coordinates), and a point
    // inside it this far from its left and top edges.
    POINT CellPoint(int item, int fromLeft = -1, int fromTop = -1) const
    {
        const RECT& r = panel_->Grid().cells[(size_t)(item - panel_->GetScrollTop())];
        return POINT{fromLeft < 0 ? (r.left + r.right) / 2 : r.left + fromLeft,
                     fromTop < 0 ? (r.top + r.bottom) / 2 : r.top + fromTop};
    }
    // A screen point where the board itself is the window under the pointer.
    POINT BoardScreenPoint(int shift = 0) const
    {
        RECT b;
        GetWindowRect(ghAnnWnd, &b);
        for (int y = b.top + 250 + shift; y < b.bottom - 150; y += 37)
            for (int x = b.right - 250 - shift; x > b.left + 350; x -= 41)
                if (WindowFromPoint(POINT{x, y}) == ghAnnWnd)
                    return POINT{x, y};
        ADD_FAILURE() << "no free point on the board";
        return POINT{b.left + 600, b.top + 400};
    }
    // The screen point in the board's and in the panel's client coordinates.
    static POINT OnBoard(POINT screen)
    {
        ScreenToClient(ghAnnWnd, &screen);
        return screen;
    }
    POINT OnPanel(POINT screen) const
    {
        ScreenToClient(Panel(), &screen);
        return screen;
    }

    // The mouse as the panel receives it (with its capture, over the board too).
    void Press(POINT client) { Mouse(WM_LBUTTONDOWN, MK_LBUTTON, client); }
    void Move(POINT client) { Mouse(WM_MOUSEMOVE, MK_LBUTTON, client); }
    void Release(POINT client) { Mouse(WM_LBUTTONUP, 0, client); }
    void Mouse(UINT message, WPARAM keys, POINT client)
    {
        SendMessageA(Panel(), message, keys, MAKELPARAM(client.x, client.y));
    }
    // Press the item and carry it out of its cell onto the board's screen
    // point, where it is let go.
    void DragOnto(int item, POINT screen)
    {
        const POINT from = CellPoint(item);
        Press(from);
        Move(POINT{from.x + 400, from.y});
        Move(OnPanel(screen));
        Release(OnPanel(screen));
    }

    static int UndoSteps() { return undoWriteIndex; }
    static const UndoRecord& LastUndo() { return undoRing[PrevUndoIndex(undoWriteIndex)]; }

    // The pictures and figures of the page that are on it.
    static std::vector<int> LivePictures()
    {
        std::vector<int> out;
        const int page = GetPageNumber();
        for (int n = 0; n < Images()->GetCount(page); ++n)
            if (CCanvasImage* p = Images()->GetImage(page, n))
                if (!p->IsAbsent())
                    out.push_back(n);
        return out;
    }
    static std::vector<int> LiveFigures()
    {
        std::vector<int> out;
        const int page = GetPageNumber();
        for (int n = 0; n < Figures()->GetCount(page); ++n)
            if (CCanvasFigure* f = Figures()->GetFigure(page, n))
                if (f->HoldsRecord() && f->m_bExists)
                    out.push_back(n);
        return out;
    }
    static RECT PictureRect(int n) { return Images()->GetImage(GetPageNumber(), n)->m_rcRect; }

    CSideDlg* panel_ = nullptr;
    std::string pictureFolder_, backFolder_, shapeFolder_, textFolder_;
};

// A click (press and release on one cell) arms the tool that places the
// item at the next press on the board, and places nothing itself.
TEST_F(GalleryPlacementTest, AClickArmsTheBoardToolWithoutPlacingAnything)
{
    const struct
    {
        int tab, count, tool;
        const char* what;
    } cases[] = {
        {SideTabPicture1, 2, ToolPicture, "picture"},
        {SideTabText, 2, ToolTextPlace, "text line"},
        {SideTabShape, 1, ToolFigure, "shape"},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(ShowTab(c.tab, c.count)) << c.what;
        SetToolType(ToolSelect);
        const int item = c.count - 1;
        Press(CellPoint(item));
        Release(CellPoint(item));
        EXPECT_EQ(c.tool, GetToolType()) << c.what;
        EXPECT_EQ(FigurePhaseIdle, GetFigureToolState()) << c.what;
        EXPECT_EQ(1, panel_->GetMark(item)) << c.what << ": the pressed cell is marked";
        EXPECT_EQ(-1, panel_->GetPressState()) << c.what;
        EXPECT_TRUE(LivePictures().empty()) << c.what;
        EXPECT_TRUE(LiveFigures().empty()) << c.what;
        EXPECT_EQ(0, UndoSteps()) << c.what;
    }
    EXPECT_EQ(DbsCIDLineHV, gnSettingSlots[SLOT_FIGURE_TYPE] & 0xFFFF) << "the shape tool draws the template's kind";

    ASSERT_TRUE(ShowTab(SideTabPicture1, 2));
    Press(CellPoint(1));
    Release(CellPoint(1));
    EXPECT_EQ(CString(pictureFolder_.c_str()) + "\\" + panel_->GetItem(1), gstrGalleryPicturePath)
        << "the picture tool places the pressed picture";
}

// The text placement armed by a click puts the pressed line on the board
// with the text property dialog's attributes, through the main controller.
TEST_F(GalleryPlacementTest, TheArmedTextPlacementPutsThePressedLine)
{
    ASSERT_TRUE(ShowTab(SideTabText, 2));
    Press(CellPoint(1));
    Release(CellPoint(1));
    ASSERT_EQ(ToolTextPlace, GetToolType());
    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, {200, 200});
    SendPointer(WM_MOUSEMOVE, MK_LBUTTON, {300, 240});
    SendPointer(WM_LBUTTONUP, 0, {300, 240});
    const std::vector<int> live = LiveFigures();
    ASSERT_EQ(1u, live.size());
    CCanvasFigure* text = Figures()->GetFigure(GetPageNumber(), live[0]);
    EXPECT_EQ(FigureTextBox, text->GetTag());
    EXPECT_EQ(std::string("World"), std::string(text->LockText()));
    text->UnlockText();
    const TextPropValues& v = dlg_->m_pTextPropDlg->GetValues();
    EXPECT_EQ(v.textColour, (COLORREF)text->GetRecord().GetU32(FIG_COLOUR)) << "the text property dialog's colour";
}

// A picture's object is made once the pointer leaves the pressed cell (not
// before, however far it moves inside it), follows the pointer over the
// board centred on it at the paste size, and is dropped where it is let go,
// unselected, with one undo step. The panel's points reach the board as
// the system places the panel's client area.
TEST_F(GalleryPlacementTest, APictureDragFollowsThePointerAndDropsWithOneUndoStep)
{
    const POINT from = CellPoint(0, 20, -1);
    Press(from);
    Move(POINT{from.x + 15, from.y + 12});
    EXPECT_NE(ToolGalleryDrag, GetToolType()) << "inside its cell the item stays where it is";
    EXPECT_LE(Images()->GetCount(GetPageNumber()), 0) << "no picture made yet";
    Move(CellPoint(1));
    ASSERT_EQ(ToolGalleryDrag, GetToolType()) << "over another cell the object is made";
    EXPECT_TRUE(LivePictures().empty()) << "kept off the page while it is carried";
    EXPECT_EQ(0, UndoSteps());

    for (const POINT screen : {BoardScreenPoint(), BoardScreenPoint(120)})
    {
        Move(OnPanel(screen));
        const std::vector<int> drawn = LivePictures();
        ASSERT_EQ(1u, drawn.size());
        const RECT r = PictureRect(drawn[0]);
        const POINT at = OnBoard(screen);
        EXPECT_EQ(400, r.right - r.left) << "fitted into the paste size";
        EXPECT_EQ(300, r.bottom - r.top);
        EXPECT_LE(std::abs((r.left + r.right) / 2 - at.x), 1) << "centred on the pointer";
        EXPECT_LE(std::abs((r.top + r.bottom) / 2 - at.y), 1);
    }
    const POINT drop = BoardScreenPoint(120);
    Release(OnPanel(drop));
    const std::vector<int> placed = LivePictures();
    ASSERT_EQ(1u, placed.size());
    CCanvasImage* picture = Images()->GetImage(GetPageNumber(), placed[0]);
    EXPECT_EQ(0, picture->m_bSelected);
    const RECT r = PictureRect(placed[0]);
    EXPECT_LE(std::abs((r.left + r.right) / 2 - OnBoard(drop).x), 1) << "dropped where it was let go";
    EXPECT_EQ(1, UndoSteps());
    EXPECT_EQ(kUndoPicture, LastUndo().opCode);
    EXPECT_STREQ(kUndoPictureName, LastUndo().name);
    EXPECT_EQ(ToolSelect, GetToolType());
    EXPECT_EQ(-1, panel_->GetPressState());
    EXPECT_EQ(NULL, GetCapture());

    UndoGroup();
    EXPECT_TRUE(LivePictures().empty()) << "the one step takes the picture away";
}

// Let go anywhere but over the board (here over the panel itself), the
// carried object is gone and no undo step is left.
TEST_F(GalleryPlacementTest, LettingGoOutsideTheBoardRemovesTheObjectWithoutAnUndoStep)
{
    Press(CellPoint(0));
    Move(CellPoint(1));
    Move(OnPanel(BoardScreenPoint()));
    ASSERT_EQ(1u, LivePictures().size());
    Move(CellPoint(1));
    Release(CellPoint(1));
    EXPECT_TRUE(LivePictures().empty());
    EXPECT_EQ(0, UndoSteps());
    EXPECT_EQ(ToolSelect, GetToolType());
    EXPECT_EQ(-1, GalleryState().dragged);

    // A later drag starts afresh.
    DragOnto(1, BoardScreenPoint());
    EXPECT_EQ(1u, LivePictures().size());
    EXPECT_EQ(1, UndoSteps());
}

// On the shape tab leaving the cell is not enough: the pointer must pass the
// move threshold too. The figure carried and dropped is the one the drag
// added, not a figure that was selected before; a level line at paste size
// 400 runs 400 pixels across.
TEST_F(GalleryPlacementTest, AShapeDragStartsPastTheThresholdAndCarriesTheFigureItAdded)
{
    const int page = GetPageNumber();
    ASSERT_TRUE(
        AddFigureFromAttributes(page, ghAnnWnd, FigureAttributesFromSettings(FigureRectangle, {50, 50, 150, 150}), 0));
    ASSERT_GE(Figures()->FindSelected(page, 0), 0) << "an older figure is selected";
    const PageRecord older = Figures()->GetFigure(page, 0)->GetRecord();
    ASSERT_TRUE(ShowTab(SideTabShape, 1));
    ResetUndoHistory();

    const RECT cell = panel_->Grid().cells[0];
    const POINT from = {cell.right - 3, (cell.top + cell.bottom) / 2};
    Press(from);
    Move(POINT{from.x + 5, from.y});
    EXPECT_NE(ToolGalleryDrag, GetToolType()) << "out of the cell but within the threshold";
    EXPECT_EQ(1u, LiveFigures().size());
    Move(POINT{from.x + 12, from.y});
    ASSERT_EQ(ToolGalleryDrag, GetToolType());

    const POINT screen = BoardScreenPoint();
    Move(OnPanel(screen));
    const int n = GalleryState().dragged;
    ASSERT_GT(n, 0);
    const PageRecord& line = Figures()->GetFigure(page, n)->GetRecord();
    const POINT at = OnBoard(screen);
    EXPECT_EQ(DbsCIDLineHV, line.GetTag());
    EXPECT_EQ(400, line.GetS16(FIG_LINE_X2) - line.GetS16(FIG_LINE_X1));
    EXPECT_EQ(line.GetS16(FIG_LINE_Y1), line.GetS16(FIG_LINE_Y2));
    EXPECT_LE(std::abs((line.GetS16(FIG_LINE_X1) + line.GetS16(FIG_LINE_X2)) / 2 - at.x), 1);
    EXPECT_LE(std::abs(line.GetS16(FIG_LINE_Y1) - at.y), 1);

    Release(OnPanel(screen));
    EXPECT_EQ(2u, LiveFigures().size());
    const PageRecord& kept = Figures()->GetFigure(page, 0)->GetRecord();
    for (int field : {FIG_RECT_LEFT, FIG_RECT_TOP, FIG_RECT_RIGHT, FIG_RECT_BOTTOM})
        EXPECT_EQ(older.GetS16(field), kept.GetS16(field)) << "the older selected figure did not move";
    EXPECT_EQ(1, UndoSteps());
    EXPECT_EQ(220, LastUndo().opCode);
    EXPECT_STREQ("図形追加", LastUndo().name);
    EXPECT_EQ(n, LastUndo().value);
}

// A text line dragged onto the board becomes a text box there with one undo
// step.
TEST_F(GalleryPlacementTest, ATextLineDragDropsATextBoxWithOneUndoStep)
{
    ASSERT_TRUE(ShowTab(SideTabText, 2));
    const POINT screen = BoardScreenPoint();
    DragOnto(0, screen);
    const std::vector<int> live = LiveFigures();
    ASSERT_EQ(1u, live.size());
    CCanvasFigure* text = Figures()->GetFigure(GetPageNumber(), live[0]);
    EXPECT_EQ(std::string("Hello"), std::string(text->LockText()));
    text->UnlockText();
    const PageRecord& r = text->GetRecord();
    const POINT at = OnBoard(screen);
    EXPECT_LE(std::abs((r.GetS16(FIG_TEXT_LEFT) + r.GetS16(FIG_TEXT_RIGHT)) / 2 - at.x), 1);
    EXPECT_EQ(1, UndoSteps());
    EXPECT_STREQ("文字追加", LastUndo().name);
}

// The picture's paste size (0: actual size) and the small-pictures choice.
TEST_F(GalleryPlacementTest, PicturePasteSizesOnTheBoard)
{
    const struct
    {
        int pasteSize, small;
        SIZE size;
    } cases[] = {{0, 0, {80, 60}}, {40, 0, {40, 30}}, {200, 0, {200, 150}}, {200, 1, {80, 60}}};
    for (const auto& c : cases)
    {
        gpPageDataManager->ClearAll();
        panel_->ApplySetting(3, c.pasteSize, nullptr);
        panel_->ApplySetting(6, c.small, nullptr);
        DragOnto(0, BoardScreenPoint());
        const std::vector<int> live = LivePictures();
        ASSERT_EQ(1u, live.size()) << c.pasteSize;
        const RECT r = PictureRect(live[0]);
        EXPECT_EQ(c.size.cx, r.right - r.left) << "paste size " << c.pasteSize << ", small " << c.small;
        EXPECT_EQ(c.size.cy, r.bottom - r.top) << "paste size " << c.pasteSize << ", small " << c.small;
    }
}

// A background is placed at once by a click at its paste size; changing the
// paste size places the last one again at the new size, and before any was
// placed nothing happens.
TEST_F(GalleryPlacementTest, TheLastBackgroundFollowsItsPasteSize)
{
    auto backgrounds = [] {
        std::vector<RECT> out;
        for (int n : LivePictures())
            if (Images()->GetImage(GetPageNumber(), n)->IsBackground())
                out.push_back(PictureRect(n));
        return out;
    };
    panel_->ApplySetting(7, 2, nullptr);
    EXPECT_EQ(0, PlaceGalleryBackground(true));
    EXPECT_TRUE(LivePictures().empty()) << "no background placed yet: nothing to place again";
    EXPECT_EQ(0, UndoSteps());

    ASSERT_TRUE(ShowTab(SideTabBackground, 1));
    panel_->ApplySetting(7, 3, nullptr);
    ResetUndoHistory();
    Press(CellPoint(0));
    Release(CellPoint(0));
    std::vector<RECT> placed = backgrounds();
    ASSERT_EQ(1u, placed.size()) << "a click places the background at once";
    const int side = std::min(gnBoardWidth, gnBoardHeight);
    EXPECT_LE(std::abs((int)(placed[0].bottom - placed[0].top) - side * 80 / 100), 1) << "paste size 3: 80 %";
    EXPECT_EQ(1, UndoSteps());
    EXPECT_EQ(ToolSelect, GetToolType());

    const struct
    {
        int pasteBack, side;
    } sizes[] = {{2, side * 90 / 100}, {7, side * 40 / 100}, {1, side}, {0, 64}};
    for (const auto& s : sizes)
    {
        panel_->ApplySetting(7, s.pasteBack, nullptr);
        placed = backgrounds();
        ASSERT_EQ(1u, placed.size()) << "PasteBack " << s.pasteBack << ": the old background gave way";
        EXPECT_LE(std::abs((int)(placed[0].bottom - placed[0].top) - s.side), 1) << "PasteBack " << s.pasteBack;
        EXPECT_LE(std::abs((int)(placed[0].right - placed[0].left) - s.side), 1) << "PasteBack " << s.pasteBack;
    }
}

// The cells' previews draw through the figure path recorder; once they are
// drawn again the pressed template is back in it for the figure tool.
TEST_F(GalleryPlacementTest, ThePressedTemplateIsInThePathRecorderAfterTheCellsAreDrawn)
{
    const std::string folder = shapeFolder_ + "2";
    CreateDirectoryA(folder.c_str(), NULL);
    TempFolder::WriteFile((folder + "\\a.TXT").c_str(), PolygonTemplate({{0, 0}, {200, 0}, {100, 200}}));
    TempFolder::WriteFile((folder + "\\b.TXT").c_str(), PolygonTemplate({{0, 0}, {200, 0}, {200, 200}, {0, 200}}));
    ASSERT_TRUE(ShowTab(SideTabShape, 1));
    panel_->ApplySetting(4, 0, folder.c_str());
    ASSERT_TRUE(Listed(2));

    ReplayShapeTemplate(0);
    const std::vector<int16_t> first = RecordedPath();
    ReplayShapeTemplate(1);
    ASSERT_NE(first, RecordedPath());
    Press(CellPoint(0));
    Release(CellPoint(0));
    ASSERT_EQ(ToolFigure, GetToolType());
    panel_->DrawAllCells();
    EXPECT_EQ(first, RecordedPath()) << "the first template, though the second cell was drawn last";
}

// Should the panel lose the pointer while it carries an object, the board
// carries it on: it follows the pointer over the board, and the next click
// there drops it with its one undo step.
TEST_F(GalleryPlacementTest, TheBoardCarriesAnObjectThePanelLostAndAClickDropsIt)
{
    Press(CellPoint(0));
    Move(CellPoint(1));
    ASSERT_EQ(ToolGalleryDrag, GetToolType());
    ReleaseCapture();
    SendPointer(WM_MOUSEMOVE, 0, {500, 300});
    std::vector<int> live = LivePictures();
    ASSERT_EQ(1u, live.size());
    RECT r = PictureRect(live[0]);
    EXPECT_LE(std::abs((r.left + r.right) / 2 - 500), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) / 2 - 300), 1);
    EXPECT_EQ(0, UndoSteps());

    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, {500, 300});
    SendPointer(WM_LBUTTONUP, 0, {500, 300});
    live = LivePictures();
    ASSERT_EQ(1u, live.size());
    EXPECT_EQ(0, Images()->GetImage(GetPageNumber(), live[0])->m_bSelected);
    EXPECT_EQ(1, UndoSteps());
    EXPECT_EQ(ToolSelect, GetToolType());
}
