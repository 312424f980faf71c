// Vextrum.exe started on a per-user data folder in which one of the files its
// start reads is damaged (empty, random bytes, cut in half): it starts with
// its window, or tells the user why in a box; it never ends without a word.
// A damaged tool-bar file is kept aside and the program starts with the
// factory tool bar. The other per-user files are read only when their
// dialog, menu or designer opens.
#include <gtest/gtest.h>

#include <windows.h>

#include "FolderTree.h"
#include "OwnWindowDriver.h"
#include "StartedProgram.h"
#include "WaitUntil.h"
#include "WholeFile.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// The settings, the tool bar, the key assignments and the stamp list.
const char* const kStartFiles[] = {"VextrumPro.def", "VextrumPro.dat", "VextrumProKey.dat", "Stamp.DAT"};

enum Damage
{
    DamageEmpty,
    DamageRandom,
    DamageCutInHalf
};
const char* const kDamageNames[] = {"empty", "random bytes", "cut in half"};

std::string Damaged(const std::string& sound, Damage damage, unsigned seed)
{
    switch (damage)
    {
    case DamageEmpty:
        return std::string();
    case DamageRandom: {
        std::string bytes(sound.size() > 0 ? sound.size() : 512, '\0');
        std::mt19937 random(seed);
        for (char& c : bytes)
            c = static_cast<char>(random() & 0xFF);
        return bytes;
    }
    default:
        return sound.substr(0, sound.size() / 2);
    }
}

// The per-user data folder as the program's first run leaves it: the files
// of the copy list beside the program.
bool FillDataFolder(const std::string& folder)
{
    const std::string program = TestExeFolder() + "\\";
    std::string list = ReadWholeFile(program + "TovrinCopy.lst");
    size_t copied = 0;
    for (size_t at = 0; at < list.size();)
    {
        size_t end = list.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = list.size();
        const std::string name = list.substr(at, end - at);
        at = end + 1;
        if (name.empty())
            continue;
        if (!CopyFileA((program + name).c_str(), (folder + name).c_str(), FALSE))
            return false;
        ++copied;
    }
    return copied > 0;
}

// What a start came to.
struct StartSeen
{
    bool started = false; // the main dialog and the board window exist
    bool toolbar = false; // the tool bar shows
    bool ended = false;   // the process ended by itself
    std::vector<std::string> boxes;
};

// Starts the program, answers every box it shows with OK and keeps its text,
// until its board window exists or it has ended; a started program is closed.
StartSeen StartAndClose(const std::string& currentFolder)
{
    StartSeen seen;
    StartedVextrum run;
    if (!StartProgramFileForTest(TestExeFolder() + "\\Vextrum.exe", "", currentFolder.c_str(), run.pi))
    {
        ADD_FAILURE() << "Vextrum.exe did not start: " << GetLastError();
        return seen;
    }
    HWND lastBox = NULL;
    const bool settled = WaitUntil("the board or the program's end", [&] {
        HWND box = FindWindowOf(run.pi.dwProcessId, DIALOG_WINDOW_CLASS, NULL, "Vextrum ", true);
        if (box != NULL && box != lastBox)
        {
            const std::string text = LongestStaticText(box);
            if (!text.empty())
            {
                lastBox = box;
                seen.boxes.push_back(text);
                PressButton(box, IDOK);
            }
        }
        if (run.main == NULL)
            run.main = FindWindowOf(run.pi.dwProcessId, NULL, "Vextrum ", NULL, false);
        seen.started =
            run.main != NULL && FindWindowOf(run.pi.dwProcessId, "VextrumAnnClass", NULL, NULL, false) != NULL;
        seen.ended = WaitForSingleObject(run.pi.hProcess, 0) == WAIT_OBJECT_0;
        return seen.started || seen.ended;
    });
    if (!settled)
        TellWhatProcessShows(run.pi.dwProcessId);
    if (seen.started)
    {
        // The tool bar comes with the start; it may be shown a moment after
        // the board.
        if (!WaitUntil("the tool bar", [&] {
                return (seen.toolbar = FindWindowOf(run.pi.dwProcessId, "VextrumToolbarClass", NULL, NULL, true) != NULL);
            }))
            TellWhatProcessShows(run.pi.dwProcessId);
    }
    StopVextrum(run);
    return seen;
}

class DamagedUserFilesProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        root_ = std::string(temp) + "vxdamaged_" + std::to_string(GetCurrentProcessId());
    }
    void TearDown() override { RemoveFolderTree(root_); }

    std::string root_;
};

TEST_F(DamagedUserFilesProgramTest, StartsOrSaysWhyForEveryDamagedFileItReads)
{
    unsigned seed = 147;
    for (const char* file : kStartFiles)
    {
        const std::string sound = ReadWholeFile(TestExeFolder() + "\\" + file);
        ASSERT_FALSE(sound.empty()) << file << " is not beside the program";
        for (Damage damage : {DamageEmpty, DamageRandom, DamageCutInHalf})
        {
            const std::string name = std::string(file) + ", " + kDamageNames[damage];
            SCOPED_TRACE(name);
            RemoveFolderTree(root_);
            CreateDirectoryA(root_.c_str(), NULL);
            const std::string roaming = root_ + "\\Roaming";
            const std::string data = roaming + "\\Korvanet\\Vextrum\\";
            CreateDirectoryA(roaming.c_str(), NULL);
            CreateDirectoryA((roaming + "\\Korvanet").c_str(), NULL);
            CreateDirectoryA(data.c_str(), NULL);
            ASSERT_TRUE(FillDataFolder(data));
            const std::string bytes = Damaged(sound, damage, ++seed);
            ASSERT_TRUE(WriteWholeFile(data + file, bytes));

            const std::string log = TestExeFolder() + "\\Vextrum.LOG";
            const size_t logStart = ReadWholeFile(log).size();
            StartSeen seen;
            {
                ProfileRedirect profile(roaming);
                seen = StartAndClose(root_);
            }
            std::string boxes;
            for (const std::string& box : seen.boxes)
                boxes += "[" + box + "] ";
            std::printf("%-32s %s, %u boxes %s\n", name.c_str(),
                        seen.started ? (seen.toolbar ? "started with its tool bar" : "started without a tool bar")
                                     : (seen.ended ? "ended" : "neither started nor ended"),
                        static_cast<unsigned>(seen.boxes.size()), boxes.c_str());
            EXPECT_TRUE(seen.started || (seen.ended && !seen.boxes.empty()))
                << "ended without a word, or hung; boxes: " << boxes;

            if (std::string(file) != "VextrumPro.dat")
                continue;
            // The tool bar comes from what of the file was sound, or from the
            // factory copy; a file that gave nothing is kept and said so.
            EXPECT_TRUE(seen.started && seen.toolbar) << boxes;
            const std::string kept = data + "VextrumPro.dat.damaged";
            const bool keptThere = GetFileAttributesA(kept.c_str()) != INVALID_FILE_ATTRIBUTES;
            // Half of the file may still give items.
            if (damage != DamageCutInHalf || keptThere)
            {
                EXPECT_TRUE(keptThere && bytes == ReadWholeFile(kept)) << "the damaged file was not kept as it was";
                EXPECT_NE(std::string::npos, boxes.find("VextrumPro.dat)が壊れています")) << boxes;
                // Written before the board exists: the log is known from the
                // program's first step.
                const std::string logged = ReadWholeFile(log).substr(logStart);
                EXPECT_NE(std::string::npos, logged.find("VextrumPro.dat gave no items; kept as")) << logged;
                EXPECT_TRUE(ReadWholeFile(data + "VextrumPro.dor") == ReadWholeFile(data + "VextrumPro.dat"))
                    << "the factory copy did not take the damaged file's place";
            }
        }
    }
}

} // namespace
