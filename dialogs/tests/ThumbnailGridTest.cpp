// The thumbnail grid in a window of its own, over fixture pictures written
// through GDI+: listing with its messages, the page label and buttons,
// clicks on cells and borders, single and multiple selection, the back
// buffer across repaints, the cache it fills, and a favourite whose folder
// is gone.
#include "FavouriteFolderList.h"
#include "FileHelpers.h"
#include "FixturePictures.h"
#include "GridHostWindow.h"
#include "ImagingSession.h"
#include "MessagePump.h"
#include "RoleFakes.h"
#include "TempFolder.h"
#include "ThumbnailGrid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const COLORREF kPictureColour = RGB(220, 60, 30);

bool Near(COLORREF a, COLORREF b, int tolerance = 40)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

std::vector<int> Selected(const ThumbnailGrid& grid)
{
    std::vector<int> selected;
    for (int i = 0; i < grid.GetCount(); ++i)
        if (grid.IsSelected(i))
            selected.push_back(i);
    return selected;
}

class ThumbnailGridTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ImagingSession::Start();
        s_folders = new TempFolder;
        // 17 pictures, a file with a picture name that is none, a text file
        // and a sub-folder; 16 and 20 pictures; an empty folder; a folder of
        // sub-folders only.
        MakeFolder("p17", 17);
        TempFolder::WriteFile(*s_folders / "p17\\broken.jpg", "not a picture");
        TempFolder::WriteFile(*s_folders / "p17\\notes.txt", "text");
        CreateDirectoryA(*s_folders / "p17\\sub", NULL);
        MakeFolder("p16", 16);
        MakeFolder("p20", 20);
        MakeFolder("p40", 40);
        // A file that starts as a JPEG and is none: listed, but no picture
        // can be made of it.
        MakeFolder("damaged", 3);
        TempFolder::WriteFile(*s_folders / "damaged\\pic01b.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "damaged");
        MakeFolder("empty", 0);
        MakeFolder("nested", 0);
        CreateDirectoryA(*s_folders / "nested\\inner", NULL);
        // Two metafiles, which the picture-stamp browser leaves out.
        MakeFolder("vectors", 1);
        HDC meta = CreateEnhMetaFileA(NULL, *s_folders / "vectors\\shape.emf", NULL, NULL);
        Rectangle(meta, 0, 0, 40, 30);
        DeleteEnhMetaFile(CloseEnhMetaFile(meta));
    }
    static void TearDownTestSuite()
    {
        delete s_folders;
        ImagingSession::Stop();
    }
    static void MakeFolder(const char* name, int pictures)
    {
        CString folder = *s_folders / name;
        CreateDirectoryA(folder, NULL);
        for (int i = 0; i < pictures; ++i)
        {
            CString path;
            path.Format("%s\\pic%02d.jpg", (const char*)folder, i);
            WriteFixturePicture(path, 96 + 8 * (i % 3), 64, kPictureColour);
        }
    }
    static CString Folder(const char* name) { return *s_folders / name; }

    TempFolder cache_;
    Registered<FakePrompts> prompts_;
    static inline TempFolder* s_folders = nullptr;
};

TEST_F(ThumbnailGridTest, ListsOnlyPicturesAndLabelsThePages)
{
    GridWindow w(PicturePicker::SimplePicture, cache_ / "catalog");
    ASSERT_TRUE(w.List(Folder("p17")));
    EXPECT_EQ(17, w.grid.GetCount());
    for (int i = 0; i < w.grid.GetCount(); ++i)
        EXPECT_EQ(0, std::string(w.grid.GetName(i)).find("pic")) << w.grid.GetName(i);
    EXPECT_EQ("- 1/2 -", w.Text(IDC_THUMB_PAGE));
    EXPECT_FALSE(w.Enabled(IDC_THUMB_PREVIOUS));
    EXPECT_TRUE(w.Enabled(IDC_THUMB_NEXT));
    EXPECT_FALSE(w.LabelShown());
    EXPECT_EQ("読み込みの準備をしています。", w.labelTexts.at(0));

    w.grid.ShowPage(+1);
    EXPECT_EQ("- 2/2 -", w.Text(IDC_THUMB_PAGE));
    EXPECT_TRUE(w.Enabled(IDC_THUMB_PREVIOUS));
    EXPECT_FALSE(w.Enabled(IDC_THUMB_NEXT));
    w.grid.ShowPage(+1);
    EXPECT_EQ(1, w.grid.GetPage());

    ASSERT_TRUE(w.List(Folder("p16")));
    EXPECT_EQ("- 1/1 -", w.Text(IDC_THUMB_PAGE));
    EXPECT_FALSE(w.Enabled(IDC_THUMB_NEXT));
}

TEST_F(ThumbnailGridTest, TheStampBrowserShowsOnlyItsFirstPageAndNoMetafiles)
{
    GridWindow w(PicturePicker::StampBrowser, cache_ / "catalog");
    ASSERT_TRUE(w.List(Folder("p20"), 2, 4));
    EXPECT_EQ(20, w.grid.GetCount());
    EXPECT_FALSE(w.Enabled(IDC_THUMB_NEXT));
    w.grid.ShowPage(+1);
    EXPECT_EQ(0, w.grid.GetPage());
    EXPECT_TRUE(Near(kPictureColour, w.PictureTop(7)));

    ASSERT_TRUE(w.List(Folder("vectors"), 2, 4));
    EXPECT_EQ(1, w.grid.GetCount());
    GridWindow open(PicturePicker::PictureOpen, cache_ / "catalog");
    ASSERT_TRUE(open.List(Folder("vectors")));
    EXPECT_EQ(2, open.grid.GetCount());
}

TEST_F(ThumbnailGridTest, EmptyAndMissingFoldersSayWhy)
{
    struct Case
    {
        PicturePicker picker;
        const char* folder;
        bool searchable;
        const char* message;
    } cases[] = {
        {PicturePicker::PictureOpen, "missing", false, "画像ファイルがありません"},
        {PicturePicker::StampBrowser, "missing", false, "画像ファイルがありません。"},
        {PicturePicker::PictureOpen, "empty", true, "画像ファイルがありません"},
        {PicturePicker::PictureOpen, "nested", true, "画像フォルダを指定してください"},
        {PicturePicker::SimplePicture, "nested", true, "画像ファイルがありません。"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        GridWindow w(c.picker, cache_ / "catalog");
        w.grid.Layout(4, 4);
        EXPECT_EQ(c.searchable, w.grid.StartListing(Folder(c.folder)));
        if (c.searchable)
        {
            EXPECT_TRUE(PumpMessagesUntil([&] { return !w.grid.IsListing() && w.grid.GetPaintState() == 2; }, 90000));
        }
        EXPECT_EQ(c.message, w.Text(IDC_THUMB_MESSAGE));
        EXPECT_TRUE(w.LabelShown());
        EXPECT_EQ(0, w.grid.GetCount());
    }
}

TEST_F(ThumbnailGridTest, SingleSelectionFollowsClicksInsideCells)
{
    GridWindow w(PicturePicker::SimplePicture, cache_ / "catalog");
    ASSERT_TRUE(w.List(Folder("p17")));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_TRUE(Near(face, w.CellBackground(0), 2));

    w.Click(w.CellCentre(0));
    EXPECT_TRUE(w.grid.IsSelected(0));
    EXPECT_TRUE(Near(RGB(0, 0, 0x80), w.CellBackground(0), 2));
    w.Click(w.CellCentre(5));
    EXPECT_FALSE(w.grid.IsSelected(0));
    EXPECT_TRUE(w.grid.IsSelected(5));
    EXPECT_TRUE(Near(face, w.CellBackground(0), 2));
    EXPECT_TRUE(Near(RGB(0, 0, 0x80), w.CellBackground(5), 2));
    EXPECT_EQ(2, w.host.reads);

    // The line between two cells, a click without the left button and an
    // empty cell of the last page select nothing.
    const RECT& first = w.grid.GetCell(0);
    w.Click({first.right, (first.top + first.bottom) / 2});
    w.Click({first.left + 10, first.bottom});
    w.Click(w.CellCentre(1), false, 0);
    w.grid.ShowPage(+1);
    w.Click(w.CellCentre(3));
    EXPECT_EQ(std::vector<int>{5}, Selected(w.grid));
}

TEST_F(ThumbnailGridTest, DoubleClicksConfirmASingleChoiceWhereThePickerSaysSo)
{
    GridWindow open(PicturePicker::PictureOpen, cache_ / "catalog");
    ASSERT_TRUE(open.List(Folder("p16")));
    open.Click(open.CellCentre(2), true);
    EXPECT_EQ(std::vector<int>{2}, Selected(open.grid));
    EXPECT_EQ(1, open.host.confirms);

    GridWindow stamp(PicturePicker::StampBrowser, cache_ / "catalog");
    ASSERT_TRUE(stamp.List(Folder("p16"), 2, 4));
    stamp.Click(stamp.CellCentre(2), true);
    EXPECT_EQ(std::vector<int>{2}, Selected(stamp.grid));
    EXPECT_EQ(0, stamp.host.confirms);
}

TEST_F(ThumbnailGridTest, MultipleSelectionTogglesAndIgnoresDoubleClicks)
{
    GridWindow w(PicturePicker::PictureOpen, cache_ / "catalog");
    ASSERT_TRUE(w.List(Folder("p17")));
    w.host.multiple = true;
    w.Click(w.CellCentre(1));
    w.Click(w.CellCentre(4));
    EXPECT_EQ((std::vector<int>{1, 4}), Selected(w.grid));
    EXPECT_TRUE(Near(RGB(0, 0, 0x80), w.CellBackground(4), 2));
    w.Click(w.CellCentre(1));
    w.Click(w.CellCentre(4), true);
    EXPECT_EQ(std::vector<int>{4}, Selected(w.grid));
    EXPECT_EQ(0, w.host.confirms);

    // A selection on another page stays when this one is clicked.
    w.grid.ShowPage(+1);
    ASSERT_TRUE(w.Settle());
    w.Click(w.CellCentre(0));
    EXPECT_EQ((std::vector<int>{4, 16}), Selected(w.grid));

    // While the picker is busy, clicks are not taken.
    w.grid.SetBusy(true);
    w.Click(w.CellCentre(0));
    EXPECT_EQ((std::vector<int>{4, 16}), Selected(w.grid));
}

TEST_F(ThumbnailGridTest, TheDrawnPageSurvivesRepaintsFromTheBackBuffer)
{
    GridWindow w(PicturePicker::SimplePicture, cache_ / "catalog");
    ASSERT_TRUE(w.List(Folder("p16")));
    w.Click(w.CellCentre(6));
    ASSERT_TRUE(Near(kPictureColour, w.PictureTop(0)));
    // Covered and uncovered: the window erases itself, the grid copies its
    // cells back.
    HWND cover = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, 0, 0, 440, 420,
                                 NULL, NULL, NULL, NULL);
    PumpMessages();
    DestroyWindow(cover);
    InvalidateRect(w.hwnd, NULL, TRUE);
    UpdateWindow(w.hwnd);
    PumpMessages();
    for (int cell : {0, 15})
        EXPECT_TRUE(Near(kPictureColour, w.PictureTop(cell))) << cell;
    EXPECT_TRUE(Near(RGB(0, 0, 0x80), w.CellBackground(6), 2));
    // Captions are the file names.
    EXPECT_EQ("pic00.jpg", std::string(w.grid.GetName(0)));
}

TEST_F(ThumbnailGridTest, TheBackgroundPassCachesEveryPictureOnceAndReopeningWritesNothing)
{
    GridWindow w(PicturePicker::SimplePicture, cache_ / "catalog");
    ASSERT_TRUE(w.List(Folder("p17")));
    // The second page's picture too, though it was never shown.
    for (int i = 0; i < 17; ++i)
    {
        CString name;
        name.Format("pic%02d.jpg", i);
        ASSERT_TRUE(TempFolder::IsFile(w.catalog.EntryPath(name))) << name;
        // Marked, so that a rewrite would show.
        TempFolder::WriteFile(w.catalog.EntryPath(name), TempFolder::ReadFile(w.catalog.EntryPath(name)) + "#");
        CopyFileTimes(Folder("p17") + "\\" + name, w.catalog.EntryPath(name));
    }
    EXPECT_FALSE(TempFolder::IsFile(w.catalog.EntryPath("broken.jpg")));

    GridWindow again(PicturePicker::SimplePicture, cache_ / "catalog");
    ASSERT_TRUE(again.List(Folder("p17")));
    for (int i = 0; i < 17; ++i)
    {
        CString name;
        name.Format("pic%02d.jpg", i);
        std::string entry = TempFolder::ReadFile(again.catalog.EntryPath(name));
        EXPECT_EQ('#', entry.back()) << name;
    }
    EXPECT_TRUE(Near(kPictureColour, again.PictureTop(3)));
}

TEST_F(ThumbnailGridTest, APictureWhoseEntryCouldNotBeWrittenIsNotTakenForCached)
{
    GridWindow w(PicturePicker::SimplePicture, cache_ / "catalog");
    // A folder of the entry's name keeps one picture's entry from being written.
    const CString blocked = w.catalog.EntryPath("pic05.jpg");
    ASSERT_TRUE(CreateDirectoryA(blocked, NULL));
    w.grid.Layout(4, 4);
    ASSERT_TRUE(w.grid.StartListing(Folder("p16")));
    int index = -1;
    ASSERT_TRUE(PumpMessagesUntil(
        [&] {
            if (w.grid.GetPaintState() != 2 || w.grid.GetCount() != 16)
                return false;
            for (int i = 0; i < 16; ++i)
            {
                if (std::string(w.grid.GetName(i)) == "pic05.jpg")
                    index = i;
                else if (w.grid.GetThumbnailSize(i).cx == 0)
                    return false;
            }
            return index >= 0;
        },
        90000));
    // Every cell of the one page was drawn: the picture's entry was tried.
    EXPECT_EQ(0, w.grid.GetThumbnailSize(index).cx) << "a size recorded for an entry that is not there";
    EXPECT_FALSE(TempFolder::IsFile(blocked));
    EXPECT_TRUE(RemoveDirectoryA(blocked));
}

TEST_F(ThumbnailGridTest, AChosenFavouriteIsListedOrReportedGone)
{
    TempFolder::WriteFile(cache_ / "THUMB.DAT",
                          "Here," + std::string(Folder("p16")) + "\r\nGone," + std::string(cache_ / "gone") + "\r\n");
    struct Case
    {
        PicturePicker picker;
        const char* gone;
        const char* notChosen; // nullptr: nothing said
    } cases[] = {
        {PicturePicker::SimplePicture, "指定されたお気に入りのフォルダ（%s）は、存在しませんでした。",
         "フォルダを選択してください。"},
        {PicturePicker::PictureOpen, "指定されたお気に入りのフォルダ（%s）は、存在しませんでした",
         "フォルダを選択してください"},
        {PicturePicker::StampBrowser, "指定されたお気に入りのフォルダ（%s）は、存在しませんでした。", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gone);
        prompts_.messages.clear();
        GridWindow w(c.picker, cache_ / "catalog");
        w.grid.Layout(4, 4);
        FavouriteFolderList favourites(c.picker);
        favourites.Load(cache_ / "THUMB.DAT", FavouriteFolderBase::None);
        EXPECT_FALSE(w.grid.ListFavourite(favourites));
        favourites.SetSelection(1);
        EXPECT_FALSE(w.grid.ListFavourite(favourites));
        std::vector<std::string> expected;
        if (c.notChosen != nullptr)
            expected.push_back(c.notChosen);
        CString gone;
        gone.Format(c.gone, (const char*)(cache_ / "gone"));
        expected.push_back((const char*)gone);
        EXPECT_EQ(expected, prompts_.messages);

        favourites.SetSelection(0);
        EXPECT_TRUE(w.grid.ListFavourite(favourites));
        EXPECT_TRUE(w.Settle());
        EXPECT_EQ(16, w.grid.GetCount());
    }
}

} // namespace

namespace {

// Cache entries written for the pictures from..to-1 of a listing.
int EntriesOf(const GridWindow& w, int from, int to)
{
    int entries = 0;
    for (int i = from; i < to && i < w.grid.GetCount(); ++i)
        entries += TempFolder::IsFile(w.catalog.EntryPath(w.grid.GetName(i))) ? 1 : 0;
    return entries;
}

} // namespace

TEST_F(ThumbnailGridTest, ThePagesCellsFillFirstAndAPageTurnDropsTheWorkOfTheOldPage)
{
    // The worker is held while the folder is listed and then let through
    // one page's worth of jobs: what it ran in them is what it put first.
    {
        GridWindow w(PicturePicker::SimplePicture, cache_ / "first");
        w.grid.Layout(4, 4);
        w.grid.LimitWorkerForTest(0);
        ASSERT_TRUE(w.grid.StartListing(Folder("p40")));
        ASSERT_TRUE(PumpMessagesUntil([&] { return !w.grid.IsListing(); }, 90000));
        ASSERT_EQ(40, w.grid.GetCount());
        EXPECT_EQ(16, w.grid.CellsWaiting()) << "the page shows at once, its pictures awaited";
        w.grid.LimitWorkerForTest(16);
        ASSERT_TRUE(PumpMessagesUntil([&] { return w.grid.CellsWaiting() == 0; }, 90000));
        EXPECT_EQ(2, w.grid.GetPaintState());
        EXPECT_EQ(16, (int)w.grid.FilledOrder().size());
        EXPECT_EQ(0, EntriesOf(w, 16, 40)) << "the rest of the folder waited for the page";
        w.grid.LimitWorkerForTest(-1);
        ASSERT_TRUE(w.Settle());
        EXPECT_EQ(40, EntriesOf(w, 0, 40)) << "then the cache is filled";
    }
    GridWindow w(PicturePicker::SimplePicture, cache_ / "turned");
    w.grid.Layout(4, 4);
    w.grid.LimitWorkerForTest(0);
    ASSERT_TRUE(w.grid.StartListing(Folder("p40")));
    ASSERT_TRUE(PumpMessagesUntil([&] { return !w.grid.IsListing(); }, 90000));
    // Turned before the first page's pictures came: its work is dropped and
    // the second page's comes first.
    w.grid.ShowPage(+1);
    ASSERT_EQ(1, w.grid.GetPage());
    w.grid.LimitWorkerForTest(16);
    ASSERT_TRUE(PumpMessagesUntil([&] { return w.grid.CellsWaiting() == 0; }, 90000));
    EXPECT_EQ(0, EntriesOf(w, 0, 16));
    std::vector<int> filled = w.grid.FilledOrder();
    ASSERT_EQ(16u, filled.size());
    for (int index : filled)
        EXPECT_TRUE(index >= 16 && index < 32) << index;
    EXPECT_TRUE(Near(kPictureColour, w.PictureTop(5)));
}

TEST_F(ThumbnailGridTest, ADamagedPictureLeavesItsCellMarkedAndThePageComplete)
{
    GridWindow w(PicturePicker::PictureOpen, cache_ / "catalog");
    w.grid.Layout(4, 4);
    ASSERT_TRUE(w.grid.StartListing(Folder("damaged")));
    ASSERT_TRUE(PumpMessagesUntil(
        [&] { return !w.grid.IsListing() && w.grid.CellsWaiting() == 0 && w.grid.IsWorkerIdle(); }, 90000));
    ASSERT_EQ(4, w.grid.GetCount());
    int damaged = -1;
    for (int i = 0; i < 4; ++i)
        if (std::string(w.grid.GetName(i)) == "pic01b.jpg")
            damaged = i;
    ASSERT_GE(damaged, 0);
    EXPECT_EQ(2, w.grid.GetPaintState());
    EXPECT_TRUE(w.grid.IsFailed(damaged));
    EXPECT_EQ(0, w.grid.GetThumbnailSize(damaged).cx);
    EXPECT_FALSE(TempFolder::IsFile(w.catalog.EntryPath("pic01b.jpg")));
    for (int i = 0; i < 4; ++i)
        if (i != damaged)
        {
            EXPECT_FALSE(w.grid.IsFailed(i));
            EXPECT_TRUE(Near(kPictureColour, w.PictureTop(i))) << i;
        }
    // Its box is left empty: no picture and no outline of an awaited one.
    const RECT& cell = w.grid.GetCell(damaged);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_TRUE(Near(face, w.Pixel(cell.left + 4, cell.top + 4 + w.grid.GetBoxHeight() / 2), 2));
    EXPECT_TRUE(
        Near(face, w.Pixel(cell.left + 4 + w.grid.GetBoxWidth() / 2, cell.top + 4 + w.grid.GetBoxHeight() / 2), 2));
}

TEST_F(ThumbnailGridTest, ClosingWhileTheWorkerRunsLeavesNoThread)
{
    for (int round = 0; round < 3; ++round)
    {
        GridWindow w(PicturePicker::SimplePicture, cache_ / "closing");
        w.grid.Layout(4, 4);
        ASSERT_TRUE(w.grid.StartListing(Folder("p40")));
        // The worker starts once the first page is listed.
        ASSERT_TRUE(PumpMessagesUntil([&] { return w.grid.HasWorkerThread(); }, 90000));
        w.grid.OnDestroy();
        EXPECT_FALSE(w.grid.HasWorkerThread());
        EXPECT_TRUE(w.grid.IsWorkerIdle());
    }
    // The messages the worker posted before it ended reach no grid.
    PumpMessages();
}
