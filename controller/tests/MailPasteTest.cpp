// The page pasted into a mail being written, on the program's real board,
// with mail windows made by FakeOfficeWindows.exe: the window chosen, the
// HTML fragment on the clipboard naming the JPEG written, Ctrl+V typed into
// the mail window only when it is in front, and the flags the dispatcher
// reads.
#include "BoardFixture.h"

#include "BoardTimers.h"
#include "FakeOfficeProcess.h"
#include "HeldValues.h"
#include "MailPaste.h"
#include "MessageDialogs.h"
#include "BoardMessages.h"
#include "OfficePasteDialogIds.h"
#include "OwnWindowDriver.h"
#include "RoleFakes.h"

#include <cstring>

namespace {

void MailDrag(std::vector<POINT> path)
{
    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, path.front());
    for (size_t i = 1; i + 1 < path.size(); ++i)
        SendPointer(WM_MOUSEMOVE, MK_LBUTTON, path[i]);
    SendPointer(WM_LBUTTONUP, 0, path.back());
}

// Returns once the dialog's thread pumps its modal loop again: its
// initialisation has ended by then.
void MailAwaitDialogInit(HWND dlg)
{
    SendMessageA(dlg, WM_NULL, 0, 0);
}

std::string ClipboardHtmlText()
{
    std::string text;
    const UINT format = RegisterClipboardFormatA("HTML Format");
    if (!OpenClipboard(NULL))
        return text;
    if (HGLOBAL block = GetClipboardData(format))
    {
        if (const char* p = static_cast<const char*>(GlobalLock(block)))
        {
            text = p;
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return text;
}

void PutClipboardText(const char* text)
{
    ASSERT_TRUE(OpenClipboard(NULL));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, strlen(text) + 1);
    memcpy(GlobalLock(block), text, strlen(text) + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

} // namespace

class MailPasteTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Settings({{"Mode.Transboard", "0"}, {"Pen.Pen1", "0"}, {"Size.Pen1", "3"}, {"Color.Pen1", "255"}});
        StartMainDialog();
        BoardPointerState.lastMove = {-1, -1};
        gBoardWatch = BoardWatchState{};
        held_.Hold(gbMessageBoxesEnabled, 1);
        gbMailNothingPasted = gbMailDataKept = 0;
        if (OpenClipboard(NULL))
        {
            EmptyClipboard();
            CloseClipboard();
        }
        // The board steps aside so that the mail window can come in front.
        ShowWindow(ghAnnWnd, SW_HIDE);
    }
    void TearDown() override
    {
        held_.PutBack();
        gBoardWatch = BoardWatchState{};
        BoardTest::TearDown();
    }
    int Ink() const { return CountLiveStrokes(gpPageDataManager->m_pInk, GetPageNumber()); }
    // Runs the mail paste with the preview answered by pressing button
    // (0 leaves it unanswered); what the preview's buttons offered.
    std::vector<bool> PasteChoosing(int button)
    {
        std::vector<bool> enabled;
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, button != 0 ? kStateWaitMs : 0, [&](HWND dlg) {
            MailAwaitDialogInit(dlg);
            for (int id : {IDC_OFFICE_CHOICE_1, IDC_OFFICE_CHOICE_2, IDC_OFFICE_CHOICE_3, IDC_OFFICE_CHOICE_4})
                enabled.push_back(IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE);
            PressButton(dlg, button);
        });
        PasteIntoMail(ghAnnWnd);
        return enabled;
    }

    HeldValues held_;
};

TEST_F(MailPasteTest, TheMailWindowIsChosenByClass)
{
    EXPECT_EQ(NULL, FindMailTarget());
    FakeOfficeProcess mail({FakeTop("rctrl_renwnd32", "Inbox", 0, 0, 300, 200)});
    ASSERT_TRUE(mail.Started()) << mail.Why();
    EXPECT_EQ(mail.Window("rctrl_renwnd32"), FindMailTarget()) << "the mail program itself";
    FakeOfficeProcess word({FakeTop("OpusApp", "Message", 0, 0, 300, 200)});
    ASSERT_TRUE(word.Started()) << word.Why();
    OnAnnTimer(ghAnnWnd, TIMER_ANN_WATCH_WORDPROC);
    EXPECT_EQ(word.Window("OpusApp"), FindMailTarget()) << "the word processor as the mail editor";
    {
        FakeOfficeProcess body(
            {FakeTop("rctrl_renwnd32", "Message", 0, 0, 300, 200), FakeChildren(0, "Internet Explorer_Server")});
        ASSERT_TRUE(body.Started()) << body.Why();
        const HWND pane = FindWindowExA(body.Window("rctrl_renwnd32"), NULL, "Internet Explorer_Server", NULL);
        EXPECT_EQ(pane, FindMailTarget()) << "the mail program's own editor before the word processor";
    }
    FakeOfficeProcess note({FakeTop("ATH_Note", "New message", 0, 0, 300, 200)});
    ASSERT_TRUE(note.Started()) << note.Why();
    EXPECT_EQ(note.Window("ATH_Note"), FindMailTarget()) << "a compose window wins";
}

TEST_F(MailPasteTest, InkIsPastedIntoTheMailAsAQuotedJpegThenCleared)
{
    FakeOfficeProcess mail({FakeTop("ATH_Note", "New message", 100, 100, 400, 300)});
    ASSERT_TRUE(mail.Started()) << mail.Why();
    MailDrag({{100, 100}, {200, 150}, {300, 200}});
    ASSERT_EQ(1, Ink());
    Registered<FakePrompts> prompts;
    const std::vector<bool> offered = PasteChoosing(IDC_OFFICE_CHOICE_1);
    // Ink yes, clipboard picture no, cancel yes, ink with pictures no.
    EXPECT_EQ((std::vector<bool>{true, false, true, false}), offered);

    EXPECT_EQ(1, SendMessageA(mail.Window("ATH_Note"), kFakeOfficeCtrlV, 0, 0));
    const std::string html = ClipboardHtmlText();
    const size_t src = html.find("<IMG SRC=\"");
    ASSERT_NE(std::string::npos, src) << html;
    const size_t end = html.find('"', src + 10);
    const std::string path = html.substr(src + 10, end - src - 10);
    EXPECT_NE(std::string::npos, path.find("\\VextrumTemp\\Ink")) << path;
    EXPECT_EQ(".jpg", path.substr(path.size() - 4));
    const std::string bytes = TempFolder::ReadFile(path.c_str());
    ASSERT_GT(bytes.size(), 2u) << path;
    EXPECT_EQ("\xFF\xD8", bytes.substr(0, 2)) << "a JPEG";
    EXPECT_FALSE(TempFolder::IsFile((path.substr(0, path.size() - 4) + ".tmp").c_str()));

    ASSERT_EQ(1u, prompts.messages.size());
    EXPECT_EQ("メールへの貼り付けに利用したデータをクリアしますか？", prompts.messages[0]);
    EXPECT_EQ(0, Ink());
    EXPECT_EQ(0, gbMailNothingPasted);
    EXPECT_EQ(0, gbMailDataKept);
    DeleteFileA(path.c_str());
}

TEST_F(MailPasteTest, NoKeyIsTypedWhenTheMailWindowDoesNotComeInFront)
{
    // The mail window hands the activation on to a window that jumps in front.
    FakeOfficeProcess mail(
        {FakeTop("ATH_Note", "New message", 100, 100, 400, 300, 's'), FakeTop("Jumper", "Update", 150, 150, 200, 100)});
    ASSERT_TRUE(mail.Started()) << mail.Why();
    MailDrag({{100, 100}, {200, 150}, {300, 200}});
    Registered<FakePrompts> prompts;
    PasteChoosing(IDC_OFFICE_CHOICE_1);
    EXPECT_EQ(0, SendMessageA(mail.Window("ATH_Note"), kFakeOfficeCtrlV, 0, 0));
    EXPECT_EQ(0, SendMessageA(mail.Window("Jumper"), kFakeOfficeCtrlV, 0, 0)) << "no key to the window in front";
    ASSERT_EQ(1u, prompts.messages.size());
    EXPECT_NE(std::string::npos, prompts.messages[0].find("貼り付けを行いませんでした")) << prompts.messages[0];
    EXPECT_EQ(1, gbMailNothingPasted);
    EXPECT_EQ(1, Ink()) << "nothing is offered for clearing";
}

TEST_F(MailPasteTest, NothingToPasteNoMailProgramAndCancel)
{
    Registered<FakePrompts> prompts;
    PasteIntoMail(ghAnnWnd);
    EXPECT_EQ(std::vector<std::string>{"貼り付けるデータがありません。"}, prompts.messages);
    EXPECT_EQ(1, gbMailNothingPasted);

    MailDrag({{100, 100}, {200, 150}, {300, 200}});
    prompts.messages.clear();
    gbMailNothingPasted = 0;
    PasteIntoMail(ghAnnWnd);
    ASSERT_EQ(1u, prompts.messages.size());
    EXPECT_NE(std::string::npos, prompts.messages[0].find("を起動してください。"));
    EXPECT_EQ(1, gbMailNothingPasted);

    // Cancelled in the preview: clipboard and page as they were.
    FakeOfficeProcess mail({FakeTop("ATH_Note", "New message", 100, 100, 400, 300)});
    ASSERT_TRUE(mail.Started()) << mail.Why();
    PutClipboardText("kept");
    prompts.messages.clear();
    gbMailNothingPasted = 0;
    PasteChoosing(IDC_OFFICE_CHOICE_3);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(1, gbMailNothingPasted);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(ClipboardHtmlText().empty());
    EXPECT_EQ(1, Ink());
    EXPECT_EQ(0, SendMessageA(mail.Window("ATH_Note"), kFakeOfficeCtrlV, 0, 0));

    // Declining the clear keeps the ink and tells the dispatcher.
    prompts.messageAnswer = IDCANCEL;
    PasteChoosing(IDC_OFFICE_CHOICE_1);
    EXPECT_EQ(1, SendMessageA(mail.Window("ATH_Note"), kFakeOfficeCtrlV, 0, 0));
    EXPECT_EQ(0, gbMailNothingPasted);
    EXPECT_EQ(1, gbMailDataKept);
    EXPECT_EQ(1, Ink());
}
