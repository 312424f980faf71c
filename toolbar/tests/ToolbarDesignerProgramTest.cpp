// The tool-bar designer in the running Vextrum.exe: the function "SelectApp"
// opens it over the board, OK asks its one question above it, and a function
// added there stands on the floating tool bar once OK has been confirmed.
#include "DesignerIds.h"
#include "DesignerTestSupport.h"
#include "StartedProgram.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const int kSelectAppCommand = 415;

HWND WaitForProgramWindow(DWORD pid, const char* cls, const char* title, bool visible = true)
{
    HWND found = NULL;
    WaitUntil(
        (std::string("a window of class ") + cls + (title != NULL ? std::string(" titled ") + title : "")).c_str(),
        [&] { return (found = FindWindowOf(pid, cls, title, NULL, visible)) != NULL; });
    return found;
}

// Texts are compared as wide text: list-box texts of another process come
// across as such, whatever the code pages.
typedef std::vector<std::wstring> WideTexts;

// The texts of the tool bar's visible buttons.
WideTexts ShownButtonTexts(HWND toolbar)
{
    WideTexts texts;
    EnumChildWindows(
        toolbar,
        [](HWND child, LPARAM lParam) -> BOOL {
            wchar_t text[200] = L"";
            if (IsWindowVisible(child) && GetWindowTextW(child, text, 200) > 0)
                reinterpret_cast<WideTexts*>(lParam)->push_back(text);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

WideTexts WideListTexts(HWND dialog, int listId)
{
    WideTexts texts;
    const int count = static_cast<int>(SendDlgItemMessageW(dialog, listId, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; i++)
    {
        wchar_t text[256] = L"";
        SendDlgItemMessageW(dialog, listId, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

bool Contains(const WideTexts& texts, const std::wstring& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

TEST(ToolbarDesignerProgramTest, SelectAppOpensTheDesignerAndAFunctionAddedThereIsOnTheToolbarAfterOk)
{
    TempFolder root;
    CreateDirectoryA(root / "Roaming", NULL);
    ProfileRedirect profile(std::string(root / "Roaming"));
    StartedVextrum run;
    ASSERT_TRUE(StartVextrum(run, std::string(root.Path())));
    const DWORD pid = run.pi.dwProcessId;
    HWND board = WaitForProgramWindow(pid, "VextrumAnnClass", NULL, false);
    HWND toolbar = WaitForProgramWindow(pid, "VextrumToolbarClass", NULL);
    if (board == NULL || toolbar == NULL)
    {
        StopVextrum(run);
        FAIL() << "no board or no tool bar";
    }

    PostMessageA(board, WM_COMMAND, MAKEWPARAM(kSelectAppCommand, 0), 0);
    HWND designer = WaitForProgramWindow(pid, DIALOG_WINDOW_CLASS, "ツールバーの設定");
    if (designer == NULL)
    {
        StopVextrum(run);
        FAIL() << "no designer";
    }
    SendMessageA(designer, WM_NULL, 0, 0);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(designer, IDC_DESIGN_DEFAULT))) << "opened by SelectApp";

    // A function of the transparent-sheet bar that no button shows yet (a
    // launch item would ask for its program).
    const WideTexts before = ShownButtonTexts(toolbar);
    const WideTexts available = WideListTexts(designer, IDC_DESIGN_AVAILABLE);
    int chosen = -1;
    // "指定アプリの起動"
    const std::wstring launcher = L"\u6307\u5b9a\u30a2\u30d7\u30ea\u306e\u8d77\u52d5";
    for (int i = 0; i < static_cast<int>(available.size()) && chosen < 0; i++)
        if (!available[i].empty() && !Contains(before, available[i]) && available[i] != launcher)
            chosen = i;
    ASSERT_GE(chosen, 0) << available.size() << " functions offered";
    const std::wstring label = available[chosen];
    SelectRow(designer, IDC_DESIGN_AVAILABLE, chosen);
    SelectRow(designer, IDC_DESIGN_BAR, 1);
    Click(designer, IDC_DESIGN_ADD);
    EXPECT_TRUE(Contains(WideListTexts(designer, IDC_DESIGN_BAR), label));

    // OK asks first, once also when pressed twice fast, the question above
    // the designer, which takes no input until it is answered; confirmed,
    // the designer closes and the tool bar shows the function.
    PressButton(designer, IDOK);
    PressButton(designer, IDOK);
    HWND question = WaitForProgramWindow(pid, DIALOG_WINDOW_CLASS, "確認");
    ASSERT_NE(nullptr, question);
    WaitForEarlierPosts(designer, IDC_DESIGN_BAR);
    const std::vector<HWND> questions = ShownWindowsTitled(pid, "確認");
    EXPECT_EQ(1u, questions.size());
    EXPECT_EQ(designer, GetWindow(question, GW_OWNER));
    EXPECT_TRUE(LiesAbove(question, designer));
    EXPECT_FALSE(IsWindowEnabled(designer));
    for (HWND extra : questions)
        if (extra != question)
            PressButton(extra, IDCANCEL);
    PressButton(question, IDOK);
    WaitUntil("the designer to close", [&] { return !IsWindow(designer); });
    EXPECT_FALSE(IsWindow(designer));
    WideTexts after;
    WaitUntil("the chosen function's button on the tool bar",
              [&] { return Contains(after = ShownButtonTexts(toolbar), label); });
    EXPECT_TRUE(Contains(after, label)) << "function " << chosen << " of the list";
    EXPECT_FALSE(Contains(before, label));
    StopVextrum(run);
}
