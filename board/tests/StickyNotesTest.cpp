// Sticky notes on the real board window, driven by its commands and mouse
// messages: a note placed and written on, its ink fitted into it as one undo
// step, the enlarged edit view and its return, the cancel that page clearing
// uses, the pen held for the first half second, a note left empty, copy and
// paste with a fresh id, and a note dragged with its ink and pictures.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardValues.h"
#include "ClearCommands.h"
#include "FigureRecord.h"
#include "InkStroke.h"
#include "Selection.h"
#include "SelectTools.h"
#include "ShapesClipboard.h"
#include "StickyNotes.h"
#include "TextTool.h"
#include "TextSettings.h"
#include "UndoHistory.h"

#include <vector>

namespace {

const COLORREF kNoteColour = RGB(255, 240, 120);

void StickyDrag(POINT from, POINT to)
{
    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, from);
    for (int i = 1; i <= 4; ++i)
        SendPointer(WM_MOUSEMOVE, MK_LBUTTON,
                    POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
    SendPointer(WM_LBUTTONUP, 0, to);
}

void StickyCommand(int id)
{
    SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// A 24-bit packed DIB of one grey.
HGLOBAL StickyDib(int w, int h)
{
    const int stride = (w * 3 + 3) & ~3;
    HGLOBAL block = GlobalAlloc(GHND, 40 + static_cast<SIZE_T>(stride) * h);
    auto* info = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    info->biSize = 40;
    info->biWidth = w;
    info->biHeight = h;
    info->biPlanes = 1;
    info->biBitCount = 24;
    GlobalUnlock(block);
    return block;
}

struct Box
{
    int l, t, r, b;
};

} // namespace

class StickyNotesTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Settings({{"Mode.Transboard", "0"}, {"Pen.Pen1", "0"}, {"Size.Pen1", "3"}, {"Color.Pen1", "255"}});
        StartMainDialog();
        ASSERT_EQ(WhiteBoard, GetBoardMode());
        gBoardStart.selectMode = 2;
        BoardSelectionState.selectableKinds = 15;
        gnGraphPaper = gnGraphPaperAttach = 0;
        ResetUndoHistory();
        page_ = GetPageNumber();
        gpPageDataManager->ClearAll();
        gCurrentText.text = "";
        gCurrentText.backColour = kNoteColour;
        gCurrentText.leaderWidth = 0;
        gCurrentText.fitted = 0;
    }

    void TearDown() override
    {
        if (IsStickyNoteInkEditing())
            EndStickyNoteInkEdit(StickyEndCancel);
        BoardTest::TearDown();
    }

    CPageDataManager& Board() { return *gpPageDataManager; }
    CCanvasFigure* Note() { return Board().m_pFigures->GetFigure(page_, noteIndex_); }
    Box NoteBox()
    {
        const PageRecord& r = Note()->GetRecord();
        return Box{r.GetS16(FIG_TEXT_LEFT), r.GetS16(FIG_TEXT_TOP), r.GetS16(FIG_TEXT_RIGHT),
                   r.GetS16(FIG_TEXT_BOTTOM)};
    }

    // Command 431 and a click place a note; its ink edit starts.
    void PlaceNote(POINT at)
    {
        StickyCommand(ID_FN_FUSEN);
        ASSERT_EQ(ToolStickyNote, GetToolType());
        SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendPointer(WM_LBUTTONUP, 0, at);
        ASSERT_TRUE(IsStickyNoteInkEditing());
        noteIndex_ = StickyNoteEdit.noteIndex;
        noteId_ = StickyNoteEdit.noteId;
        ASSERT_NE(nullptr, Note());
    }

    // A pen stroke through the board's mouse path.
    void Write(POINT from, POINT to)
    {
        ASSERT_EQ(ToolPen, GetToolType());
        StickyDrag(from, to);
    }

    // Live strokes of a note (0: of the board itself).
    int MemberStrokes(int id)
    {
        int n = 0;
        for (int i = 0; i < Board().m_pInk->GetCount(page_); ++i)
        {
            CInkStroke* s = Board().m_pInk->GetStroke(page_, i);
            if (s == nullptr || s->m_nStickyId != id || s->m_bExists != 1)
                continue;
            for (int p = 0; p < s->GetPointCount(); ++p)
                if (s->GetPoints()[p].erased == 0)
                {
                    ++n;
                    break;
                }
        }
        return n;
    }

    // The extents (100 %) of a note's strokes.
    Box InkExtents(int id)
    {
        int l = 32767, t = 32767, r = -32768, b = -32768;
        for (int i = 0; i < Board().m_pInk->GetCount(page_); ++i)
        {
            CInkStroke* s = Board().m_pInk->GetStroke(page_, i);
            if (s != nullptr && s->m_nStickyId == id)
                s->UnionBounds(l, t, r, b, 0, 1, 0);
        }
        return Box{l, t, r, b};
    }

    // Reddish pixels (the pen's colour) of the board window in the rectangle.
    static int RedPixels(const RECT& r)
    {
        RedrawBoard(ghAnnWnd, false);
        HDC dc = GetDC(ghAnnWnd);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
            {
                const COLORREF c = GetPixel(dc, x, y);
                n += GetRValue(c) > 180 && GetGValue(c) < 120 && GetBValue(c) < 120;
            }
        ReleaseDC(ghAnnWnd, dc);
        return n;
    }

    int page_ = 0;
    int noteIndex_ = -1;
    int noteId_ = 0;
};

TEST_F(StickyNotesTest, WrittenInkShrinksIntoTheNoteWhichFitsItAndOneUndoTakesTheWholeEdit)
{
    // A stroke of the board before the note: the undo must leave it.
    StickyCommand(ID_FN_PEN);
    Write(POINT{600, 600}, POINT{700, 600});
    ASSERT_EQ(1, MemberStrokes(0));

    PlaceNote(POINT{200, 150});
    const Box placed = NoteBox();
    // Two words' worth of ink on the view enlarged three times.
    Write(POINT{30, 30}, POINT{330, 30});
    Write(POINT{30, 90}, POINT{180, 150});
    ASSERT_EQ(2, MemberStrokes(noteId_));
    EXPECT_EQ(0, MemberStrokes(0) - 1) << "the edit's ink belongs to the note";

    StickyCommand(ID_FN_FUSEN);
    ASSERT_FALSE(IsStickyNoteInkEditing());
    // A committed edit ends in the select tool where the tool bar offers it.
    const int endTool = dlg_->m_pTbDlg->HasButton("Select") ? static_cast<int>(ToolSelect) : ToolPen;
    EXPECT_EQ(endTool, GetToolType());
    ASSERT_TRUE(Note()->m_bExists);
    EXPECT_TRUE(Note()->m_bSelected);
    EXPECT_EQ(placed.l, NoteBox().l);
    EXPECT_EQ(placed.t, NoteBox().t);

    // 300 x 120 screen pixels at 300 % are 100 x 40 page units: the ink sits
    // 5 in from the note's corner and the note is 10 larger than the ink.
    const Box ink = InkExtents(noteId_);
    EXPECT_NEAR(placed.l + 5, ink.l, 1);
    EXPECT_NEAR(placed.t + 5, ink.t, 1);
    EXPECT_NEAR(100, ink.r - ink.l, 2);
    EXPECT_NEAR(40, ink.b - ink.t, 2);
    EXPECT_NEAR(ink.r - ink.l + 10, NoteBox().r - NoteBox().l, 2);
    EXPECT_NEAR(ink.b - ink.t + 10, NoteBox().b - NoteBox().t, 2);
    // The note draws its ink; nothing of it shows beside the note.
    Board().DeselectAll(page_);
    const Box note = NoteBox();
    EXPECT_GT(RedPixels(RECT{note.l, note.t, note.r, note.b}), 50);
    EXPECT_EQ(0, RedPixels(RECT{note.l - 40, note.t, note.l - 2, note.b + 40}));
    Note()->SetSelected(1);

    // One step: "付箋紙", op 220, the note's index, no replaced figure.
    const UndoRecord& step = undoRing[PrevUndoIndex(undoWriteIndex)];
    EXPECT_EQ(220, step.opCode);
    EXPECT_STREQ("付箋紙", step.name);
    EXPECT_EQ(noteIndex_, step.value);
    EXPECT_EQ(-1, step.rect1.left);

    StickyCommand(ID_FN_UNDO);
    EXPECT_FALSE(Note()->m_bExists);
    EXPECT_EQ(0, MemberStrokes(noteId_));
    EXPECT_EQ(1, MemberStrokes(0)) << "the step before the note stays";
    StickyCommand(ID_FN_REDO);
    EXPECT_TRUE(Note()->m_bExists);
    EXPECT_EQ(2, MemberStrokes(noteId_));
    EXPECT_NEAR(ink.l, InkExtents(noteId_).l, 1) << "redo puts the ink back into the note";
}

TEST_F(StickyNotesTest, TheEditViewIsTheNoteEnlargedInItsColourWithItsRulingAndComesBackAfterwards)
{
    gnZoomPercent = 100;
    gnScrollX = gnDrawOffsetX = 40;
    gnScrollY = gnDrawOffsetY = 30;
    const COLORREF board = gWhiteboardColor;
    const int grid[4] = {gnGridHori, gnGridVert, gnGridHoriSpace, gnGridVertSpace};

    struct Case
    {
        const char* what;
        int endMode;
    } cases[] = {{"committed", StickyEndCommit}, {"the page cleared", StickyEndCancel}};
    for (const Case& c : cases)
    {
        PlaceNote(POINT{300, 200});
        EXPECT_EQ(300, gnZoomPercent) << c.what;
        EXPECT_EQ(kNoteColour, gWhiteboardColor) << c.what;
        EXPECT_EQ(0, gnGridVert) << c.what;
        EXPECT_EQ(1, gnGridHori) << c.what;
        EXPECT_EQ(kStickyGridSpacing, gnGridVertSpace) << c.what;
        EXPECT_EQ(0, gnScrollX + gnScrollY + gnDrawOffsetX + gnDrawOffsetY) << c.what << ": the view starts at 0, 0";
        // The view's pixels: the note's colour over the board.
        RedrawBoard(ghAnnWnd, false);
        HDC dc = GetDC(ghAnnWnd);
        EXPECT_EQ(kNoteColour, GetPixel(dc, 500, 305)) << c.what;
        ReleaseDC(ghAnnWnd, dc);

        Write(POINT{60, 60}, POINT{200, 120});
        const int before = undoWriteIndex;
        EXPECT_NE(StickyNoteEdit.undoPosition, before) << c.what << ": the stroke was recorded";
        if (c.endMode == StickyEndCancel)
            ClearAllData(page_, ghAnnWnd, 0, 0, 0, 0);
        else
            EndStickyNoteInkEdit(c.endMode);

        EXPECT_EQ(100, gnZoomPercent) << c.what;
        EXPECT_EQ(40, gnScrollX) << c.what;
        EXPECT_EQ(30, gnDrawOffsetY) << c.what;
        EXPECT_EQ(board, gWhiteboardColor) << c.what;
        EXPECT_EQ(grid[0], gnGridHori) << c.what;
        EXPECT_EQ(grid[1], gnGridVert) << c.what;
        EXPECT_EQ(grid[2], gnGridHoriSpace) << c.what;
        EXPECT_EQ(grid[3], gnGridVertSpace) << c.what;
        EXPECT_EQ(3, BoardCurrentPen.width) << c.what;
        EXPECT_EQ(0, BoardCurrentPen.stickyId) << c.what;
        EXPECT_EQ(0, BoardStickyState.editingStickyId) << c.what;
        EXPECT_EQ(2, gBoardStart.selectMode) << c.what;
        if (c.endMode == StickyEndCancel)
        {
            EXPECT_FALSE(Note()->m_bExists) << c.what;
            EXPECT_EQ(0, MemberStrokes(noteId_)) << c.what << ": the edit's strokes are gone";
            // The edit's steps left the history: nothing was written since
            // it began but what the clear itself records.
            for (int i = StickyNoteEdit.undoPosition; i != undoWriteIndex; i = NextUndoIndex(i))
                EXPECT_EQ(230, undoRing[i].opCode) << c.what;
            EXPECT_FALSE(undoRing[undoWriteIndex].inUse) << c.what << ": nothing to redo";
        }
        else
        {
            EXPECT_TRUE(Note()->m_bExists) << c.what;
            EXPECT_EQ(1, MemberStrokes(noteId_)) << c.what;
        }
        SetToolType(0);
    }
}

// What a pen of the tool bar draws on a note: every width of the pen tables
// (1 to 20) becomes 1, three pixels in the enlarged view and one on the board.
TEST_F(StickyNotesTest, EveryPenWidthWritesOnePixelInkOnTheNote)
{
    for (int width : {1, 3, 8, 20})
    {
        gpPageDataManager->ClearAll();
        BoardCurrentPen.width = width;
        PlaceNote(POINT{300, 200});
        BoardCurrentPen.width = width; // as the tool bar's pen sets it again
        Write(POINT{60, 60}, POINT{200, 60});
        CInkStroke* s = Board().m_pInk->GetStroke(page_, Board().m_pInk->GetCount(page_) - 1);
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(1, s->m_nPenWidth) << "pen width " << width;
        EXPECT_EQ(3, s->GetScaledPenWidth(s->m_nPenWidth)) << "pen width " << width << " in the edit view";
        EndStickyNoteInkEdit(StickyEndCommit);
        EXPECT_EQ(1, s->GetScaledPenWidth(s->m_nPenWidth)) << "pen width " << width << " on the board";
        EXPECT_EQ(width, BoardCurrentPen.width) << "the pen's width comes back";
        SetToolType(0);
    }
}

TEST_F(StickyNotesTest, ThePenIsForcedAndSelectionOffForTheFirstHalfSecond)
{
    PlaceNote(POINT{300, 200});
    EXPECT_EQ(0, gBoardStart.selectMode);
    SetToolType(ToolSelect);
    // The next tick puts the pen back.
    PumpMessagesUntil([] { return GetToolType() == ToolPen; }, 60000);
    EXPECT_EQ(ToolPen, GetToolType());
    // After the tenth tick SelectMode is back and another tool stays.
    PumpMessagesUntil([] { return gBoardStart.selectMode != 0; }, 60000);
    EXPECT_EQ(2, gBoardStart.selectMode);
    SetToolType(ToolSelect);
    Sleep(120);
    Pump();
    EXPECT_EQ(ToolSelect, GetToolType());
    EXPECT_TRUE(IsStickyNoteInkEditing());
}

TEST_F(StickyNotesTest, AnEditEndedEarlyStillKeepsItsInk)
{
    PlaceNote(POINT{300, 200});
    Write(POINT{60, 60}, POINT{200, 60});
    // Ended within the countdown: SelectMode comes back before the ink is
    // counted, so the ink stays in its note.
    EndStickyNoteInkEdit(StickyEndCommit);
    EXPECT_TRUE(Note()->m_bExists);
    EXPECT_EQ(1, MemberStrokes(noteId_));
    EXPECT_EQ(2, gBoardStart.selectMode);
}

TEST_F(StickyNotesTest, ANoteLeftWithoutInkIsRemovedAndLeavesNoStep)
{
    PlaceNote(POINT{300, 200});
    const int before = undoWriteIndex;
    StickyCommand(ID_FN_FUSEN);
    EXPECT_FALSE(IsStickyNoteInkEditing());
    EXPECT_FALSE(Note()->m_bExists);
    EXPECT_EQ(before, undoWriteIndex);
    // Starting while SelectMode is 0 does nothing.
    gBoardStart.selectMode = 0;
    EXPECT_EQ(0, BeginStickyNoteInkEdit(7, kNoteColour, noteIndex_, -1));
    EXPECT_FALSE(IsStickyNoteInkEditing());
    EXPECT_EQ(0, EndStickyNoteInkEdit(StickyEndCommit)) << "no edit, nothing to end";
}

TEST_F(StickyNotesTest, ACopiedNotePastesWithANewIdAndItsInk)
{
    PlaceNote(POINT{200, 150});
    Write(POINT{30, 30}, POINT{330, 30});
    Write(POINT{30, 90}, POINT{330, 90});
    StickyCommand(ID_FN_FUSEN);
    ASSERT_TRUE(Note()->m_bSelected);
    const Box original = NoteBox();

    // As the program does at start-up.
    RegisterShapesClipboardFormat();
    StickyCommand(ID_FN_COPY);
    ASSERT_TRUE(IsShapesFormatAvailable());
    Board().DeselectAll(page_);
    ASSERT_EQ(1, PasteClipboardToPage(ghAnnWnd, ID_FN_PASTE, 0, 0));

    CCanvasFigure* copy = nullptr;
    for (int n = 0; n < Board().m_pFigures->GetCount(page_); ++n)
    {
        CCanvasFigure* f = Board().m_pFigures->GetFigure(page_, n);
        if (n != noteIndex_ && f != nullptr && f->HoldsRecord() && f->m_bExists && f->QueryStickyNote(2) > 0)
            copy = f;
    }
    ASSERT_NE(nullptr, copy);
    const int copyId = copy->QueryStickyNote(1);
    EXPECT_NE(noteId_, copyId);
    EXPECT_GT(copyId, 0);
    EXPECT_EQ(2, MemberStrokes(copyId)) << "the copy owns copies of the ink";
    EXPECT_EQ(2, MemberStrokes(noteId_)) << "the original keeps its own";
    // The copy's ink lies on the copy as the original's on the original.
    const Box ink = InkExtents(noteId_), copied = InkExtents(copyId);
    const int dx = copy->GetRecord().GetS16(FIG_TEXT_LEFT) - original.l;
    const int dy = copy->GetRecord().GetS16(FIG_TEXT_TOP) - original.t;
    EXPECT_NEAR(ink.l + dx, copied.l, 1);
    EXPECT_NEAR(ink.t + dy, copied.t, 1);
    EXPECT_EQ(copyId, Board().StickyMembersOp(page_, 1, 0) - 1) << "the next free id is past the copy's";
}

TEST_F(StickyNotesTest, DraggingANoteMovesItsInkAndPictures)
{
    PlaceNote(POINT{200, 150});
    Write(POINT{30, 30}, POINT{330, 60});
    StickyCommand(ID_FN_FUSEN);
    // A picture of the note: 20 x 20 on its lower part.
    const Box box = NoteBox();
    HGLOBAL dib = StickyDib(20, 20);
    PictureSetup a;
    a.pictureData = dib;
    a.left = box.l + 10;
    a.top = box.b - 25;
    a.right = box.l + 30;
    a.bottom = box.b - 5;
    a.placement = PlaceGivenRect;
    const int p = Board().m_pImages->AddImage(page_, a);
    GlobalFree(dib);
    ASSERT_GE(p, 0);
    CCanvasImage* picture = Board().m_pImages->GetImage(page_, p);
    picture->m_nStickyId = noteId_;
    Board().DeselectAll(page_);
    const Box ink = InkExtents(noteId_);
    const RECT pictureBefore = picture->m_rcRect;

    StickyCommand(ID_FN_SELECT);
    const POINT grab = {box.r - 20, box.b - 15};
    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, grab);
    SendPointer(WM_LBUTTONUP, 0, grab);
    ASSERT_TRUE(Note()->m_bSelected);
    StickyDrag(grab, POINT{grab.x + 60, grab.y + 40});

    EXPECT_EQ(box.l + 60, NoteBox().l);
    EXPECT_EQ(box.t + 40, NoteBox().t);
    const Box moved = InkExtents(noteId_);
    EXPECT_NEAR(ink.l + 60, moved.l, 1);
    EXPECT_NEAR(ink.t + 40, moved.t, 1);
    EXPECT_EQ(pictureBefore.left + 60, picture->m_rcRect.left);
    EXPECT_EQ(pictureBefore.top + 40, picture->m_rcRect.top);
}

// A note opened again (its "編集" label): its ink goes back to the enlarged
// view's corner at unit scale, comes back fitted, and one undo brings back
// the note as it was; also on a board zoomed to 200 %.
TEST_F(StickyNotesTest, ANoteOpenedAgainGetsItsInkBackAndOneUndoRestoresTheOldNote)
{
    for (int zoom : {100, 200})
    {
        gpPageDataManager->ClearAll();
        ResetUndoHistory();
        gnZoomPercent = zoom;
        PlaceNote(POINT{300, 200});
        Write(POINT{30, 30}, POINT{330, 90});
        StickyCommand(ID_FN_FUSEN);
        const int oldIndex = noteIndex_, oldId = noteId_;
        const Box before = InkExtents(oldId);
        const Box oldBox = NoteBox();

        Note()->SetSelected(1);
        gnStickyEditRequested = 1;
        ReapplyTextFigure(1, nullptr, 0);
        ASSERT_TRUE(IsStickyNoteInkEditing()) << zoom;
        EXPECT_EQ(oldId, StickyNoteEdit.noteId) << zoom;
        EXPECT_EQ(oldIndex, StickyNoteEdit.replacedIndex) << zoom;
        const Box atCorner = InkExtents(oldId);
        // Where it was written on the view enlarged three times (30 pixels
        // from the corner, 300 wide).
        EXPECT_NEAR(1000 / zoom, atCorner.l, 1) << zoom;
        EXPECT_NEAR(1000 / zoom, atCorner.t, 1) << zoom;
        EXPECT_NEAR(10000 / zoom, atCorner.r - atCorner.l, 2) << zoom;

        noteIndex_ = StickyNoteEdit.noteIndex;
        Write(POINT{30, 150}, POINT{180, 150});
        StickyCommand(ID_FN_FUSEN);
        EXPECT_EQ(2, MemberStrokes(oldId)) << zoom;
        EXPECT_EQ(zoom, gnZoomPercent);
        const Box after = InkExtents(oldId);
        EXPECT_NEAR(before.l, after.l, 1) << zoom;
        EXPECT_NEAR(before.t, after.t, 1) << zoom;
        EXPECT_NEAR(oldBox.l, NoteBox().l, 1) << zoom;

        StickyCommand(ID_FN_UNDO);
        EXPECT_FALSE(Note()->m_bExists) << zoom;
        CCanvasFigure* old = Board().m_pFigures->GetFigure(page_, oldIndex);
        EXPECT_TRUE(old->m_bExists) << zoom << ": the old note is back";
        EXPECT_EQ(1, MemberStrokes(oldId)) << zoom << ": with its old ink";
        const Box undone = InkExtents(oldId);
        EXPECT_NEAR(before.l, undone.l, 1) << zoom;
        EXPECT_NEAR(before.r, undone.r, 1) << zoom;
        EXPECT_NEAR(before.b, undone.b, 1) << zoom;
        SetToolType(0);
    }
}
