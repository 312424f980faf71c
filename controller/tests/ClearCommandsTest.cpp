// The clear commands on the program's real board: each clear takes away what
// it names as one undo step that one undo takes back, the background picture
// follows the board mode, nothing to clear records nothing, the clear types,
// the save question before every page goes, and the hand-offs the page
// commands, the recogniser and the cut reach.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "ClearCommands.h"
#include "DocumentCommands.h"
#include "PageFile.h"
#include "PictureLoaders.h"
#include "RoleFakes.h"
#include "Selection.h"
#include "UndoHistory.h"

#include <functional>
#include <string>

namespace {

// What page 1 holds that can be seen: strokes, pictures, the background
// picture and figures, each counted when it is there.
struct PageContent
{
    int strokes = 0;
    int pictures = 0;
    int backgrounds = 0;
    int figures = 0;

    bool operator==(const PageContent& o) const
    {
        return strokes == o.strokes && pictures == o.pictures && backgrounds == o.backgrounds && figures == o.figures;
    }
};

std::ostream& operator<<(std::ostream& out, const PageContent& c)
{
    return out << "{ink " << c.strokes << ", pictures " << c.pictures << ", background " << c.backgrounds
               << ", figures " << c.figures << "}";
}

PageContent ContentOf(int page)
{
    PageContent c;
    c.strokes = CountLiveStrokes(gpPageDataManager->m_pInk, page);
    for (int n = 0; n < gpPageDataManager->m_pImages->GetCount(page); ++n)
    {
        CCanvasImage* p = gpPageDataManager->m_pImages->GetImage(page, n);
        if (p == nullptr || !p->HasData() || p->m_bExists != 1)
            continue;
        ++(p->IsBackground() ? c.backgrounds : c.pictures);
    }
    for (int n = 0; n < gpPageDataManager->m_pFigures->GetCount(page); ++n)
    {
        CCanvasFigure* f = gpPageDataManager->m_pFigures->GetFigure(page, n);
        if (f != nullptr && !f->IsEmptyOrRemoved())
            ++c.figures;
    }
    return c;
}

// The undo entries recorded since the write position `from`.
int StepsSince(int from)
{
    int steps = 0;
    for (int i = from; i != undoWriteIndex; i = NextUndoIndex(i))
        ++steps;
    return steps;
}

const UndoRecord& LastStep()
{
    return undoRing[PrevUndoIndex(undoWriteIndex)];
}

} // namespace

class ClearCommandsTest : public BoardTest
{
protected:
    void Start(const char* transboard = "0")
    {
        Settings({{"Mode.Transboard", transboard}, {"Pen.Pen1", "0"}, {"Size.Pen1", "3"}, {"Color.Pen1", "255"}});
        StartMainDialog();
        // Questions and file dialogs are answered here, not shown.
        prompts_ = new Registered<FakePrompts>();
    }

    void TearDown() override
    {
        delete prompts_;
        prompts_ = nullptr;
        BoardTest::TearDown();
    }

    void Drag(std::vector<POINT> path)
    {
        SetToolType(ToolPen);
        BoardPointerState.lastMove = {-1, -1};
        SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, path.front());
        for (size_t i = 1; i + 1 < path.size(); ++i)
            SendPointer(WM_MOUSEMOVE, MK_LBUTTON, path[i]);
        SendPointer(WM_LBUTTONUP, 0, path.back());
    }

    // The current page with two strokes, a picture, a figure and a
    // background picture; the undo history empty.
    PageContent Fill()
    {
        const int page = GetPageNumber();
        Drag({{100, 100}, {160, 120}, {220, 140}});
        Drag({{100, 300}, {160, 320}, {220, 340}});
        const std::string bmp = MakeBmp("clear.bmp", 16);
        EXPECT_TRUE(AddPictureFileAtRect(bmp.c_str(), 400, 100, 440, 140, 1, 0));
        EXPECT_TRUE(AddPictureFileAtRect(bmp.c_str(), 0, 0, 200, 200, 1, PICTURE_BACKGROUND_LAYER));
        Roles::Board().AddFigureFromSettings(FigureRectangle, 500, 300, 560, 360);
        gpPageDataManager->DeselectAll(page);
        ResetUndoHistory();
        const PageContent full = ContentOf(page);
        EXPECT_EQ((PageContent{2, 1, 1, 1}), full);
        return full;
    }

    // The first stroke and the picture of the page selected.
    void SelectStrokeAndPicture()
    {
        const int page = GetPageNumber();
        gpPageDataManager->m_pInk->GetStroke(page, 0)->m_bSelected = 1;
        for (int n = 0; n < gpPageDataManager->m_pImages->GetCount(page); ++n)
        {
            CCanvasImage* p = gpPageDataManager->m_pImages->GetImage(page, n);
            if (p != nullptr && p->HasData() && !p->IsBackground())
                p->m_bSelected = 1;
        }
    }

    FakePrompts& Prompts() { return *prompts_; }

    Registered<FakePrompts>* prompts_ = nullptr;
};

// Each clear takes away what it names as one undo step of operation 230 with
// its name, and one undo brings everything back.
TEST_F(ClearCommandsTest, EachClearIsOneNamedStepThatOneUndoTakesBack)
{
    Start();
    ASSERT_EQ(WhiteBoard, GetBoardMode());
    const int page = GetPageNumber();
    const struct
    {
        const char* what;
        std::function<void()> select;
        std::function<void()> clear;
        const char* undoName;
        PageContent left;
    } cases[] = {
        {"ink", nullptr, [&] { ClearInk(page, ghAnnWnd, 0); }, kClearInkUndoName, {0, 1, 1, 1}},
        {"pictures", nullptr, [&] { ClearPictures(page, ghAnnWnd); }, kClearPicturesUndoName, {2, 0, 1, 1}},
        {"all data",
         nullptr,
         [&] { EXPECT_TRUE(ClearAllData(page, ghAnnWnd, 0, 0, 1, 1)); },
         kClearAllDataUndoName,
         {0, 0, 0, 0}},
        {"selection",
         [&] { SelectStrokeAndPicture(); },
         [&] { EXPECT_TRUE(ClearSelectionObjects(page, ghAnnWnd)); },
         kClearAllDataUndoName,
         {1, 0, 1, 1}},
        {"background", nullptr, [&] { ClearBackgroundImage(page, ghAnnWnd); }, kClearBackgroundUndoName, {2, 1, 0, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        gpPageDataManager->ClearAll();
        const PageContent full = Fill();
        if (c.select)
            c.select();
        const int from = undoWriteIndex;

        c.clear();

        EXPECT_EQ(c.left, ContentOf(page));
        ASSERT_EQ(1, StepsSince(from));
        EXPECT_EQ(kClearUndoOp, LastStep().opCode);
        EXPECT_STREQ(c.undoName, LastStep().name);

        UndoGroup();
        EXPECT_EQ(full, ContentOf(page));
    }
}

// The background picture belongs to the whiteboard: a clear of the page on the
// transparent board, and a clear of the selection anywhere, leave it.
TEST_F(ClearCommandsTest, BackgroundPictureStaysOnTheTransparentBoardAndForASelection)
{
    Start();
    const int page = GetPageNumber();
    Fill();
    SelectStrokeAndPicture();
    gpPageDataManager->m_pFigures->GetFigure(page, 0)->m_bSelected = 1;
    EXPECT_TRUE(ClearAllData(page, ghAnnWnd, 0, 1, 0, 1));
    EXPECT_EQ((PageContent{1, 0, 1, 0}), ContentOf(page));

    gpPageDataManager->ClearAll();
    Fill();
    SetBoardMode(TransBoard);
    EXPECT_TRUE(ClearAllData(page, ghAnnWnd, 0, 0, 1, 1));
    EXPECT_EQ((PageContent{0, 0, 1, 0}), ContentOf(page));
    SetBoardMode(WhiteBoard);
}

// Nothing to clear: no undo step, and the clears that answer say false. The
// temporary ink of a blank page still goes, without a step.
TEST_F(ClearCommandsTest, NothingToClearRecordsNothingAndAnswersFalse)
{
    Start();
    const int page = GetPageNumber();
    ResetUndoHistory();
    const int from = undoWriteIndex;
    EXPECT_FALSE(ClearAllData(page, ghAnnWnd, 0, 0, 1, 1));
    EXPECT_FALSE(ClearSelectionObjects(page, ghAnnWnd));
    ClearInk(page, ghAnnWnd, 0);
    ClearPictures(page, ghAnnWnd);
    ClearBackgroundImage(page, ghAnnWnd);
    EXPECT_EQ(0, StepsSince(from));

    // Objects, none of them selected.
    const PageContent full = Fill();
    const int filled = undoWriteIndex;
    EXPECT_FALSE(ClearSelectionObjects(page, ghAnnWnd));
    EXPECT_EQ(full, ContentOf(page));
    EXPECT_EQ(0, StepsSince(filled));

    // A blank page with temporary ink.
    gpPageDataManager->ClearAll();
    ResetUndoHistory();
    gpTempInkPage->AddStroke(page, NULL, 50, 50, 0, 0, 0, 1, 0);
    gpTempInkPage->AddStroke(page, NULL, 90, 80, 1, 0, 0, 1, 0);
    gpTempInkPage->AddStroke(page, NULL, 120, 90, 1, 1, 0, 1, 0);
    ASSERT_FALSE(gpTempInkPage->IsEmpty(page));
    const int before = undoWriteIndex;
    EXPECT_FALSE(ClearAllData(page, ghAnnWnd, 0, 0, 1, 1));
    EXPECT_TRUE(gpTempInkPage->IsEmpty(page));
    EXPECT_EQ(0, StepsSince(before));
}

// Each clear type clears what it names on the current page (type 1 every page
// after the save question); a type outside the choices clears nothing.
TEST_F(ClearCommandsTest, EachClearTypeClearsWhatItNamesAndAnUnknownTypeNothing)
{
    Start();
    Prompts().saveChoice = 2; // not saved
    // steps -1: the undo history starts again.
    const struct
    {
        int type;
        PageContent left;
        int pages;
        int steps;
    } cases[] = {
        {ClearChoiceAllPages, {0, 0, 0, 0}, 1, -1},
        {ClearChoicePage, {0, 0, 0, 0}, 2, 1},
        {ClearChoiceInk, {0, 1, 1, 1}, 2, 1},
        {ClearChoiceSelection, {1, 0, 1, 1}, 2, 1},
        {ClearChoiceBackground, {2, 1, 0, 1}, 2, 1},
        {0, {2, 1, 1, 1}, 2, 0},
        {6, {2, 1, 1, 1}, 2, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        gpPageDataManager->ClearAll();
        SetPageNumber(1);
        SetPageCount(2);
        Fill();
        SelectStrokeAndPicture();
        dlg_->m_nClearType = c.type;
        const int from = undoWriteIndex;

        SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_CLEAR_TYPE, 0), 0);

        EXPECT_EQ(c.left, ContentOf(1));
        EXPECT_EQ(c.pages, GetPageCount());
        if (c.steps < 0)
        {
            EXPECT_EQ(0, undoRecorded);
        }
        else
        {
            EXPECT_EQ(c.steps, StepsSince(from));
        }
    }
}

// Every page goes only after the save question: cancelled there, every page
// stays with the document's name.
TEST_F(ClearCommandsTest, ChoiceOfEveryPageCancelledAtTheSaveQuestionKeepsEveryPage)
{
    Start();
    const PageContent full = Fill();
    SetPageCount(2);
    SetSomeActionFlag();
    dlg_->SetDocumentPath("C:\\docs\\lesson.vtm");
    Prompts().saveChoice = 3; // cancel

    ClearByChoice(ghAnnWnd, ClearChoiceAllPages);

    EXPECT_EQ(1, Prompts().calls.Count("ChooseSave"));
    EXPECT_EQ(full, ContentOf(1));
    EXPECT_EQ(2, GetPageCount());
    EXPECT_EQ(std::string("C:\\docs\\lesson.vtm"), std::string(dlg_->GetDocumentPath()));
}

// "ClearAll" asks to save unsaved work, clears every page and forgets the
// document, so that the next save asks for a name.
TEST_F(ClearCommandsTest, ClearAllAsksForUnsavedWorkAndTheNextSaveAsksForAName)
{
    Start();
    Fill();
    SetPageCount(3);
    SetSomeActionFlag();
    dlg_->SetDocumentPath("C:\\docs\\lesson.vtm");
    Prompts().saveChoice = 2; // not saved

    dlg_->ExecuteFunctionByName("ClearAll");

    EXPECT_EQ(1, Prompts().calls.Count("ChooseSave"));
    EXPECT_EQ(PageContent(), ContentOf(1));
    EXPECT_EQ(1, GetPageCount());
    EXPECT_EQ(1, GetPageNumber());
    EXPECT_TRUE(dlg_->GetDocumentPath().IsEmpty());
    EXPECT_EQ(0, undoRecorded); // the history starts again

    Prompts().calls.Clear();
    EXPECT_FALSE(SaveDocumentCommand()); // the name dialog is cancelled
    EXPECT_EQ(1, Prompts().calls.Count("FileDialog save"));
}

// The hand-offs: the recogniser's clear gesture and scribble, the page
// commands' clear of every page, the cut (407) and the Delete key (343).
TEST_F(ClearCommandsTest, HandOffsAndCommandsReachTheClears)
{
    Start();
    const int page = GetPageNumber();

    Fill();
    SelectStrokeAndPicture();
    SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_KEY_CUT, 0), 0);
    EXPECT_EQ((PageContent{1, 0, 1, 1}), ContentOf(page));

    gpPageDataManager->ClearAll();
    Fill();
    SelectStrokeAndPicture();
    Roles::Board().ClearSelectionObjects();
    EXPECT_EQ((PageContent{1, 0, 1, 1}), ContentOf(page));

    gpPageDataManager->ClearAll();
    Fill();
    Roles::Controller().ClearAllData();
    EXPECT_EQ(PageContent(), ContentOf(page));

    // Delete with nothing selected clears the page on the transparent board.
    SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_BOARD_MODE, TransBoard), 0);
    const int glassPage = GetPageNumber();
    Drag({{100, 100}, {160, 120}, {220, 140}});
    ASSERT_EQ(1, CountLiveStrokes(gpPageDataManager->m_pInk, glassPage));
    SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_DELETE, 0), 0);
    EXPECT_EQ(0, CountLiveStrokes(gpPageDataManager->m_pInk, glassPage));

    SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(ID_FN_BOARD_MODE, WhiteBoard), 0);
    Fill();
    SetPageCount(4);
    Roles::Controller().ClearWholeBoard(ghAnnWnd);
    EXPECT_EQ(PageContent(), ContentOf(1));
    EXPECT_EQ(1, GetPageCount());
    EXPECT_EQ(1, GetPageNumber());
}
