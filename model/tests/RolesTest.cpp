#include "ErrorReport.h"
#include "HeldValues.h"
#include "RoleFakes.h"
#include "Roles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// Start-up is over only inside the scope; the error log goes to a temp file.
class AfterStartup
{
public:
    AfterStartup()
    {
        held_.Hold(gstrErrorLogPath, folder_ / "error.log");
        Roles::SetStartupDone(true);
    }
    ~AfterStartup() { Roles::SetStartupDone(false); }
    std::string Log() const { return TempFolder::ReadFile(folder_ / "error.log"); }

private:
    TempFolder folder_;
    HeldValues held_;
};

int CountOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(RolesTest, NullObjectsGiveTheDefaultAnswers)
{
    IBoardWindow& board = Roles::Board();
    EXPECT_EQ(nullptr, board.GetBoardWindow());
    EXPECT_EQ(1234, board.AdjustPasteOffset(1234, 0));
    EXPECT_EQ(7, board.RemapStickyGroup(7, 1, 0));
    EXPECT_TRUE(board.TakesPartInGroup(0x20));
    EXPECT_EQ(0, board.SendAnnCommand(100, 0, 0));
    int width = 0, height = 0;
    board.GetBoardSize(width, height);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), width);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), height);

    EXPECT_EQ(-1, Roles::Toolbar().PressButtonByName("Select"));
    EXPECT_TRUE(Roles::Toolbar().GetPressedButtonName().IsEmpty());
    EXPECT_FALSE(Roles::TextEditor().Exists());
    EXPECT_FALSE(Roles::Controller().IsSlideShowActive());
    EXPECT_TRUE(Roles::Controller().GetDocumentPath().IsEmpty());
    EXPECT_EQ(IDCANCEL, Roles::Prompts().RunLoadImagesDialog());
    // The commands' choices fall back on their cancelling answers.
    const char* const labels[3] = {"a", "b", "c"};
    EXPECT_EQ(3, Roles::Prompts().RunChoice("t", "x", labels));
    EXPECT_EQ(0, Roles::Prompts().RunCaptureSettings(true));
    EXPECT_EQ(SheetSlicerCancel, Roles::Prompts().RunSheetSlicer());
}

TEST(RolesTest, NullBoardRunsAJobOnTheCallersThread)
{
    DWORD ranOn = 0;
    Roles::Board().RunOnBoardThread([](void* arg) { *static_cast<DWORD*>(arg) = GetCurrentThreadId(); }, &ranOn);
    EXPECT_EQ(GetCurrentThreadId(), ranOn);
}

TEST(RolesTest, ARegisteredRoleAnswersUntilItIsGone)
{
    struct Toolbar : NullToolbarWindow
    {
        int PressButtonByName(const char* keyword) override { return std::string(keyword) == "Pen" ? 3 : -1; }
    };
    {
        Registered<Toolbar> toolbar;
        EXPECT_EQ(&toolbar, &Roles::Toolbar());
        EXPECT_EQ(3, Roles::Toolbar().PressButtonByName("Pen"));
    }
    EXPECT_EQ(-1, Roles::Toolbar().PressButtonByName("Pen"));

    struct Board : NullBoardWindow
    {
    } mine;
    Roles::SetBoard(&mine);
    EXPECT_EQ(&mine, &Roles::Board());
    Roles::SetBoard(nullptr);
    EXPECT_NE(&mine, &Roles::Board());
    EXPECT_EQ(nullptr, Roles::Board().GetBoardWindow());
}

TEST(RolesTest, MessagesGoThroughTheRegisteredPrompts)
{
    Registered<FakePrompts> prompts;
    prompts.messageAnswer = IDCANCEL;
    EXPECT_EQ(IDCANCEL, PromptMessage("保存できませんでした。", MB_OKCANCEL));
    ASSERT_EQ(1u, prompts.messages.size());
    EXPECT_EQ("保存できませんでした。", prompts.messages[0]);
}

TEST(RolesTest, NoMissingLinkIsLoggedDuringStartup)
{
    TempFolder folder;
    HeldValues held;
    held.Hold(gstrErrorLogPath, folder / "error.log");
    Roles::Board().ShowBoardWindow();
    held.PutBack();
    EXPECT_FALSE(TempFolder::IsFile(folder / "error.log"));
}

TEST(RolesTest, AMissingLinkAfterStartupIsLoggedOncePerMethod)
{
    AfterStartup startup;
    Roles::Board().ShowBoardWindow();
    Roles::Board().ShowBoardWindow();
    Roles::Toolbar().UpdatePageNumber();

    const std::string log = startup.Log();
    const std::string board = (LPCSTR)Roles::MissingLinkMessage("Board", "ShowBoardWindow");
    const std::string toolbar = (LPCSTR)Roles::MissingLinkMessage("Toolbar", "UpdatePageNumber");
    EXPECT_EQ(1, CountOf(log, board)) << log;
    EXPECT_EQ(1, CountOf(log, toolbar)) << log;
    EXPECT_EQ(2, CountOf(log, "\n")) << log;
}

TEST(RolesTest, TheMainDialogsSettingsDialogsAreCancelledAndLoggedWithoutPrompts)
{
    AfterStartup startup;
    IPrompts& prompts = Roles::Prompts();
    PenDialogValues pen;
    FigureDialogValues figure;
    ShapeBlock block = {};
    PictureGalleryRequest request;
    PictureGalleryChoice choice;
    struct Case
    {
        const char* method;
        INT_PTR answer;
    };
    const Case cases[] = {
        {"RunPenDialog", prompts.RunPenDialog(PenDialogSet2, pen)},
        {"RunEraserDialog", prompts.RunEraserDialog()},
        {"RunFigureDefaultsDialog", prompts.RunFigureDefaultsDialog(figure)},
        {"RunFigureDialog", prompts.RunFigureDialog(figure)},
        {"RunShapeDialog", prompts.RunShapeDialog(block)},
        {"RunPictureGallery", prompts.RunPictureGallery(request, choice)},
    };
    const std::string log = startup.Log();
    for (const Case& c : cases)
    {
        EXPECT_EQ(IDCANCEL, c.answer) << c.method;
        EXPECT_EQ(1, CountOf(log, (LPCSTR)Roles::MissingLinkMessage("Prompts", c.method))) << c.method << log;
    }
}

TEST(RolesTest, ARegisteredRoleIsNoMissingLink)
{
    AfterStartup startup;
    struct Board : NullBoardWindow
    {
        int shown = 0;
        void StartLaserPointer(HWND) override { ++shown; }
    };
    Registered<Board> board;
    Roles::Board().StartLaserPointer(NULL);
    EXPECT_EQ(1, board.shown);
    EXPECT_EQ("", startup.Log());
}

TEST(RolesTest, MissingLinksFromSeveralThreadsAreLoggedOnce)
{
    AfterStartup startup;
    std::thread a([] { Roles::Board().SetStandardCursor(); });
    std::thread b([] { Roles::Board().SetStandardCursor(); });
    a.join();
    b.join();
    EXPECT_EQ(1, CountOf(startup.Log(), (LPCSTR)Roles::MissingLinkMessage("Board", "SetStandardCursor")));
}

} // namespace
