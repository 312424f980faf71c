// Vidorama.exe started from outside under Wine, as a user and the main
// program drive it: each test gives it a program folder and a per-user
// profile of its own with the settings written first, then drives it with
// commands, the tray callback and real keys typed on the display, and reads
// its windows, tool-bar buttons, message boxes, files and log.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "CompanionWindows.h"
#include "OwnWindowDriver.h"
#include "StartedProgram.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

const UINT kRecord = 32773;
const UINT kStop = 32774;
const UINT kPause = 32796;
const UINT kOptions = 32910;
const UINT kExit = 57665;
const int kBarId = 0xE800;
const int kViewId = 0xE900;
const UINT kTrayMessage = WM_APP + 0x32;
const char kIdleTitle[] = "録画機能";
const char kPausedTitle[] = "一時停止";

// A shorter look than the usual wait is a retry's pause, and is quiet.
bool WaitFor(const std::function<bool()>& done, DWORD ms = kStateWaitMs)
{
    return WaitUntil(ms < kStateWaitMs ? NULL : "the recorder's state asked for", done, ms);
}

// Real input on the X display, from the display's own tool.
void Xdotool(const std::string& arguments)
{
    RunProgramToEnd("start.exe /wait /unix /usr/bin/xdotool " + arguments);
}

std::string QuorvixPath()
{
    return "\"" + TestExeFolder() + "\\Quorvix.dll\"";
}

std::vector<std::string> FilesIn(const std::string& folder, const char* pattern = "*")
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\" + pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        if (strcmp(data.cFileName, ".") != 0 && strcmp(data.cFileName, "..") != 0)
            names.push_back(data.cFileName);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return names;
}

std::string Title(HWND hWnd)
{
    char text[128] = "";
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

class VidoramaStartTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_EQ(0u, RunProgramToEnd("regsvr32.exe /s " + QuorvixPath())); }
    static void TearDownTestSuite() { RunProgramToEnd("regsvr32.exe /s /u " + QuorvixPath()); }

    void SetUp() override
    {
        program = std::string(work.Path()) + "\\program";
        out = std::string(work.Path()) + "\\out";
        std::string roaming = std::string(work.Path()) + "\\roaming";
        CreateDirectoryA(program.c_str(), NULL);
        CreateDirectoryA(out.c_str(), NULL);
        CreateDirectoryA(roaming.c_str(), NULL);
        CreateDirectoryA((roaming + "\\Korvanet").c_str(), NULL);
        CreateDirectoryA((roaming + "\\Korvanet\\Vextrum").c_str(), NULL);
        ini = roaming + "\\Korvanet\\Vextrum\\Vidoramo.ini";
        ASSERT_TRUE(
            CopyFileA((TestExeFolder() + "\\Vidorama.exe").c_str(), (program + "\\Vidorama.exe").c_str(), FALSE));
        profile.reset(new ProfileRedirect(roaming));
        // A fixed area, no sound, no compressor: a plain video of the area.
        Set("Main", "enable_log", "3");
        Set("Main", "save_folder", out);
        Set("Main", "selected_compressor", "");
        Set("Main", "selected_audio_device", "");
        Set("Main", "mouse_capture_mode", "0");
        Set("Main", "fixed_capture", "1");
        Set("Main", "captureleft", "40");
        Set("Main", "capturetop", "60");
        Set("Main", "capturewidth", "160");
        Set("Main", "captureheight", "120");
        Set("Main", "frames_per_second", "10");
        Set("Main", "flashing_rect", "0");
        Set("Main", "capture_mode", "0");
    }

    void TearDown() override
    {
        for (PROCESS_INFORMATION& pi : started)
        {
            if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0)
            {
                HWND frame = FindWindowOf(pi.dwProcessId, "Vidorama", NULL, NULL, false);
                if (frame != NULL)
                    PostMessageA(frame, WM_CLOSE, 0, 0);
                if (WaitForSingleObject(pi.hProcess, 15000) != WAIT_OBJECT_0)
                    TerminateProcess(pi.hProcess, 1);
            }
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
        profile.reset();
    }

    void Set(const char* section, const char* key, const std::string& value)
    {
        WritePrivateProfileStringA(section, key, value.c_str(), ini.c_str());
    }
    std::string Get(const char* section, const char* key)
    {
        char text[600] = "";
        GetPrivateProfileStringA(section, key, "\x01", text, sizeof text, ini.c_str());
        return text;
    }

    PROCESS_INFORMATION Launch()
    {
        PROCESS_INFORMATION pi = {};
        EXPECT_TRUE(StartProgramFileForTest(program + "\\Vidorama.exe", "", program.c_str(), pi))
            << "Vidorama.exe did not start: " << GetLastError();
        started.push_back(pi);
        return pi;
    }

    // Starts the recorder and waits for its first layout (width 200).
    bool Start()
    {
        PROCESS_INFORMATION pi = Launch();
        pid = pi.dwProcessId;
        process = pi.hProcess;
        bool laid = WaitFor(
            [&] {
                frame = FindWindowOf(pid, "Vidorama", NULL, NULL, false);
                RECT r;
                return frame != NULL && GetWindowRect(frame, &r) && r.right - r.left == 200;
            });
        if (!laid)
        {
            TellWhatProcessShows(pid);
            return false;
        }
        view = GetDlgItem(frame, kViewId);
        bar = GetDlgItem(frame, kBarId);
        return view != NULL && bar != NULL;
    }

    // The text of a message box the recorder shows now, for failure notes.
    std::string BoxShown()
    {
        HWND box = FindWindowOf(pid, "#32770", NULL, NULL, true);
        return box != NULL ? "box: " + LongestStaticText(box) : "no box";
    }

    bool Exited() { return WaitForSingleObject(process, kStateWaitMs) == WAIT_OBJECT_0; }

    void Command(UINT id) { PostMessageA(frame, WM_COMMAND, id, 0); }

    // The enabled states of Record, Pause, Stop and Options as "1010"; the
    // tool bar updates them when the recorder goes idle.
    std::string States()
    {
        std::string s;
        // A recorder that stops answering fails the wait instead of holding
        // the test.
        for (UINT id : {kRecord, kPause, kStop, kOptions})
        {
            DWORD_PTR enabled = 0;
            SendMessageTimeoutA(bar, TB_ISBUTTONENABLED, id, 0, SMTO_NORMAL, 60000, &enabled);
            s += enabled ? '1' : '0';
        }
        return s;
    }
    bool WaitStates(const std::string& expected)
    {
        return WaitFor([&] { return States() == expected; });
    }

    // The message box the recorder shows: its text, answered with OK.
    std::string AnswerBox(std::string* caption = NULL)
    {
        HWND box = NULL;
        WaitFor([&] { return (box = FindWindowOf(pid, "#32770", NULL, NULL, true)) != NULL; });
        if (box == NULL)
            return "(no box)";
        std::string text = LongestStaticText(box);
        if (caption != NULL)
            *caption = Title(box);
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(box, IDOK));
        // The next command must not reach the recorder while its box still
        // runs: a box that stays is the failure, named here.
        if (!WaitFor([&] { return !IsWindow(box); }))
            return "(the box stayed; " + Answering() + ") " + text;
        return text;
    }

    // Whether the recorder's windows still take messages, for the note of a
    // box that stayed: a slow recorder and a frozen one fail alike otherwise.
    std::string Answering()
    {
        DWORD_PTR result = 0;
        bool answered = SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
        return std::string(answered ? "the recorder answers" : "the recorder is frozen: no answer in 5 s") +
               ", IsHungAppWindow " + std::to_string(IsHungAppWindow(frame));
    }

    // Whether the view's tray icon exists: only an existing one can be modified.
    // The question goes to the tray's own process, which may stop answering on
    // a loaded machine; it is asked from a thread of its own so that such a
    // tray fails the check instead of holding the test.
    bool HasTrayIcon()
    {
        struct Question
        {
            HWND view;
            BOOL answer;
        };
        Question* question = new Question{view, FALSE};
        HANDLE thread = CreateThread(
            NULL, 0,
            [](LPVOID param) -> DWORD {
                Question* q = static_cast<Question*>(param);
                NOTIFYICONDATAA data = {};
                data.cbSize = sizeof data;
                data.hWnd = q->view;
                data.uID = 1;
                q->answer = Shell_NotifyIconA(NIM_MODIFY, &data);
                return 0;
            },
            question, 0, NULL);
        if (thread == NULL)
        {
            delete question;
            ADD_FAILURE() << "no thread to ask the tray";
            return false;
        }
        if (WaitForSingleObject(thread, 60000) != WAIT_OBJECT_0)
        {
            // The thread still owns the question: leave both to the process's end.
            CloseHandle(thread);
            ADD_FAILURE() << "the tray did not answer within a minute";
            return false;
        }
        CloseHandle(thread);
        bool answer = question->answer != FALSE;
        delete question;
        return answer;
    }

    std::string Log()
    {
        std::string text;
        for (const std::string& name : FilesIn(program, "ZM-*.log"))
        {
            std::ifstream file(program + "\\" + name);
            text.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        return text;
    }

    // Class, title and owner of a window, for failure notes.
    std::string Describe(HWND hWnd)
    {
        if (hWnd == NULL)
            return "none";
        char cls[64] = "";
        GetClassNameA(hWnd, cls, sizeof cls);
        DWORD owner = 0;
        GetWindowThreadProcessId(hWnd, &owner);
        RECT r = {};
        GetWindowRect(hWnd, &r);
        std::string who = owner == pid ? "recorder" : owner == GetCurrentProcessId() ? "test" : std::to_string(owner);
        // The text as the system keeps it: asking a window that hangs would hang too.
        wchar_t wide[128] = L"";
        InternalGetWindowText(hWnd, wide, 128);
        char text[256] = "";
        WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, NULL, NULL);
        return std::string(cls) + " \"" + text + "\" of " + who + " at " + std::to_string(r.left) + "," +
               std::to_string(r.top) + "-" + std::to_string(r.right) + "," + std::to_string(r.bottom);
    }

    // Gives the recorder's window the keyboard, as a user's click would.
    void FocusRecorder()
    {
        // Keys typed on the display reach the recorder only once its frame is the
        // active window; under load the first click can land before it is ready.
        // Something that hangs in front of it takes the clicks.
        auto active = [&] { return GetForegroundWindow() == frame; };
        POINT at = {};
        for (int attempt = 0; attempt < 6 && (attempt == 0 || !active()); ++attempt)
        {
            RECT r;
            GetWindowRect(bar, &r);
            at = {r.right - 12, r.bottom - 6};
            Xdotool("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1");
            WaitFor(active, 2000);
        }
        if (!active())
        {
            // Something stays in front of the spot clicked: switch to the
            // recorder as a user would from the task list, and hand its window
            // the display's keyboard focus (there is no window manager to do it).
            std::string missed = "clicks at " + std::to_string(at.x) + "," + std::to_string(at.y) +
                                 " missed; in front: " + Describe(GetForegroundWindow()) +
                                 "; under the click: " + Describe(WindowFromPoint(at));
            printf("%s\n", missed.c_str());
            SetForegroundWindow(frame);
            if (HANDLE xid = GetPropA(frame, "__wine_x11_whole_window"))
                Xdotool("windowraise " + std::to_string((uintptr_t)xid) + " windowfocus --sync " +
                        std::to_string((uintptr_t)xid));
            WaitFor(active);
        }
        EXPECT_EQ(frame, GetForegroundWindow())
            << "the recorder never became the active window; in front: " << Describe(GetForegroundWindow())
            << "; under the click at " << at.x << "," << at.y << ": " << Describe(WindowFromPoint(at))
            << "; the frame: " << Describe(frame) << "; " << BoxShown();
        Sleep(300);
    }

    // The first record key typed after the start. Under load the display's
    // keyboard focus can still be on its way to the recorder when the key is
    // typed, so a key that changed nothing is typed again (each try waits
    // long enough for a slow start; a taken key would have started it).
    bool RecordByFirstKey(const std::string& key)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            Xdotool("key " + key);
            if (WaitStates("0110"))
                return true;
            if (States() != "1001")
                return false;
            FocusRecorder();
        }
        return false;
    }

    // Keeps a recording for the ffprobe check after the tests.
    void KeepForProbe(const std::string& file, const char* name)
    {
        std::string folder = TestExeFolder() + "\\vidorama_e2e_files";
        CreateDirectoryA(folder.c_str(), NULL);
        EXPECT_TRUE(CopyFileA(file.c_str(), (folder + "\\" + name).c_str(), FALSE)) << file;
    }

    TempFolder work;
    std::string program, out, ini;
    std::unique_ptr<ProfileRedirect> profile;
    std::vector<PROCESS_INFORMATION> started;
    DWORD pid = 0;
    HANDLE process = NULL;
    HWND frame = NULL, view = NULL, bar = NULL;
};

TEST_F(VidoramaStartTest, OneInstanceWhoseFrameTheMainProgramRestoresAndWhoseEndSavesEverything)
{
    Set("Window", "Left", "260");
    Set("Window", "Top", "180");
    ASSERT_TRUE(Start());
    char cls[32] = "";
    GetClassNameA(frame, cls, sizeof cls);
    EXPECT_STREQ(RECORDER_WINDOW_CLASS, cls);
    EXPECT_EQ(kIdleTitle, Title(frame));
    EXPECT_TRUE(GetWindowLongPtrA(frame, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowVisible(frame));
    RECT r, barRect;
    GetWindowRect(frame, &r);
    GetWindowRect(bar, &barRect);
    EXPECT_EQ(260, r.left);
    EXPECT_EQ(180, r.top);
    EXPECT_EQ(barRect.bottom - barRect.top + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYBORDER),
              r.bottom - r.top);
    EXPECT_TRUE(HasTrayIcon());

    // A second start ends at once and leaves the first alone.
    PROCESS_INFORMATION second = Launch();
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(second.hProcess, 120000));
    EXPECT_EQ(NULL, FindWindowOf(second.dwProcessId, "Vidorama", NULL, NULL, false));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(process, 0));

    // The main program finds the running recorder by its class and restores it.
    ShowWindow(frame, SW_MINIMIZE);
    ASSERT_TRUE(WaitFor([&] { return IsIconic(frame) != FALSE; }));
    HWND found = FindWindowA(RECORDER_WINDOW_CLASS, NULL);
    EXPECT_EQ(frame, found);
    ShowWindow(found, SW_RESTORE);
    EXPECT_TRUE(WaitFor([&] { return !IsIconic(frame); }));

    // The tray's double click brings it back as well.
    ShowWindow(frame, SW_MINIMIZE);
    ASSERT_TRUE(WaitFor([&] { return IsIconic(frame) != FALSE; }));
    PostMessageA(view, kTrayMessage, 1, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(WaitFor([&] { return !IsIconic(frame); }));

    // A right click on the tray icon opens its menu at the cursor.
    PostMessageA(view, kTrayMessage, 1, WM_RBUTTONUP);
    HWND menu = NULL;
    EXPECT_TRUE(WaitFor([&] { return (menu = FindWindowOf(pid, "#32768", NULL, NULL, true)) != NULL; }));
    PostMessageA(frame, WM_CANCELMODE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return FindWindowOf(pid, "#32768", NULL, NULL, true) == NULL; }));

    // Closing writes the window's place; the end writes the settings.
    SetWindowPos(frame, NULL, 310, 240, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PostMessageA(frame, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Exited());
    EXPECT_EQ("310", Get("Window", "Left"));
    EXPECT_EQ("240", Get("Window", "Top"));
    for (const char* key : {"capturewidth", "captureheight", "captureleft", "capturetop", "capture_mode",
                            "fixed_capture", "frames_per_second", "rec_time", "flashing_rect", "launch_player",
                            "mouse_capture_mode", "pic_duration", "save_folder", "pic_file_type", "start_visible"})
        EXPECT_NE("\x01", Get("Main", key)) << key;
    EXPECT_EQ("160", Get("Main", "capturewidth"));
    std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("アプリケーション開始"));
    size_t end = log.rfind("アプリケーション終了");
    ASSERT_NE(std::string::npos, end);
    EXPECT_EQ(std::string::npos, log.find('\n', log.find('\n', end) + 1)) << "the closing line is the last";
}

TEST_F(VidoramaStartTest, AHiddenStartHasNoTrayIconAndTheExitCommandEndsIt)
{
    Set("Main", "start_visible", "0");
    ASSERT_TRUE(Start());
    EXPECT_FALSE(IsWindowVisible(frame));
    RECT r;
    GetWindowRect(frame, &r);
    EXPECT_EQ(200, r.left);
    EXPECT_EQ(200, r.top);
    EXPECT_FALSE(HasTrayIcon());
    Command(kExit);
    ASSERT_TRUE(Exited());
    EXPECT_EQ("\x01", Get("Window", "Left")) << "a hidden recorder keeps no place";
}

TEST_F(VidoramaStartTest, AFixedAreaRecordingFromRecordToStopWritesOneVideo)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitStates("1001")) << States();
    Command(kRecord);
    ASSERT_TRUE(WaitStates("0110")) << States();

    Command(kOptions);
    ASSERT_EQ("設定前に録画を止めてください。", AnswerBox());

    Command(kPause);
    EXPECT_TRUE(WaitFor([&] { return Title(frame) == kPausedTitle; })) << States() << " " << BoxShown();
    EXPECT_TRUE(WaitStates("1010")) << States();
    Command(kRecord);
    EXPECT_TRUE(WaitFor([&] { return Title(frame) == kIdleTitle; }));
    EXPECT_TRUE(WaitStates("0110")) << States();
    Sleep(2500);
    Command(kStop);
    ASSERT_TRUE(WaitStates("1001")) << States();
    std::vector<std::string> videos = FilesIn(out, "*.avi");
    ASSERT_EQ(1u, videos.size());
    KeepForProbe(out + "\\" + videos[0], "fixed.avi");
    EXPECT_NE(std::string::npos, Log().find("録画領域: 40, 60  160 x 120"));
}

// A box that comes up under the pointer gets the pointer's cursor set as it
// appears, while the recording's threads read the screen; the first such
// cursor of a process is made then. So the recorder is started afresh a
// number of times, and each recording brings the box up where the pointer
// rests, first as the recording starts. It is answered as a user does: the
// pointer moved onto its OK and clicked, or the OK button pressed by the
// keyboard (a posted OK).
TEST_F(VidoramaStartTest, BoxesComingUpUnderThePointerDuringRecordingsCloseOnTheirOk)
{
    // The whole screen at the highest rate, so that the reads fill most of
    // the time; written at the smallest size, so that the files stay small.
    Set("Main", "captureleft", "0");
    Set("Main", "capturetop", "0");
    Set("Main", "capturewidth", std::to_string(GetSystemMetrics(SM_CXSCREEN)));
    Set("Main", "captureheight", std::to_string(GetSystemMetrics(SM_CYSCREEN)));
    Set("Main", "frames_per_second", "60");
    Set("Main", "video_size", "7");
    const int kStarts = 16;
    const int kRecordingsEach = 2;
    const int kBoxesEach = 3;
    POINT rest = {GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    auto at = [](POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    std::string last;
    for (int start = 0; start < kStarts; ++start)
    {
        Xdotool("mousemove " + at(rest));
        ASSERT_TRUE(Start()) << "start " << start;
        ASSERT_TRUE(WaitStates("1001")) << "start " << start << ": " << States();
        for (int recording = 0; recording < kRecordingsEach; ++recording)
        {
            std::string where = "start " + std::to_string(start) + ", recording " + std::to_string(recording);
            Command(kRecord);
            ASSERT_TRUE(WaitStates("0110")) << where << ": " << States();
            for (int trial = 0; trial < kBoxesEach; ++trial)
            {
                Command(kOptions);
                HWND box = NULL;
                ASSERT_TRUE(WaitFor([&] { return (box = FindWindowOf(pid, "#32770", NULL, NULL, true)) != NULL; }))
                    << where << ", box " << trial << ": no box; " << Answering();
                RECT r = {};
                GetWindowRect(box, &r);
                HWND ok = GetDlgItem(box, IDOK);
                RECT okRect = {};
                bool clicked = trial == 1 && ok != NULL && GetWindowRect(ok, &okRect);
                if (clicked)
                {
                    std::string click =
                        "mousemove " + at({(okRect.left + okRect.right) / 2, (okRect.top + okRect.bottom) / 2}) +
                        " click 1";
                    Xdotool(click);
                    // Under load a click can land before the new box takes
                    // it (the recorder answering all the while); a user
                    // clicks again.
                    for (int again = 0; again < 3 && !WaitFor([&] { return !IsWindow(box); }, 20000); ++again)
                        Xdotool(click);
                }
                else
                    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)ok);
                ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }))
                    << where << ", box " << trial << " stayed; " << Answering();
                if (clicked)
                {
                    // The next box comes up where this one did: the pointer
                    // goes back to rest there.
                    rest = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                    Xdotool("mousemove " + at(rest));
                }
            }
            Command(kStop);
            ASSERT_TRUE(WaitStates("1001")) << where << ": " << States() << "; " << Answering();
            std::vector<std::string> videos = FilesIn(out, "*.avi");
            EXPECT_EQ(1u, videos.size()) << where << ": one video a recording";
            for (const std::string& video : videos)
            {
                // The last one is kept for the probe; each is as large as a
                // few seconds of pictures.
                if (!last.empty())
                    DeleteFileA(last.c_str());
                last = out + "\\" + video;
                MoveFileA(last.c_str(), (last + ".kept").c_str());
                last += ".kept";
            }
        }
        PostMessageA(frame, WM_CLOSE, 0, 0);
        ASSERT_TRUE(Exited()) << "start " << start;
    }
    ASSERT_FALSE(last.empty());
    KeepForProbe(last, "boxes.avi");
}

TEST_F(VidoramaStartTest, HotKeysTypedOnTheDisplayRecordStopAndCancel)
{
    // Record Ctrl+F9, stop F10, cancel F11.
    Set("Shortcut", "keyRecordStart", "120");
    Set("Shortcut", "keyRecordStartCtrl", "1");
    Set("Shortcut", "keyRecordEnd", "121");
    Set("Shortcut", "keyRecordCancel", "122");
    ASSERT_TRUE(Start());
    FocusRecorder();

    ASSERT_TRUE(RecordByFirstKey("ctrl+F9")) << "the record key starts: " << States();
    Sleep(1200);
    Xdotool("key ctrl+F9");
    EXPECT_TRUE(WaitFor([&] { return Title(frame) == kPausedTitle; })) << "and pauses";
    Xdotool("key ctrl+F9");
    EXPECT_TRUE(WaitFor([&] { return Title(frame) == kIdleTitle; })) << "and resumes";
    Xdotool("key F11");
    ASSERT_TRUE(WaitStates("1001"));
    EXPECT_TRUE(WaitFor([&] { return FilesIn(out, "*.avi").empty(); })) << "the cancel key deletes the file";

    Xdotool("key ctrl+F9");
    ASSERT_TRUE(WaitStates("0110"));
    Sleep(1200);
    Xdotool("key F10");
    ASSERT_TRUE(WaitStates("1001"));
    EXPECT_EQ(1u, FilesIn(out, "*.avi").size()) << "the stop key keeps it";
}

TEST_F(VidoramaStartTest, AStopKeyEqualToTheCancelKeyKeepsTheFile)
{
    Set("Shortcut", "keyRecordStart", "120");
    Set("Shortcut", "keyRecordEnd", "122");
    Set("Shortcut", "keyRecordCancel", "122");
    PROCESS_INFORMATION pi = Launch();
    pid = pi.dwProcessId;
    process = pi.hProcess;
    // The system takes one key once: the cancel key's registration fails.
    std::string caption;
    EXPECT_EQ("ショートカットキー キャンセルキー", AnswerBox(&caption));
    EXPECT_EQ("Note", caption);
    ASSERT_TRUE(WaitFor([&] { return (frame = FindWindowOf(pid, "Vidorama", NULL, NULL, true)) != NULL; }));
    bar = GetDlgItem(frame, kBarId);
    view = GetDlgItem(frame, kViewId);
    WaitFor([&] {
        RECT r;
        return GetWindowRect(frame, &r) && r.right - r.left == 200;
    });
    FocusRecorder();
    ASSERT_TRUE(RecordByFirstKey("F9")) << States();
    Sleep(1200);
    Xdotool("key F11");
    ASSERT_TRUE(WaitStates("1001"));
    EXPECT_EQ(1u, FilesIn(out, "*.avi").size());
}

TEST_F(VidoramaStartTest, AHotKeyHeldByAnotherProgramIsNotedAndSavedAsNoKey)
{
    ASSERT_TRUE(RegisterHotKey(NULL, 7, MOD_CONTROL, VK_F9));
    Set("Shortcut", "keyRecordStart", "120");
    Set("Shortcut", "keyRecordStartCtrl", "1");
    Set("Shortcut", "keyRecordEnd", "121");
    PROCESS_INFORMATION pi = Launch();
    pid = pi.dwProcessId;
    process = pi.hProcess;
    std::string caption;
    EXPECT_EQ("ショートカットキー 録画/停止キー", AnswerBox(&caption));
    EXPECT_EQ("Note", caption);
    UnregisterHotKey(NULL, 7);
    ASSERT_TRUE(WaitFor([&] { return (frame = FindWindowOf(pid, "Vidorama", NULL, NULL, true)) != NULL; }));
    PostMessageA(frame, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Exited());
    EXPECT_EQ("100000", Get("Shortcut", "keyRecordStart"));
    EXPECT_EQ("0", Get("Shortcut", "keyRecordStartCtrl"));
    EXPECT_EQ("121", Get("Shortcut", "keyRecordEnd"));
}

TEST_F(VidoramaStartTest, ASinglePictureAndAShortSeriesAreSavedWithTheirNames)
{
    Set("Main", "capture_mode", "2");
    Set("Main", "pic_file_type", "3");
    ASSERT_TRUE(Start());
    Command(kRecord);
    ASSERT_TRUE(WaitFor([&] { return FilesIn(out, "*.png").size() == 1; }));
    std::string name = FilesIn(out, "*.png")[0];
    EXPECT_EQ(19u, name.size()) << name; // yyyymmdd_hhmmss.png
    EXPECT_EQ('_', name[8]);
    EXPECT_TRUE(WaitStates("1001")) << "one picture is no recording";
    PostMessageA(frame, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Exited());

    Set("Main", "capture_mode", "1");
    Set("Main", "pic_duration", "1");
    ASSERT_TRUE(Start());
    Command(kRecord);
    ASSERT_TRUE(WaitStates("0110"));
    Sleep(2600);
    Command(kStop);
    ASSERT_TRUE(WaitStates("1001"));
    std::vector<std::string> folders;
    for (const std::string& entry : FilesIn(out))
    {
        if (entry.find('.') == std::string::npos)
            folders.push_back(entry);
    }
    ASSERT_EQ(1u, folders.size());
    std::vector<std::string> pictures = FilesIn(out + "\\" + folders[0], "*.png");
    ASSERT_GE(pictures.size(), 2u);
    EXPECT_LE(pictures.size(), 4u);
    for (size_t i = 0; i < pictures.size(); ++i)
    {
        char expected[16];
        wsprintfA(expected, "%06d.png", (int)i + 1);
        EXPECT_EQ(expected, pictures[i]);
    }
}

} // namespace
