// Pictures on a page: the limit per page, where new pictures land, click
// selection and z order, the hit test's actions, resizing and placing, and
// removal by stamp with its undo.
#include "PictureFixture.h"

namespace {

} // namespace

TEST_F(PictureTest, TheThousandAndFirstPictureIsRefusedWithOneMessagePerLoad)
{
    Registered<FakePrompts> prompts;
    HGLOBAL dib = MakeDib(2, 2);
    PictureSetup a;
    a.pictureData = dib;
    a.placement = PlaceGivenRect;
    a.right = 2;
    a.bottom = 2;
    for (int i = 0; i < MAX_PICTURES_PER_PAGE; ++i)
        ASSERT_EQ(i, Images().AddImage(1, a));
    EXPECT_EQ(-1, Images().AddImage(1, a));
    {
        CPictureLoadBatch load;
        EXPECT_EQ(-1, Images().AddImage(1, a));
        EXPECT_EQ(-1, Images().AddImage(1, a));
        EXPECT_EQ(-1, Images().AddImage(1, a));
    }
    GlobalFree(dib);
    EXPECT_EQ(1000, Images().GetCount(1));
    EXPECT_EQ(std::vector<std::string>(2, "最大数1000個を超えています。addImage"), prompts.messages)
        << "one message for the single add, one for the whole load";
}

TEST_F(PictureTest, NewPicturesLandByPlacement)
{
    struct Case
    {
        const char* what;
        int placement, layerBits, fitMode, fromClipboard, scrollX, scrollY;
        RECT given;
        RECT expected;
        DWORD rop;
    };
    // A 200 x 100 picture; the board window is 800 x 600 at the origin.
    const Case cases[] = {
        {"view, natural size at the scroll position",
         PlaceFitView,
         0,
         0,
         0,
         100,
         40,
         {0, 0, 0, 0},
         {100, 40, 300, 140},
         SRCCOPY},
        {"view, background centred in the window plus the scroll",
         PlaceFitView,
         -1,
         0,
         0,
         100,
         40,
         {0, 0, 0, 0},
         {400, 290, 600, 390},
         SRCCOPY},
        {"given corner takes the natural size",
         PlaceGivenRect,
         0,
         0,
         0,
         0,
         0,
         {10, 20, 0, 0},
         {10, 20, 210, 120},
         SRCCOPY},
        // The paste offset is the board's; without a board nothing moves it.
        {"pasted, no board to move it", PlaceGivenRect, 0, 0, 1, 0, 0, {10, 20, 110, 70}, {10, 20, 110, 70}, SRCCOPY},
        {"stamp centred", PlaceStampCentred, 0, 0, 0, 0, 0, {400, 300, 0, 0}, {300, 250, 500, 350}, SRCAND},
        {"cascaded", PlaceCascaded, 0, 0, 0, 0, 0, {0, 0, 0, 0}, {50, 50, 250, 150}, SRCCOPY},
        {"stamp at its corner", PlaceStampTopLeft, 0, 0, 0, 0, 0, {5, 6, 0, 0}, {5, 6, 205, 106}, SRCAND},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gnScrollX = c.scrollX;
        gnScrollY = c.scrollY;
        gnCascadeStepX = gnCascadeStepY = 50;
        HGLOBAL dib = MakeDib(200, 100);
        const int n = Images().AddImage(2, dib, c.given.left, c.given.top, c.given.right, c.given.bottom, c.placement,
                                        c.layerBits, -1, SRCCOPY, "", c.fromClipboard, "", 0, 0, 0, 0, 0, c.fitMode,
                                        PictureSourceDib, 0);
        GlobalFree(dib);
        CCanvasImage* p = Images().GetImage(2, n);
        ASSERT_NE(nullptr, p);
        EXPECT_TRUE(SameRect(c.expected, p->m_rcRect)) << Str(p->m_rcRect);
        EXPECT_EQ(c.rop, p->m_dwRop);
        EXPECT_EQ(c.layerBits != -1, p->m_bSelected != 0) << "foreground pictures come selected";
        // The paste draws the board once when all its objects are in.
        EXPECT_EQ(0, p->m_bFrameShown) << "a picture is not framed on the screen as it arrives";
        EXPECT_EQ(p->m_rcRect.right - p->m_rcRect.left, p->m_nUnrotatedWidth);
        EXPECT_TRUE(SameRect(RECT{0, 0, 200, 100}, p->m_rcSource));
    }
}

TEST_F(PictureTest, NewPicturesGoOnTopAndKeepAGivenTurn)
{
    AddAt(0, 0, 10, 10, 0, 7);
    const int n = AddAt(0, 0, 10, 10);
    EXPECT_EQ(8, Image(n)->m_nZIndex);

    HGLOBAL dib = MakeDib(20, 10);
    const int turned = Images().AddImage(1, dib, 0, 0, 40, 40, PlaceGivenRect, 0, -1, SRCCOPY, "VXT00001.PNG", 0, "", 0,
                                         0, 30, 300, 150, 0, PictureSourceDib, 5);
    GlobalFree(dib);
    EXPECT_EQ(30, Image(turned)->m_nAngle);
    EXPECT_EQ(300, Image(turned)->m_nUnrotatedWidth);
    EXPECT_EQ(150, Image(turned)->m_nUnrotatedHeight);
    EXPECT_EQ(5, Image(turned)->m_nGroupId);
    EXPECT_EQ(CString("VXT00001.PNG"), Image(turned)->m_strWorkFileName);
}

TEST_F(PictureTest, MissingBitsLeaveASlotWithoutData)
{
    const int n = Images().AddImage(1, nullptr, 0, 0, 10, 10, PlaceGivenRect, 0, -1, SRCCOPY, "", 0, "", 0, 0, 0, 0, 0,
                                    0, PictureSourceDib, 0);
    EXPECT_EQ(0, n) << "the slot stays, so later positions match what undo recorded";
    EXPECT_FALSE(Image(0)->HasData());
    EXPECT_TRUE(Images().IsEmpty(1));
    EXPECT_EQ(1, AddAt(0, 0, 10, 10));
}

TEST_F(PictureTest, AClickSelectsTheTopForegroundPicture)
{
    const int a = AddAt(0, 0, 100, 100);
    const int b = AddAt(50, 50, 150, 150);
    const int bg = AddAt(0, 0, 300, 300, PICTURE_BACKGROUND_LAYER);
    EXPECT_EQ(0, Image(bg)->m_bSelected) << "a background picture is never selected";

    auto click = [&](int x, int y, int upX, int upY, int margin = 0) {
        Images().SelectImageAtPoint(1, nullptr, x, y, upX, upY, margin);
        return std::to_string(Image(a)->m_bSelected) + std::to_string(Image(b)->m_bSelected) +
               std::to_string(Image(bg)->m_bSelected);
    };
    EXPECT_EQ("010", click(75, 75, 75, 75)) << "the higher z wins";
    Image(a)->m_nZIndex = Image(b)->m_nZIndex;
    EXPECT_EQ("010", click(75, 75, 75, 75)) << "at equal z the later one";
    Image(a)->m_nZIndex = Image(b)->m_nZIndex + 1;
    EXPECT_EQ("100", click(75, 75, 89, 61)) << "14 pixels apart is still a click";
    EXPECT_EQ("000", click(75, 75, 90, 75)) << "15 pixels apart is a drag: all deselected";
    EXPECT_EQ("000", click(250, 250, 250, 250)) << "only the background lies there";
    EXPECT_EQ("000", click(156, 156, 156, 156));
    EXPECT_EQ("010", click(156, 156, 156, 156, 10)) << "the margin grows the picture";

    Images().SelectImageAtPoint(5, nullptr, 75, 75, 75, 75, 0); // a page without a list: nothing
    EXPECT_EQ(-1, Images().GetSelectedIndex(5));
}

TEST_F(PictureTest, HitTestActions)
{
    AddAt(0, 0, 100, 100);
    const int b = AddAt(50, 50, 150, 150);
    AddAt(0, 0, 300, 300, PICTURE_BACKGROUND_LAYER);
    Images().ClearSelection(1);
    Image(b)->m_nGroupId = 7;

    EXPECT_EQ(-1, Images().HitTest(1, 500, 500, 1, 0, 0, 10));
    EXPECT_EQ(0, Images().HitTest(1, 500, 500, 1, 0, 0, 0));
    EXPECT_EQ(-1, Images().HitTest(1, 250, 250, 1, 0, 0, 10)) << "a background hit counts as nothing";

    EXPECT_EQ(2, Images().HitTest(1, 75, 75, 1, 0, 0, 0));
    EXPECT_EQ(1, Image(b)->m_bSelected);
    EXPECT_EQ(7, BoardSelectionState.pickedGroup);
    EXPECT_EQ(1, Images().HitTest(1, 75, 75, 2, 0, 0, 0)) << "action 2 answers the selected flag";
    EXPECT_EQ(2, Images().HitTest(1, 75, 75, 3, 0, 0, 0));
    EXPECT_EQ(0, Image(b)->m_bSelected);
    Image(b)->m_bLocked = 1;
    EXPECT_EQ(0, Images().HitTest(1, 75, 75, 6, 0, 0, 0)) << "locked";
    Image(b)->m_bLocked = 0;
    EXPECT_EQ(2, Images().HitTest(1, 75, 75, 6, 0, 0, 0));
    EXPECT_EQ(0, Images().HitTest(1, 75, 75, 5, 0, 0, 0));
    EXPECT_EQ(1, Image(b)->m_bSelected) << "action 5 selects but answers 0";

    EXPECT_EQ(1, Images().HitTest(1, 75, 75, 8, Image(0)->m_nZIndex, 1, 0)) << "only the level asked";
    EXPECT_EQ(0, Images().HitTest(1, 75, 75, 8, Image(2)->m_nZIndex, 1, 0)) << "the background at its level";

    BoardStickyState.editingStickyId = 3;
    EXPECT_EQ(0, Images().HitTest(1, 75, 75, 8, 0, 0, 10)) << "nothing while a sticky note is edited";
}

TEST_F(PictureTest, ResizeEdgeCases)
{
    const int a = AddAt(100, 100, 300, 200);
    CCanvasImage* p = Image(a);

    gnZoomPercent = 200;
    Images().MoveSelectedImages(1, RECT{200, 200, 800, 400}, 1, -1, 0);
    EXPECT_TRUE(SameRect(RECT{100, 100, 400, 200}, p->m_rcRect)) << "zoomed values go back to page units";
    EXPECT_EQ(300, p->m_nUnrotatedWidth);
    EXPECT_EQ(100, p->m_nUnrotatedHeight);
    EXPECT_EQ(200, BoardResizeState.widthBefore);
    EXPECT_EQ(300, BoardResizeState.widthAfter);
    gnZoomPercent = 100;

    EXPECT_EQ(0, p->Resize(RECT{50, 50, 50, 90}, 0, -1, 1));
    EXPECT_TRUE(SameRect(RECT{50, 50, 50, 90}, p->m_rcRect)) << "a zero width is stored all the same";

    p->m_rcRect = RECT{0, 0, 100, 50};
    p->SetSelected(0);
    EXPECT_EQ(0, p->Resize(RECT{0, 0, 10, 10}, 1, -1, 1)) << "mode 1 leaves an unselected picture";
    EXPECT_EQ(0, p->Resize(RECT{0, 0, 10, 10}, 2, -1, 1)) << "other modes do nothing";
    EXPECT_TRUE(SameRect(RECT{0, 0, 100, 50}, p->m_rcRect));

    p->m_nPendingRotation = 90;
    EXPECT_EQ(1, p->Resize(RECT{0, 0, 100, 50}, 0, 45, 1));
    EXPECT_EQ(45, p->m_nAngle);
    EXPECT_EQ(0, p->m_nPendingRotation);
    EXPECT_EQ(300, p->m_nUnrotatedWidth) << "a turn leaves the size";

    m_window.trackedWidth = 240;
    m_window.trackedHeight = 120;
    BoardResizeState.currentHandle = 161;
    gnZoomPercent = 200;
    EXPECT_EQ(1, p->Resize(RECT{0, 0, 300, 300}, 0, -1, 0));
    EXPECT_EQ(120, p->m_nUnrotatedWidth) << "a dragged handle gives the frame size";
    EXPECT_EQ(60, p->m_nUnrotatedHeight);
    gnZoomPercent = 100;

    gnDrawPhase = 2;
    const RECT before = p->m_rcRect;
    EXPECT_EQ(1, p->Resize(RECT{10, 10, 500, 500}, 0, 10, 1));
    gnDrawPhase = 0;
    EXPECT_TRUE(SameRect(before, p->m_rcRect)) << "a preview puts the geometry back";
    EXPECT_EQ(45, p->m_nAngle);
    EXPECT_EQ(120, p->m_nUnrotatedWidth);
    EXPECT_EQ(10, BoardResizeState.angleAfter) << "the preview still reports its result";
}

TEST_F(PictureTest, PlacingCentresTheFirstPictureOnly)
{
    AddAt(0, 0, 100, 50);
    AddAt(0, 0, 100, 50);
    Image(0)->m_bExists = 0;
    Images().PlaceImage(1, -1, nullptr, 400, 300, 0, 0, 0, 90, 2);
    EXPECT_TRUE(SameRect(RECT{350, 275, 450, 325}, Image(0)->m_rcRect)) << Str(Image(0)->m_rcRect);
    EXPECT_EQ(1, Image(0)->m_bExists);
    EXPECT_EQ(0, Image(0)->m_nAngle) << "the angle only previews";
    EXPECT_TRUE(SameRect(RECT{0, 0, 100, 50}, Image(1)->m_rcRect));
}

TEST_F(PictureTest, RemovalByStampAndItsUndo)
{
    const int a = AddAt(0, 0, 10, 10, 1);
    const int b = AddAt(0, 0, 10, 10, 2);
    const int c = AddAt(0, 0, 10, 10, 0);
    const int bg = AddAt(0, 0, 10, 10, PICTURE_BACKGROUND_LAYER);

    EXPECT_EQ(1, Images().RemoveImages(1, 5, nullptr, 1, 2, 0)) << "layer 2 only";
    EXPECT_EQ(0, Image(b)->m_bExists);
    Images().ClearSelection(1);
    Image(c)->m_bSelected = 1;
    Image(c)->m_bLocked = 1;
    EXPECT_EQ(0, Images().RemoveImages(1, 6, nullptr, 1, 0, 1)) << "a locked selection stays";
    EXPECT_EQ(2, Images().RemoveImages(1, 6, nullptr, 1, 0, 0));
    EXPECT_FALSE(Images().IsEmpty(1)) << "the background is left";
    EXPECT_EQ(bg, Images().RemoveBackgroundImage(1, 7, nullptr, 1));
    EXPECT_TRUE(Images().IsEmpty(1));

    RecordUndo(230, "画像のクリア", 6);
    UndoGroup();
    EXPECT_EQ(1, Image(a)->m_bExists);
    EXPECT_EQ(1, Image(c)->m_bExists);
    EXPECT_EQ(0, Image(b)->m_bExists) << "another stamp";
    RedoGroup();
    EXPECT_EQ(0, Image(a)->m_bExists);

    // A restart of the numbering: old stamps no longer bring anything back.
    ResetUndoHistory();
    Images().SetExistsByStamp(1, 7, 1);
    EXPECT_EQ(0, Image(bg)->m_bExists);
}

TEST_F(PictureTest, UndoOfGeometryAndZOrder)
{
    const int a = AddAt(0, 0, 100, 50);
    RecordUndoRects(210, "画像", a, RECT{10, 10, 160, 85}, RECT{0, 0, 100, 50}, RECT{30, 150, 75, 0},
                    RECT{0, 100, 50, 0});
    Image(a)->SetGeometry(RECT{10, 10, 160, 85}, RECT{30, 150, 75, 0});
    UndoGroup();
    EXPECT_TRUE(SameRect(RECT{0, 0, 100, 50}, Image(a)->m_rcRect));
    EXPECT_EQ(0, Image(a)->m_nAngle);
    EXPECT_EQ(100, Image(a)->m_nUnrotatedWidth);
    RedoGroup();
    EXPECT_EQ(30, Image(a)->m_nAngle);
    EXPECT_EQ(75, Image(a)->m_nUnrotatedHeight);

    RecordUndo(240, "Zオーダー変化", a, RECT{9, 2, 0, 0}, RECT{4, 0, 0, 0});
    UndoGroup();
    EXPECT_EQ(4, Image(a)->m_nZIndex);
    RedoGroup();
    EXPECT_EQ(9, Image(a)->m_nZIndex);
}
