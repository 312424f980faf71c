// The dispatcher by keyword on the program's own main dialog and board: the
// commands each keyword sends in each state of the tool bar (recorded, not
// run), the keywords that send nothing there, the board timer that ends a
// call, and the keywords whose actions the dialog takes itself.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "BoardTimers.h"
#include "CommandExecutor.h"
#include "FunctionCatalog.h"
#include "FunctionDispatch.h"
#include "HeldValues.h"
#include "LauncherDialogIds.h"
#include "MainDialogSeamRecorder.h"
#include "MessageDialogs.h"
#include "OwnWindowDriver.h"
#include "PolylineFigure.h"
#include "ProgramLaunchers.h"
#include "RoleFakes.h"
#include "SectionLoaders.h"
#include "WaitUntil.h"

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using Sent = MainDialogSeamRecorder::Sent;

HINSTANCE WINAPI RefuseShellStart(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT)
{
    return reinterpret_cast<HINSTANCE>(2); // file not found
}

// The questions and notices, answered by the test.
struct DispatchPrompts : NullPrompts
{
    int answer = 2;
    std::vector<std::string> asked;
    std::vector<std::string> notices;
    int busyWhileAsked = -1;
    int AskQuestion(const char* text, const char*, bool) override
    {
        asked.push_back(text);
        busyWhileAsked = gbCommandBusy;
        return answer;
    }
    void ShowNotice(const char* text, const char*) override { notices.push_back(text); }
    // The page insert choice.
    int choiceAnswer = 3;
    std::string choiceText;
    int busyWhileChosen = -1;
    int RunChoice(const char*, const char* message, const char* const labels[3]) override
    {
        choiceText = std::string(message) + "|" + labels[0] + "|" + labels[1] + "|" + labels[2];
        busyWhileChosen = gbCommandBusy;
        return choiceAnswer;
    }
    int MessageBox(const char* text, UINT) override
    {
        notices.push_back(text);
        return IDOK;
    }
};

class FunctionDispatcherTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        held_.Hold(gpfnShellExecute, RefuseShellStart).Hold(gnAreaEraser, 0);
        StartMainDialog();
        // Commands are recorded; keywords run as the dialog's own.
        seam_.keywordsRun = true;
        dlg_->m_pSeam = &seam_;
        Roles::SetPrompts(&prompts_);
        SetPendingBoardMode(NoPendingBoardMode);
    }
    void TearDown() override
    {
        Roles::SetPrompts(&dlg_->m_prompts);
        held_.PutBack();
        BoardTest::TearDown();
    }

    // Runs the keyword in the tool bar state; the commands it sent.
    std::vector<Sent> Run(const char* keyword, int state)
    {
        dlg_->m_pTbDlg->m_nToolbarState = state;
        ::KillTimer(ghAnnWnd, TIMER_ANN_RAISE_SIBLINGS);
        seam_.commands.clear();
        dlg_->ExecuteFunctionByName(keyword);
        return seam_.commands;
    }
    // The board timer of the epilogue was started (and is stopped again).
    static bool EpilogueRan() { return ::KillTimer(ghAnnWnd, TIMER_ANN_RAISE_SIBLINGS) != FALSE; }
    bool DialogTimerRan(UINT_PTR id) { return ::KillTimer(dlg_->GetSafeHwnd(), id) != FALSE; }

    DispatchPrompts prompts_;
    MainDialogSeamRecorder seam_;
    HeldValues held_;
};

struct SendCase
{
    const char* keyword;
    int id;
    int code;
    LPARAM value;
};

// Keywords that only send a command, with that command, as the normal tool
// bar knows them.
const SendCase kNormalSends[] = {
    {"Clear", 338, 0, 0},
    {"Annotation", 308, 0, 0},
    {"Delete", 321, 0, 0},
    {"Undo", 313, 0, 0},
    {"Redo", 314, 0, 0},
    {"PreviousPage", 327, 0, 0},
    {"NextPage", 326, 0, 0},
    {"Files", 337, 0, 0},
    {"FileLoad", 351, 0, 0},
    {"LoadWhiteboard", 410, 0, 0},
    {"SaveWhiteboard", 411, 0, 0},
    {"LoadImage", 417, 0, 0},
    {"SaveImage", 418, 0, 0},
    {"LoadBackground", 414, 0, 0},
    {"LoadImageThumb", 416, 0, 0},
    {"FileBackground", 408, 0, 0},
    {"FileImage", 409, 0, 0},
    {"Fusen", 431, 0, 0},
    {"InkChg", 426, 0, 0},
    {"EraseLine", 420, 0, 0},
    {"EraseSelect", 422, 0, 0},
    {"EraseAll", 424, 0, 0},
    {"ZoomOut", 430, 0, 0},
    {"Zoom100", 443, 0, 0},
    {"Select", 334, 0, 0},
    {"SelectPen", 412, 0, 0},
    {"Move", 335, 0, 0},
    {"AttachedMail", 340, 0, 0},
    {"Copy", 391, 0, 0},
    {"Paste", 342, 0, 0},
    {"AnnotationAcrobat", 404, 0, 0},
    {"PasteAcrobat", 352, 0, 0},
    {"PdfWrite", 396, 0, 0},
    {"Figure", 346, 0, 0},
    {"FigureSet", 350, 0, 0},
    {"FigureSetting", 376, 0, 0},
    {"ShapeSetting", 413, 0, 0},
    {"IncreaseSize", 353, 0, 0},
    {"ReduceSize", 354, 0, 0},
    {"Up", 355, 0, 0},
    {"Down", 356, 0, 0},
    {"Left", 357, 0, 0},
    {"Right", 358, 0, 0},
    {"CaptureLoad", 360, 0, 0},
    {"CaptureSave", 361, 0, 0},
    {"CaptureQeSave", 399, 0, 0},
    {"CapturePrint", 402, 0, 0},
    {"CaptureStart", 362, 0, 0},
    {"CaptureSaveJpg", 363, 0, 0},
    {"CaptureEnd", 364, 0, 0},
    {"DoubleArrowH1", 377, 1, 0},
    {"DoubleArrowH2", 377, 2, 0},
    {"DoubleArrowV1", 377, 4, 0},
    {"DoubleArrowV2", 377, 3, 0},
    {"Capture", 392, 0, 0},
    {"CaptureStop", 393, 0, 0},
    {"WebLink", 398, 0, 0},
    {"NewDoc", 403, 0, 0},
    {"StartPageToImage", 405, 1000, 0},
    {"StopPageToImage", 406, 0, 0},
    {"WbDefaultColor", 435, 0, 0xE7E7E7},
    {"WbWhiteColor", 435, 0, 0xFFFFFF},
    {"WbGreenColor", 435, 0, 0x009300},
    {"WbBlackColor", 435, 0, 0},
    {"Line", 346, 0x01FF, 0},
    {"LineHV", 346, 0x27FF, 0},
    {"Rectangle", 346, 0x06FF, 0},
    {"RectangleFill", 346, 0x26FF, 0},
    {"Traiangle", 346, 0x40FF, 0},
    {"TraiangleFill", 346, 0x40FF, 1},
    {"Ellipse", 346, 0x04FF, 0},
    {"EllipseFill", 346, 0x25FF, 0},
    {"Arrow", 346, 0x28FF, 0},
    {"ArrowHV", 346, 0x29FF, 0},
    {"Arrows", 346, 0x2AFF, 0},
    {"ArrowsHV", 346, 0x2BFF, 0},
    {"TrainRight", 346, 0xE0FF, 0},
    {"TrainRightFill", 346, 0xE1FF, 0},
    {"TrainLeft", 346, 0xE2FF, 0},
    {"TrainLeftFill", 346, 0xE3FF, 0},
    {"TriEqu", 346, 0xE4FF, 0},
    {"TriEquFill", 346, 0xE5FF, 0},
    {"TriRigL", 346, 0xE6FF, 0},
    {"TriRigLfill", 346, 0xE7FF, 0},
    {"TriRigR", 346, 0xE8FF, 0},
    {"TriRigRfill", 346, 0xE9FF, 0},
    // The tail only the normal tool bar has.
    {"StrokePlay", 437, 0, 0},
    {"StrokePause", 438, 0, 0},
    {"StrokeStop", 439, 0, 0},
    {"SheetSlicer", 441, 0, 0},
    {"ScreenSlicer", 442, 0, 0},
    {"SlideShowMode", 444, 0, 0},
    {"NomalMode", 445, 0, 0},
    // Normal-set rows that act besides their command.
    {"AreaEraser", 315, 0, 0},
    {"Eraser", 316, 0, 0},
    {"EraserSet", 316, 0, 0},
    {"ZoomIn", 429, 0, 0},
    {"MagnifyGlass", 332, 0, 0},
    {"MagnifyArea", 333, 0, 0},
    {"PastingMail", 336, 0, 0},
    {"WhiteBoard", 324, 2, 0},
    {"TransBoard", 324, 1, 0},
};

// The slide-show tool bar's commands.
const SendCase kSlideShowSends[] = {
    {"Undo", 313, 0, 0},
    {"Redo", 314, 0, 0},
    {"PptPreviousPage", 319, 0, 0},
    {"PptNextPage", 318, 0, 0},
    {"AreaEraser", 315, 0, 0},
    {"EraserSet", 316, 0, 0},
    {"Eraser", 316, 0, 0},
    {"CaptureAllPpt", 320, 0, 0},
    {"CaptureStart", 362, 0, 0},
    {"CaptureSaveJpg", 363, 0, 0},
    {"CaptureEnd", 364, 0, 0},
    {"MagnifyGlass", 332, 0, 0},
    {"MagnifyArea", 333, 0, 0},
    {"GlassSetting", 380, 0, 0},
    {"PptWhiteBoard", 383, 0, 0},
    {"PptTransBoard", 384, 0, 0},
    {"WhiteBoard", 324, 2, 0},
    {"TransBoard", 324, 1, 0},
    {"Esc", 323, 0, 0},
};

// Commands of every state.
const SendCase kCommonSends[] = {
    {"Setting", 440, 0, 0},
    {"ClearType", 366, 0, 0},
    {"ClearSet", 365, 0, 0},
    {"CaptureArea", 329, 0, 0},
    {"Cut", 329, 1, 0},
    {"CutMail", 371, 0, 0},
    {"CaptureWindow", 348, 0, 0},
    {"CaptureClient", 433, 0, 0},
    {"CaptureAll", 349, 0, 0},
    {"CutAll", 349, 0, 0},
    {"CaptureSetting", 382, 0, 0},
    {"Print", 331, 0, 0},
    {"PrintQe", 401, 0, 0},
    {"Text", 369, 0, 0},
    {"Stamp", 347, 0, 0},
    {"StampPicture", 370, 0, 0},
    {"StampFile", 367, 0, 0},
    {"StampFileSet", 368, 0, 0},
    {"SelectApp", 415, 0, 0},
    {"MiniTaskbar", 394, 0, 0},
    {"CaptureHelp", 395, 0, 0},
    {"Sign", 400, 0, 0},
    {"LaserPointer", 436, 0, 0},
    {"ToolbarRoll", 446, 0, 0},
    {"Shape2", 346, 1, 0},
};

const SendCase* FindCase(const SendCase* begin, const SendCase* end, const char* keyword)
{
    for (const SendCase* c = begin; c != end; ++c)
        if (strcmp(c->keyword, keyword) == 0)
            return c;
    return nullptr;
}

TEST_F(FunctionDispatcherTest, EachStateSendsItsKeywordsCommandsAndNothingForTheOthers)
{
    std::set<std::string> keywords;
    for (const SendCase& c : kNormalSends)
        keywords.insert(c.keyword);
    for (const SendCase& c : kSlideShowSends)
        keywords.insert(c.keyword);
    for (const SendCase& c : kCommonSends)
        keywords.insert(c.keyword);
    SetBoardMode(TransBoard);
    for (int state : {1, 2, 0, 3})
        for (const std::string& keyword : keywords)
        {
            const SendCase* c = FindCase(std::begin(kCommonSends), std::end(kCommonSends), keyword.c_str());
            if (c == nullptr && state == 1)
                c = FindCase(std::begin(kNormalSends), std::end(kNormalSends), keyword.c_str());
            if (c == nullptr && state == 2)
                c = FindCase(std::begin(kSlideShowSends), std::end(kSlideShowSends), keyword.c_str());
            std::vector<Sent> expected;
            SetToolType(203);
            if (c != nullptr)
                expected.emplace_back(c->id, c->code, c->value);
            EXPECT_EQ(expected, Run(keyword.c_str(), state)) << keyword << " in state " << state;
            // The board-mode keywords of the normal tool bar end the call
            // before the epilogue; every other call ends with it.
            const bool endsCall = state == 1 && (keyword == "WhiteBoard" || keyword == "TransBoard");
            EXPECT_EQ(!endsCall, EpilogueRan()) << keyword << " in state " << state;
        }
}

TEST_F(FunctionDispatcherTest, CallsThatEndEarlyLeaveOutTheEpilogue)
{
    struct Case
    {
        const char* keyword;
        int boardMode;
        std::vector<Sent> sent;
        int pendingMode;
    };
    SetPageCount(3);
    SetPageNumber(1);
    const Case cases[] = {
        {"WhiteBoard", TransBoard, {Sent(324, 2, 0)}, WhiteBoard},
        {"TransBoard", WhiteBoard, {Sent(324, 1, 0)}, TransBoard},
        {"TransCapture", WhiteBoard, {Sent(324, 8, 0)}, TransCapture},
        // One nested call, to the other board.
        {"WhiteTransBoard", WhiteBoard, {Sent(324, 1, 0)}, TransBoard},
        {"WhiteTransBoard", TransBoard, {Sent(324, 2, 0)}, WhiteBoard},
        {"WhiteTransBoard", TransCapture, {}, 64},
        // The movie sheet keeps its tool until the eraser dialog's OK.
        {"EraserSet", MovieBoard, {}, NoPendingBoardMode},
        // Nothing visible on the page: no memo.
        {"Label", WhiteBoard, {}, NoPendingBoardMode},
        {"EditPage", WhiteBoard, {}, NoPendingBoardMode},
        {"JumpPage", WhiteBoard, {}, NoPendingBoardMode},
        {"SavePage", WhiteBoard, {}, NoPendingBoardMode},
    };
    // "JumpPage" opens the jump strip: closed with its "終了".
    std::atomic<bool> jumpDone{false};
    std::thread jumpCloser([&] {
        while (!jumpDone)
        {
            if (HWND strip = ::FindWindowA(DIALOG_WINDOW_CLASS, "ページジャンプ"))
                PressButton(strip, IDOK);
            ::Sleep(20);
        }
    });
    for (const Case& c : cases)
    {
        SetBoardMode(c.boardMode);
        SetPendingBoardMode(NoPendingBoardMode);
        EXPECT_EQ(c.sent, Run(c.keyword, 1)) << c.keyword << " in mode " << c.boardMode;
        EXPECT_FALSE(EpilogueRan()) << c.keyword;
        EXPECT_EQ(c.pendingMode, GetPendingBoardMode()) << c.keyword << " in mode " << c.boardMode;
    }
    jumpDone = true;
    jumpCloser.join();
    // Outside the normal tool bar the board keywords are not its to end.
    SetBoardMode(WhiteBoard);
    Run("WhiteTransBoard", 2);
    EXPECT_TRUE(EpilogueRan());
}

TEST_F(FunctionDispatcherTest, UnknownAndLayoutKeywordsPassOnlyPrologueAndEpilogue)
{
    for (const char* keyword : {"Vextrum", "LineBoard", "Indicator", "PageNumber", "Bevelline", "BevelColorline",
                                "Bitmap", "Space", "SpaceWidth", "NoSuchFunction", "undo", "Mouse ", ""})
        for (int state : {0, 1, 2})
        {
            EXPECT_TRUE(Run(keyword, state).empty()) << keyword << " in state " << state;
            EXPECT_TRUE(EpilogueRan()) << keyword << " in state " << state;
        }
}

TEST_F(FunctionDispatcherTest, PensAndPenSettingsChooseOnlyExistingSlots)
{
    struct Case
    {
        const char* keyword;
        int index;        // the current pen afterwards; -1 unchanged
        bool opensDialog; // timer 100
    };
    const Case cases[] = {
        {"Pen3", 2, false},
        {"Pen30", 29, false},
        {"Pen", 0, false},
        {"Pen0", 0, false},
        {"PenSet3", 2, true},
        {"PenSet30", 29, true},
        {"PenSet0", 0, true},
        // Beyond the 30 slots (the tool bar has up to 50 pen buttons).
        {"Pen31", -1, false},
        {"Pen45", -1, false},
        {"PenSet31", -1, false},
        {"Pen99999999999", -1, false},
    };
    for (int state : {1, 2, 0})
        for (const Case& c : cases)
        {
            dlg_->m_nCurrentPenIndex = 7;
            dlg_->m_nCurrentToolIcon = 146;
            const std::vector<Sent> sent = Run(c.keyword, state);
            const bool chosen = c.index >= 0;
            EXPECT_EQ(chosen ? c.index : 7, dlg_->m_nCurrentPenIndex) << c.keyword << " in state " << state;
            EXPECT_EQ(chosen ? 154 : 146, dlg_->m_nCurrentToolIcon) << c.keyword;
            EXPECT_EQ(c.opensDialog, DialogTimerRan(TIMER_DLG_PEN_SETTING)) << c.keyword << " in state " << state;
            // The pen reaches the board only on the tool bars that take one.
            const bool applied = chosen && (state == 1 || state == 2);
            ASSERT_EQ(applied ? 3u : 0u, sent.size()) << c.keyword << " in state " << state;
            if (applied)
            {
                EXPECT_EQ(Sent(ID_FN_PEN_KIND, c.index, dlg_->PenKind(c.index)), sent[0]) << c.keyword;
            }
            EXPECT_TRUE(EpilogueRan()) << c.keyword;
        }
    // The common and double pen dialogs come by their own timers.
    for (const auto& [keyword, timer] : {std::make_pair("PenComSetting", TIMER_DLG_PEN_COMMON),
                                         std::make_pair("PenComQeSetting", TIMER_DLG_PEN_COMMON_QE),
                                         std::make_pair("PenDoubleSetting", TIMER_DLG_PEN_DOUBLE)})
    {
        dlg_->m_nCurrentPenIndex = 7;
        EXPECT_TRUE(Run(keyword, 2).empty()) << keyword;
        EXPECT_TRUE(DialogTimerRan(timer)) << keyword;
        EXPECT_FALSE(DialogTimerRan(TIMER_DLG_PEN_SETTING)) << keyword;
        EXPECT_EQ(7, dlg_->m_nCurrentPenIndex) << keyword;
    }
}

TEST_F(FunctionDispatcherTest, ShapePresetsChooseThePresetAndTheShapeTool)
{
    for (int state : {1, 2, 0})
    {
        dlg_->m_nShapePresetIndex = 0;
        SetToolType(203);
        EXPECT_EQ(std::vector<Sent>{Sent(ID_FN_FIGURE, 1, 0)}, Run("Shape4", state)) << state;
        EXPECT_EQ(3, dlg_->m_nShapePresetIndex);
        EXPECT_EQ(220, GetToolType());
        EXPECT_EQ(1106, dlg_->m_nCurrentToolIcon);

        // The presets' settings are no preset.
        SetToolType(203);
        const std::vector<Sent> expected =
            state == 1 ? std::vector<Sent>{Sent(ID_FN_SHAPE_SETTING, 0, 0)} : std::vector<Sent>{};
        EXPECT_EQ(expected, Run("ShapeSetting", state)) << state;
        EXPECT_EQ(3, dlg_->m_nShapePresetIndex);
        EXPECT_EQ(203, GetToolType());
    }
}

TEST_F(FunctionDispatcherTest, AppSlotsAreStoredForAnyNumberAndLaunchOnlyOneToTen)
{
    struct Case
    {
        const char* keyword;
        int stored;
        bool launches;
    };
    const Case cases[] = {{"app1", 1, true}, {"app10", 10, true},  {"app5", 5, true},     {"app0", 0, false},
                          {"app", 0, false}, {"app11", 11, false}, {"app123", 123, false}};
    for (const Case& c : cases)
    {
        dlg_->m_nAppIndex = -7;
        EXPECT_TRUE(Run(c.keyword, 0).empty());
        EXPECT_EQ(c.stored, dlg_->m_nAppIndex) << c.keyword;
        EXPECT_EQ(c.launches, DialogTimerRan(TIMER_DLG_LAUNCH_APP)) << c.keyword;
    }
}

TEST_F(FunctionDispatcherTest, CapturingTheSlideShowInMouseModeTakesThePenAgain)
{
    // A slide-show tool bar with a pen button to come back to.
    const std::string bar = std::string(work_.Path()) + "\\SlideBar.dat";
    TempFolder::WriteFile(bar.c_str(), "PowerPoint for Toolbar\r\nMouseMode\r\nPen1\r\nCaptureAllPpt\r\n");
    ASSERT_GT(dlg_->m_pTbDlg->LoadItems(bar.c_str()), 0);
    dlg_->m_nCurrentPenIndex = 0;
    SetToolType(202);
    const std::vector<Sent> sent = Run("CaptureAllPpt", 2);
    ASSERT_EQ(4u, sent.size());
    EXPECT_EQ(Sent(ID_FN_CAPTURE_ALL_PPT, 0, 0), sent[0]);
    EXPECT_EQ(ID_FN_PEN_KIND, std::get<0>(sent[1]));
    EXPECT_EQ(ID_FN_PEN, std::get<0>(sent[3]));
}

TEST_F(FunctionDispatcherTest, TheAreaEraserSettingTurnsTheNormalEraserIntoTheAreaEraser)
{
    gnAreaEraser = 1;
    EXPECT_EQ(std::vector<Sent>{Sent(ID_FN_AREA_ERASER, 0, 0)}, Run("Eraser", 1));
    EXPECT_EQ(173, dlg_->m_nCurrentToolIcon);
    // The slide-show tool bar's eraser stays the eraser.
    EXPECT_EQ(std::vector<Sent>{Sent(ID_FN_ERASER, 0, 0)}, Run("Eraser", 2));
    EXPECT_EQ(146, dlg_->m_nCurrentToolIcon);
    gnAreaEraser = 0;
    EXPECT_EQ(std::vector<Sent>{Sent(ID_FN_ERASER, 0, 0)}, Run("Eraser", 1));
    EXPECT_EQ(146, dlg_->m_nCurrentToolIcon);
}

// Run on the usual screen and once more on a 16-bit one (its own test entry).
TEST_F(FunctionDispatcherTest, TheMovieSheetIsRefusedOnSixteenBitScreens)
{
    HDC screen = GetDC(NULL);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(NULL, screen);
    SetBoardMode(TransBoard);
    gbMovieSheet = 0;
    const std::vector<Sent> sent = Run("MovieBoard", 1);
    EXPECT_FALSE(EpilogueRan());
    EXPECT_EQ(MovieBoard, GetPendingBoardMode());
    if (bits <= 16)
    {
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(0, gbMovieSheet);
        ASSERT_EQ(1u, prompts_.notices.size());
        EXPECT_EQ("動画用のシートは、High Color(16ビット）には未対応です。\n\n"
                  "パソコン側の設定を True Color(32ビット）に変更してからご利用ください。",
                  prompts_.notices[0]);
    }
    else
    {
        EXPECT_EQ(std::vector<Sent>{Sent(ID_FN_BOARD_MODE, MovieBoard, 0)}, sent);
        EXPECT_EQ(1, gbMovieSheet);
        EXPECT_TRUE(prompts_.notices.empty());
    }
    std::printf("screen depth %d bits\n", bits);
    gbMovieSheet = 0;
}

TEST_F(FunctionDispatcherTest, PageQuestionsHoldTheBusyFlagAndCancelChangesNothing)
{
    // The page edits keep their empty page and the deleted pages in the undo
    // folder.
    TempFolder edit;
    HeldValues editFolder;
    editFolder.Hold(gstrEditFolder, edit.Slashed().c_str()).Hold(gstrUndoFolder, edit.Slashed().c_str());
    SetBoardMode(WhiteBoard);
    SetPageCount(4);
    SetPageNumber(1);
    prompts_.answer = 2;
    Run("DeletePage", 1);
    ASSERT_EQ(1u, prompts_.asked.size());
    EXPECT_EQ("1ページ目を削除しますか？", prompts_.asked[0]);
    EXPECT_EQ(1, prompts_.busyWhileAsked);
    EXPECT_EQ(0, gbCommandBusy);
    EXPECT_EQ(4, GetPageCount());

    // Every tool bar state asks; the answer given, the flag goes.
    prompts_.answer = 1;
    Run("DeletePage", 2);
    EXPECT_EQ(2u, prompts_.asked.size());
    EXPECT_EQ(3, GetPageCount()) << ::testing::PrintToString(prompts_.notices);
    EXPECT_EQ(0, gbCommandBusy);
    EXPECT_TRUE(EpilogueRan());

    // A new page after the current one, on the whiteboard only.
    Run("InsertNewPage", 0);
    EXPECT_EQ(4, GetPageCount()) << ::testing::PrintToString(prompts_.notices);
    SetBoardMode(TransBoard);
    Run("InsertNewPage", 1);
    EXPECT_EQ(4, GetPageCount());
    SetBoardMode(WhiteBoard);
    editFolder.PutBack();

    // A long document gets the same question: opening the editor no longer
    // takes longer there, so nothing warns of minutes.
    SetPageCount(10000);
    prompts_.answer = 2;
    Run("EditPage", 1);
    EXPECT_EQ("ページ編集を開始しますか？", prompts_.asked.back());
    EXPECT_EQ(1, prompts_.busyWhileAsked);
    EXPECT_EQ(0, gbCommandBusy);
}

TEST_F(FunctionDispatcherTest, InsertPageAsksWhereAndInsertsBeforeOrAfterTheCurrentPage)
{
    TempFolder edit;
    HeldValues editFolder;
    editFolder.Hold(gstrEditFolder, edit.Slashed().c_str()).Hold(gstrUndoFolder, edit.Slashed().c_str());
    SetBoardMode(WhiteBoard);
    const struct
    {
        int answer;
        int pages;
        int current;
    } cases[] = {{3, 3, 2}, {1, 4, 2}, {2, 4, 3}};
    for (const auto& c : cases)
    {
        SetPageCount(3);
        SetPageNumber(2);
        prompts_.choiceAnswer = c.answer;
        Run("InsertPage", 1);
        EXPECT_EQ("ページを挿入する位置を指定します。|前へ挿入|後へ挿入|キャンセル", prompts_.choiceText);
        EXPECT_EQ(1, prompts_.busyWhileChosen);
        EXPECT_EQ(0, gbCommandBusy);
        EXPECT_EQ(c.pages, GetPageCount()) << c.answer << ::testing::PrintToString(prompts_.notices);
        EXPECT_EQ(c.current, GetPageNumber()) << c.answer;
    }
}

TEST_F(FunctionDispatcherTest, AnOpenPolylineIsFinishedBeforeAnyFunction)
{
    gPolylineTool.PolylineInProgress = 1;
    Run("NoSuchFunction", 1);
    EXPECT_FALSE(IsPolylineInProgress());
}

TEST_F(FunctionDispatcherTest, TheSlideShowSetLeavesTheSelectionForTheSlideModesOnly)
{
    // A stroke selected on the page, deselected by "Mode5" but not "Mode22".
    ASSERT_NE(nullptr, gpPageDataManager);
    SetBoardMode(TransBoard);
    SetPageNumber(0);
    CInkStrokePage* ink = gpPageDataManager->m_pInk;
    ASSERT_NE(nullptr, ink);
    HDC dc = CreateCompatibleDC(NULL);
    ink->AddStroke(0, dc, 10, 10, 0, 0, 0, 0, 0);
    ink->AddStroke(0, dc, 60, 60, 1, 0, 0, 0, 0);
    ink->AddStroke(0, dc, 60, 60, 0, 1, 0, 0, 0);
    DeleteDC(dc);
    ASSERT_NE(nullptr, ink->GetStroke(0, 0));
    ink->GetStroke(0, 0)->SetSelected(true);
    ASSERT_EQ(1, gpPageDataManager->GetSelectedCount(0));
    // The tool bar's pen comes back by a call of its own, which deselects.
    struct Toolbar : NullToolbarWindow
    {
        std::vector<std::string> reselected;
        void ReselectCurrentPen(int force, int keep, int always) override
        {
            reselected.push_back(std::to_string(force) + std::to_string(keep) + std::to_string(always));
        }
    };
    Toolbar toolbar;
    Roles::SetToolbar(&toolbar);
    Run("Mode22", 2);
    EXPECT_EQ(1, gpPageDataManager->GetSelectedCount(0));
    Run("Mode5", 2);
    EXPECT_EQ(0, gpPageDataManager->GetSelectedCount(0));
    Roles::SetToolbar(dlg_->m_pTbDlg);
    EXPECT_EQ((std::vector<std::string>{"110", "110"}), toolbar.reselected);
}

struct AboutSeen
{
    bool found = false;
    bool toolbarEnabled = true;
};
AboutSeen gAboutSeen;

// Runs in the About box's modal loop: notes what is open and closes it.
void CALLBACK CloseAboutBox(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND about = FindWindowA("#32770", "バージョン情報");
    if (about == NULL || !IsWindowVisible(about))
        return;
    KillTimer(NULL, id);
    gAboutSeen.found = true;
    HWND bar = Roles::Toolbar().GetToolbarWindow();
    gAboutSeen.toolbarEnabled = bar == NULL || IsWindowEnabled(bar);
    PostMessageA(about, WM_COMMAND, IDOK, 0);
}

// A tool bar role with a window of its own, shown.
struct WindowToolbar : NullToolbarWindow
{
    HWND wnd = CreateWindowExA(0, "STATIC", "bar", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, NULL, NULL, NULL, NULL);
    ~WindowToolbar() override { DestroyWindow(wnd); }
    HWND GetToolbarWindow() override { return wnd; }
    void ShowWithCompanions(int show) override { ShowWindow(wnd, show ? SW_SHOWNOACTIVATE : SW_HIDE); }
};

TEST_F(FunctionDispatcherTest, InformationShowsTheAboutBoxWithTheToolbarDisabled)
{
    WindowToolbar toolbar;
    Roles::SetToolbar(&toolbar);
    gAboutSeen = AboutSeen();
    const UINT_PTR timer = SetTimer(NULL, 0, 50, CloseAboutBox);
    EXPECT_TRUE(Run("Information", 1).empty());
    KillTimer(NULL, timer);
    Roles::SetToolbar(dlg_->m_pTbDlg);
    EXPECT_TRUE(gAboutSeen.found);
    EXPECT_FALSE(gAboutSeen.toolbarEnabled);
    EXPECT_TRUE(IsWindowEnabled(toolbar.wnd));
    EXPECT_TRUE(EpilogueRan());
}

// A shown tool bar that records the switches to the mini tool bar.
struct MiniSwitchToolbar : WindowToolbar
{
    std::vector<int> switches;
    void SwitchToMiniToolbar(int fromMouse) override { switches.push_back(fromMouse); }
};

TEST_F(FunctionDispatcherTest, MiniAndHelpHideTheToolbarAndSwitchToTheMiniToolbar)
{
    const struct
    {
        const char* keyword;
        int fromMouse;
    } cases[] = {{"Mini", 0}, {"Mouse", 0}, {"Help", 1}};
    for (const auto& c : cases)
    {
        MiniSwitchToolbar toolbar;
        Roles::SetToolbar(&toolbar);
        Run(c.keyword, 1);
        Roles::SetToolbar(dlg_->m_pTbDlg);
        EXPECT_FALSE(IsWindowVisible(toolbar.wnd)) << c.keyword;
        EXPECT_EQ(std::vector<int>{c.fromMouse}, toolbar.switches) << c.keyword;
    }
}

// The paths the shell was asked to open; it opens none.
std::vector<std::string> gShellOpened;
HINSTANCE WINAPI RecordRefusedShellStart(HWND, LPCSTR, LPCSTR file, LPCSTR, LPCSTR, INT)
{
    gShellOpened.push_back(file != nullptr ? file : "");
    return reinterpret_cast<HINSTANCE>(2);
}

TEST_F(FunctionDispatcherTest, AReaderThatDoesNotStartIsChosenKeptAndStarted)
{
    gpfnShellExecute = RecordRefusedShellStart;
    const char* kOld = "D:\\Old\\AcroRd32.exe";
    const struct
    {
        const char* typed; // nullptr: the chooser is cancelled
        const char* stored;
    } cases[] = {{"E:\\Reader\\Acrobat.exe", "E:\\Reader\\Acrobat.exe"}, {nullptr, kOld}};
    for (const auto& c : cases)
    {
        IniWriteString("Exe", "Acrobat", kOld);
        gShellOpened.clear();
        std::atomic<bool> seen{false};
        std::thread user([&] {
            HWND chooser = NULL;
            if (!WaitUntil("the program chooser", [&] {
                    chooser = FindWindowA(DIALOG_WINDOW_CLASS, "アプリケーション起動アイコンの指定");
                    return chooser != NULL && IsWindowVisible(chooser);
                }))
                return;
            seen = true;
            if (c.typed != nullptr)
                SetDlgItemTextA(chooser, IDC_APP_DRAG_PATH, c.typed);
            PressButton(chooser, c.typed != nullptr ? IDOK : IDCANCEL);
        });
        Run("Pdf", 1);
        user.join();
        EXPECT_TRUE(seen) << "the program chooser shows when the reader does not start";
        // The reader is registered nowhere: nothing is started by its bare
        // name before the chooser, only the chosen program after it.
        std::vector<std::string> expected;
        if (c.typed != nullptr)
            expected.push_back(c.typed);
        EXPECT_EQ(expected, gShellOpened);
        EXPECT_EQ(std::string(c.stored), std::string((const char*)IniGetString("Exe", "Acrobat", "")));
    }
}

TEST_F(FunctionDispatcherTest, MouseFromAToolOfItsOwnStaysInMouseModeWhenTheMiniToolbarGoes)
{
    const std::string bar = std::string(work_.Path()) + "\\MouseBar.dat";
    // The same buttons whichever board's section the layout takes.
    std::string text;
    for (const char* section : {"TransBoard", "WhiteBoard", "Capture", "MovieSheet"})
        text += std::string(section) + " for Toolbar\r\nMouse\r\nPen1\r\nFigure\r\n";
    TempFolder::WriteFile(bar.c_str(), text);
    SetBoardMode(TransBoard);
    dlg_->m_pTbDlg->m_nToolbarState = 1;
    dlg_->m_pTbDlg->ReloadLayout(bar.c_str());
    ASSERT_GE(dlg_->m_pTbDlg->PressButtonByName("Figure"), 0);
    seam_.commandsSent = true;
    Run("Mouse", 1);
    ASSERT_EQ(ToolMouseMode, GetToolType());
    HWND mini = dlg_->m_hMiniToolbar;
    ASSERT_TRUE(mini != NULL && IsWindowVisible(mini));
    seam_.keywords.clear();
    SendMessageA(mini, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(mini, IDOK)));
    EXPECT_EQ(ToolMouseMode, GetToolType()) << "the mini tool bar's button leaves mouse mode alone";
    EXPECT_TRUE(seam_.keywords.empty()) << "no pen is taken";
    EXPECT_FALSE(IsWindowVisible(mini));
}

TEST_F(FunctionDispatcherTest, MouseInASlideShowEnablesTheToolbarButtonsAgain)
{
    const std::string bar = std::string(work_.Path()) + "\\SlideMouseBar.dat";
    TempFolder::WriteFile(bar.c_str(), "PowerPoint for Toolbar\r\nMouse\r\nPen1\r\nPptNextPage\r\n");
    dlg_->m_pTbDlg->m_nToolbarState = 2;
    dlg_->m_pTbDlg->ReloadLayout(bar.c_str());
    dlg_->m_pTbDlg->EnableButtons(FALSE);
    WindowToolbar show; // any window stands for the slide show's
    HeldValues slideShow;
    slideShow.Hold(gBoardWatch.slideShow, show.wnd).Hold(gBoardWatch.rehearsal, nullptr).Hold(gnSlideShowToolbar, 1);
    const std::vector<Sent> sent = Run("Mouse", 2);
    slideShow.PutBack();
    EXPECT_EQ(std::vector<Sent>{Sent(ID_FN_MOUSE_MODE, 0, 0)}, sent);
    std::vector<std::string> disabled;
    int named = 0;
    auto check = [&](CToolbarButton* button) {
        if (button->GetName().IsEmpty())
            return;
        ++named;
        if (!IsWindowEnabled(button->GetSafeHwnd()))
            disabled.push_back((const char*)button->GetName());
    };
    for (CPenSelBtn* button : dlg_->m_pTbDlg->m_apToolBtn)
        check(button);
    for (CNomalBtn* button : dlg_->m_pTbDlg->m_apCmdBtn)
        check(button);
    EXPECT_EQ(3, named);
    EXPECT_EQ(std::vector<std::string>{}, disabled);
}

TEST_F(FunctionDispatcherTest, ToolbarHideHidesAShownToolbarAndShowsAHiddenOne)
{
    WindowToolbar toolbar;
    Roles::SetToolbar(&toolbar);
    for (int state : {2, 1})
    {
        EXPECT_TRUE(Run("ToolbarHide", state).empty());
        EXPECT_FALSE(IsWindowVisible(toolbar.wnd)) << state;
        Run("ToolbarHide", state);
        EXPECT_TRUE(IsWindowVisible(toolbar.wnd)) << state;
    }
    Roles::SetToolbar(dlg_->m_pTbDlg);
}

// Every function the catalogue offers reaches a row of the dispatcher, or is
// one of the layout items that the dispatcher passes on purpose.
TEST(FunctionDispatchCatalogueTest, EveryCatalogueKeywordReachesABranch)
{
    std::vector<std::string> unreached;
    for (int i = 0; i < GetFunctionCount(); ++i)
    {
        const char* keyword = FunctionCatalog[i].keyword;
        bool reached = false;
        for (DispatchSet set : {DispatchNormal, DispatchNormalTail, DispatchSlideShow, DispatchCommon})
            reached = reached || FindDispatchRow(set, keyword) != nullptr;
        if (!reached)
            unreached.push_back(keyword);
    }
    // Only the layout items and counters pass the dispatcher untouched.
    const std::vector<std::string> expected = {"Vextrum",        "LineBoard", "Indicator", "PageNumber", "Bevelline",
                                               "BevelColorline", "Bitmap",    "Space",     "SpaceWidth"};
    EXPECT_EQ(expected, unreached);
}

} // namespace
