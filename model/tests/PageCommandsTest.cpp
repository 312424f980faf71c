// Page turning with thumbnails, page insertion and deletion, and the document
// commands, on a board of real page files in work folders of their own.
#include "AnsweringWait.h"
#include "AppGlobals.h"
#include "BoardStateGuard.h"
#include "BoardPictureSave.h"
#include "BoardValues.h"
#include "DocumentCommands.h"
#include "DocumentFile.h"
#include "ErrorReport.h"
#include "FileHelpers.h"
#include "ImagingLibrary.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageFile.h"
#include "PageInsertion.h"
#include "PageThumbnails.h"
#include "PageTurning.h"
#include "SettingsFile.h"
#include "SideDlg.h"
#include "UndoHistory.h"
#include "WorkFolders.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include "FigureRecords.h"
#include "FullDiskStandIn.h"
#include "GdiplusEnvironment.h"
#include "HeldValues.h"
#include "MessageBoxDriver.h"
#include "PageFilesBoard.h"
#include "RoleFakes.h"
#include "FileStepWatch.h"
#include "TempFolder.h"
#include "WaitUntil.h"
#include "WholeFile.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

::testing::Environment* const gdiplus = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

// What the fakes of the board, tool bar, main dialog and dialogs saw and
// answer; functions keeps their calls in order.
struct Calls
{
    CallLog functions;
    int saveChoice = 3;
    int fileMenuChoice = 0;
    bool dialogAnswers = false;
    std::string dialogPath;
    std::string documentPath;
    int dialogsShown = 0;
    int choicesShown = 0;
    int slideShow = 1;
    bool sessionEnding = false;
    std::vector<int> oleTimeouts;
    std::vector<std::string> controlErrors;
    int toolbarToggles = 0;
    std::vector<std::string> galleries;
    int loadImagesAnswer = IDCANCEL;
    std::vector<std::string> pdfExports;
    CallLog labels;
    std::vector<std::string> notices;
    bool keepNotices = false;
};
Calls gCalls;

// A presentation of ten slides behind the main controller: the slide shown,
// the design view's slide, and what was asked of it.
struct FakePresentation
{
    int slide = 3;
    int slideAnswer = 0;  // what the slide-number query answers besides the slide
    int designAnswer = 0; // what setting the design view's slide answers
    std::vector<int> designSet;
    int forward = 0;
    int backward = 0;
};
FakePresentation gShow;

// The board: its commands, the magnifier and the laser pointer in the log.
struct FakeBoard : NullBoardWindow
{
    bool areaGlassShown = false;
    // A command names the slide shown when it came.
    bool noteSlide = false;

    int SendAnnCommand(int command, int, int) override
    {
        if (noteSlide)
            gCalls.functions.Add("command %d before slide %d", command, gShow.slide);
        else
            gCalls.functions.Add("command %d", command);
        return 0;
    }
    bool IsAreaGlassShown() override { return areaGlassShown; }
    void CloseAreaGlass() override { gCalls.functions.Add("close glass"); }
    void StartLaserPointer(HWND) override { gCalls.functions.Add("laser"); }
};

struct FakeToolbar : NullToolbarWindow
{
    int PressButtonByName(const char* name) override
    {
        gCalls.functions.Add("press %s", name);
        return 0;
    }
    void ToggleToolbar() override { ++gCalls.toolbarToggles; }
    // The label shows the page number and count as they are now.
    void UpdatePageNumber() override { gCalls.labels.Add("label %d/%d", GetPageNumber(), GetPageCount()); }
};

// The main dialog; the presentation answers only once a test attaches it.
struct FakeController : NullMainController
{
    bool presentationControl = false;
    FakePresentation* show = nullptr;

    void ExecuteFunctionByName(const char* keyword) override { gCalls.functions.Add("%s", keyword); }
    // The gallery's thumbnail files as the main dialog moves them.
    std::vector<CString> MovePageThumbnailFiles(const std::vector<int>& sources, int oldCount) override
    {
        return ::MovePageThumbnailFiles(sources, oldCount);
    }
    void ForgetPageThumbnails(const std::vector<CString>& paths) override { ::ForgetPageThumbnails(paths); }
    CString GetDocumentPath() override { return gCalls.documentPath.c_str(); }
    void SetDocumentPath(const char* path) override { gCalls.documentPath = path; }
    bool IsSessionEnding() override { return gCalls.sessionEnding; }
    void ShowPictureGallery(int fromFolder, int folder, int option, int value) override
    {
        gCalls.galleries.push_back(std::to_string(fromFolder) + "," + std::to_string(folder) + "," +
                                   std::to_string(option) + "," + std::to_string(value));
    }
    void ExportPagesToPdf(HWND, int w, int h, const char* path) override
    {
        gCalls.pdfExports.push_back(std::to_string(w) + "x" + std::to_string(h) + " " + path);
    }

    bool IsPresentationControlOn() override { return presentationControl; }
    bool IsSlideShowActive() override { return show != nullptr && gCalls.slideShow != 0; }
    void SetOleFilterTimeout(int ms, BOOL) override { gCalls.oleTimeouts.push_back(ms); }
    void ShowPresentationControlError(const char* action) override { gCalls.controlErrors.push_back(action); }
    int GetSlideNumber(int* slide) override
    {
        if (show == nullptr)
            return NullMainController::GetSlideNumber(slide);
        *slide = show->slide;
        return show->slideAnswer;
    }
    void NextSlide() override
    {
        if (show == nullptr)
            return;
        ++show->forward;
        show->slide = std::min(show->slide + 1, 10);
    }
    void PreviousSlide() override
    {
        if (show == nullptr)
            return;
        ++show->backward;
        show->slide = std::max(show->slide - 1, 1);
    }
    int SetDesignViewSlide(int index) override
    {
        if (show == nullptr)
            return 0;
        show->designSet.push_back(index);
        return show->designAnswer;
    }
};

// The program's own dialogs. Message boxes stay real: MessageBoxDriver
// answers them together with the picture save dialogs.
struct FakeDialogs : NullPrompts
{
    int ChooseSave(const char*, const char* const[3], const int[3]) override
    {
        ++gCalls.choicesShown;
        return gCalls.saveChoice;
    }
    int RunFileMenuDialog() override { return gCalls.fileMenuChoice; }
    int RunLoadImagesDialog() override { return gCalls.loadImagesAnswer; }
    // Kept instead of shown while a test asks for that.
    void ShowNotice(const char* text, const char* caption) override
    {
        if (gCalls.keepNotices)
            gCalls.notices.push_back(text != nullptr ? text : "");
        else
            NullPrompts::ShowNotice(text, caption);
    }
    bool FileDialog(bool, const char*, const char*, const char*, const char*, CString* path) override
    {
        ++gCalls.dialogsShown;
        if (gCalls.dialogAnswers)
            *path = gCalls.dialogPath.c_str();
        return gCalls.dialogAnswers;
    }
};

class PageCommandsTest : public PageFilesBoardTest
{
protected:
    void SetUp() override
    {
        PageFilesBoardTest::SetUp();
        gpTempInkPage = &m_tempInk;
        gCalls = Calls{};
        ClearSomeActionFlag();
    }
    void TearDown() override
    {
        gpTempInkPage = nullptr;
        PageFilesBoardTest::TearDown();
    }

    static SIZE BmpSize(const CString& path)
    {
        std::ifstream f(static_cast<const char*>(path), std::ios::binary);
        BITMAPFILEHEADER fh;
        BITMAPINFOHEADER ih;
        f.read(reinterpret_cast<char*>(&fh), sizeof(fh));
        f.read(reinterpret_cast<char*>(&ih), sizeof(ih));
        if (!f || fh.bfType != 0x4D42)
            return SIZE{0, 0};
        return SIZE{ih.biWidth, ih.biHeight < 0 ? -ih.biHeight : ih.biHeight};
    }

    CInkStrokePage m_tempInk;
    Registered<FakeBoard> m_boardRole;
    Registered<FakeToolbar> m_toolbarRole;
    Registered<FakeController> m_controllerRole;
    Registered<FakeDialogs> m_dialogs;
};

TEST_F(PageCommandsTest, NextPageAtTheEndOnlyLeavesAPageWithInk)
{
    EXPECT_FALSE(NextBoardPage(nullptr));
    EXPECT_EQ(1, GetPageNumber());
    EXPECT_EQ(1, GetPageCount());

    AddStroke(1, 100);
    RecordUndo(203, "pen", 0);
    ASSERT_TRUE(NextBoardPage(nullptr));
    EXPECT_EQ(2, GetPageNumber());
    EXPECT_EQ(2, GetPageCount());
    EXPECT_EQ(-1, MarkOfShownPage());
    EXPECT_EQ(0, undoRecorded) << "a turn empties the undo history";
    // The page left got its thumbnail and its full-size bitmap.
    SIZE thumb = BmpSize(GetPageBmpPath(1));
    EXPECT_EQ(PAGE_THUMBNAIL_WIDTH, thumb.cx);
    EXPECT_EQ(PAGE_THUMBNAIL_HEIGHT, thumb.cy);
    SIZE full = BmpSize(GetPageBmpPathF(1));
    EXPECT_EQ(gnBoardWidth, full.cx);
    EXPECT_EQ(gnBoardHeight, full.cy);
    // The new page is empty and last: no further page.
    EXPECT_FALSE(NextBoardPage(nullptr));
    EXPECT_EQ(2, GetPageCount());
}

TEST_F(PageCommandsTest, PreviousPageStopsAtPageOneAndBringsTheInkBack)
{
    EXPECT_FALSE(PreviousBoardPage(nullptr));
    BuildPages({100, 300});
    ASSERT_TRUE(PreviousBoardPage(nullptr));
    EXPECT_EQ(1, GetPageNumber());
    EXPECT_EQ(100, MarkOfShownPage());
    // The page left with ink got its thumbnail.
    EXPECT_EQ(PAGE_THUMBNAIL_WIDTH, BmpSize(GetPageBmpPath(2)).cx);
    EXPECT_FALSE(PreviousBoardPage(nullptr));
    ASSERT_TRUE(NextBoardPage(nullptr));
    EXPECT_EQ(300, MarkOfShownPage());
}

TEST_F(PageCommandsTest, NextPageCommandRemovesTheTemporaryInkAndIsOffOnTheTransparentBoard)
{
    AddStroke(1, 100);
    BoardCurrentPen.groupId = 0;
    m_tempInk.AddStroke(1, nullptr, 10, 10, 0, 0, 0, 1, 0);
    m_tempInk.AddStroke(1, nullptr, 20, 20, 0, 1, 0, 1, 0);
    SetBoardMode(TransBoard);
    PageTurnCommand(ID_FN_NEXT_PAGE, nullptr);
    EXPECT_EQ(1, GetPageNumber());
    SetBoardMode(WhiteBoard);
    PageTurnCommand(ID_FN_NEXT_PAGE, nullptr);
    EXPECT_EQ(2, GetPageNumber());
    EXPECT_TRUE(m_tempInk.IsEmpty(1));
}

// The work folder's disk full when the page on the board has new ink: no way
// of leaving it (next, previous, insertion, removal) leaves it. The board
// stays on it with its ink, the page count and the page file stay as they
// were, and the user is told in plain words; once there is room the turn
// writes the page, and its ink comes back from the file.
TEST_F(PageCommandsTest, PageThatCannotBeWrittenIsNotLeft)
{
    const std::string log = m_root + "Vextrum.LOG";
    HeldValues heldLog;
    heldLog.Hold(gstrErrorLogPath, log.c_str());
    BuildPages({100, 300, 0});
    ASSERT_TRUE(PreviousBoardPage(nullptr));
    ASSERT_EQ(2, GetPageNumber());
    AddStroke(2, 500);
    const std::string page2 = static_cast<const char*>(GetPageFilePath(2, PageFilePlain));
    std::ifstream kept(page2, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    kept.close();
    ASSERT_FALSE(before.empty());

    struct Move
    {
        const char* what;
        std::function<bool()> run;
    } moves[] = {
        {"next page", [] { return NextBoardPage(nullptr); }},
        {"previous page", [] { return PreviousBoardPage(nullptr); }},
        {"page insertion", [] { return InsertPageAtPosition(3, 1); }},
        {"page removal", [] { return RemovePages(1, 1); }},
    };
    for (const Move& m : moves)
    {
        std::vector<std::string> texts;
        {
            FullDiskStandIn full(m_root + "work\\");
            ASSERT_GT(full.Slots(), 0);
            MessageBoxDriver boxes(IDOK);
            EXPECT_FALSE(m.run()) << m.what;
            EXPECT_GT(full.Refused(), 0) << m.what;
            texts = boxes.Texts();
        }
        EXPECT_EQ(2, GetPageNumber()) << m.what;
        EXPECT_EQ(3, GetPageCount()) << m.what;
        EXPECT_EQ(2, m_board->m_pInk->GetCount(2)) << m.what;
        EXPECT_TRUE(m_board->IsPageChanged(2)) << m.what;
        std::ifstream now(page2, std::ios::binary);
        EXPECT_EQ(before, std::string((std::istreambuf_iterator<char>(now)), std::istreambuf_iterator<char>()))
            << m.what;
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((page2 + PAGE_FILE_STAGING_SUFFIX).c_str())) << m.what;
        ASSERT_EQ(1u, texts.size()) << m.what;
        EXPECT_EQ("ページを保存できませんでした。ディスクの空き容量が不足しています。\n"
                  "ページの内容はそのまま残っています。空き容量を増やしてから、もう一度お試しください。",
                  texts[0])
            << m.what;
    }
    std::ifstream logged(log);
    const std::string lines((std::istreambuf_iterator<char>(logged)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, lines.find("m_lOsError=112")) << "the log keeps the cause";

    // Room again: the turn writes the page.
    ASSERT_TRUE(NextBoardPage(nullptr));
    EXPECT_EQ(3, GetPageNumber());
    ASSERT_TRUE(PreviousBoardPage(nullptr));
    EXPECT_EQ(2, m_board->m_pInk->GetCount(2));
    EXPECT_EQ(300, MarkOfShownPage());
}

// Page files name pages up to 99999: a page beyond could never be saved, so
// neither a page turn nor an insertion makes one.
TEST_F(PageCommandsTest, NoPageBeyondTheLastAPageFileCanName)
{
    SetPageCount(LastPageFileNumber - 1);
    SetPageNumber(LastPageFileNumber - 1);
    AddStroke(LastPageFileNumber - 1, 100);
    ASSERT_TRUE(NextBoardPage(nullptr));
    EXPECT_EQ(LastPageFileNumber, GetPageNumber());
    AddStroke(LastPageFileNumber, 300);
    EXPECT_FALSE(NextBoardPage(nullptr));
    EXPECT_EQ(LastPageFileNumber, GetPageNumber());
    EXPECT_EQ(LastPageFileNumber, GetPageCount());
    EXPECT_EQ(300, MarkOfShownPage());
    for (int position : {1, int(LastPageFileNumber), LastPageFileNumber + 1})
        EXPECT_FALSE(InsertPageAtPosition(position, 1)) << position;
    EXPECT_FALSE(InsertPageAtPosition(1, 0x7FFFFFFF));
    EXPECT_EQ(LastPageFileNumber, GetPageCount());
    EXPECT_EQ(0, undoRecorded);
    // The last page's ink is kept when it is left and found again.
    ASSERT_TRUE(PreviousBoardPage(nullptr));
    EXPECT_EQ(100, MarkOfShownPage());
    ASSERT_TRUE(NextBoardPage(nullptr));
    EXPECT_EQ(300, MarkOfShownPage());
}

TEST_F(PageCommandsTest, InsertBeforePageOneGivesFourDistinctPagesThatSurviveADocument)
{
    BuildPages({100, 200, 300});
    ASSERT_TRUE(InsertPageAtPosition(1, 1));
    EXPECT_EQ(4, GetPageCount());
    EXPECT_EQ(1, GetPageNumber());
    for (int p = 1; p <= 4; ++p)
    {
        ASSERT_TRUE(FileExists(GetPageFilePath(p, PageFilePlain))) << p;
        EXPECT_EQ(p, HeaderPage(GetPageFilePath(p, PageFilePlain))) << p;
    }
    EXPECT_EQ(1, undoRecorded);
    EXPECT_EQ(UNDO_OP_PAGE_EDIT, undoRing[PrevUndoIndex(undoWriteIndex)].opCode);
    EXPECT_EQ((std::vector<int>{-1, 100, 200, 300}), ReadMarks());

    // Saved and loaded again: every page once, in order.
    std::string doc = m_root + "four.vtm";
    ASSERT_TRUE(SaveDocument(doc.c_str()));
    ASSERT_TRUE(AnnFileLoad2(doc.c_str()));
    EXPECT_EQ(4, GetPageCount());
    EXPECT_EQ((std::vector<int>{-1, 100, 200, 300}), ReadMarks());
}

TEST_F(PageCommandsTest, InsertInTheMiddleAndAfterTheLastPage)
{
    BuildPages({100, 200});
    ASSERT_TRUE(InsertPageAtPosition(2, 2));
    EXPECT_EQ(2, GetPageNumber());
    EXPECT_EQ((std::vector<int>{100, -1, -1, 200}), ReadMarks());
    ASSERT_TRUE(InsertPageAtPosition(GetPageCount() + 1, 1));
    EXPECT_EQ(5, GetPageCount());
    EXPECT_EQ(5, GetPageNumber());
    EXPECT_EQ((std::vector<int>{100, -1, -1, 200, -1}), ReadMarks());
    EXPECT_FALSE(InsertPageAtPosition(1, 0));
}

// A page file that cannot be written stops an insertion or a deletion with
// the plain message, every page as it was and no undo step: a folder where
// page 3's file must go, page 2's file held open by a program that does not
// let it be replaced, or a full disk where the new page files are made.
TEST_F(PageCommandsTest, APageCommandThatCannotWriteAPageStopsWithoutAnUndoStep)
{
    enum Block
    {
        Folder,
        Held,
        FullDisk
    };
    struct Case
    {
        const char* what;
        Block block;
        std::function<bool()> run;
    };
    const Case cases[] = {
        {"folder, insert", Folder, [] { return InsertPageAtPosition(1, 1); }},
        {"held, insert", Held, [] { return InsertPageAtPosition(1, 1); }},
        {"full disk, insert", FullDisk, [] { return InsertPageAtPosition(1, 1); }},
        {"full disk, delete", FullDisk, [] { return RemovePages(1, 1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ResetUndoHistory();
        SetPageNumber(1);
        SetPageCount(1);
        m_board->LoadSelectionPage(1, "", nullptr, 0, 0, 0);
        BuildPages({100, 200});
        ASSERT_TRUE(m_board->SaveBeforeLeaving(GetPageNumber()));
        ResetUndoHistory();
        gCalls.notices.clear();
        HeldValues messages;
        messages.Hold(gbMessageBoxesEnabled, 1).Hold(gCalls.keepNotices, true);
        bool done = true;
        if (c.block == FullDisk)
        {
            FullDiskStandIn disk(m_root + "pagemove");
            ASSERT_GT(disk.Slots(), 0);
            done = c.run();
        }
        else if (c.block == Held)
        {
            HANDLE h = CreateFileA(GetPageFilePath(2, PageFilePlain), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, h);
            done = c.run();
            CloseHandle(h);
        }
        else
        {
            CreateDirectoryA(GetPageFilePath(3, PageFilePlain), nullptr);
            done = c.run();
            RemoveDirectoryA(GetPageFilePath(3, PageFilePlain));
        }
        messages.PutBack();
        EXPECT_FALSE(done);
        ASSERT_EQ(1u, gCalls.notices.size());
        EXPECT_NE(std::string::npos, gCalls.notices[0].find("を更新できませんでした"));
        EXPECT_EQ(2, GetPageCount());
        EXPECT_EQ(0, undoRecorded);
        EXPECT_EQ((std::vector<int>{100, 200}), ReadMarks());
    }
}

TEST_F(PageCommandsTest, DeletingPages)
{
    // The only page: the board is cleared to one empty page.
    AddStroke(1, 100);
    ASSERT_TRUE(RemovePages(1, 1));
    EXPECT_EQ(1, GetPageCount());
    EXPECT_EQ(1, GetPageNumber());
    EXPECT_EQ(-1, MarkOfShownPage());
    EXPECT_EQ(1, undoRecorded);

    // The last of five, while it is current: page 4 becomes current.
    ResetUndoHistory();
    BuildPages({100, 200, 300, 400, 500});
    ASSERT_EQ(5, GetPageNumber());
    ASSERT_TRUE(RemovePages(5, 1));
    EXPECT_EQ(4, GetPageCount());
    EXPECT_EQ(4, GetPageNumber());
    EXPECT_EQ(400, MarkOfShownPage());
    EXPECT_FALSE(FileExists(GetPageFilePath(5, PageFilePlain)));

    // A middle page: the later ones move down, renumbered.
    ASSERT_TRUE(RemovePages(2, 1));
    EXPECT_EQ(3, GetPageCount());
    EXPECT_EQ(3, HeaderPage(GetPageFilePath(3, PageFilePlain)));
    EXPECT_EQ((std::vector<int>{100, 300, 400}), ReadMarks());

    // Beyond the count: nothing, and no undo step.
    ResetUndoHistory();
    EXPECT_FALSE(RemovePages(4, 1));
    EXPECT_FALSE(RemovePages(1, 0));
    EXPECT_EQ(3, GetPageCount());
    EXPECT_EQ(0, undoRecorded);
}

// The gallery's thumbnails follow their pages at an insertion and a deletion
// ("-": none, as for a new page, which the page list draws when shown).
TEST_F(PageCommandsTest, GalleryThumbnailsFollowInsertedAndDeletedPages)
{
    BuildPages({100, 200, 300});
    HeldValues galleryFolder;
    galleryFolder.Hold(gstrSideboxFolder, (m_root + "side\\").c_str());
    CreateDirectoryA(gstrSideboxFolder, nullptr);
    for (int p = 1; p <= 3; ++p)
        std::ofstream(static_cast<const char*>(GetSideboxImagePath(p)), std::ios::binary) << "page " << 100 * p;
    const auto thumbnails = [] {
        std::vector<std::string> shown;
        for (int p = 1; p <= 4; ++p)
        {
            std::ifstream in(static_cast<const char*>(GetSideboxImagePath(p)), std::ios::binary);
            shown.push_back(in ? std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())
                               : "-");
        }
        return shown;
    };

    ASSERT_TRUE(InsertPageAtPosition(2, 1));
    EXPECT_EQ((std::vector<std::string>{"page 100", "-", "page 200", "page 300"}), thumbnails());
    ASSERT_TRUE(RemovePages(1, 1));
    EXPECT_EQ((std::vector<std::string>{"-", "page 200", "page 300", "-"}), thumbnails());
    EXPECT_EQ((std::vector<int>{-1, 200, 300}), ReadMarks());
}

// Undo and redo of an insertion and a deletion leave the board as the command
// found it wherever it shows: the tool bar's label, the gallery's cells (a
// thumbnail moves with its page; "-" is one the page list draws when shown)
// and the jump strip's pictures (each the picture of its page, or none yet,
// which the strip makes when it opens).
TEST_F(PageCommandsTest, UndoAndRedoOfPageInsertionAndDeletionMoveTheLabelAndThePictures)
{
    BuildPages({100, 200, 300});
    HeldValues galleryFolder;
    galleryFolder.Hold(gstrSideboxFolder, (m_root + "side\\").c_str());
    CreateDirectoryA(gstrSideboxFolder, nullptr);
    const auto pictureText = [](const CString& path) {
        return FileExists(path) ? ReadWholeFile(static_cast<const char*>(path)) : std::string("-");
    };
    // Every page's pictures as the gallery and the strip draw them when seen.
    std::vector<int> marks = {100, 200, 300};
    const auto drawPictures = [&] {
        for (size_t i = 0; i < marks.size(); ++i)
        {
            const int page = static_cast<int>(i) + 1;
            WriteWholeFile(static_cast<const char*>(GetSideboxImagePath(page)), "page " + std::to_string(marks[i]));
            WriteWholeFile(static_cast<const char*>(GetPageBmpPath(page)), "bmp " + std::to_string(marks[i]));
        }
    };
    struct Step
    {
        const char* what;
        std::function<void()> run;
        std::vector<int> marks;
        std::vector<std::string> gallery;
        const char* label;
    };
    const Step steps[] = {
        {"insert",
         [] { ASSERT_TRUE(InsertPageAtPosition(2, 1)); },
         {100, -1, 200, 300},
         {"page 100", "-", "page 200", "page 300"},
         "label 2/4"},
        {"undo insert", UndoGroup, {100, 200, 300}, {"page 100", "page 200", "page 300"}, "label 3/3"},
        {"redo insert", RedoGroup, {100, -1, 200, 300}, {"page 100", "-", "page 200", "page 300"}, "label 2/4"},
        {"undo again", UndoGroup, {100, 200, 300}, {"page 100", "page 200", "page 300"}, "label 3/3"},
        {"delete", [] { ASSERT_TRUE(RemovePages(1, 1)); }, {200, 300}, {"page 200", "page 300"}, "label 1/2"},
        {"undo delete", UndoGroup, {100, 200, 300}, {"-", "page 200", "page 300"}, "label 3/3"},
        {"redo delete", RedoGroup, {200, 300}, {"page 200", "page 300"}, "label 1/2"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        drawPictures();
        gCalls.labels = CallLog{};
        step.run();
        ASSERT_FALSE(gCalls.labels.Lines().empty());
        EXPECT_EQ(step.label, gCalls.labels.Lines().back());
        std::vector<std::string> gallery;
        for (size_t page = 1; page <= step.marks.size(); ++page)
        {
            gallery.push_back(pictureText(GetSideboxImagePath(static_cast<int>(page))));
            const std::string strip = pictureText(GetPageBmpPath(static_cast<int>(page)));
            if (strip != "-")
            {
                EXPECT_EQ("bmp " + std::to_string(step.marks[page - 1]), strip) << page;
            }
        }
        EXPECT_EQ(step.gallery, gallery);
        marks = ReadMarks();
        EXPECT_EQ(step.marks, marks);
    }
}

// A stop at any moment of an insertion, a deletion or the undo of a deletion
// leaves, after the start's restore, the board before it or the board after
// it, every page with its ink: the disk is kept before each file step, put
// back and restored as the start does.
TEST_F(PageCommandsTest, AStopAtAnyFileStepOfAPageCommandRestoresTheBoardBeforeOrAfter)
{
    const std::vector<std::string> folders = {"work", "edit", "undo", "pagemove"};
    struct Case
    {
        const char* what;
        std::function<bool()> prepare, run;
        std::vector<int> before, after;
    };
    const auto nothing = [] { return true; };
    const Case cases[] = {
        {"insert before page 2",
         nothing,
         [] { return InsertPageAtPosition(2, 1); },
         {100, 200, 300, 400},
         {100, -1, 200, 300, 400}},
        {"delete page 1", nothing, [] { return RemovePages(1, 1); }, {100, 200, 300, 400}, {200, 300, 400}},
        {"undo a deletion",
         [] { return RemovePages(2, 1); },
         [] {
             UndoGroup();
             return true;
         },
         {100, 300, 400},
         {100, 200, 300, 400}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const std::string& folder : folders)
            RemoveFolderTree(m_root + folder);
        for (const char* sub : {"work\\", "edit\\", "undo\\"})
            CreateDirectoryA((m_root + sub).c_str(), nullptr);
        ResetUndoHistory();
        SetPageNumber(1);
        SetPageCount(1);
        m_board->LoadSelectionPage(1, "", nullptr, 0, 0, 0);
        BuildPages({100, 200, 300, 400});
        ASSERT_TRUE(c.prepare());
        ASSERT_TRUE(m_board->SaveBeforeLeaving(GetPageNumber()));
        ASSERT_EQ(c.before, ReadMarks());

        StopImages images(m_root, folders);
        {
            FileStepWatch watch([&] { images.Take(); });
            ASSERT_GT(watch.Slots(), 0);
            ASSERT_TRUE(c.run());
        }
        const int stops = images.Count();
        ASSERT_GT(stops, 2);
        EXPECT_EQ(c.after, ReadMarks());

        for (int stop = 0; stop < stops; ++stop)
        {
            images.PutBack(stop);
            ASSERT_TRUE(RestoreAsTheStartDoes()) << stop;
            const std::vector<int> marks = ReadMarks();
            EXPECT_TRUE(marks == c.before || marks == c.after)
                << "stop " << stop << " of " << stops << ": " << ::testing::PrintToString(marks);
        }
    }
}

// The files of an insertion and a deletion are written on a worker thread:
// meanwhile the board window, disabled, answers another program's message,
// and the page work counts as running (a second page command, an undo,
// another program's request and the timed save are refused then).
TEST_F(PageCommandsTest, ThePageCommandsWriteOnAWorkerWhileTheBoardAnswers)
{
    BuildPages({100, 200, 300});
    HeldValues board;
    board.Hold(ghAnnWnd, CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL));
    ASSERT_NE(nullptr, ghAnnWnd);
    const DWORD windowThread = GetCurrentThreadId();
    for (const bool insertion : {true, false})
    {
        SCOPED_TRACE(insertion ? "insert" : "delete");
        bool held = false, answered = false, enabled = true, running = false;
        DWORD writer = windowThread;
        {
            FileStepWatch watch([&] {
                if (held || GetCurrentThreadId() == windowThread)
                    return;
                held = true;
                writer = GetCurrentThreadId();
                std::atomic<bool> answer{false};
                std::thread asker([&] {
                    DWORD_PTR result = 0;
                    if (SendMessageTimeoutA(ghAnnWnd, WM_NULL, 0, 0, SMTO_NORMAL, kStateWaitMs, &result) != 0)
                        answer = true;
                });
                answered = WaitUntil("the board's answer during the page command", [&] { return answer.load(); });
                asker.join();
                enabled = IsWindowEnabled(ghAnnWnd) != FALSE;
                running = IsPageWorkRunning() && IsAnsweringWaitRunning();
            });
            ASSERT_TRUE(insertion ? InsertPageAtPosition(2, 1) : RemovePages(2, 1));
        }
        EXPECT_TRUE(held);
        EXPECT_NE(windowThread, writer);
        EXPECT_TRUE(answered);
        EXPECT_FALSE(enabled);
        EXPECT_TRUE(running);
        EXPECT_FALSE(IsPageWorkRunning());
        EXPECT_TRUE(IsWindowEnabled(ghAnnWnd));
        EXPECT_EQ(insertion ? (std::vector<int>{100, -1, 200, 300}) : (std::vector<int>{100, 200, 300}), ReadMarks());
    }
    DestroyWindow(ghAnnWnd);
}

TEST_F(PageCommandsTest, SaveOnExitAnswers)
{
    // No unsaved work: nothing asked.
    EXPECT_TRUE(ConfirmSaveOnExit(true, true, false));
    EXPECT_EQ(0, gCalls.choicesShown);

    AddStroke(1, 100);
    gCalls.saveChoice = 3;
    EXPECT_FALSE(ConfirmSaveOnExit(true, true, false));
    gCalls.saveChoice = 2;
    EXPECT_TRUE(ConfirmSaveOnExit(true, true, false));
    gCalls.saveChoice = 1;
    gCalls.dialogAnswers = false;
    EXPECT_FALSE(ConfirmSaveOnExit(true, true, false)) << "save chosen, dialog cancelled";

    gCalls.dialogAnswers = true;
    gCalls.dialogPath = m_root + "saved.vtm";
    EXPECT_TRUE(ConfirmSaveOnExit(true, true, false));
    EXPECT_TRUE(FileExists(gCalls.dialogPath.c_str()));

    // During a session end the plain question answers OK (no boxes: 1).
    gCalls.sessionEnding = true;
    gCalls.choicesShown = 0;
    gCalls.dialogPath = m_root + "ending.vtm";
    AddStroke(1, 300);
    EXPECT_TRUE(ConfirmSaveOnExit(true, true, true));
    EXPECT_EQ(0, gCalls.choicesShown);
    EXPECT_TRUE(FileExists(gCalls.dialogPath.c_str()));
}

TEST_F(PageCommandsTest, SaveCommandUsesTheDocumentPathOrAsks)
{
    AddStroke(1, 100);
    gCalls.documentPath = m_root + "known.vtm";
    EXPECT_TRUE(SaveDocumentCommand());
    EXPECT_EQ(0, gCalls.dialogsShown);
    EXPECT_TRUE(FileExists(gCalls.documentPath.c_str()));
    gCalls.documentPath.clear();
    EXPECT_FALSE(SaveDocumentCommand());
    EXPECT_EQ(1, gCalls.dialogsShown);
}

// A save that fails answers failure with a message and leaves the work
// unsaved, so that the question comes again.
TEST_F(PageCommandsTest, AFailedSaveKeepsTheWorkUnsaved)
{
    AddStroke(1, 100);
    // A folder where the document goes: the finished file cannot replace it.
    std::string blocked = m_root + "blocked.vtm";
    CreateDirectoryA(blocked.c_str(), nullptr);
    // A folder that does not exist: the document cannot even be written.
    std::string missing = m_root + "missing\\doc.vtm";
    gstrErrorLogPath = (m_root + "error.log").c_str();

    for (const std::string& target : {blocked, missing})
    {
        MessageBoxDriver boxes(IDOK);
        gCalls.documentPath = target;
        EXPECT_FALSE(SaveDocumentCommand()) << target;
        EXPECT_EQ(target, gCalls.documentPath) << "the document path stays";
        EXPECT_EQ(1u, boxes.Texts().size()) << target;

        gCalls.documentPath.clear();
        gCalls.dialogAnswers = true;
        gCalls.dialogPath = target;
        gCalls.saveChoice = 1;
        gCalls.choicesShown = 0;
        EXPECT_FALSE(ConfirmSaveOnExit(true, true, false)) << target;
        EXPECT_EQ(1, gCalls.choicesShown);
        EXPECT_TRUE(gCalls.documentPath.empty()) << target;
        EXPECT_EQ(2u, boxes.Texts().size()) << target;

        EXPECT_TRUE(m_board->IsModified() || IsSomeActionSet()) << target;
        // Asked again, since nothing was saved.
        gCalls.saveChoice = 2;
        EXPECT_TRUE(ConfirmSaveOnExit(true, true, false));
        EXPECT_EQ(2, gCalls.choicesShown) << target;
    }
    EXPECT_FALSE(FileExists(missing.c_str()));
    EXPECT_EQ(FILE_ATTRIBUTE_DIRECTORY, GetFileAttributesA(blocked.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    RemoveDirectoryA(blocked.c_str());

    // The same work saves once the place is free.
    gCalls.documentPath = blocked;
    EXPECT_TRUE(SaveDocumentCommand());
    EXPECT_FALSE(m_board->IsModified());
    gCalls.choicesShown = 0;
    EXPECT_TRUE(ConfirmSaveOnExit(true, true, false));
    EXPECT_EQ(0, gCalls.choicesShown);
}

TEST_F(PageCommandsTest, FileMenuByBoardMode)
{
    AddStroke(1, 100);
    std::string doc = m_root + "menu.vtm";
    ASSERT_TRUE(SaveDocument(doc.c_str()));
    gCalls.dialogAnswers = true;
    gCalls.dialogPath = doc;
    gCalls.fileMenuChoice = 1;

    struct Case
    {
        int mode;
        bool whiteboard;
    } cases[] = {{TransBoard, true}, {WhiteBoard, false}};
    for (const Case& c : cases)
    {
        gCalls.functions.Clear();
        gCalls.documentPath.clear();
        SetBoardMode(c.mode);
        RunFileMenu(nullptr);
        EXPECT_EQ(doc, gCalls.documentPath) << c.mode;
        EXPECT_EQ(c.whiteboard ? 1u : 0u, gCalls.functions.Lines().size()) << c.mode;
        if (c.whiteboard && !gCalls.functions.Lines().empty())
        {
            EXPECT_EQ("WhiteBoard", gCalls.functions.Lines()[0]);
        }
    }

    // Saving from the menu always shows the dialog, also with a known path.
    gCalls.fileMenuChoice = 3;
    gCalls.dialogsShown = 0;
    gCalls.documentPath = doc;
    RunFileMenu(nullptr);
    EXPECT_EQ(1, gCalls.dialogsShown);
}

// The slide turns go to the presentation through the main controller; the
// board then shows the slide the presentation answers.
class SlideTurnTest : public PageCommandsTest
{
protected:
    void SetUp() override
    {
        PageCommandsTest::SetUp();
        gShow = FakePresentation{};
        gnSlidePageNumber = 0;
        gnDesignSlideIndex = 1;
        m_controllerRole.presentationControl = true;
        m_controllerRole.show = &gShow;
    }
    void TearDown() override
    {
        gnSlidePageNumber = 0;
        gnDesignSlideIndex = 1;
        PageCommandsTest::TearDown();
    }
};

TEST_F(SlideTurnTest, SlideShowTurnsFollowTheSlideShown)
{
    PageTurnCommand(ID_FN_PPT_NEXT_PAGE, nullptr);
    EXPECT_EQ(1, gShow.forward);
    EXPECT_EQ(4, gnSlidePageNumber);
    // The turn waits longer for the presentation, then restores the usual wait.
    EXPECT_EQ((std::vector<int>{10000, 5000}), gCalls.oleTimeouts);

    PageTurnCommand(ID_FN_PPT_PREVIOUS_PAGE, nullptr);
    PageTurnCommand(ID_FN_PPT_PREVIOUS_PAGE, nullptr);
    EXPECT_EQ(2, gShow.backward);
    EXPECT_EQ(2, gnSlidePageNumber);

    // Slides turned in the presentation itself: the current-page command
    // catches up without turning anything.
    gShow.slide = 7;
    PageTurnCommand(ID_FN_PPT_CURRENT_PAGE, nullptr);
    EXPECT_EQ(7, gnSlidePageNumber);
    EXPECT_EQ(1, gShow.forward);
    EXPECT_EQ(2, gShow.backward);

    // The board's own pages are not touched by slide turns.
    EXPECT_EQ(1, GetPageNumber());
    EXPECT_TRUE(gShow.designSet.empty());
    EXPECT_TRUE(gCalls.controlErrors.empty());
}

TEST_F(SlideTurnTest, APresentationThatCannotBeControlledTurnsNothing)
{
    struct Case
    {
        int command;
        int answer;
        const char* error; // the action named in the error, or null
        int toggles;
    } cases[] = {
        {ID_FN_PPT_NEXT_PAGE, PPT_NOT_CONTROLLABLE, "ページ送り", 0},
        {ID_FN_PPT_PREVIOUS_PAGE, PPT_NOT_CONTROLLABLE, "ページ戻し", 0},
        {ID_FN_PPT_CURRENT_PAGE, PPT_NOT_CONTROLLABLE, "現在のページ", 0},
        // A lost dispatch brings the tool bar back instead.
        {ID_FN_PPT_NEXT_PAGE, PPT_DISPATCH_FAILED, nullptr, 1},
    };
    for (const Case& c : cases)
    {
        gShow = FakePresentation{};
        gShow.slideAnswer = c.answer;
        gCalls.controlErrors.clear();
        gCalls.toolbarToggles = 0;
        gnSlidePageNumber = 0;
        PageTurnCommand(c.command, nullptr);
        EXPECT_EQ(0, gShow.forward) << c.command;
        EXPECT_EQ(0, gShow.backward) << c.command;
        EXPECT_EQ(0, gnSlidePageNumber) << c.command;
        EXPECT_EQ(c.toggles, gCalls.toolbarToggles) << c.command;
        if (c.error != nullptr)
            EXPECT_EQ(std::vector<std::string>{c.error}, gCalls.controlErrors) << c.command;
        else
            EXPECT_TRUE(gCalls.controlErrors.empty()) << c.command;
    }
}

TEST_F(SlideTurnTest, WithoutASlideShowTheDesignViewSlideIsSet)
{
    gCalls.slideShow = 0;
    // Next always starts from the first slide and keeps a later answer.
    gnDesignSlideIndex = 5;
    gShow.designAnswer = 2;
    PageTurnCommand(ID_FN_PPT_NEXT_PAGE, nullptr);
    EXPECT_EQ(std::vector<int>{2}, gShow.designSet);
    EXPECT_EQ(2, gnDesignSlideIndex);

    // A failed answer keeps the index.
    gShow.designAnswer = -1;
    PageTurnCommand(ID_FN_PPT_PREVIOUS_PAGE, nullptr);
    EXPECT_EQ((std::vector<int>{2, 1}), gShow.designSet);
    EXPECT_EQ(2, gnDesignSlideIndex);
    gShow.designAnswer = 1;
    PageTurnCommand(ID_FN_PPT_PREVIOUS_PAGE, nullptr);
    EXPECT_EQ(1, gnDesignSlideIndex);

    PageTurnCommand(ID_FN_PPT_CURRENT_PAGE, nullptr);
    EXPECT_EQ((std::vector<int>{2, 1, 1, 1}), gShow.designSet);
    EXPECT_EQ(0, gShow.forward + gShow.backward);
    EXPECT_EQ(0, gnSlidePageNumber);
}

TEST_F(SlideTurnTest, NextSlideOverSlidesKeepsTheSlideAndClosesTheMagnifier)
{
    // The whiteboard-over-slides setting keeps the slide being left as a
    // board page before the turn.
    CString settings = GetSettingsFilePath();
    ASSERT_TRUE(WritePrivateProfileStringA("PowerPointSlide", "WhiteBoardUsed", "1", settings));
    m_boardRole.noteSlide = true;
    m_boardRole.areaGlassShown = true;
    const int tool = GetToolType();
    SetToolType(244);
    PageTurnCommand(ID_FN_PPT_NEXT_PAGE, nullptr);
    SetToolType(tool);
    WritePrivateProfileStringA("PowerPointSlide", "WhiteBoardUsed", nullptr, settings);
    EXPECT_EQ((std::vector<std::string>{"command 388 before slide 3", "close glass", "laser"}),
              gCalls.functions.Lines());
    EXPECT_EQ(4, gnSlidePageNumber);

    // Going back keeps no slide.
    gCalls.functions.Clear();
    PageTurnCommand(ID_FN_PPT_PREVIOUS_PAGE, nullptr);
    EXPECT_EQ(std::vector<std::string>{"close glass"}, gCalls.functions.Lines());
    EXPECT_EQ(3, gnSlidePageNumber);
}

TEST_F(SlideTurnTest, NoTurnWhilePresentationControlIsOff)
{
    m_controllerRole.presentationControl = false;
    PageTurnCommand(ID_FN_PPT_NEXT_PAGE, nullptr);
    PageTurnCommand(ID_FN_PPT_PREVIOUS_PAGE, nullptr);
    EXPECT_EQ(0, gShow.forward + gShow.backward);
    EXPECT_TRUE(gCalls.oleTimeouts.empty());
    EXPECT_EQ(0, gnSlidePageNumber);
}

// A small 24-bit picture file.
void WriteBmp(const std::string& path, int width, int height)
{
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    ih.biSize = sizeof(ih);
    ih.biWidth = width;
    ih.biHeight = height;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    ih.biSizeImage = stride * height;
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(ih);
    fh.bfSize = fh.bfOffBits + ih.biSizeImage;
    std::vector<char> pixels(ih.biSizeImage, 0x40);
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(&fh), sizeof(fh));
    f.write(reinterpret_cast<const char*>(&ih), sizeof(ih));
    f.write(pixels.data(), pixels.size());
}

// The other file-menu choices, with the galleries, the load dialog and the
// PDF export faked and the message boxes answered.
class FileMenuChoicesTest : public PageCommandsTest
{
protected:
    void SetUp() override
    {
        PageCommandsTest::SetUp();
        gbMessageBoxesEnabled = 1;
        held_.Hold(gnZoomPercent);
    }
    void TearDown() override
    {
        gbMessageBoxesEnabled = 0;
        PageCommandsTest::TearDown();
    }
    void Choose(int choice)
    {
        gCalls.fileMenuChoice = choice;
        RunFileMenu(nullptr);
    }
};

TEST_F(FileMenuChoicesTest, OpenPictureLoadsItOntoThePageAndSelectsIt)
{
    std::string picture = m_root + "picture.bmp";
    WriteBmp(picture, 40, 30);
    gCalls.dialogAnswers = false;
    Choose(2);
    EXPECT_EQ(1, gCalls.dialogsShown);
    EXPECT_TRUE(m_board->IsPageEmpty(1, 0)) << "cancelled";

    gCalls.dialogAnswers = true;
    gCalls.dialogPath = picture;
    Choose(2);
    EXPECT_FALSE(m_board->IsPageEmpty(1, 0));
    EXPECT_EQ((std::vector<std::string>{"press Select", "command 334"}), gCalls.functions.Lines());

    // A file that is no picture: a message naming its kind, nothing loaded.
    std::string text = m_root + "notes.txt";
    std::ofstream(text) << "not a picture";
    gCalls.dialogPath = text;
    gCalls.functions.Clear();
    {
        MessageBoxDriver boxes(IDOK);
        Choose(2);
        ASSERT_EQ(1u, boxes.Texts().size());
        EXPECT_NE(std::string::npos, boxes.Texts()[0].find(" txt "));
    }
    EXPECT_TRUE(gCalls.functions.Lines().empty());
}

TEST_F(FileMenuChoicesTest, GalleriesAndLoadingPicturesPerPage)
{
    Choose(6);
    Choose(7);
    EXPECT_EQ((std::vector<std::string>{"0,0,1,0", "0,-1,0,0"}), gCalls.galleries);

    // Pictures loaded one per page switch the transparent board to the
    // whiteboard, and only when the dialog was confirmed.
    struct Case
    {
        int mode;
        int answer;
        bool whiteboard;
    } cases[] = {{TransBoard, IDOK, true}, {TransBoard, IDCANCEL, false}, {WhiteBoard, IDOK, false}};
    for (const Case& c : cases)
    {
        gCalls.functions.Clear();
        gCalls.loadImagesAnswer = c.answer;
        SetBoardMode(c.mode);
        Choose(9);
        EXPECT_EQ(c.whiteboard ? std::vector<std::string>{"WhiteBoard"} : std::vector<std::string>{},
                  gCalls.functions.Lines())
            << c.mode << " " << c.answer;
    }
    SetBoardMode(WhiteBoard);
}

TEST_F(FileMenuChoicesTest, PagesAsPicturesAndPdfNeedSomethingOnTheBoard)
{
    // An empty board: a message, no dialog, nothing written.
    {
        MessageBoxDriver boxes(IDOK);
        Choose(8);
        Choose(10);
        EXPECT_EQ(2u, boxes.Texts().size());
    }
    EXPECT_EQ(0, gCalls.dialogsShown);
    EXPECT_TRUE(gCalls.pdfExports.empty());

    BuildPages({100, 200});
    gCalls.dialogAnswers = true;
    gCalls.dialogPath = m_root + "pages.bmp";
    Choose(8);
    for (int p = 1; p <= 2; ++p)
    {
        CString file = MakePageSeriesFileName(gCalls.dialogPath.c_str(), p);
        EXPECT_EQ(gnBoardWidth, BmpSize(file).cx) << p;
    }
    EXPECT_FALSE(FileExists(MakePageSeriesFileName(gCalls.dialogPath.c_str(), 3)));

    gCalls.dialogPath = m_root + "pages.pdf";
    Choose(10);
    EXPECT_EQ(std::vector<std::string>{std::to_string(gnBoardWidth) + "x" + std::to_string(gnBoardHeight) + " " +
                                       gCalls.dialogPath},
              gCalls.pdfExports);
    EXPECT_EQ(2, gCalls.dialogsShown);
}

// From the transparent sheet (page 0 on the board) the pages saved are the
// whiteboard's, held in their work files: a one-page whiteboard with any
// kind of content is saved from an empty sheet, and the sheet's own ink over
// an empty whiteboard counts for nothing.
TEST_F(FileMenuChoicesTest, PagesAsPicturesAndPdfFromTheTransparentSheetAskTheWhiteboard)
{
    const std::string picture = m_root + "picture.bmp";
    WriteBmp(picture, 40, 30);
    struct Case
    {
        const char* content;
        std::function<void()> put;
        int sheetMark; // the sheet's own stroke, 0 for none
    } cases[] = {
        {"ink", [&] { AddStroke(1, 100); }, 0},
        {"figure", [&] { m_board->m_pFigures->AddFigure(1, RectRecord(FigureRectangle, 10, 10, 60, 60), {}); }, 0},
        {"picture",
         [&] {
             gCalls.dialogAnswers = true;
             gCalls.dialogPath = picture;
             Choose(2);
         },
         0},
        {"nothing", [] {}, 300},
    };
    for (const Case& c : cases)
    {
        SetBoardMode(WhiteBoard);
        SetPageNumber(1);
        m_board->LoadSelectionPage(1, "", nullptr, 0, 0, 0);
        m_board->ClearAll();
        c.put();
        const bool holds = !m_board->IsPageEmpty(1, 0);
        ASSERT_EQ(std::string(c.content) != "nothing", holds) << c.content;
        // The switch to the sheet: the page goes to its file, the sheet's
        // page 0 (with ink of its own) comes onto the board.
        ASSERT_TRUE(m_board->SaveSelectionPage(1, "", 1)) << c.content;
        SetBoardMode(TransBoard);
        SetPageNumber(0);
        m_board->LoadSelectionPage(0, "", nullptr, 0, 0, 0);
        if (c.sheetMark > 0)
            AddStroke(0, c.sheetMark);
        ASSERT_EQ(1, GetPageCount());

        gCalls.dialogsShown = 0;
        gCalls.pdfExports.clear();
        gCalls.dialogAnswers = true;
        gCalls.dialogPath = m_root + c.content + ".bmp";
        {
            MessageBoxDriver boxes(IDOK);
            Choose(8);
            gCalls.dialogPath = m_root + c.content + ".pdf";
            Choose(10);
            EXPECT_EQ(holds ? 0u : 2u, boxes.Texts().size()) << c.content;
            if (!holds && boxes.Texts().size() == 2)
            {
                EXPECT_EQ("保存するデータが存在しません。", boxes.Texts()[0]);
                EXPECT_EQ("保存するデータが存在しません。", boxes.Texts()[1]);
            }
        }
        EXPECT_EQ(holds ? 2 : 0, gCalls.dialogsShown) << c.content;
        EXPECT_EQ(holds, FileExists(MakePageSeriesFileName((m_root + c.content + ".bmp").c_str(), 1))) << c.content;
        EXPECT_EQ(holds ? 1u : 0u, gCalls.pdfExports.size()) << c.content;
        EXPECT_EQ(0, GetPageNumber()) << "the sheet stays on the board";
        EXPECT_EQ(c.sheetMark > 0 ? c.sheetMark : -1, MarkOfShownPage()) << c.content;
    }
    SetBoardMode(WhiteBoard);
}

TEST_F(FileMenuChoicesTest, SavingTheBoardOrTheClipboardAsAPicture)
{
    AddStroke(1, 100);
    MessageBoxDriver boxes(IDCANCEL);
    gnZoomPercent = 150;
    Choose(4);
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_NE(std::string::npos, boxes.Texts()[0].find("ズーム率を100％に戻して"));
    // At full size the save dialog opens instead (cancelled here).
    gnZoomPercent = 100;
    Choose(4);
    ASSERT_EQ(2u, boxes.Texts().size());
    EXPECT_EQ(std::string::npos, boxes.Texts()[1].find("ズーム率"));

    // The clipboard's picture: with none there, the save fails with a
    // message; with one, the save dialog opens.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    Choose(5);
    ASSERT_EQ(3u, boxes.Texts().size());
    EXPECT_EQ("保存に失敗しました。", boxes.Texts()[2]);

    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, picture);
    CloseClipboard();
    Choose(5);
    ASSERT_EQ(4u, boxes.Texts().size());
    EXPECT_NE("保存に失敗しました。", boxes.Texts()[3]);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
}

} // namespace
