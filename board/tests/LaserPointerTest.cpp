// The laser pointer on the real whiteboard: its command, the settings its
// first start writes, the trail drawn from the pointer events and shortened
// by its timer, the ring of positions, and a picture that does not load.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "LaserPointer.h"
#include "PointerDispatch.h"
#include "RoleFakes.h"

#include <string>
#include <vector>

namespace {

void Send(UINT message, int keys, POINT pt)
{
    SendMessageA(ghAnnWnd, message, static_cast<WPARAM>(keys), MAKELPARAM(pt.x, pt.y));
}

// More than one timer interval (50 ms): each position gets a picture.
void NextInterval()
{
    Sleep(60);
}

std::vector<POINT> Drawn()
{
    return GetLaserPointerView().drawn;
}

bool Same(const std::vector<POINT>& a, const std::vector<POINT>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

std::string Text(const std::vector<POINT>& points)
{
    std::string text;
    for (const POINT& p : points)
        text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
    return text;
}

} // namespace

class LaserPointerTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        // A run's first start: the picture beside the program.
        ResetLaserPointer();
        Laser({{"nDistance", "99"}, {"nPointTimer", "999"}, {"nDspTimer", "7"}, {"nDspMax", "3"}});
    }

    void TearDown() override
    {
        BoardTest::TearDown();
        ResetLaserPointer();
    }

    static void Laser(std::vector<std::pair<std::string, std::string>> entries)
    {
        for (auto& entry : entries)
            IniWriteString("LaserPointer", entry.first.c_str(), entry.second.c_str());
    }

    // The whiteboard with the laser pointer and the real pointer over it.
    void StartOnWhiteboard()
    {
        Settings({{"Mode.Transboard", "0"}});
        StartMainDialog();
        ASSERT_EQ(WhiteBoard, GetBoardMode());
        RECT rect;
        GetWindowRect(ghAnnWnd, &rect);
        SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        ASSERT_EQ(1, SendAnnCommand(ID_FN_LASER_POINTER, 0, 0));
        ASSERT_EQ(244, GetToolType());
        BoardPointerState.lastMove = {-1, -1};
    }

    // Moves one timer interval apart, with or without the button.
    static void MoveThrough(const std::vector<POINT>& path, int keys = 0)
    {
        for (const POINT& p : path)
        {
            NextInterval();
            Send(WM_MOUSEMOVE, keys, p);
        }
    }

    // The picture's middle is red; the whiteboard is grey.
    static bool PictureAt(POINT p)
    {
        const COLORREF c = BoardPixel(p);
        return GetRValue(c) == 255 && GetGValue(c) < 160;
    }

    static void Tick() { SendMessageA(ghAnnWnd, WM_TIMER, TIMER_ANN_POINTER_TRACK, 0); }

    static COLORREF BoardPixel(POINT p)
    {
        HDC dc = GetDC(ghAnnWnd);
        const COLORREF c = GetPixel(dc, p.x, p.y);
        ReleaseDC(ghAnnWnd, dc);
        return c;
    }
};

TEST_F(LaserPointerTest, FirstStartWritesItsDistanceAndTimersOverTheSettingsOnce)
{
    StartOnWhiteboard();
    EXPECT_EQ(20, IniGetInt("LaserPointer", "nDistance", 0));
    EXPECT_EQ(500, IniGetInt("LaserPointer", "nDspTimer", 0));
    EXPECT_EQ(50, IniGetInt("LaserPointer", "nPointTimer", 0));
    const LaserPointerView view = GetLaserPointerView();
    EXPECT_EQ(20, view.distance);
    EXPECT_EQ(50, view.pointTimer);
    EXPECT_EQ(3, view.trailMax);
    EXPECT_TRUE(view.hasPicture);
    EXPECT_EQ(32, view.pictureSize.cx);
    EXPECT_FALSE(view.direct);
    // The tracking timer runs (KillTimer succeeds only for a running one).
    EXPECT_TRUE(KillTimer(ghAnnWnd, TIMER_ANN_POINTER_TRACK));

    // A later start in the same run neither writes nor reads them again.
    Laser({{"nDistance", "77"}, {"nDspMax", "9"}});
    ASSERT_EQ(1, SendAnnCommand(ID_FN_LASER_POINTER, 0, 0));
    EXPECT_EQ(77, IniGetInt("LaserPointer", "nDistance", 0));
    EXPECT_EQ(20, GetLaserPointerView().distance);
    EXPECT_EQ(3, GetLaserPointerView().trailMax);
}

TEST_F(LaserPointerTest, TrailLengthComesFromTheSettings)
{
    struct Case
    {
        const char* dspMax;
        int moves;
        size_t afterMoves;
        size_t afterTick;
    };
    const Case cases[] = {{"3", 4, 3, 2}, {"50", 11, 10, 9}, {"0", 2, 0, 1}};
    for (const Case& c : cases)
    {
        ResetLaserPointer();
        Laser({{"nDspMax", c.dspMax}});
        StartOnWhiteboard();
        std::vector<POINT> path;
        for (int i = 0; i < c.moves; ++i)
            path.push_back({100 + 30 * i, 200});
        MoveThrough(path);
        EXPECT_EQ(c.afterMoves, Drawn().size()) << "nDspMax " << c.dspMax;
        Tick();
        EXPECT_EQ(c.afterTick, Drawn().size()) << "nDspMax " << c.dspMax;
        StopMainDialog();
    }
}

TEST_F(LaserPointerTest, RestingPointerShrinksTheTrailToOnePicture)
{
    StartOnWhiteboard();
    const std::vector<POINT> path = {{100, 300}, {200, 300}, {300, 300}};
    MoveThrough(path);
    EXPECT_TRUE(Same(path, Drawn())) << Text(Drawn());
    // The picture on each position, the whiteboard elsewhere.
    EXPECT_TRUE(PictureAt({300, 300}));
    EXPECT_TRUE(PictureAt({100, 300}));
    EXPECT_FALSE(PictureAt({150, 300}));

    const std::vector<std::vector<POINT>> afterTicks = {{{200, 300}, {300, 300}}, {{300, 300}}, {{300, 300}}};
    for (const auto& expected : afterTicks)
    {
        Tick();
        EXPECT_TRUE(Same(expected, Drawn())) << Text(Drawn());
    }
    // The oldest picture is gone from the board, the newest stays.
    EXPECT_FALSE(PictureAt({100, 300}));
    EXPECT_TRUE(PictureAt({300, 300}));

    // A move within the distance records nothing.
    NextInterval();
    Send(WM_MOUSEMOVE, 0, {310, 305});
    EXPECT_EQ(2, GetLaserPointerView().lastIndex);
}

TEST_F(LaserPointerTest, ReleaseCollapsesTheTrailOntoTheReleasePoint)
{
    StartOnWhiteboard();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, {100, 400});
    MoveThrough({{200, 400}, {300, 400}}, MK_LBUTTON);
    EXPECT_TRUE(Same({{100, 400}, {200, 400}, {300, 400}}, Drawn())) << Text(Drawn());
    NextInterval();
    Send(WM_LBUTTONUP, 0, {350, 420});
    EXPECT_TRUE(Same({{350, 420}}, Drawn())) << Text(Drawn());
}

TEST_F(LaserPointerTest, TrailGoesOnAcrossTheWrapOfTheRing)
{
    StartOnWhiteboard();
    // 99 positions at once (one picture for all of them), then three an
    // interval apart: the 101st fills the ring's last entry, the 102nd its
    // first again.
    for (int i = 0; i < 99; ++i)
        Send(WM_MOUSEMOVE, 0, {i % 2 == 0 ? 100 : 200, 100 + i * 4});
    EXPECT_EQ(98, GetLaserPointerView().lastIndex);
    const std::vector<POINT> last = {{500, 150}, {600, 150}, {700, 150}};
    MoveThrough(last);
    const LaserPointerView view = GetLaserPointerView();
    EXPECT_TRUE(view.wrapped);
    EXPECT_EQ(0, view.lastIndex);
    EXPECT_EQ(1, view.writeIndex);
    EXPECT_TRUE(Same(last, view.drawn)) << Text(view.drawn);
}

TEST_F(LaserPointerTest, MissingPictureIsSaidOnceAndTheToolStillStarts)
{
    ResetLaserPointer("C:\\no such folder\\LaserPointer.png");
    Settings({{"Mode.Transboard", "0"}});
    StartMainDialog();
    Registered<FakePrompts> prompts;
    EXPECT_EQ(1, SendAnnCommand(ID_FN_LASER_POINTER, 0, 0));
    EXPECT_EQ(244, GetToolType());
    ASSERT_EQ(1u, prompts.messages.size());
    EXPECT_NE(std::string::npos, prompts.messages[0].find("レーザーポインタ用の画像ファイルが利用できません"));
    EXPECT_NE(std::string::npos, prompts.messages[0].find("C:\\no such folder\\LaserPointer.png"));
    EXPECT_FALSE(GetLaserPointerView().hasPicture);
    // The settings were taken all the same, and a second start says nothing.
    EXPECT_EQ(20, GetLaserPointerView().distance);
    EXPECT_EQ(1, SendAnnCommand(ID_FN_LASER_POINTER, 0, 0));
    EXPECT_EQ(1u, prompts.messages.size());
}

TEST_F(LaserPointerTest, AnotherToolStopsTheTrackingTimer)
{
    StartOnWhiteboard();
    SetToolType(ToolPen);
    EXPECT_EQ(0, LaserPointerStep(ghAnnWnd, 0, 0, LASER_EVENT_TIMER));
    EXPECT_FALSE(KillTimer(ghAnnWnd, TIMER_ANN_POINTER_TRACK));
}

TEST_F(LaserPointerTest, OnTheTransparentBoardThePicturesGoStraightOntoTheWindow)
{
    Settings({{"Mode.Transboard", "1"}});
    StartMainDialog();
    ASSERT_EQ(TransBoard, GetBoardMode());
    RECT rect;
    GetWindowRect(ghAnnWnd, &rect);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    ASSERT_EQ(1, SendAnnCommand(ID_FN_LASER_POINTER, 0, 0));
    EXPECT_TRUE(GetLaserPointerView().direct);
    EXPECT_EQ(1, LaserPointerStep(ghAnnWnd, 400, 300, LASER_EVENT_MOVE));
    EXPECT_TRUE(Same({{400, 300}}, Drawn())) << Text(Drawn());
}
