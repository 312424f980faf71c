// The window-settings dialog's finder and the fixed-area dialog, each run
// modally while a second thread works it as a user would: real mouse input,
// typed values, buttons, and the message boxes it shows.
#include "AreaPickerResources.h"
#include "CFixedRegion.h"
#include "CSelectWindowDlg.h"
#include "PickerTestSupport.h"
#include "RecorderTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

using namespace pickers;

namespace {

std::string Text(HWND dialog, int id)
{
    char text[512] = "";
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

// A plain window painted in one colour, to be found and highlighted.
class TargetWindow
{
public:
    TargetWindow(const char* title, const RECT& r, COLORREF colour) : brush_(CreateSolidBrush(colour))
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.hbrBackground = brush_;
        wc.lpszClassName = title[0] == 'A' ? "VxFinderTargetA" : "VxFinderTargetB";
        RegisterClassA(&wc);
        hWnd = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, title, WS_POPUP | WS_VISIBLE, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, NULL, NULL, wc.hInstance, NULL);
        className = wc.lpszClassName;
        Pump(100);
    }
    ~TargetWindow()
    {
        if (IsWindow(hWnd))
            DestroyWindow(hWnd);
        UnregisterClassA(className.c_str(), GetModuleHandleA(NULL));
        DeleteObject(brush_);
    }
    TargetWindow(const TargetWindow&) = delete;
    TargetWindow& operator=(const TargetWindow&) = delete;

    HWND hWnd = NULL;
    std::string className;

private:
    HBRUSH brush_;
};

// The dialog is shown before its OnInitDialog has filled it; a message sent
// to it comes through only once its thread is back in its message loop.
bool AwaitIdle(HWND window)
{
    DWORD_PTR answer = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer) != 0;
}

// Moves the pointer and waits until the system has it there.
bool MouseAt(POINT at)
{
    MouseTo(at.x, at.y);
    return AwaitWindow([&] {
               POINT now = {};
               return GetCursorPos(&now) && now.x == at.x && now.y == at.y ? GetDesktopWindow() : NULL;
           }) != NULL;
}

DWORD ScreenPixel(int x, int y)
{
    return ScreenPixels::Read(RECT{x, y, x + 1, y + 1}).At(x, y);
}

// Drags the dialog's finder onto a screen point; `whileOver` runs before the
// button is let go.
void DragFinder(HWND dialog, POINT to, const std::function<void()>& whileOver)
{
    RECT finder = {};
    GetWindowRect(GetDlgItem(dialog, IDC_FINDER), &finder);
    MouseTo((finder.left + finder.right) / 2, (finder.top + finder.bottom) / 2);
    Sleep(100);
    Buttons(MOUSEEVENTF_LEFTDOWN);
    Sleep(100);
    for (int i = 1; i <= 5; i++)
    {
        MouseTo(finder.left + (to.x - finder.left) * i / 5, finder.top + (to.y - finder.top) * i / 5);
        Sleep(60);
    }
    Sleep(200);
    whileOver();
    Buttons(MOUSEEVENTF_LEFTUP);
    Sleep(200);
}

const DWORD kRed = 0xFF0000;
const DWORD kCyan = 0x00FFFF; // red inverted

} // namespace

TEST(FinderTest, ShowsTheWindowUnderTheCursorHighlightsItAndKeepsItForTheRun)
{
    CSelectWindowDlg::ResetFound();
    TargetWindow a("A 録画する窓", RECT{40, 560, 340, 760}, RGB(255, 0, 0));
    TargetWindow b("B 別の窓", RECT{900, 560, 1200, 760}, RGB(255, 0, 0));

    // First run: nothing found yet; the finder dragged onto A.
    std::string initialStatus, title, className, status;
    DWORD edgeWhileOver = 0, middleWhileOver = 0, edgeAfter = 0;
    {
        std::thread user([&] {
            HWND dialog = AwaitWindow([] { return FindOwnWindow(DIALOG_WINDOW_CLASS); });
            if (!dialog)
                return;
            Sleep(200);
            initialStatus = Text(dialog, IDC_FOUND_STATUS) + "|" + Text(dialog, IDC_FOUND_TITLE);
            DragFinder(dialog, {190, 660}, [&] {
                title = Text(dialog, IDC_FOUND_TITLE);
                className = Text(dialog, IDC_FOUND_CLASS);
                status = Text(dialog, IDC_FOUND_STATUS);
                edgeWhileOver = ScreenPixel(41, 561);
                middleWhileOver = ScreenPixel(190, 660);
            });
            edgeAfter = ScreenPixel(41, 561);
            PressButton(dialog, IDOK);
        });
        CSelectWindowDlg dlg;
        EXPECT_EQ(IDOK, dlg.DoModal());
        user.join();
        EXPECT_EQ(a.hWnd, dlg.m_result);
    }
    EXPECT_EQ("未選択|", initialStatus);
    EXPECT_EQ("A 録画する窓", title);
    EXPECT_EQ(a.className, className);
    EXPECT_EQ("選択済み", status);
    EXPECT_EQ(kCyan, edgeWhileOver) << "the edge is inverted";
    EXPECT_EQ(kRed, middleWhileOver) << "only the edge";
    EXPECT_EQ(kRed, edgeAfter) << "the highlight comes off";

    // Second run: A shows at the opening; the finder dragged onto B leaves A
    // as it is; B is closed before OK, which then gives no window.
    std::string reopened;
    DWORD edgeOfA = 0, edgeOfB = 0;
    {
        std::thread user([&] {
            HWND dialog = AwaitWindow([] { return FindOwnWindow(DIALOG_WINDOW_CLASS); });
            if (!dialog)
                return;
            Sleep(200);
            reopened = Text(dialog, IDC_FOUND_STATUS) + "|" + Text(dialog, IDC_FOUND_TITLE) + "|" +
                       Text(dialog, IDC_FOUND_CLASS);
            DragFinder(dialog, {1050, 660}, [&] {
                edgeOfA = ScreenPixel(41, 561);
                edgeOfB = ScreenPixel(901, 561);
            });
            PostMessageA(b.hWnd, WM_CLOSE, 0, 0);
            Sleep(200);
            PressButton(dialog, IDOK);
        });
        CSelectWindowDlg dlg;
        EXPECT_EQ(IDOK, dlg.DoModal());
        user.join();
        EXPECT_EQ(NULL, dlg.m_result);
    }
    EXPECT_EQ("選択済み|A 録画する窓|" + a.className, reopened);
    EXPECT_EQ(kRed, edgeOfA) << "a window found earlier is not inverted again";
    EXPECT_EQ(kCyan, edgeOfB);
    EXPECT_FALSE(IsWindow(b.hWnd));
}

namespace {

struct Box
{
    std::string caption;
    std::string text;
};

// Answers the next message box in front of the dialog with OK.
Box AnswerBox(HWND dialog)
{
    Box box;
    HWND hWnd = AwaitWindow([&] { return FindOwnWindow(DIALOG_WINDOW_CLASS, dialog); });
    if (!hWnd || !AwaitIdle(hWnd))
        return box;
    char caption[256] = "";
    GetWindowTextA(hWnd, caption, sizeof(caption));
    box.caption = caption;
    box.text = LongestStaticText(hWnd);
    PressButton(hWnd, IDOK);
    AwaitWindow([&] { return IsWindow(hWnd) ? NULL : dialog; });
    return box;
}

struct AreaInput
{
    bool corner;
    const char* left;
    const char* top;
    const char* width;
    const char* height;
};

void Enter(HWND dialog, const AreaInput& in)
{
    CheckDlgButton(dialog, IDC_FIXED_CORNER, in.corner ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextA(dialog, IDC_FIXED_LEFT, in.left);
    SetDlgItemTextA(dialog, IDC_FIXED_TOP, in.top);
    SetDlgItemTextA(dialog, IDC_FIXED_WIDTH, in.width);
    SetDlgItemTextA(dialog, IDC_FIXED_HEIGHT, in.height);
}

class FixedRegionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        options.reset(new RecorderOptions(6));
        picker.reset(new CMouseCaptureWnd(*options, log));
        ASSERT_TRUE(picker->Create());
        vw = options->virtualScreen.right - options->virtualScreen.left;
        vh = options->virtualScreen.bottom - options->virtualScreen.top;
        options->captureLeft = 100;
        options->captureTop = 100;
        options->captureWidth = 320;
        options->captureHeight = 240;
        options->fixedCapture = 0;
        options->supportMouseDrag = 1;
    }
    void TearDown() override
    {
        picker.reset();
        Pump(20);
    }
    // Runs the dialog with `user` working it from a second thread.
    INT_PTR Run(const std::function<void(HWND)>& user)
    {
        std::thread worker([&] {
            HWND dialog = AwaitWindow([] { return FindOwnWindow(DIALOG_WINDOW_CLASS); });
            if (dialog && AwaitIdle(dialog))
                user(dialog);
        });
        CFixedRegion dlg(*options, picker.get());
        const INT_PTR result = dlg.DoModal();
        worker.join();
        return result;
    }

    KeptRecorderIni ini;
    CRecorderLog log;
    std::unique_ptr<RecorderOptions> options;
    std::unique_ptr<CMouseCaptureWnd> picker;
    int vw = 0;
    int vh = 0;
};

std::string Formatted(const char* format, int number)
{
    char text[256];
    snprintf(text, sizeof(text), format, number);
    return text;
}

} // namespace

TEST_F(FixedRegionTest, ShowsTheSettingsAndRefusesEachBadValueWithItsMessageKeepingTheDialogOpen)
{
    const std::string leftPast = std::to_string(vw + 1), topPast = std::to_string(vh + 1);
    const std::string wideWidth = std::to_string(vw + 1), tallHeight = std::to_string(vh + 1);
    struct Case
    {
        AreaInput input;
        std::string message;
    };
    const Case cases[] = {
        {{false, "0", "0", "0", "240"}, "幅は0より大きくなければなりません。"},
        {{false, "0", "0", wideWidth.c_str(), "240"},
         Formatted("幅は画面の幅（%d）より小さくなければなりません。", vw)},
        {{false, "0", "0", "320", "-5"}, "高さは0より大きくなければなりません。"},
        {{false, "0", "0", "320", tallHeight.c_str()},
         Formatted("高さは画面の高さ（%d）より小さくなければなりません。", vh)},
        {{false, "0", "0", "abc", "240"}, "幅は0より大きくなければなりません。"},
        {{true, "-1", "0", "320", "240"}, "左端は0より大きくなければなりません。"},
        {{true, leftPast.c_str(), "0", "320", "240"},
         Formatted("左端は画面の幅(%d)より小さくなければなりません。", vw)},
        {{true, "0", "-1", "320", "240"}, "上端は0より大きくなければなりません。"},
        {{true, "0", topPast.c_str(), "320", "240"},
         Formatted("上端は画面の高さ（%d）より小さくなければなりません。", vh)},
        // The first failing check speaks: width before height before the corner.
        {{true, "-1", "-1", "0", "0"}, "幅は0より大きくなければなりません。"},
    };
    std::string shown;
    std::vector<Box> boxes;
    std::vector<bool> openAfter;
    const INT_PTR result = Run([&](HWND dialog) {
        shown = Text(dialog, IDC_FIXED_LEFT) + "," + Text(dialog, IDC_FIXED_TOP) + "," + Text(dialog, IDC_FIXED_WIDTH) +
                "," + Text(dialog, IDC_FIXED_HEIGHT) + "," + Text(dialog, IDC_FIXED_MESSAGE) + "," +
                std::to_string(IsDlgButtonChecked(dialog, IDC_FIXED_CORNER)) +
                std::to_string(IsDlgButtonChecked(dialog, IDC_FIXED_DRAG)) +
                std::to_string(IsWindowEnabled(GetDlgItem(dialog, IDC_FIXED_LEFT)));
        for (const Case& c : cases)
        {
            Enter(dialog, c.input);
            PressButton(dialog, IDOK);
            boxes.push_back(AnswerBox(dialog));
            AwaitIdle(dialog);
            openAfter.push_back(IsWindowVisible(dialog) != FALSE);
        }
        PressButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ("100,100,320,240,,010", shown);
    ASSERT_EQ(std::size(cases), boxes.size());
    for (size_t i = 0; i < boxes.size(); i++)
    {
        EXPECT_EQ("確認", boxes[i].caption) << i;
        EXPECT_EQ(cases[i].message, boxes[i].text) << i;
        EXPECT_TRUE(openAfter[i]) << i;
    }
    // Nothing was stored.
    EXPECT_EQ(320, options->captureWidth);
    EXPECT_EQ(0, options->fixedCapture);
}

TEST_F(FixedRegionTest, OkCorrectsAnAreaPastTheScreenAndStoresTheValues)
{
    struct Case
    {
        AreaInput input;
        bool dragCheck;
        std::vector<std::string> notes;
        int left, top, width, height, fixed;
    };
    const std::string right = std::to_string(vw - 80), bottom = std::to_string(vh - 24);
    const std::string edgeLeft = std::to_string(vw), edgeTop = std::to_string(vh);
    const Case cases[] = {
        {{true, right.c_str(), "50", "320", "240"},
         false,
         {"領域が画面の右端を越えるため、左端と幅を直しました。"},
         vw - 80,
         50,
         80,
         240,
         1},
        {{true, "10", bottom.c_str(), "320", "240"},
         true,
         {"領域が画面の下端を越えるため、上端と高さを直しました。"},
         10,
         vh - 24,
         320,
         24,
         1},
        // A corner on the screen's far edge leaves no width: the default area.
        {{true, edgeLeft.c_str(), edgeTop.c_str(), "64", "48"},
         true,
         {"領域が画面の右端を越えるため、左端と幅を直しました。",
          "領域が画面の下端を越えるため、上端と高さを直しました。"},
         100,
         100,
         320,
         240,
         1},
        // Without the fixed corner the corner fields are neither checked nor stored.
        {{false, "-5", "99999", "640", "480"}, false, {}, 7, 8, 640, 480, 0},
    };
    for (const Case& c : cases)
    {
        options->captureLeft = 7;
        options->captureTop = 8;
        std::vector<Box> boxes;
        const INT_PTR result = Run([&](HWND dialog) {
            Enter(dialog, c.input);
            CheckDlgButton(dialog, IDC_FIXED_DRAG, c.dragCheck ? BST_CHECKED : BST_UNCHECKED);
            PressButton(dialog, IDOK);
            for (size_t i = 0; i < c.notes.size(); i++)
                boxes.push_back(AnswerBox(dialog));
        });
        EXPECT_EQ(IDOK, result) << c.input.left;
        ASSERT_EQ(c.notes.size(), boxes.size());
        for (size_t i = 0; i < boxes.size(); i++)
        {
            EXPECT_EQ("確認", boxes[i].caption);
            EXPECT_EQ(c.notes[i], boxes[i].text);
        }
        EXPECT_EQ(c.left, options->captureLeft) << c.input.left;
        EXPECT_EQ(c.top, options->captureTop) << c.input.left;
        EXPECT_EQ(c.width, options->captureWidth) << c.input.left;
        EXPECT_EQ(c.height, options->captureHeight) << c.input.left;
        EXPECT_EQ(c.fixed, options->fixedCapture) << c.input.left;
        EXPECT_EQ(c.dragCheck ? 1 : 0, options->supportMouseDrag) << c.input.left;
    }
}

TEST_F(FixedRegionTest, CornerCheckEnablesTheCornerAndSelectFillsTheFieldsFromADrag)
{
    options->mouseCaptureMode = 3;
    std::string enabled, fields;
    const INT_PTR result = Run([&](HWND dialog) {
        PostMessageA(GetDlgItem(dialog, IDC_FIXED_CORNER), BM_CLICK, 0, 0);
        // The click checks the box, then tells the dialog; once checked, the
        // dialog's handler has run when its thread answers.
        AwaitWindow([&] { return IsDlgButtonChecked(dialog, IDC_FIXED_CORNER) == BST_CHECKED ? dialog : NULL; });
        AwaitIdle(dialog);
        enabled = std::to_string(IsDlgButtonChecked(dialog, IDC_FIXED_CORNER)) +
                  std::to_string(IsWindowEnabled(GetDlgItem(dialog, IDC_FIXED_LEFT))) +
                  std::to_string(IsWindowEnabled(GetDlgItem(dialog, IDC_FIXED_TOP)));
        // The pointer waits at the drag's start before the picker covers the
        // screen: the picker's first sight of the pointer must not be where an
        // earlier test left it.
        if (!MouseAt({520, 390}))
            return;
        PressButton(dialog, IDC_FIXED_SELECT);
        if (!AwaitWindow([&] { return IsWindowVisible(picker->GetSafeHwnd()) ? dialog : NULL; }) ||
            !AwaitIdle(picker->GetSafeHwnd()) || !MouseAt({520, 390}))
            return;
        Drag({520, 390}, {200, 150}, [] { Sleep(60); });
        // The picker hands its area to the dialog, which fills the fields.
        AwaitWindow([&] { return Text(dialog, IDC_FIXED_WIDTH) != "320" ? dialog : NULL; });
        AwaitIdle(dialog);
        fields = Text(dialog, IDC_FIXED_LEFT) + "," + Text(dialog, IDC_FIXED_TOP) + "," +
                 Text(dialog, IDC_FIXED_WIDTH) + "," + Text(dialog, IDC_FIXED_HEIGHT);
        PressButton(dialog, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ("111", enabled);
    EXPECT_EQ("200,150,321,241", fields);
    EXPECT_EQ(200, options->captureLeft);
    EXPECT_EQ(321, options->captureWidth);
    EXPECT_EQ(1, options->fixedCapture);
    EXPECT_EQ(3, options->mouseCaptureMode) << "the area mode is the options dialog's";
}
