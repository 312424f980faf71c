// The picture tool on the real board window: the gallery's picture placed by
// a drag, its minimum size, the proportions it keeps in every direction, and
// a picture that cannot be loaded.
#include "BoardFixture.h"

#include "BoardPaint.h"
#include "FigureTool.h"
#include "HeldValues.h"
#include "PictureTool.h"
#include "PointerDispatch.h"
#include "RoleFakes.h"
#include "UndoHistory.h"

#include <vector>

namespace {

CCanvasImagePage* Images()
{
    return gpPageDataManager->m_pImages;
}

std::vector<CCanvasImage*> PagePictures()
{
    std::vector<CCanvasImage*> out;
    const int page = GetPageNumber();
    for (int n = 0; n < Images()->GetCount(page); ++n)
    {
        CCanvasImage* p = Images()->GetImage(page, n);
        if (p != nullptr && !p->IsAbsent())
            out.push_back(p);
    }
    return out;
}

} // namespace

class PictureToolTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Settings({{"Mode.Transboard", "0"}});
        StartMainDialog();
        ASSERT_EQ(WhiteBoard, GetBoardMode());
        gstrGalleryPicturePath = MakeBmp("square.bmp", 40).c_str();
        ResetUndoHistory();
        Arm();
    }
    void TearDown() override
    {
        gstrGalleryPicturePath.Empty();
        BoardTest::TearDown();
    }

    // What the gallery does when it places by drawing the area.
    static void Arm()
    {
        SetToolType(ToolPicture);
        SetFigureToolState(FigurePhaseIdle);
    }

    // Press at from, moves through the points, release at the last.
    static void Drag(POINT from, const std::vector<POINT>& moves)
    {
        SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, from);
        for (const POINT& p : moves)
            SendPointer(WM_MOUSEMOVE, MK_LBUTTON, p);
        SendPointer(WM_LBUTTONUP, 0, moves.empty() ? from : moves.back());
    }
};

// Below 10 by 10 nothing is placed and the band leaves no frame behind.
TEST_F(PictureToolTest, SmallDragPlacesNothing)
{
    HDC dc = GetDC(ghAnnWnd);
    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, {200, 200});
    SendPointer(WM_MOUSEMOVE, MK_LBUTTON, {212, 206});
    SendPointer(WM_MOUSEMOVE, MK_LBUTTON, {220, 208});
    const COLORREF background = GetPixel(dc, 400, 400);
    // Pixels of the band's dotted top edge that differ from the background.
    auto bandPixels = [&] {
        int n = 0;
        for (int x = 200; x <= 220; ++x)
            n += GetPixel(dc, x, 200) != background ? 1 : 0;
        return n;
    };
    EXPECT_GT(bandPixels(), 0) << "the band shows while dragging";
    SendPointer(WM_LBUTTONUP, 0, {220, 208});
    EXPECT_EQ(0, bandPixels());
    ReleaseDC(ghAnnWnd, dc);
    EXPECT_TRUE(PagePictures().empty());
    EXPECT_EQ(FigurePhaseIdle, GetFigureToolState());
    EXPECT_EQ(ToolPicture, GetToolType());
}

// Once placed, the picture keeps the press point as its corner and its
// proportions, whichever way the drag goes; the width decides unless the
// height asks for more. One undo step, the loader's.
TEST_F(PictureToolTest, ResizeKeepsProportionsInEveryDirection)
{
    struct Case
    {
        POINT first, last;
        RECT expected;
    } cases[] = {
        {{320, 320}, {600, 400}, {300, 300, 600, 600}},
        {{280, 280}, {0, 200}, {0, 0, 300, 300}},
        {{320, 280}, {350, 100}, {300, 100, 500, 300}},
        {{280, 320}, {200, 350}, {200, 300, 300, 400}},
    };
    for (const Case& c : cases)
    {
        gpPageDataManager->ClearAll();
        ResetUndoHistory();
        Drag({300, 300}, {c.first, c.last});
        std::vector<CCanvasImage*> pictures = PagePictures();
        ASSERT_EQ(1u, pictures.size());
        const RECT r = pictures[0]->m_rcRect;
        EXPECT_TRUE(EqualRect(&r, &c.expected))
            << c.last.x << "," << c.last.y << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        EXPECT_EQ(0, pictures[0]->m_bSelected);
        EXPECT_EQ(FigurePhaseIdle, GetFigureToolState());
        EXPECT_EQ(1, gbBoardPaintEnabled);
        EXPECT_EQ(1, undoWriteIndex);
        EXPECT_STREQ("画像", undoRing[0].name);
    }
    EXPECT_EQ(ToolPicture, GetToolType());
}

// A damaged picture is told once per drag, however often the pointer moves.
TEST_F(PictureToolTest, FailingPictureIsReportedOncePerDrag)
{
    const std::string bad = std::string(pictures_.Path()) + "\\broken.bmp";
    TempFolder::WriteFile(bad.c_str(), std::string("BM") + std::string(60, '\0'));
    gstrGalleryPicturePath = bad.c_str();
    FakePrompts prompts;
    HeldValues dialogPrompts;
    RegisterOver(dialogPrompts, &prompts);
    Drag({200, 200}, {{230, 230}, {260, 260}, {290, 290}, {320, 300}});
    EXPECT_EQ(1u, prompts.messages.size());
    EXPECT_EQ(FigurePhaseIdle, GetFigureToolState());
    Drag({200, 200}, {{230, 230}, {260, 260}});
    EXPECT_EQ(2u, prompts.messages.size());
    dialogPrompts.PutBack();
    EXPECT_TRUE(PagePictures().empty());
}
