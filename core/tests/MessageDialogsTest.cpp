// The program's message boxes, answered from a second thread as a user
// would answer them.
#include "MessageDialogs.h"

#include "VxFramework.h"

#include "resource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

struct SeenDialog
{
    std::string caption, text, okText, cancelText;
    bool topmost;
};

class DialogAnswerer
{
public:
    // Each box is answered delayMs after it appeared.
    explicit DialogAnswerer(int button, DWORD delayMs = 0)
        : button_(button), delayMs_(delayMs), thread_([this] { Run(); })
    {
    }
    ~DialogAnswerer()
    {
        stop_ = true;
        thread_.join();
    }
    std::vector<SeenDialog> Seen()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    static BOOL CALLBACK Find(HWND hwnd, LPARAM lParam)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        char cls[16] = "";
        GetClassNameA(hwnd, cls, sizeof cls);
        if (pid == GetCurrentProcessId() && strcmp(cls, "#32770") == 0 && IsWindowVisible(hwnd)) {
            *reinterpret_cast<HWND*>(lParam) = hwnd;
            return FALSE;
        }
        return TRUE;
    }
    static std::string Text(HWND hwnd)
    {
        char buf[512] = "";
        if (hwnd != NULL)
            GetWindowTextA(hwnd, buf, sizeof buf);
        return buf;
    }
    void Run()
    {
        HWND last = NULL;
        while (!stop_) {
            HWND box = NULL;
            EnumWindows(Find, reinterpret_cast<LPARAM>(&box));
            if (box != NULL && box != last) {
                SeenDialog d = {Text(box), Text(GetDlgItem(box, IDC_MSG_TEXT)), Text(GetDlgItem(box, IDOK)),
                                Text(GetDlgItem(box, IDCANCEL)),
                                (GetWindowLongPtrA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0};
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    seen_.push_back(d);
                }
                last = box;
                Sleep(delayMs_);
                PostMessageA(box, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED), (LPARAM)GetDlgItem(box, button_));
            }
            Sleep(20);
        }
    }

    int button_;
    DWORD delayMs_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<SeenDialog> seen_;
    std::thread thread_;
};

TEST(MessageDialogs, NoticeShowsTextAndKeepsItsOwnCaptionWhenNoneIsGiven)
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

TEST(MessageDialogs, QuestionAnswersTheButtonChosen)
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
    for (const Case& c : cases) {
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

TEST(MessageDialogs, SilencedSwitchShowsNothingAndAnswersOk)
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

// Asked again from inside the open box (a timer of its modal loop).
int gnInnerAnswer = 0;
void CALLBACK AskAgain(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(NULL, id);
    gnInnerAnswer = AskMessageOnce("二回目", "");
}

TEST(MessageDialogs, OnceQuestionAnswersNoWhileOneIsOpen)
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

} // namespace
