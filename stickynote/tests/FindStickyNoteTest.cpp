// The main program's search for the sticky-note program finds the frame of
// the real Lumidra.exe beside it.
#include "PathHelpers.h"
#include "VextrumApp.h"

#include "StartedProgram.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

namespace {

TEST(FindStickyNoteWindowTest, FindsTheFrameOfTheProgramBesideIt)
{
    TempFolder root;
    CreateDirectoryA(root / "Roaming", NULL);
    ProfileRedirect profile(std::string(root / "Roaming"));
    ASSERT_EQ(nullptr, FindStickyNoteWindow()) << "a sticky-note program runs already";

    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(StartProgramFileForTest(std::string(GetExeFolderPath("Lumidra.exe")), "", root.Path(), pi))
        << "Lumidra.exe did not start: " << GetLastError();
    HWND frame = WaitForWindowOf(pi.dwProcessId, "Voduvirura", NULL, NULL, false);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(frame, FindStickyNoteWindow());

    PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 120000));
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(0u, code);
    EXPECT_EQ(nullptr, FindStickyNoteWindow());
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
}

} // namespace
