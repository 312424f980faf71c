// The periodic save in the running Vextrum.exe: with its settings in the
// profile's settings file, command 405 sent to the board window writes
// pictures into the chosen folder and 406 stops them.
#include <gtest/gtest.h>

#include <windows.h>

#include "FolderTree.h"
#include "StartedProgram.h"
#include "WaitUntil.h"

#include <string>

namespace {

const int kStartPageToImage = 405;
const int kStopPageToImage = 406;

bool FileThere(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WaitForFileThere(const std::string& path)
{
    return WaitUntil(("the file " + path).c_str(), [&] { return FileThere(path); });
}

} // namespace

TEST(AutoSaveProgramTest, StartAndStopFromOutsideWritePicturesIntoTheChosenFolder)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string root = std::string(temp) + "vxautosave_" + std::to_string(GetCurrentProcessId());
    RemoveFolderTree(root);
    CreateDirectoryA(root.c_str(), NULL);
    CreateDirectoryA((root + "\\Roaming").c_str(), NULL);
    const std::string pictures = root + "\\pictures";
    CreateDirectoryA(pictures.c_str(), NULL);
    {
        ProfileRedirect profile(root + "\\Roaming");
        // The first start makes the profile and its settings file.
        StartedVextrum first;
        ASSERT_TRUE(StartVextrum(first, root));
        StopVextrum(first);
        const std::string settings = root + "\\Roaming\\Korvanet\\Vextrum\\VextrumPro.def";
        const char* values[][2] = {{"Folder", pictures.c_str()}, {"Name", "auto"},
                                   {"Extension", "bmp"},         {"Enable", "3"},
                                   {"MinimizedWhiteboard", "1"}, {"MinimizedDesktop", "1"}};
        for (const auto& v : values)
            WritePrivateProfileStringA("AutoSave", v[0], v[1], settings.c_str());

        StartedVextrum run;
        ASSERT_TRUE(StartVextrum(run, root));
        HWND board = WaitForWindowOf(run.pi.dwProcessId, "VextrumAnnClass", NULL, NULL, false);
        if (board == NULL)
        {
            StopVextrum(run);
            FAIL() << "no board window";
        }
        const std::string file = pictures + "\\auto.bmp";
        DWORD_PTR answer = 0;
        EXPECT_NE(0, SendMessageTimeoutA(board, WM_COMMAND, MAKEWPARAM(kStartPageToImage, 300), 0, SMTO_NORMAL, 60000,
                                         &answer));
        EXPECT_TRUE(WaitForFileThere(file));
        // A second save after the first one was taken away.
        DeleteFileA(file.c_str());
        EXPECT_TRUE(WaitForFileThere(file));

        EXPECT_NE(
            0, SendMessageTimeoutA(board, WM_COMMAND, MAKEWPARAM(kStopPageToImage, 0), 0, SMTO_NORMAL, 60000, &answer));
        DeleteFileA(file.c_str());
        Sleep(1000); // three periods
        EXPECT_FALSE(FileThere(file));
        StopVextrum(run);
    }
    RemoveFolderTree(root);
}
