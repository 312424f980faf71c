// Favourite picture folders: the favourites file as each reader resolves it,
// the file written back, the editing buttons with their messages, and the
// favourite folder dialog that asks for a title.
#include "FavouriteFolderList.h"
#include "KeptSettingsFile.h"
#include "OwnWindowDriver.h"
#include "PathHelpers.h"
#include "RoleFakes.h"
#include "TempFolder.h"
#include "ThumbLikeDlg.h"
#include "ThumbLikeDlgIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Entry
{
    std::string title;
    std::string folder;
};

std::vector<Entry> EntriesOf(const FavouriteFolderList& list)
{
    std::vector<Entry> entries;
    for (int i = 0; i < list.GetCount(); ++i)
        entries.push_back({(const char*)list.GetTitle(i), (const char*)list.GetFolder(i)});
    return entries;
}

MATCHER_P2(IsEntry, title, folder, "")
{
    return arg.title == title && arg.folder == folder;
}

// Answers the title question with a fixed text, or cancels; remembers what
// it was asked.
struct ScriptedTitle : IFavouriteTitlePrompt
{
    bool answer = true;
    std::string typed;
    std::string askedFolder;
    std::string proposed;
    int asked = 0;
    bool AskTitle(CWnd*, const char* folder, CString& title) override
    {
        ++asked;
        askedFolder = folder;
        proposed = (const char*)title;
        if (answer)
            title = typed.c_str();
        return answer;
    }
};

class FavouriteFolders : public ::testing::Test
{
protected:
    TempFolder temp_;
    Registered<FakePrompts> prompts_;
    CString file_ = temp_ / "THUMB.DAT";

    void Write(const std::string& text) { TempFolder::WriteFile(file_, text); }
    // Three entries, the middle one selected.
    void LoadThree(FavouriteFolderList& list)
    {
        Write("One,C:\\a\r\nTwo,C:\\b\r\nThree,C:\\c\r\n");
        list.Load(file_, FavouriteFolderBase::None);
        list.SetSelection(1);
    }
};

TEST_F(FavouriteFolders, EachReaderResolvesFoldersWithoutADrive)
{
    Write("Drive,C:\\Pictures\\Trip\r\n"
          "Bare,Shared\\Pics\r\n"
          "Empty,\r\n"
          "no comma here\r\n"
          "\r\n"
          "Tab part\tAfter,D:\\x\r\n"
          "Trailing  ,C:\\t  \r\n"
          " Lead,E:\\y\r\n"
          "A,B,C:\\z\r\n");
    struct Case
    {
        FavouriteFolderBase base;
        CString bare;
        CString empty;
    } cases[] = {
        {FavouriteFolderBase::CommonData, GetCommonDataPath("\\Shared\\Pics"), GetCommonDataPath("\\")},
        {FavouriteFolderBase::ProgramFolder, GetExeFolderPath("Shared\\Pics"), GetExeFolderPath("")},
        {FavouriteFolderBase::None, "Shared\\Pics", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE((const char*)c.bare);
        FavouriteFolderList list(PicturePicker::PictureOpen);
        list.Load(file_, c.base);
        EXPECT_THAT(EntriesOf(list),
                    ::testing::ElementsAre(IsEntry("Drive", "C:\\Pictures\\Trip"), IsEntry("Bare", (const char*)c.bare),
                                           IsEntry("Empty", (const char*)c.empty), IsEntry("After", "D:\\x"),
                                           IsEntry("Trailing", "C:\\t"), IsEntry(" Lead", "E:\\y"),
                                           IsEntry("A", "B,C:\\z")));
        EXPECT_EQ(-1, list.GetSelection());
    }
}

TEST_F(FavouriteFolders, SavingWritesTheResolvedFoldersAndAMissingFileGivesAnEmptyList)
{
    Write("Bare,Shared\r\nDrive,C:\\x\r\n");
    FavouriteFolderList list(PicturePicker::SimplePicture);
    list.Load(file_, FavouriteFolderBase::ProgramFolder);
    list.Save(file_);
    EXPECT_EQ("Bare," + std::string(GetExeFolderPath("Shared")) + "\r\nDrive,C:\\x\r\n", TempFolder::ReadFile(file_));

    list.Load(temp_ / "missing.DAT", FavouriteFolderBase::None);
    EXPECT_EQ(0, list.GetCount());
    // A file that cannot be written (its folder is gone) stays as it was.
    list.Save(temp_ / "no\\such\\THUMB.DAT");
    EXPECT_FALSE(TempFolder::IsFile(temp_ / "no\\such\\THUMB.DAT"));
    EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(FavouriteFolders, AddingProposesTheFolderNameAndKeepsACommaOfTheTitle)
{
    struct Case
    {
        PicturePicker picker;
        const char* proposed;
    } cases[] = {{PicturePicker::StampBrowser, "Summer"}, {PicturePicker::PictureOpen, "Summer.trip"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.proposed);
        FavouriteFolderList list(c.picker);
        ScriptedTitle title;
        title.typed = "Beach, 2024";
        list.Add("C:\\Pics\\Summer.trip", title, nullptr);
        EXPECT_EQ(c.proposed, title.proposed);
        EXPECT_EQ("C:\\Pics\\Summer.trip", title.askedFolder);
        ASSERT_EQ(1, list.GetCount());
        EXPECT_EQ(0, list.GetSelection());
        list.Save(file_);
        list.Load(file_, FavouriteFolderBase::None);
        EXPECT_THAT(EntriesOf(list), ::testing::ElementsAre(IsEntry("Beach， 2024", "C:\\Pics\\Summer.trip")));
    }
}

TEST_F(FavouriteFolders, AddingWithoutAFolderOrCancelledAddsNothing)
{
    FavouriteFolderList open(PicturePicker::PictureOpen);
    FavouriteFolderList stamp(PicturePicker::StampBrowser);
    ScriptedTitle title;
    open.Add("", title, nullptr);
    stamp.Add(nullptr, title, nullptr);
    EXPECT_EQ(0, title.asked);
    EXPECT_THAT(
        prompts_.messages,
        ::testing::ElementsAre("お気に入りに登録するフォルダが選択されていません。\r上記のリストで選択してください",
                               "お気に入りに登録するフォルダが選択されていません。\r上記のリストで選択してください。"));
    title.answer = false;
    open.Add("C:\\x", title, nullptr);
    EXPECT_EQ(1, title.asked);
    EXPECT_EQ(0, open.GetCount());
}

TEST_F(FavouriteFolders, EditingButtonsWithoutASelectionAskForOne)
{
    struct Case
    {
        PicturePicker picker;
        const char* message;
    } cases[] = {{PicturePicker::PictureOpen, "フォルダを選択してください"},
                 {PicturePicker::StampBrowser, "フォルダを選択してください。"}};
    for (const Case& c : cases)
    {
        prompts_.messages.clear();
        FavouriteFolderList list(c.picker);
        LoadThree(list);
        list.SetSelection(-1);
        ScriptedTitle title;
        list.Remove();
        list.MoveUp();
        list.MoveDown();
        list.Edit(title, nullptr);
        EXPECT_THAT(prompts_.messages, ::testing::Each(::testing::StrEq(c.message)));
        EXPECT_EQ(4u, prompts_.messages.size());
        EXPECT_EQ(0, title.asked);
        EXPECT_EQ(3, list.GetCount());
    }
}

TEST_F(FavouriteFolders, RemovingAsksAndSelectsTheEntryNowAtItsPlace)
{
    FavouriteFolderList list(PicturePicker::PictureOpen);
    LoadThree(list);
    prompts_.messageAnswer = IDCANCEL;
    list.Remove();
    EXPECT_EQ(3, list.GetCount());
    EXPECT_THAT(prompts_.messages, ::testing::ElementsAre("選択された「お気に入り」を削除しますか？"));

    prompts_.messageAnswer = IDOK;
    list.Remove();
    EXPECT_THAT(EntriesOf(list), ::testing::ElementsAre(IsEntry("One", "C:\\a"), IsEntry("Three", "C:\\c")));
    EXPECT_EQ(1, list.GetSelection());
    // The last one removed leaves nothing at its place.
    list.Remove();
    EXPECT_EQ(-1, list.GetSelection());
    EXPECT_EQ(1, list.GetCount());
}

TEST_F(FavouriteFolders, MovingSwapsWithTheNeighbourButNotPastTheEnds)
{
    FavouriteFolderList list(PicturePicker::StampBrowser);
    LoadThree(list);
    list.MoveUp();
    EXPECT_EQ(0, list.GetSelection());
    list.MoveUp();
    EXPECT_EQ(0, list.GetSelection());
    EXPECT_THAT(EntriesOf(list),
                ::testing::ElementsAre(IsEntry("Two", "C:\\b"), IsEntry("One", "C:\\a"), IsEntry("Three", "C:\\c")));
    list.SetSelection(2);
    list.MoveDown();
    EXPECT_EQ(2, list.GetSelection());
    list.SetSelection(1);
    list.MoveDown();
    EXPECT_EQ(2, list.GetSelection());
    EXPECT_THAT(EntriesOf(list),
                ::testing::ElementsAre(IsEntry("Two", "C:\\b"), IsEntry("Three", "C:\\c"), IsEntry("One", "C:\\a")));
    EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(FavouriteFolders, EditingReplacesTheTitleInPlace)
{
    struct Case
    {
        PicturePicker picker;
        int selectionAfter;
    } cases[] = {{PicturePicker::StampBrowser, 1}, {PicturePicker::PictureOpen, -1}};
    for (const Case& c : cases)
    {
        FavouriteFolderList list(c.picker);
        LoadThree(list);
        ScriptedTitle title;
        title.typed = "Second,b";
        list.Edit(title, nullptr);
        EXPECT_EQ("Two", title.proposed);
        EXPECT_EQ("C:\\b", title.askedFolder);
        EXPECT_EQ(c.selectionAfter, list.GetSelection());
        EXPECT_THAT(EntriesOf(list), ::testing::ElementsAre(IsEntry("One", "C:\\a"), IsEntry("Second，b", "C:\\b"),
                                                            IsEntry("Three", "C:\\c")));
        title.answer = false;
        list.SetSelection(0);
        list.Edit(title, nullptr);
        EXPECT_EQ("One", std::string(list.GetTitle(0)));
    }
}

TEST_F(FavouriteFolders, TheListBoxShowsTheTitlesAndHoldsTheSelection)
{
    HWND box = CreateWindowA("LISTBOX", "", WS_POPUP, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, box);
    FavouriteFolderList list(PicturePicker::StampBrowser);
    list.AttachListBox(box);
    LoadThree(list);
    EXPECT_EQ(1, (int)SendMessageA(box, LB_GETCURSEL, 0, 0));
    list.MoveDown();
    prompts_.messageAnswer = IDOK;
    SendMessageA(box, LB_SETCURSEL, 0, 0);
    list.Remove();
    std::vector<std::string> shown;
    for (int i = 0; i < (int)SendMessageA(box, LB_GETCOUNT, 0, 0); ++i)
    {
        char text[64] = "";
        SendMessageA(box, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
        shown.push_back(text);
    }
    EXPECT_THAT(shown, ::testing::ElementsAre("Three", "Two"));
    EXPECT_EQ(0, list.GetSelection());
    list.Load(file_, FavouriteFolderBase::None);
    EXPECT_EQ(3, (int)SendMessageA(box, LB_GETCOUNT, 0, 0));
    DestroyWindow(box);
}

// The favourite folder dialog from the program's resources, answered from a
// second thread.
class FavouriteTitleDialog : public ::testing::Test
{
protected:
    KeptSettingsFile settings_;
    std::string caption_, folderShown_, titleShown_;

    // Types text (NULL: leaves the title) and presses the button.
    INT_PTR Run(CThumbLikeDlg& dlg, const char* text, int button)
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [&](HWND dialog) {
            char buffer[512] = "";
            GetWindowTextA(dialog, buffer, sizeof buffer);
            caption_ = buffer;
            GetDlgItemTextA(dialog, IDC_LIKE_FOLDER, buffer, sizeof buffer);
            folderShown_ = buffer;
            GetDlgItemTextA(dialog, IDC_LIKE_TITLE, buffer, sizeof buffer);
            titleShown_ = buffer;
            if (text != nullptr)
                SetDlgItemTextA(dialog, IDC_LIKE_TITLE, text);
            PressButton(dialog, button);
        });
        return dlg.DoModal();
    }
};

TEST_F(FavouriteTitleDialog, OkTakesTheTitleAndCancelLeavesIt)
{
    CThumbLikeDlg dlg;
    dlg.m_strTitle = "Trip";
    dlg.m_strFolder = "C:\\Pictures\\Trip";
    EXPECT_EQ(IDOK, Run(dlg, "Beach, 2024", IDOK));
    EXPECT_EQ("お気に入り画像フォルダの設定", caption_);
    EXPECT_EQ("C:\\Pictures\\Trip", folderShown_);
    EXPECT_EQ("Trip", titleShown_);
    EXPECT_EQ("Beach, 2024", std::string(dlg.m_strTitle));

    EXPECT_EQ(IDCANCEL, Run(dlg, "Other", IDCANCEL));
    EXPECT_EQ("Beach, 2024", std::string(dlg.m_strTitle));

    // An empty title is taken as it is.
    EXPECT_EQ(IDOK, Run(dlg, "", IDOK));
    EXPECT_EQ("", std::string(dlg.m_strTitle));
}

TEST_F(FavouriteTitleDialog, TheCaptionComesFromTheSettings)
{
    IniWriteString("Thumb", "LikeTitle", "スタンプのお気に入り");
    CThumbLikeDlg dlg;
    Run(dlg, nullptr, IDCANCEL);
    EXPECT_EQ("スタンプのお気に入り", caption_);
}

TEST_F(FavouriteTitleDialog, AddingThroughTheDialogStoresAFullWidthComma)
{
    Registered<FakePrompts> prompts;
    FavouriteFolderList list(PicturePicker::StampBrowser);
    FavouriteTitleDialogPrompt prompt;
    OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_LIKE_TITLE, "a,b");
        PressButton(dialog, IDOK);
    });
    list.Add("C:\\Stamps\\Flowers", prompt, nullptr);
    ASSERT_EQ(1, list.GetCount());
    EXPECT_EQ("a，b", std::string(list.GetTitle(0)));
}

} // namespace
