// The web-link list in the running Vextrum.exe: asked for through the
// board's command, it shows the links of the user's file, and the user's
// clicks on its buttons reorder them and write the file back.
#include "DisplayInput.h"
#include "FolderTree.h"
#include "OwnWindowDriver.h"
#include "Screenshot.h"
#include "StartedProgram.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void WriteBytes(const std::string& path, const std::string& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f) << path;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

std::string ReadBytes(const std::string& path)
{
    std::string bytes;
    if (FILE* f = fopen(path.c_str(), "rb"))
    {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;)
            bytes.append(buf, n);
        fclose(f);
    }
    return bytes;
}

// A folder of the test's own under the temporary folder, removed at the end.
struct ScratchFolder
{
    ScratchFolder()
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        path = std::string(temp) + "vxweblink_" + std::to_string(GetCurrentProcessId());
        RemoveFolderTree(path);
        CreateDirectoryA(path.c_str(), NULL);
    }
    ~ScratchFolder() { RemoveFolderTree(path); }
    std::string path;
};

const char kBoardClass[] = "VextrumAnnClass";
const int kWebLinkCommand = 398;
const int kListId = 1322;
const int kAddressId = 1321;
const int kDownId = 1324;

// The list's titles, asked for as UTF-16 texts: across processes the list
// hands its texts over in that form, converted here to the ANSI code page.
std::vector<std::string> ListTitles(HWND dialog)
{
    HWND list = GetDlgItem(dialog, kListId);
    std::vector<std::string> titles;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
    {
        wchar_t wide[512] = L"";
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide));
        char text[1024] = "";
        WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, NULL, NULL);
        titles.push_back(text);
    }
    return titles;
}

// A left click in the middle of a dialog's control, through the display's
// input as the user's mouse gives it.
void ClickControl(HWND dialog, int id)
{
    ClickWindowCentre(GetDlgItem(dialog, id));
}

// Waits until the list shows titles; the titles it shows then.
std::vector<std::string> WaitForTitles(HWND dialog, const std::vector<std::string>& titles)
{
    std::vector<std::string> shown;
    WaitUntil("the list's titles", [&] { return (shown = ListTitles(dialog)) == titles; });
    return shown;
}

void SaveShot(const char* name)
{
    const std::string shot = TestExeFolder() + "\\" + name;
    EXPECT_TRUE(SaveScreenshot(shot));
    std::printf("screenshot: %s\n", shot.c_str());
}

TEST(WebLinkProgramTest, WebLinkShowsTheFileAndItsOkWritesItBack)
{
    ScratchFolder root;
    const std::string roaming = root.path + "\\Roaming";
    const std::string data = roaming + "\\Korvanet\\Vextrum";
    CreateDirectoryA(roaming.c_str(), NULL);
    CreateDirectoryA((roaming + "\\Korvanet").c_str(), NULL);
    CreateDirectoryA(data.c_str(), NULL);
    const std::string file = data + "\\WebLink.dat";
    WriteBytes(file, "/ my links,kept by hand\nAlpha,http://alpha.example/\nBeta,http://beta.example/\n");

    ProfileRedirect profile(roaming);
    StartedVextrum run;
    ASSERT_TRUE(StartVextrum(run, root.path));
    const DWORD pid = run.pi.dwProcessId;
    // The factory tool bar starts the program in mouse mode, the board
    // hidden: the command goes to it all the same.
    HWND board = WaitForWindowOf(pid, kBoardClass, NULL, NULL, false);
    if (board == NULL)
    {
        StopVextrum(run);
        FAIL() << "no board made";
    }

    PostMessageA(board, WM_COMMAND, MAKEWPARAM(kWebLinkCommand, 0), 0);
    HWND dialog = WaitForWindowOf(pid, DIALOG_WINDOW_CLASS, "WEBリンク集", NULL, true);
    if (dialog == NULL)
    {
        SaveShot("e2e-weblink-missing.bmp");
        StopVextrum(run);
        FAIL() << "no list dialog";
    }
    // The dialog fills its list and shows the selected entry's address as
    // its start goes on.
    EXPECT_EQ((std::vector<std::string>{"Alpha", "Beta"}), WaitForTitles(dialog, {"Alpha", "Beta"}));
    char address[256] = "";
    WaitUntil("the address field's text",
              [&] { return GetDlgItemTextA(dialog, kAddressId, address, sizeof address) != 0; });
    EXPECT_STREQ("http://alpha.example/", address);
    SaveShot("e2e-weblink-list.bmp");

    // The first entry is selected: one place down, then OK.
    ClickControl(dialog, kDownId);
    EXPECT_EQ((std::vector<std::string>{"Beta", "Alpha"}), WaitForTitles(dialog, {"Beta", "Alpha"}));
    SaveShot("e2e-weblink-moved.bmp");
    ClickControl(dialog, IDOK);
    WaitUntil("the dialog to close", [&] { return !IsWindow(dialog); });
    EXPECT_FALSE(IsWindow(dialog));
    const std::string written = "Beta,http://beta.example/\r\nAlpha,http://alpha.example/\r\n";
    std::string bytes;
    WaitUntil("the list written back", [&] { return (bytes = ReadBytes(file)) == written; });
    EXPECT_EQ(written, bytes);
    StopVextrum(run);
}

} // namespace
