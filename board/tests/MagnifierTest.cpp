// The magnifiers on the real board: the glass's source sizes and placement
// read back from its window, the area view's window fitted to the monitor,
// the page's objects it draws itself at its scale in their z order (and again
// when the page changes), its mapping of glass points to the page with the
// pen and the eraser writing there and undone, its close; and the glass's
// settings dialog.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardValues.h"
#include "EraseStamp.h"
#include "FigureDrawing.h"
#include "FigureRecords.h"
#include "InkStroke.h"
#include "Magnifier.h"
#include "MagnifierSetting.h"
#include "PenKinds.h"
#include "PictureLoaders.h"
#include "PointerDispatch.h"
#include "RoleFakes.h"
#include "ScreenAreaTools.h"
#include "StrokeDrawing.h"
#include "Trackers.h"
#include "UndoHistory.h"
#include "ViewState.h"
#include "res/MagnifierResources.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

void Send(HWND window, UINT message, int keys, POINT pt)
{
    SendMessageA(window, message, static_cast<WPARAM>(keys), MAKELPARAM(pt.x, pt.y));
}

void Drag(HWND window, std::vector<POINT> path)
{
    Send(window, WM_LBUTTONDOWN, MK_LBUTTON, path.front());
    for (size_t i = 1; i + 1 < path.size(); ++i)
        Send(window, WM_MOUSEMOVE, MK_LBUTTON, path[i]);
    Send(window, WM_LBUTTONUP, 0, path.back());
    BoardPointerState.lastMove = {-1, -1};
}

COLORREF Pixel(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
}

bool IsRed(COLORREF c)
{
    return GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80;
}

bool IsBlue(COLORREF c)
{
    return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) > 200;
}

// The colour of the test pictures (MakeBmp).
bool IsPictureColour(COLORREF c)
{
    return std::abs(GetRValue(c) - 0xE0) < 24 && std::abs(GetGValue(c) - 0x80) < 24 &&
           std::abs(GetBValue(c) - 0x20) < 24;
}

// w x h pixels (0x00RRGGBB, top-down) of a 32-bit bitmap drawn by draw, or
// copied from a window's client area when draw is empty.
std::vector<uint32_t> Pixels(int w, int h, HWND window, const std::function<void(HDC)>& draw)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = NULL;
    HDC screen = GetDC(NULL);
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    HDC mem = CreateCompatibleDC(screen);
    ReleaseDC(NULL, screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    if (draw)
        draw(mem);
    else
    {
        HDC dc = GetDC(window);
        BitBlt(mem, 0, 0, w, h, dc, 0, 0, SRCCOPY);
        ReleaseDC(window, dc);
    }
    GdiFlush();
    const uint32_t* px = static_cast<const uint32_t*>(bits);
    std::vector<uint32_t> out(px, px + static_cast<size_t>(w) * h);
    for (uint32_t& v : out)
        v &= 0xFFFFFF;
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    return out;
}

// Pixels of a and b whose colours differ by more than a blend of an edge.
int CountUnlike(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        for (int shift = 0; shift < 24; shift += 8)
        {
            const int d = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
            if (std::abs(d) > 64)
            {
                ++n;
                break;
            }
        }
    }
    return n;
}

PageRecord BlueRectangle(int l, int t, int r, int b)
{
    PageRecord rec = RectRecord(FigureRectangle, l, t, r, b);
    rec.SetU32(FIG_COLOUR, RGB(0, 0, 255));
    return rec;
}

RECT ClientOnScreen(HWND window)
{
    RECT r;
    GetClientRect(window, &r);
    MapWindowPoints(window, NULL, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

} // namespace

TEST(MagnifierGeometry, SourceSizeDividesFirst)
{
    struct Case
    {
        int side, zoom, source;
    } cases[] = {{400, 50, 80}, {400, 30, 130}, {400, 20, 200}, {512, 80, 60}, {7, 20, 0}, {400, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.source, GlassSourceSize(c.side, c.zoom)) << c.side << " at " << c.zoom;
}

TEST(MagnifierGeometry, WindowSitsByThePointerAndTheAreaViewMapsBackToThePage)
{
    struct Place
    {
        int pos;
        POINT origin;
    } places[] = {{0, {300, 350}}, {1, {300, 300}}, {2, {200, 350}}, {7, {200, 350}}};
    for (const Place& p : places)
    {
        const POINT o = GlassWindowOrigin(400, 400, 200, 100, p.pos);
        EXPECT_EQ(p.origin.x, o.x) << p.pos;
        EXPECT_EQ(p.origin.y, o.y) << p.pos;
    }
    // Scale 2.5: glass (10, 10) is 4 page pixels from the source origin;
    // halves round up.
    const POINT a = GlassPointToPage(100, 200, 2.5, 10, 10);
    EXPECT_EQ(104, a.x);
    EXPECT_EQ(204, a.y);
    const POINT b = GlassPointToPage(0, 0, 2.0, 3, 1);
    EXPECT_EQ(2, b.x);
    EXPECT_EQ(1, b.y);
}

TEST(MagnifierGeometry, AreaSourceIsOrderedScrolledAndAtLeastFifteenPixels)
{
    const RECT r = AreaGlassSource(300, 250, 100, 50, 10, 20, 300, 250);
    EXPECT_EQ(110, r.left);
    EXPECT_EQ(70, r.top);
    EXPECT_EQ(310, r.right);
    EXPECT_EQ(270, r.bottom);
    // A flat band: the height starts at the pointer's y.
    const RECT flat = AreaGlassSource(100, 50, 200, 55, 0, 0, 200, 55);
    EXPECT_EQ(100, flat.left);
    EXPECT_EQ(200, flat.right);
    EXPECT_EQ(55, flat.top);
    EXPECT_EQ(70, flat.bottom);
    const RECT dot = AreaGlassSource(40, 40, 41, 41, 5, 5, 41, 41);
    EXPECT_EQ(RECT({46, 46, 61, 61}).left, dot.left);
    EXPECT_EQ(61, dot.right);
    EXPECT_EQ(61, dot.bottom);
}

class MagnifierTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Settings({{"Mode.Transboard", "0"},
                  {"Pen.Pen1", "0"},
                  {"Size.Pen1", "6"},
                  {"Color.Pen1", "255"},
                  {"Eraser.SizeW", "20"},
                  {"Eraser.SizeH", "20"},
                  {"Glass.Zoom", "200"},
                  {"Glass.Width", "200"},
                  {"Glass.Height", "100"},
                  {"Glass.Shape", "1"},
                  {"Glass.Pos", "0"}});
        StartMainDialog();
        ASSERT_EQ(WhiteBoard, GetBoardMode());
        ASSERT_NE(nullptr, PointerGlass());
        ASSERT_NE(nullptr, AreaGlass());
        Roles::SetPrompts(&prompts_);
        BoardPointerState.lastMove = {-1, -1};
        ResetUndoHistory();
        gnEraseStamp = 3;
    }
    void TearDown() override
    {
        Roles::SetPrompts(nullptr);
        BoardTest::TearDown();
    }

    // A red pen line at y from x 100 to 500, a point every 50 px.
    CInkStroke* RedLine(int y)
    {
        SendAnnCommand(ID_FN_PEN, 6, RGB(255, 0, 0));
        std::vector<POINT> path;
        for (int x = 100; x <= 500; x += 50)
            path.push_back({x, y});
        Drag(ghAnnWnd, path);
        RedrawBoard(ghAnnWnd, false);
        CInkStrokePage* ink = gpPageDataManager->m_pInk;
        return ink->GetStroke(GetPageNumber(), ink->GetCount(GetPageNumber()) - 1);
    }

    // The area view opened on a drag from a to b.
    HWND OpenArea(POINT a, POINT b)
    {
        SendAnnCommand(ID_FN_MAGNIFY_AREA, 0, 0);
        EXPECT_EQ(ToolMagnifyArea, GetToolType());
        // The band ends where the last move took it.
        Drag(ghAnnWnd, {a, {(a.x + b.x) / 2, (a.y + b.y) / 2}, b, b});
        HWND view = AreaGlass()->GetSafeHwnd();
        UpdateWindow(view);
        return view;
    }

    FakePrompts prompts_;
};

TEST_F(MagnifierTest, SquareGlassFollowsThePointerEnlargedAndHidesAtTheRelease)
{
    RedLine(300);
    SendAnnCommand(ID_FN_MAGNIFY_GLASS, 0, 0);
    ASSERT_EQ(ToolMagnifyGlass, GetToolType());
    HWND glass = PointerGlass()->GetSafeHwnd();

    Send(ghAnnWnd, WM_LBUTTONDOWN, MK_LBUTTON, {300, 300});
    UpdateWindow(glass);
    ASSERT_TRUE(IsWindowVisible(glass));
    RECT client = ClientOnScreen(glass);
    POINT pointer = {300, 300};
    ClientToScreen(ghAnnWnd, &pointer);
    EXPECT_EQ(200, client.right - client.left);
    EXPECT_EQ(100, client.bottom - client.top);
    EXPECT_EQ(pointer.x - 100, client.left) << "centred on the pointer";
    EXPECT_EQ(pointer.y - 50, client.top);
    // 200 %: the source is 100 x 50 around the pointer, so glass row 46 is
    // page row 298 (on the 6 px line) and row 30 is page row 290 (off it).
    EXPECT_TRUE(IsRed(Pixel(glass, 100, 50)));
    EXPECT_TRUE(IsRed(Pixel(glass, 60, 46)));
    EXPECT_FALSE(IsRed(Pixel(glass, 60, 30)));
    EXPECT_DOUBLE_EQ(2.0, PointerGlass()->m_dScale);

    // Off the line the glass follows and shows no ink at its centre.
    Send(ghAnnWnd, WM_MOUSEMOVE, MK_LBUTTON, {300, 400});
    UpdateWindow(glass);
    client = ClientOnScreen(glass);
    EXPECT_EQ(pointer.y + 100 - 50, client.top);
    EXPECT_FALSE(IsRed(Pixel(glass, 100, 50)));

    Send(ghAnnWnd, WM_LBUTTONUP, 0, {300, 400});
    EXPECT_FALSE(IsWindowVisible(glass));
    EXPECT_EQ(0, PointerGlass()->m_bActive);
}

TEST_F(MagnifierTest, RoundGlassAboveThePointerTakesTheSmallerSide)
{
    gToolbarSettings.GlassShape = 0;
    gToolbarSettings.GlassPos = 1;
    PointerGlass()->SetZoomValue(40);
    RedLine(300);
    SendAnnCommand(ID_FN_MAGNIFY_GLASS, 0, 0);
    HWND glass = PointerGlass()->GetSafeHwnd();
    Send(ghAnnWnd, WM_LBUTTONDOWN, MK_LBUTTON, {300, 300});
    UpdateWindow(glass);
    const RECT client = ClientOnScreen(glass);
    POINT pointer = {300, 300};
    ClientToScreen(ghAnnWnd, &pointer);
    EXPECT_EQ(100, client.right - client.left);
    EXPECT_EQ(100, client.bottom - client.top);
    EXPECT_EQ(pointer.y, client.bottom) << "wholly above the pointer";
    EXPECT_EQ(pointer.x - 50, client.left);
    // The area is still centred on the pointer: 100 / 40 * 10 = 20 px of the
    // board, so the line fills the middle of the circle at 4 times.
    EXPECT_TRUE(IsRed(Pixel(glass, 50, 50)));
    EXPECT_FALSE(IsRed(Pixel(glass, 50, 30))) << "page row 295 at 4 times";
    EXPECT_DOUBLE_EQ(5.0, PointerGlass()->m_dScale);
    Send(ghAnnWnd, WM_LBUTTONUP, 0, {300, 300});
    // The configured size survives the round form.
    EXPECT_EQ(200, PointerGlass()->m_nConfiguredWidth);
    EXPECT_EQ(100, PointerGlass()->m_nConfiguredHeight);
}

TEST_F(MagnifierTest, AreaViewFillsTheMonitorAndShowsTheSourceEnlarged)
{
    // A tool bar without a window.
    Registered<NullToolbarWindow> noToolbarWindow;
    RedLine(125);
    HWND view = OpenArea({100, 100}, {200, 150});
    ASSERT_TRUE(IsWindowVisible(view));
    EXPECT_TRUE(AreaGlass()->m_bAreaMode);
    EXPECT_TRUE(GetWindowLongPtrA(view, GWL_STYLE) & WS_CAPTION);
    const RECT source = AreaGlass()->GetSource();
    EXPECT_EQ(100, source.left);
    EXPECT_EQ(150, source.bottom);

    // No tool bar window: no margins. The factor fits 100 x 50 to the monitor.
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    POINT corner = {100, 100};
    ClientToScreen(ghAnnWnd, &corner);
    GetMonitorInfoA(MonitorFromPoint(corner, MONITOR_DEFAULTTOPRIMARY), &info);
    const int mw = info.rcMonitor.right - info.rcMonitor.left, mh = info.rcMonitor.bottom - info.rcMonitor.top;
    const float factor = std::min(static_cast<float>(mh) / 50, static_cast<float>(mw) / 100);
    const RECT client = ClientOnScreen(view);
    EXPECT_EQ(static_cast<int>(100 * factor), client.right - client.left);
    EXPECT_EQ(static_cast<int>(50 * factor), client.bottom - client.top);
    EXPECT_GE(client.left, info.rcMonitor.left);
    EXPECT_LE(client.bottom, info.rcMonitor.bottom);

    // The line at page row 125 is in the middle of the view; row 110 is not.
    const int w = client.right - client.left;
    EXPECT_TRUE(IsRed(Pixel(view, w / 2, (client.bottom - client.top) / 2)));
    EXPECT_FALSE(IsRed(Pixel(view, w / 2, static_cast<int>(10 * factor))));
    // The pen is the tool again, to write in the view.
    EXPECT_EQ(ToolPen, GetToolType());
    EXPECT_TRUE(Roles::Board().IsAreaGlassShown());

    // A second drag while the view is open opens nothing new.
    SendAnnCommand(ID_FN_MAGNIFY_AREA, 0, 0);
    Drag(ghAnnWnd, {{400, 400}, {450, 420}, {500, 450}});
    EXPECT_EQ(100, AreaGlass()->GetSource().left);
}

TEST_F(MagnifierTest, AreaViewDrawsEveryKindOfObjectAtItsScaleInTheirZOrder)
{
    gnGridHori = gnGridVert = 0;
    const int page = GetPageNumber();
    // From the bottom up: a red line, a picture over part of it, a blue
    // rectangle's frame over the picture's right edge.
    CInkStroke* line = RedLine(125);
    const std::string bmp = MakeBmp("p.bmp");
    ASSERT_TRUE(AddPictureFileAtRect(bmp.c_str(), 130, 110, 160, 140, 1, 0));
    CCanvasImage* picture = gpPageDataManager->m_pImages->GetImage(page, 0);
    ASSERT_TRUE(picture != nullptr && !picture->IsAbsent());
    const int n = gpPageDataManager->m_pFigures->AddFigure(page, BlueRectangle(150, 105, 185, 145), FigureApplyArgs());
    ASSERT_GE(n, 0);
    CCanvasFigure* frame = gpPageDataManager->m_pFigures->GetFigure(page, n);
    gpPageDataManager->DeselectAll(page);
    line->m_nZIndex = 1;
    picture->m_nZIndex = 2;
    frame->m_nZOrder = 3;
    RedrawBoard(ghAnnWnd, false);

    HWND view = OpenArea({100, 100}, {200, 150});
    ASSERT_TRUE(IsWindowVisible(view));
    const RECT client = ClientOnScreen(view);
    const int w = client.right - client.left, h = client.bottom - client.top;
    const int zoom = w * 100 / 100;
    ASSERT_GT(zoom, 300) << "the view enlarges its 100 x 50 source";
    auto at = [&](int px, int py) { return Pixel(view, (px - 100) * zoom / 100, (py - 100) * zoom / 100); };
    EXPECT_TRUE(IsRed(at(115, 125))) << "the line left of the picture";
    EXPECT_TRUE(IsPictureColour(at(140, 125))) << "the picture over the line";
    EXPECT_TRUE(IsBlue(at(150, 132))) << "the frame over the picture";
    EXPECT_TRUE(IsRed(at(170, 125))) << "the line inside the frame";

    // The same three drawn on their own at that scale, bottom up.
    const std::vector<uint32_t> alone = Pixels(w, h, NULL, [&](HDC dc) {
        FillBoardBackground(dc, 0, 0, w, h);
        const SavedViewState saved = SavedViewState::Take();
        gnZoomPercent = zoom;
        gnScrollX = gnDrawOffsetX = 100 * zoom / 100;
        gnScrollY = gnDrawOffsetY = 100 * zoom / 100;
        {
            CStrokeGraphicsScope scope(dc);
            DrawInkStrokePasses(*line, dc, 0, 0, 0, 0);
        }
        picture->Draw(dc, 0);
        DrawListedFigure(frame, dc, 0);
        saved.Put();
    });
    const std::vector<uint32_t> shown = Pixels(w, h, view, nullptr);
    // Enlarged from a copy of the board, every edge would be a blur many
    // pixels wide.
    EXPECT_LE(CountUnlike(alone, shown), w * h / 200);
}

TEST_F(MagnifierTest, AChangeToThePageUnderTheViewShowsInIt)
{
    HWND view = OpenArea({100, 100}, {200, 150});
    const RECT client = ClientOnScreen(view);
    const int w = client.right - client.left, zoom = w * 100 / 100;
    const POINT edge = {(130 - 100) * zoom / 100, (125 - 100) * zoom / 100};
    ASSERT_FALSE(IsBlue(Pixel(view, edge.x, edge.y)));

    // A figure placed under the view, and the board drawn again as a command
    // that adds one does.
    const int page = GetPageNumber();
    const int n = gpPageDataManager->m_pFigures->AddFigure(page, BlueRectangle(130, 110, 170, 140), FigureApplyArgs());
    ASSERT_GE(n, 0);
    gpPageDataManager->DeselectAll(page);
    RedrawBoard(ghAnnWnd, false);
    EXPECT_TRUE(PumpMessagesUntil([&] { return IsBlue(Pixel(view, edge.x, edge.y)); }, 60000));

    // Taken away again, it goes from the view.
    gpPageDataManager->m_pFigures->GetFigure(page, n)->Remove();
    RedrawBoard(ghAnnWnd, false);
    EXPECT_TRUE(PumpMessagesUntil([&] { return !IsBlue(Pixel(view, edge.x, edge.y)); }, 60000));
}

TEST_F(MagnifierTest, WithoutOneZOrderForEveryKindTheViewEnlargesASnapshotWithTheInkOverIt)
{
    gBoardStart.zOrderMode = 0;
    RedLine(125);
    HWND view = OpenArea({100, 100}, {200, 150});
    EXPECT_FALSE(AreaGlass()->HasLayer());
    const RECT client = ClientOnScreen(view);
    EXPECT_TRUE(IsRed(Pixel(view, (client.right - client.left) / 2, (client.bottom - client.top) / 2)));
    AreaGlass()->Close();
    gBoardStart.zOrderMode = 2;
    OpenArea({100, 100}, {200, 150});
    EXPECT_TRUE(AreaGlass()->HasLayer());
}

TEST_F(MagnifierTest, AreaViewOfATinyBandIsFifteenPixelsFromThePointer)
{
    OpenArea({300, 300}, {304, 302});
    const RECT source = AreaGlass()->GetSource();
    EXPECT_EQ(304, source.left);
    EXPECT_EQ(302, source.top);
    EXPECT_EQ(15, source.right - source.left);
    EXPECT_EQ(15, source.bottom - source.top);
}

TEST_F(MagnifierTest, PenAndEraserInTheAreaViewLandOnThePageWithUndoSteps)
{
    HWND view = OpenArea({100, 100}, {200, 150});
    ASSERT_EQ(ToolPen, GetToolType());
    const RECT client = ClientOnScreen(view);
    const int w = client.right - client.left;
    CInkStrokePage* ink = gpPageDataManager->m_pInk;
    const int page = GetPageNumber();
    const int before = std::max(0, ink->GetCount(page));
    // Glass points at a tenth and at nine tenths of the width: page x 110
    // and 190, page y 100 + (glass y * 100 / w).
    const int gy = w / 5;
    Drag(view, {{w / 10, gy}, {w / 2, gy}, {w * 9 / 10, gy}});
    ASSERT_EQ(before + 1, ink->GetCount(page));
    CInkStroke* s = ink->GetStroke(page, before);
    ASSERT_GE(s->GetPointCount(), 2);
    const InkPoint* p = s->GetPoints();
    EXPECT_NEAR(110, s->ScaleCoord(p[0].x, 0), 1);
    EXPECT_NEAR(120, s->ScaleCoord(p[0].y, 1), 1);
    EXPECT_NEAR(190, s->ScaleCoord(p[s->GetPointCount() - 1].x, 0), 1);
    EXPECT_TRUE(IsRed(Pixel(view, w / 2, gy))) << "drawn in the view";
    ASSERT_EQ(1, undoWriteIndex);
    EXPECT_EQ(ToolPen, undoRing[0].opCode);
    EXPECT_STREQ("インク", undoRing[0].name);
    EXPECT_EQ(before, undoRing[0].value);

    // The eraser across the middle of the stroke.
    SendAnnCommand(ID_FN_ERASER, 0, 0);
    ASSERT_EQ(ToolEraser, GetToolType());
    Drag(view, {{w / 2, gy - 40}, {w / 2, gy}, {w / 2, gy + 40}});
    int erased = 0;
    for (int i = 0; i < s->GetPointCount(); ++i)
        erased += p[i].erased != 0 ? 1 : 0;
    EXPECT_GE(erased, 1);
    EXPECT_EQ(0, p[0].erased);
    ASSERT_EQ(2, undoWriteIndex);
    EXPECT_EQ(ToolEraser, undoRing[1].opCode);
    EXPECT_STREQ("拡大時の消しゴム", undoRing[1].name);
    EXPECT_EQ(3, undoRing[1].value);
    EXPECT_EQ(4, gnEraseStamp);
    EXPECT_FALSE(IsRed(Pixel(view, w / 2, gy))) << "erased in the view";
    UndoGroup();
    for (int i = 0; i < s->GetPointCount(); ++i)
        EXPECT_EQ(0, s->GetPoints()[i].erased) << i;
    EXPECT_TRUE(PumpMessagesUntil([&] { return IsRed(Pixel(view, w / 2, gy)); }, 60000)) << "the undone erasing shows";
}

// The view's pen draws each segment as the board draws a segment of that pen
// at the view's scale, for every pen kind, at a tablet's pressure as well as
// a mouse's: the kind's rules for width and colour are the board's. The
// slide show's view takes strokes of every kind.
TEST_F(MagnifierTest, AreaViewInkOfEveryPenKindIsTheBoardsOwnSegment)
{
    CTbDlg& bar = *gpMainDlg->m_pTbDlg;
    bar.m_nTempInkFadeDelay = 0;
    HWND view = OpenArea({100, 100}, {200, 150});
    ASSERT_TRUE(IsWindowVisible(view));
    CGlass& glass = *AreaGlass();
    const RECT client = ClientOnScreen(view);
    const int w = client.right - client.left, h = client.bottom - client.top;
    const std::vector<POINT> path = {{w / 10, h / 4}, {w / 3, h / 2}, {w / 2, h / 3}, {w * 3 / 5, h / 2}};
    const int penWidth = 3;
    const COLORREF colour = RGB(40, 90, 200);
    for (int kind = 0; kind < GetPenKindCount(); ++kind)
    {
        for (int pressure : {70, 255})
        {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << " pressure " << pressure);
            bar.m_nToolbarState = 1;
            SendAnnCommand(ID_FN_PEN_KIND, 0, kind);
            SendAnnCommand(ID_FN_PEN, penWidth, colour);
            bar.m_nToolbarState = 2;
            InvalidateRect(view, NULL, FALSE);
            UpdateWindow(view);
            const std::vector<uint32_t> before = Pixels(w, h, view, nullptr);

            BoardCurrentPen.style = PS_SOLID;
            glass.PenDown(path[0].x, path[0].y);
            BoardCurrentPen.pressure = pressure;
            glass.PenMove(path[1].x, path[1].y, true);
            glass.PenMove(path[2].x, path[2].y, true);
            glass.PenUp(path[3].x, path[3].y);
            const std::vector<uint32_t> shown = Pixels(w, h, view, nullptr);

            EXPECT_NE(before, shown) << "the view's pen drew";

            // The board's segments of that pen drawn over the same picture in
            // the same window.
            HDC dc = GetDC(view);
            BITMAPINFO bi = {};
            bi.bmiHeader.biSize = sizeof bi.bmiHeader;
            bi.bmiHeader.biWidth = w;
            bi.bmiHeader.biHeight = -h;
            bi.bmiHeader.biPlanes = 1;
            bi.bmiHeader.biBitCount = 32;
            SetDIBitsToDevice(dc, 0, 0, w, h, 0, 0, 0, h, before.data(), &bi, DIB_RGB_COLORS);
            const int width = std::max(1, static_cast<int>(penWidth * glass.m_dScale + 0.5));
            for (size_t i = 1; i < 3; ++i)
            {
                const InkSegmentParams segment = {dc,    path[i], path[i - 1],      pressure, PS_SOLID,         kind,
                                                  width, colour,  PenKindRop(kind), 0,        SEGMENT_COMPLETE, 0,
                                                  0};
                CInkStroke::DrawSegment(segment);
            }
            ReleaseDC(view, dc);
            const std::vector<uint32_t> board = Pixels(w, h, view, nullptr);
            int unlike = 0;
            for (size_t i = 0; i < board.size(); ++i)
                unlike += board[i] != shown[i] ? 1 : 0;
            EXPECT_EQ(0, unlike);
        }
    }
    bar.m_nToolbarState = 1;
}

TEST_F(MagnifierTest, ClosingTheViewReentersTheEraserOnlyWhenItIsTheTool)
{
    for (const bool eraser : {false, true})
    {
        SCOPED_TRACE(eraser);
        HWND view = OpenArea({100, 100}, {200, 150});
        ASSERT_TRUE(IsWindowVisible(view));
        if (eraser)
            SendAnnCommand(ID_FN_ERASER, 0, 0);
        // A frame left on the board: entering the eraser ends it.
        MoveFrameTracker(&gBoardFrame, ghAnnWnd, 10, 10, 50, 50);
        Roles::Board().CloseAreaGlass();
        EXPECT_FALSE(IsWindowVisible(view));
        EXPECT_FALSE(Roles::Board().IsAreaGlassShown());
        EXPECT_EQ(eraser ? 0 : 1, gBoardFrame.shown);
        EndRubberBand(&gBoardFrame, ghAnnWnd, TRUE);
    }
}

// ---- the settings dialog ------------------------------------------------------------

class GlassSettingTest : public MagnifierTest
{
protected:
    void SetUp() override
    {
        MagnifierTest::SetUp();
        if (HasFatalFailure())
            return;
        dlg_ = new CGlassSetting();
        ASSERT_TRUE(dlg_->Create(CGlassSetting::IDD, NULL));
    }
    void TearDown() override
    {
        if (dlg_ != nullptr && dlg_->GetSafeHwnd() != NULL)
            dlg_->DestroyWindow();
        delete dlg_;
        MagnifierTest::TearDown();
    }
    HWND Item(int id) { return GetDlgItem(dlg_->GetSafeHwnd(), id); }
    bool Checked(int id) { return IsDlgButtonChecked(dlg_->GetSafeHwnd(), id) == BST_CHECKED; }
    bool Enabled(int id) { return IsWindowEnabled(Item(id)) != FALSE; }
    void Click(int id) { SendMessageA(dlg_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)Item(id)); }
    int Value(int id) { return static_cast<int>(GetDlgItemInt(dlg_->GetSafeHwnd(), id, NULL, TRUE)); }

    CGlassSetting* dlg_ = nullptr;
};

TEST_F(GlassSettingTest, StartsFromTheToolBarsValuesAndTheShapeEnablesTheHeight)
{
    EXPECT_TRUE(Checked(IDC_GLASS_ZOOM200));
    EXPECT_EQ(200, Value(IDC_GLASS_WIDTH));
    EXPECT_EQ(100, Value(IDC_GLASS_HEIGHT));
    EXPECT_TRUE(Checked(IDC_GLASS_SQUARE));
    EXPECT_TRUE(Checked(IDC_GLASS_CENTRE));
    EXPECT_TRUE(Enabled(IDC_GLASS_HEIGHT));
    EXPECT_TRUE(Enabled(IDC_GLASS_ABOVE));

    Click(IDC_GLASS_ABOVE);
    CheckRadioButton(dlg_->GetSafeHwnd(), IDC_GLASS_ROUND, IDC_GLASS_SQUARE, IDC_GLASS_ROUND);
    Click(IDC_GLASS_ROUND);
    EXPECT_TRUE(Checked(IDC_GLASS_CENTRE)) << "the round glass sits centred";
    EXPECT_FALSE(Checked(IDC_GLASS_ABOVE));
    for (int id : {IDC_GLASS_ABOVE, IDC_GLASS_LEFT, IDC_GLASS_HEIGHT, IDC_GLASS_HEIGHT_LESS10, IDC_GLASS_HEIGHT_MORE10,
                   IDC_GLASS_HEIGHT_LESS100, IDC_GLASS_HEIGHT_MORE100})
        EXPECT_FALSE(Enabled(id)) << id;
    CheckRadioButton(dlg_->GetSafeHwnd(), IDC_GLASS_ROUND, IDC_GLASS_SQUARE, IDC_GLASS_SQUARE);
    Click(IDC_GLASS_SQUARE);
    EXPECT_TRUE(Enabled(IDC_GLASS_HEIGHT));
    EXPECT_TRUE(Enabled(IDC_GLASS_LEFT));
}

TEST_F(GlassSettingTest, StepButtonsStopAtTheirLimits)
{
    // Width 200: every step is open; two steps of -100 leave 0, where both
    // steps down close.
    EXPECT_TRUE(Enabled(IDC_GLASS_WIDTH_LESS100));
    Click(IDC_GLASS_WIDTH_LESS100);
    EXPECT_EQ(100, Value(IDC_GLASS_WIDTH));
    EXPECT_FALSE(Enabled(IDC_GLASS_WIDTH_LESS100)) << "only above 100";
    EXPECT_TRUE(Enabled(IDC_GLASS_WIDTH_LESS10));
    for (int i = 0; i < 9; ++i)
        Click(IDC_GLASS_WIDTH_LESS10);
    EXPECT_EQ(10, Value(IDC_GLASS_WIDTH));
    EXPECT_FALSE(Enabled(IDC_GLASS_WIDTH_LESS10));

    const int maxH = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    SetDlgItemInt(dlg_->GetSafeHwnd(), IDC_GLASS_HEIGHT, std::min(maxH - 50, gnBoardHeight), TRUE);
    EXPECT_FALSE(Enabled(IDC_GLASS_HEIGHT_MORE100));
    EXPECT_TRUE(Enabled(IDC_GLASS_HEIGHT_MORE10) == (std::min(maxH - 50, gnBoardHeight) < maxH - 10));
    EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(GlassSettingTest, TypedSizesAboveTheBoardAreCutBackWithAMessage)
{
    SetDlgItemInt(dlg_->GetSafeHwnd(), IDC_GLASS_WIDTH, gnBoardWidth + 1, TRUE);
    ASSERT_EQ(1u, prompts_.messages.size());
    char expected[128];
    snprintf(expected, sizeof expected, "最大の幅(%d)を超えました。\n最大の幅に設定します。", gnBoardWidth);
    EXPECT_EQ(expected, prompts_.messages[0]);
    EXPECT_EQ(gnBoardWidth, Value(IDC_GLASS_WIDTH));

    SetDlgItemInt(dlg_->GetSafeHwnd(), IDC_GLASS_HEIGHT, gnBoardHeight + 300, TRUE);
    ASSERT_EQ(2u, prompts_.messages.size());
    snprintf(expected, sizeof expected, "最大の高さ(%d)を超えました。\n最大の高さに設定します。", gnBoardHeight);
    EXPECT_EQ(expected, prompts_.messages[1]);
    EXPECT_EQ(gnBoardHeight, Value(IDC_GLASS_HEIGHT));
    SetDlgItemInt(dlg_->GetSafeHwnd(), IDC_GLASS_HEIGHT, gnBoardHeight, TRUE);
    EXPECT_EQ(2u, prompts_.messages.size()) << "the limit itself is taken";
}

TEST_F(GlassSettingTest, OkWritesWhatChangedAndGivesItToTheGlass)
{
    CheckRadioButton(dlg_->GetSafeHwnd(), IDC_GLASS_ZOOM200, IDC_GLASS_ZOOM800, IDC_GLASS_ZOOM300);
    SetDlgItemInt(dlg_->GetSafeHwnd(), IDC_GLASS_WIDTH, 320, TRUE);
    CheckRadioButton(dlg_->GetSafeHwnd(), IDC_GLASS_CENTRE, IDC_GLASS_LEFT, IDC_GLASS_LEFT);
    SendMessageA(dlg_->GetSafeHwnd(), WM_COMMAND, IDOK, 0);

    EXPECT_EQ(300, gToolbarSettings.GlassZoom);
    EXPECT_EQ(300, IniGetInt("Glass", "Zoom", 0));
    EXPECT_EQ(30, PointerGlass()->m_nZoom);
    EXPECT_EQ(320, gToolbarSettings.GlassWidth);
    EXPECT_EQ(320, IniGetInt("Glass", "Width", 0));
    EXPECT_EQ(100, IniGetInt("Glass", "Height", 0));
    EXPECT_EQ(320, PointerGlass()->m_nConfiguredWidth);
    EXPECT_EQ(2, gToolbarSettings.GlassPos);
    EXPECT_EQ(2, IniGetInt("Glass", "Pos", 0));
    EXPECT_EQ(1, gToolbarSettings.GlassShape);
}

TEST_F(GlassSettingTest, AZoomNotOfferedSelectsNoChoiceAndOkKeepsIt)
{
    dlg_->DestroyWindow();
    gToolbarSettings.GlassZoom = 250;
    PointerGlass()->SetZoomValue(25);
    ASSERT_TRUE(dlg_->Create(CGlassSetting::IDD, NULL));
    for (int id = IDC_GLASS_ZOOM200; id <= IDC_GLASS_ZOOM800; ++id)
        EXPECT_FALSE(Checked(id)) << id;
    SendMessageA(dlg_->GetSafeHwnd(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(250, gToolbarSettings.GlassZoom);
    EXPECT_EQ(25, PointerGlass()->m_nZoom);
}
