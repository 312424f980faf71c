// The two program-naming dialogs in this process: files dropped on them as
// the shell drops them (WM_DROPFILES with a drop block of this process),
// typed entries, and what the caller reads after OK; the version box's link.
#include "LauncherDialogs.h"

#include "AboutDlg.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "MainDialogIds.h"
#include "ModalDialog.h"
#include "MouseWnd.h"
#include "OwnWindowDriver.h"
#include "RoleFakes.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A drop block of the files, as the shell hands it to WM_DROPFILES; the
// receiver frees it with DragFinish.
HDROP MakeDrop(const std::vector<std::string>& files)
{
    size_t size = sizeof(DROPFILES) + 1;
    for (const std::string& f : files)
        size += f.size() + 1;
    HGLOBAL memory = GlobalAlloc(GHND, size);
    DROPFILES* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    char* names = reinterpret_cast<char*>(drop + 1);
    for (const std::string& f : files)
    {
        memcpy(names, f.c_str(), f.size() + 1);
        names += f.size() + 1;
    }
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

void DropOn(HWND dialog, const std::vector<std::string>& files)
{
    PostMessageA(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(files)), 0);
}

std::string Text(HWND dialog, int id)
{
    char text[MAX_PATH * 2] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Waits until the edit shows the text; what it shows then.
std::string WaitForText(HWND dialog, int id, const std::string& expected)
{
    WaitUntil("the edit's text", [&] { return Text(dialog, id) == expected; });
    return Text(dialog, id);
}

// The message box the dialog shows over itself, answered with OK; its text.
std::string AnswerBoxOver(HWND dialog)
{
    HWND box = NULL;
    if (!WaitUntil("the box over the dialog",
                   [&] { return (box = FindOwnWindow(DIALOG_WINDOW_CLASS, dialog)) != NULL; }))
        return "<no box>";
    const std::string text = LongestStaticText(box);
    PressButton(box, IDOK);
    WaitUntil("the box to close", [&] { return !IsWindow(box); });
    return text;
}

// A shortcut file to the target.
bool MakeShortcut(const char* link, const char* target)
{
    const bool initialised = SUCCEEDED(CoInitialize(NULL));
    bool saved = false;
    IShellLinkA* shell = NULL;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA, (void**)&shell)))
    {
        shell->SetPath(target);
        IPersistFile* file = NULL;
        if (SUCCEEDED(shell->QueryInterface(IID_IPersistFile, (void**)&file)))
        {
            WCHAR wide[MAX_PATH];
            MultiByteToWideChar(CP_ACP, 0, link, -1, wide, MAX_PATH);
            saved = SUCCEEDED(file->Save(wide, TRUE));
            file->Release();
        }
        shell->Release();
    }
    if (initialised)
        CoUninitialize();
    return saved;
}

// Runs the dialog; script(dialog) drives it from a second thread once it
// shows, and ends it.
template <class Dialog> INT_PTR RunDialog(Dialog& dialog, std::function<void(HWND)> script)
{
    OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, std::move(script));
    return dialog.DoModal();
}

class LauncherDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program_ = std::string(folder_ / "Viewer Pro.exe");
        other_ = std::string(folder_ / "other.txt");
        link_ = std::string(folder_ / "Viewer Pro.lnk");
        TempFolder::WriteFile(program_.c_str(), "MZ");
        TempFolder::WriteFile(other_.c_str(), "x");
        ASSERT_TRUE(MakeShortcut(link_.c_str(), program_.c_str()));
        held_.HoldThrough(GetToolType, SetToolType);
    }
    void TearDown() override { held_.PutBack(); }

    TempFolder folder_;
    std::string program_, other_, link_;
    HeldValues held_;
};

TEST_F(LauncherDialogsTest, ReaderDialogTakesTheLastDropAndFollowsShortcuts)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> dropped;
        std::string expected;
    } cases[] = {
        {"one program", {program_}, program_},
        {"three files: the last", {link_, program_, other_}, other_},
        {"a shortcut: its target", {other_, link_}, program_},
    };
    for (const Case& c : cases)
    {
        CAppDragFolderDlg dialog;
        std::string shown;
        bool modal = false;
        const INT_PTR result = RunDialog(dialog, [&](HWND hwnd) {
            // The dialog shows just before its initialisation runs.
            WaitUntil("the board set aside", [] { return IsModalDialogActive() != 0; });
            modal = IsModalDialogActive() != 0;
            DropOn(hwnd, c.dropped);
            shown = WaitForText(hwnd, IDC_APP_DRAG_PATH, c.expected);
            PressButton(hwnd, IDOK);
        });
        EXPECT_EQ(IDOK, result) << c.what;
        EXPECT_EQ(c.expected, shown) << c.what;
        EXPECT_EQ(c.expected, std::string(dialog.m_strPath)) << c.what;
        EXPECT_TRUE(modal) << "the board is set aside while the dialog is open";
        EXPECT_FALSE(IsModalDialogActive()) << "and put back when it goes";
    }
}

TEST_F(LauncherDialogsTest, RegistrationTakesAShortcutsProgramAndItsName)
{
    SetToolType(ToolMouseMode);
    CAppSelectOneDlg dialog;
    std::string name, path;
    const INT_PTR result = RunDialog(dialog, [&](HWND hwnd) {
        DropOn(hwnd, {other_, link_});
        path = WaitForText(hwnd, IDC_APP_SELECT_PATH, program_);
        name = Text(hwnd, IDC_APP_SELECT_NAME);
        PressButton(hwnd, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(program_, path);
    EXPECT_EQ("Viewer Pro", name);
    EXPECT_EQ(program_, std::string(dialog.m_strPath));
    EXPECT_EQ("Viewer Pro", std::string(dialog.m_strName));
}

TEST_F(LauncherDialogsTest, RegistrationRefusesAFolderAndKeepsItsEntries)
{
    SetToolType(ToolMouseMode);
    CAppSelectOneDlg dialog;
    std::string box, name, path;
    const INT_PTR result = RunDialog(dialog, [&](HWND hwnd) {
        DropOn(hwnd, {program_});
        WaitForText(hwnd, IDC_APP_SELECT_PATH, program_);
        DropOn(hwnd, {other_, std::string(folder_.Path())});
        box = AnswerBoxOver(hwnd);
        name = Text(hwnd, IDC_APP_SELECT_NAME);
        path = Text(hwnd, IDC_APP_SELECT_PATH);
        PressButton(hwnd, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ("フォルダです。\nアプリケーションを指定してください。", box);
    EXPECT_EQ(program_, path);
    EXPECT_EQ("Viewer Pro", name);
    EXPECT_EQ(program_, std::string(dialog.m_strPath));
}

// An installer's advertised shortcut names no program the system could
// start: refused, and the path is emptied (the typed name stays).
TEST_F(LauncherDialogsTest, RegistrationRefusesAnInstallersShortcut)
{
    char windows[MAX_PATH] = "";
    GetWindowsDirectoryA(windows, MAX_PATH);
    const std::string installer = std::string(windows) + "\\Installer";
    const std::string product = installer + "\\{vx-test}";
    CreateDirectoryA(installer.c_str(), NULL);
    CreateDirectoryA(product.c_str(), NULL);
    const std::string target = product + "\\app.exe";
    TempFolder::WriteFile(target.c_str(), "MZ");
    const std::string link = std::string(folder_ / "advertised.lnk");
    ASSERT_TRUE(MakeShortcut(link.c_str(), target.c_str()));

    SetToolType(ToolMouseMode);
    CAppSelectOneDlg dialog;
    std::string box, name, path;
    RunDialog(dialog, [&](HWND hwnd) {
        DropOn(hwnd, {program_});
        WaitForText(hwnd, IDC_APP_SELECT_PATH, program_);
        SetDlgItemTextA(hwnd, IDC_APP_SELECT_NAME, "typed");
        DropOn(hwnd, {link});
        box = AnswerBoxOver(hwnd);
        name = Text(hwnd, IDC_APP_SELECT_NAME);
        path = WaitForText(hwnd, IDC_APP_SELECT_PATH, "");
        PressButton(hwnd, IDCANCEL);
    });
    DeleteFileA(target.c_str());
    RemoveDirectoryA(product.c_str());
    EXPECT_EQ("特殊なショートカットファイルです。\nファイル参照ボタンからアプリケーションを指定してください。", box);
    EXPECT_EQ("", path);
    EXPECT_EQ("typed", name);
}

// The tool bar as the version box leaves it.
struct AboutToolbarSeen : NullToolbarWindow
{
    CallLog calls;
    void ShowWithCompanions(int show) override { calls.Add("ShowWithCompanions %d", show); }
    void SwitchToMiniToolbar(int fromMouse) override { calls.Add("SwitchToMiniToolbar %d", fromMouse); }
};

TEST_F(LauncherDialogsTest, VersionBoxLinkLeavesTheMiniToolbarInTheFullOnesPlace)
{
    for (bool link : {false, true})
    {
        Registered<AboutToolbarSeen> toolbar;
        CAboutDlg dialog;
        const INT_PTR result = RunDialog(dialog, [&](HWND hwnd) {
            if (link)
                SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_ABOUT_LINK, STN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDC_ABOUT_LINK)));
            else
                PressButton(hwnd, IDOK);
        });
        EXPECT_EQ(IDOK, result);
        if (link)
            EXPECT_EQ((std::vector<std::string>{"ShowWithCompanions 0", "SwitchToMiniToolbar 0"}),
                      toolbar.calls.Lines());
        else
            EXPECT_TRUE(toolbar.calls.Lines().empty());
    }
}

TEST_F(LauncherDialogsTest, TypedEntriesComeBackWithOkAndNotWithCancel)
{
    SetToolType(ToolMouseMode);
    for (int button : {IDOK, IDCANCEL})
    {
        CAppSelectOneDlg dialog;
        const INT_PTR result = RunDialog(dialog, [&](HWND hwnd) {
            SetDlgItemTextA(hwnd, IDC_APP_SELECT_NAME, "エディタ");
            SetDlgItemTextA(hwnd, IDC_APP_SELECT_PATH, "C:\\Tools\\edit.exe");
            PressButton(hwnd, button);
        });
        EXPECT_EQ(button, result);
        EXPECT_EQ(button == IDOK ? "エディタ" : "", std::string(dialog.m_strName));
        EXPECT_EQ(button == IDOK ? "C:\\Tools\\edit.exe" : "", std::string(dialog.m_strPath));
    }
}

} // namespace
