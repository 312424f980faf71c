// The program's message boxes, answered from a second thread as a user
// would answer them.
#include "MessageDialogs.h"

#include "VxFramework.h"

#include "CutTexts.h"
#include "DesignToolbarDlg.h"
#include "DialogPrompts.h"
#include "MessageBoxDriver.h"
#include "OwnWindowDriver.h"
#include "RoleFakes.h"

#include "resource.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

struct SeenDialog
{
    std::string caption, text, okText, cancelText;
    bool topmost;
    std::vector<std::string> cut;
    // The buttons lie below the text and inside the box.
    bool buttonsBelowInside;
};

bool ButtonsBelowInside(HWND box)
{
    RECT client, text;
    GetClientRect(box, &client);
    GetWindowRect(GetDlgItem(box, IDC_MSG_TEXT), &text);
    MapWindowPoints(NULL, box, reinterpret_cast<POINT*>(&text), 2);
    for (int id : {IDOK, IDCANCEL})
    {
        HWND button = GetDlgItem(box, id);
        if (button == NULL)
            continue;
        RECT r;
        GetWindowRect(button, &r);
        MapWindowPoints(NULL, box, reinterpret_cast<POINT*>(&r), 2);
        if (r.top < text.bottom || r.bottom > client.bottom || r.left < 0 || r.right > client.right)
            return false;
    }
    return true;
}

class DialogAnswerer
{
public:
    // Each box is answered delayMs after it appeared.
    explicit DialogAnswerer(int button, DWORD delayMs = 0) : button_(button), delayMs_(delayMs) {}
    std::vector<SeenDialog> Seen()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    static std::string Text(HWND hwnd)
    {
        char buf[1024] = "";
        if (hwnd != NULL)
            GetWindowTextA(hwnd, buf, sizeof buf);
        return buf;
    }
    void Answer(HWND box)
    {
        SeenDialog d = {Text(box),
                        Text(GetDlgItem(box, IDC_MSG_TEXT)),
                        Text(GetDlgItem(box, IDOK)),
                        Text(GetDlgItem(box, IDCANCEL)),
                        (GetWindowLongPtrA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0,
                        CutTexts(box),
                        ButtonsBelowInside(box)};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(d);
        }
        Sleep(delayMs_);
        PressButton(box, button_);
    }

    int button_;
    DWORD delayMs_;
    std::mutex mutex_;
    std::vector<SeenDialog> seen_;
    OwnWindowAnswerer answerer_{DIALOG_WINDOW_CLASS, [this](HWND box) { Answer(box); }};
};

// The boxes as the program shows them: the dialogs' prompts registered.
class MessageDialogs : public ::testing::Test
{
protected:
    Registered<CDialogPrompts> prompts_;
};

TEST_F(MessageDialogs, NoticeShowsTextAndKeepsItsOwnCaptionWhenNoneIsGiven)
{
    std::vector<SeenDialog> seen;
    {
        DialogAnswerer answer(IDOK);
        ShowOkMessage("貼り付けるデータがありません。", "");
        ShowOkMessage("二つ目", "お知らせ");
        seen = answer.Seen();
    }
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ("確認", seen[0].caption);
    EXPECT_EQ("貼り付けるデータがありません。", seen[0].text);
    EXPECT_TRUE(seen[0].topmost);
    EXPECT_EQ("お知らせ", seen[1].caption);
}

TEST_F(MessageDialogs, QuestionAnswersTheButtonChosen)
{
    struct Case
    {
        int button, yesNo;
        const char* ok;
        const char* cancel;
    };
    const Case cases[] = {
        {IDOK, 0, "OK", "キャンセル"},
        {IDCANCEL, 0, "OK", "キャンセル"},
        {IDOK, 1, "はい", "いいえ"},
        {IDCANCEL, 1, "はい", "いいえ"},
    };
    for (const Case& c : cases)
    {
        DialogAnswerer answer(c.button);
        EXPECT_EQ(c.button, AskMessage("終了してもよろしいですか？", "終了の確認", c.yesNo));
        std::vector<SeenDialog> seen = answer.Seen();
        ASSERT_EQ(1u, seen.size());
        EXPECT_EQ("終了の確認", seen[0].caption);
        EXPECT_EQ("終了してもよろしいですか？", seen[0].text);
        EXPECT_EQ(c.ok, seen[0].okText);
        EXPECT_EQ(c.cancel, seen[0].cancelText);
    }
}

// A message longer than the box's few lines (the tool-bar designer's
// question) makes the box taller: the text shows whole above its buttons.
TEST_F(MessageDialogs, ALongMessageShowsWholeAboveTheButtons)
{
    std::vector<SeenDialog> seen;
    {
        DialogAnswerer answer(IDOK);
        EXPECT_EQ(IDOK, AskMessageOnce(CDesignToolbarDlg::kChangeQuestion, "確認"));
        ShowOkMessage(CDesignToolbarDlg::kChangeQuestion, "");
        EXPECT_EQ(IDOK, AskMessage("短い質問", "", 1));
        seen = answer.Seen();
    }
    ASSERT_EQ(3u, seen.size());
    for (const SeenDialog& d : seen)
    {
        EXPECT_TRUE(d.cut.empty()) << d.text << ": " << testing::PrintToString(d.cut);
        EXPECT_TRUE(d.buttonsBelowInside) << d.text;
    }
    EXPECT_EQ(CDesignToolbarDlg::kChangeQuestion, seen[0].text);
}

TEST_F(MessageDialogs, SilencedSwitchShowsNothingAndAnswersOk)
{
    DialogAnswerer answer(IDCANCEL);
    gbMessageBoxesEnabled = 0;
    ShowOkMessage("text", "");
    int ask = AskMessage("text", "", 1);
    int once = AskMessageOnce("text", "");
    gbMessageBoxesEnabled = 1;
    EXPECT_EQ(IDOK, ask);
    EXPECT_EQ(IDOK, once);
    Sleep(100);
    EXPECT_TRUE(answer.Seen().empty());
}

// After an outside program took the program over, the user's own input is
// still asked; the work of a request (and of what it deferred) is not, and
// no box of any kind holds it.
TEST_F(MessageDialogs, QuietWorkShowsNoBoxWhileTheUsersInputIsStillAsked)
{
    gbRemoteQuietMode = 1;
    {
        DialogAnswerer answer(IDCANCEL);
        EXPECT_EQ(IDCANCEL, AskMessage("終了してもよろしいですか？", "終了の確認", 0));
        EXPECT_EQ(1u, answer.Seen().size());
    }
    {
        DialogAnswerer answer(IDCANCEL);
        {
            QuietBoxScope request;
            EXPECT_TRUE(IsQuietWork());
            ShowOkMessage("保存できませんでした。", "");
            EXPECT_EQ(IDOK, AskMessage("終了してもよろしいですか？", "終了の確認", 0));
            EXPECT_EQ(IDOK, AskMessageOnce("上書きしますか？", ""));
            EXPECT_EQ(IDYES, PromptMessage("続けますか？", MB_YESNO));
            EXPECT_EQ(IDOK, PromptMessage("エラー", MB_OK));
            {
                QuietBoxScope nested;
            }
            EXPECT_TRUE(IsQuietWork());
        }
        EXPECT_FALSE(IsQuietWork());
        Sleep(100);
        EXPECT_TRUE(answer.Seen().empty());
        // Outside the request the question is asked again.
        EXPECT_EQ(IDCANCEL, AskMessage("終了してもよろしいですか？", "終了の確認", 0));
        EXPECT_EQ(1u, answer.Seen().size());
    }
    gbRemoteQuietMode = 0;
}

// Asked again from inside the open box (a timer of its modal loop).
int gnInnerAnswer = 0;
void CALLBACK AskAgain(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(NULL, id);
    gnInnerAnswer = AskMessageOnce("二回目", "");
}

TEST_F(MessageDialogs, OnceQuestionAnswersNoWhileOneIsOpen)
{
    gnInnerAnswer = 0;
    SetTimer(NULL, 0, 10, AskAgain);
    int outer;
    {
        // Slow enough that the timer fires while the first box is open.
        DialogAnswerer answer(IDCANCEL, 300);
        outer = AskMessageOnce("一回目", "");
        EXPECT_EQ(1u, answer.Seen().size());
    }
    EXPECT_EQ(IDCANCEL, outer);
    EXPECT_EQ(IDNO, gnInnerAnswer);
}

// Before the dialogs register, the system's box stands in with the same
// text, and its buttons answer as the program's own.
TEST(MessageDialogsUnregistered, SystemBoxStandsInAndAnswersOkOrCancel)
{
    struct Case
    {
        int yesNo, button, answer;
    };
    const Case cases[] = {
        {1, IDYES, IDOK},
        {1, IDNO, IDCANCEL},
        {0, IDOK, IDOK},
        {0, IDCANCEL, IDCANCEL},
    };
    for (const Case& c : cases)
    {
        MessageBoxDriver boxes(c.button);
        EXPECT_EQ(c.answer, AskMessage("保存しますか？", "確認", c.yesNo)) << c.yesNo << " " << c.button;
        EXPECT_EQ(std::vector<std::string>{"保存しますか？"}, boxes.Texts());
    }
    MessageBoxDriver boxes;
    ShowOkMessage("お知らせです", "");
    EXPECT_EQ(std::vector<std::string>{"お知らせです"}, boxes.Texts());
}

// A registered prompts role answers every box: nothing is shown.
TEST(MessageDialogsUnregistered, FakePromptsAnswerInsteadOfABox)
{
    Registered<FakePrompts> prompts;
    prompts.messageAnswer = IDCANCEL;
    ShowOkMessage("一", "");
    EXPECT_EQ(IDCANCEL, AskMessage("二", "", 1));
    EXPECT_EQ(IDCANCEL, AskMessageOnce("三", ""));
    EXPECT_EQ((std::vector<std::string>{"一", "二", "三"}), prompts.messages);
}

} // namespace
