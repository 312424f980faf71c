// Vextrum.exe started from outside, as a user or another program starts it:
// each test builds a program folder of its own from the build's program
// folder and gives the program a fresh per-user profile, then watches the
// windows and message boxes of the started process and the files it leaves.
#include <gtest/gtest.h>

#include <windows.h>

#include "ClientRecord.h"
#include "FolderTree.h"
#include "OwnWindowDriver.h"
#include "StartedProgram.h"
#include "Screenshot.h"
#include "WaitUntil.h"
#include "WholeFile.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

const char* const kProgramFiles[] = {
    "Vextrum.exe",
    "Lumidra.exe",
    "Glarvin.dll",
    "Holtaro.dll",
    "VextrumPdf.dll",
    "Quenmar.dll",
    "Mavrolt.dll",
    "Hestrik.dll",
    "Dorvane.dll",
    "Zintaro.dll",
    "Mistrel.dll",
    "Brasket.dll",
    "Clemmor.dll",
    "IK6COM.dll",
    "IK6FILE.dll",
    "IK6PRINT.dll",
    "IK6EFFECT.dll",
    "TovrinCopy.lst",
    "VextrumPro.def",
    "VextrumPro.ior",
    "VextrumPro.dat",
    "VextrumPro.dor",
    "VextrumProList.dat",
    "VextrumProMenu.dat",
    "VextrumProMenu.dor",
    "VextrumProMenuBtn.dat",
    "VextrumProMenuBtn.dor",
    "VextrumProKey.dat",
    "VextrumProKey.dor",
    "VextrumBeginner.dat",
    "VextrumBeginner.dor",
    "VextrumAdvance.dat",
    "VextrumAdvance.dor",
    "Vextrum3.dat",
    "Vextrum3.dor",
    "VextrumBeginnerList.dat",
    "VextrumAdvanceList.dat",
    "Vextrum3List.dat",
};

std::string ExeFolder()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of('\\'));
}

bool IsFile(const std::string& path)
{
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsFolder(const std::string& path)
{
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string IniString(const std::string& file, const char* section, const char* key)
{
    char buf[512] = "";
    GetPrivateProfileStringA(section, key, "<missing>", buf, sizeof buf, file.c_str());
    return buf;
}

void PutTextOnClipboard(const char* text)
{
    ASSERT_TRUE(OpenClipboard(NULL));
    EmptyClipboard();
    size_t n = strlen(text) + 1;
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, n);
    memcpy(GlobalLock(mem), text, n);
    GlobalUnlock(mem);
    SetClipboardData(CF_TEXT, mem);
    CloseClipboard();
}

bool ClipboardHasText()
{
    return IsClipboardFormatAvailable(CF_TEXT) != FALSE;
}

// Saves one registry value and puts it back.

// The main dialog, found the way outside programs find it: by its title.
HWND FindMainWindow(DWORD pid)
{
    return FindWindowOf(pid, NULL, "Vextrum ", NULL, false);
}

HWND FindMessageBox(DWORD pid)
{
    return FindWindowOf(pid, "#32770", NULL, "Vextrum ", true);
}

// A box's text, once it has one: on a loaded machine the box can be found
// before its text is in place.
std::string BoxText(HWND box)
{
    std::string text;
    WaitUntil("the box's text", [&] { return !(text = LongestStaticText(box)).empty() || !IsWindow(box); });
    return text;
}

// Answers a box with OK once its text is kept, and waits until it is gone.
void AnswerBox(HWND box, std::vector<std::string>& texts)
{
    texts.push_back(BoxText(box));
    PressButton(box, IDOK);
    WaitUntil("the box to go", [&] { return !IsWindow(box); });
}

// What a started copy did until it stood still.
struct Outcome
{
    std::vector<std::string> boxes; // texts of the boxes it showed, answered with OK
    bool mainWindow = false;        // its main dialog exists
    bool exited = false;
};

// The start document is looked for once the program runs, so its message can
// come after the start was watched: waits for it and answers it.
void AwaitStartDocumentMessage(const PROCESS_INFORMATION& pi, Outcome& out)
{
    WaitUntil("the start document's message", [&] {
        if (HWND box = FindMessageBox(pi.dwProcessId))
            AnswerBox(box, out.boxes);
        return !out.boxes.empty();
    });
}

class VextrumStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int counter;
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        root_ =
            std::string(temp) + "vxstart_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
        RemoveFolderTree(root_);
        CreateDirectoryA(root_.c_str(), NULL);
        roaming_ = root_ + "\\Roaming";
        CreateDirectoryA(roaming_.c_str(), NULL);
        program_ = root_ + "\\prog";
        documents_ = root_ + "\\docs";
        CreateDirectoryA(documents_.c_str(), NULL);
        dataFolder_ = roaming_ + "\\Korvanet\\Vextrum\\";

        RepairProfileOfEarlierRun();
        saved_[0].Save(kShellFolders, "AppData");
        saved_[1].Save(kShellFoldersCache, "AppData");
        SetString(kBackupKey, "Active", "1");
        SetString(kShellFolders, "AppData", roaming_);
        SetString(kShellFoldersCache, "AppData", roaming_);
    }

    void TearDown() override
    {
        CloseStickyNotePrograms();
        for (PROCESS_INFORMATION& pi : started_)
        {
            if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT)
            {
                ADD_FAILURE() << "a started copy was still running";
                TerminateProcess(pi.hProcess, 1);
                WaitForSingleObject(pi.hProcess, 5000);
            }
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
        for (const SavedValue& v : saved_)
            v.Restore();
        RegDeleteKeyA(HKEY_CURRENT_USER, kBackupKey);
        RemoveFolderTree(root_);
    }

    // The program folder: the build's files, without the ones named, and
    // with replacements taken from other folders of the build.
    void MakeProgramFolder(const std::vector<std::string>& leaveOut = {},
                           const std::vector<std::pair<std::string, std::string>>& replace = {})
    {
        CreateDirectoryA(program_.c_str(), NULL);
        std::string bin = ExeFolder();
        for (const char* name : kProgramFiles)
        {
            bool skip = false;
            for (const std::string& n : leaveOut)
                skip = skip || lstrcmpiA(n.c_str(), name) == 0;
            std::string source = bin + "\\" + name;
            for (const auto& r : replace)
            {
                if (lstrcmpiA(r.first.c_str(), name) == 0)
                    source = bin + "\\" + r.second + "\\" + name;
            }
            if (!skip)
            {
                ASSERT_TRUE(CopyFileA(source.c_str(), (program_ + "\\" + name).c_str(), FALSE)) << source;
            }
        }
    }

    // Started in a document folder (by default), not in its own.
    PROCESS_INFORMATION Start(const std::string& arguments = "", const std::string& folder = "")
    {
        PROCESS_INFORMATION pi = {};
        const std::string& current = folder.empty() ? documents_ : folder;
        const bool ok = StartProgramFileForTest(program_ + "\\Vextrum.exe", arguments, current.c_str(), pi);
        EXPECT_TRUE(ok) << "CreateProcess failed: " << GetLastError();
        if (ok)
            started_.push_back(pi);
        return pi;
    }

    // Answers every box with OK until the main dialog exists or the process
    // ends.
    Outcome Watch(const PROCESS_INFORMATION& pi)
    {
        Outcome out;
        HWND answered = NULL;
        const bool settled = WaitUntil("the started copy's main dialog or end", [&] {
            HWND box = FindMessageBox(pi.dwProcessId);
            if (box != NULL && box != answered)
            {
                out.boxes.push_back(BoxText(box));
                answered = box;
                PressButton(box, IDOK);
            }
            HWND main = box == NULL ? FindMainWindow(pi.dwProcessId) : NULL;
            // Running once its dialog has made itself ready: it is shown as
            // it is made, hides itself while it reads the settings, and then
            // waits for input. On a loaded machine it is found well before.
            if (main != NULL && !IsWindowVisible(main) && WaitForInputIdle(pi.hProcess, 0) != WAIT_TIMEOUT)
            {
                out.mainWindow = true;
                return true;
            }
            out.exited = WaitForSingleObject(pi.hProcess, 20) == WAIT_OBJECT_0;
            return out.exited;
        });
        if (!settled)
            TellWhatProcessShows(pi.dwProcessId);
        return out;
    }

    // An orderly end, as the user closes the program and confirms the exit
    // question; true when it ended.
    bool Close(const PROCESS_INFORMATION& pi)
    {
        HWND main = FindMainWindow(pi.dwProcessId);
        if (main == NULL)
            return false;
        PostMessageA(main, WM_CLOSE, 0, 0);
        return WaitUntil("the program to end", [&] {
            if (HWND box = FindMessageBox(pi.dwProcessId))
                PressButton(box, IDOK);
            return WaitForSingleObject(pi.hProcess, 50) == WAIT_OBJECT_0;
        });
    }

    std::string root_, roaming_, program_, documents_, dataFolder_;
    std::vector<PROCESS_INFORMATION> started_;
    SavedValue saved_[2];
};

TEST_F(VextrumStart, FreshProfileGetsItsDataAndAnOrderlyExitCleansUp)
{
    MakeProgramFolder();
    PROCESS_INFORMATION pi = Start();
    Outcome out = Watch(pi);
    ASSERT_TRUE(out.mainWindow);
    EXPECT_TRUE(out.boxes.empty()) << out.boxes[0];

    // The data files were copied, the folders made, the settings written.
    const std::string settings = dataFolder_ + "VextrumPro.def";
    ASSERT_TRUE(IsFile(settings));
    for (const char* name : {"VextrumPro.dat", "VextrumProKey.dat", "Vextrum3List.dat", "TovrinCopy.lst"})
        EXPECT_EQ(strcmp(name, "TovrinCopy.lst") != 0, IsFile(dataFolder_ + name)) << name;
    for (const char* folder : {"data", "temp", "edit", "undo", "sidebox", "pptTemp", "sign", "pdf"})
        EXPECT_TRUE(IsFolder(dataFolder_ + folder)) << folder;
    EXPECT_EQ("4.0.7", IniString(settings, "Vextrum", "Ver"));
    EXPECT_NE("", IniString(settings, "Thumb", "GraphicsFolder"));
    EXPECT_EQ("1", IniString(settings, "AeroGlass", "Type"));
    EXPECT_NE("<missing>", IniString(settings, "AeroGlass", "Used"));

    // A work page and a picture left by the session, and something on the
    // clipboard: an orderly exit takes both away.
    const std::string page = dataFolder_ + "temp\\VXT00001.DAT";
    HANDLE f = CreateFileA(page.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    CloseHandle(f);
    PutTextOnClipboard("clipboard of the session");

    ASSERT_TRUE(Close(pi));
    EXPECT_FALSE(IsFile(page));
    EXPECT_FALSE(ClipboardHasText());
}

TEST_F(VextrumStart, BoardShowsOverTheDrawingAreaAndGoesWithAnOrderlyExit)
{
    MakeProgramFolder();
    PROCESS_INFORMATION pi = Start();
    Outcome out = Watch(pi);
    ASSERT_TRUE(out.mainWindow);

    // The edition's tool bar has a "MouseMode" button: the transparent board
    // starts in mouse mode, and shows when chosen (the board's command 324,
    // code 1). It lies visible over the work area, topmost, and has not taken
    // the activation.
    HWND board = WaitForWindowOf(pi.dwProcessId, "VextrumAnnClass", NULL, NULL, false);
    ASSERT_NE(nullptr, board);
    PostMessageA(board, WM_COMMAND, MAKEWPARAM(324, 1), 0);
    WaitUntil("the board to show", [&] { return IsWindowVisible(board) != FALSE; });
    ASSERT_TRUE(IsWindowVisible(board));
    RECT work, rect;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(board, &rect);
    EXPECT_TRUE(EqualRect(&work, &rect)) << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    EXPECT_TRUE(GetWindowLongPtrA(board, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_NE(board, GetForegroundWindow());

    char folder[MAX_PATH];
    GetModuleFileNameA(NULL, folder, MAX_PATH);
    std::string shot = folder;
    shot = shot.substr(0, shot.find_last_of('\\') + 1) + "e2e-board-start.bmp";
    Sleep(500);
    EXPECT_TRUE(SaveScreenshot(shot));
    std::printf("screenshot of the display: %s\n", shot.c_str());

    // An orderly exit takes the board and every work page with it.
    ASSERT_TRUE(Close(pi));
    EXPECT_EQ(nullptr, FindWindowOf(pi.dwProcessId, "VextrumAnnClass", NULL, NULL, false));
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dataFolder_ + "temp\\VXT*").c_str(), &found);
    EXPECT_EQ(INVALID_HANDLE_VALUE, search) << found.cFileName;
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
}

TEST_F(VextrumStart, SecondStartShowsTheFirstCopyAndEndsSilently)
{
    MakeProgramFolder();
    PROCESS_INFORMATION first = Start();
    ASSERT_TRUE(Watch(first).mainWindow);
    HWND main = FindMainWindow(first.dwProcessId);
    EXPECT_FALSE(IsWindowVisible(main));
    PutTextOnClipboard("the user's clipboard");

    PROCESS_INFORMATION second = Start();
    Outcome out = Watch(second);
    EXPECT_TRUE(out.exited);
    EXPECT_TRUE(out.boxes.empty());
    EXPECT_FALSE(out.mainWindow);
    EXPECT_TRUE(IsWindowVisible(main));
    // The second copy ran no program: it leaves the clipboard alone.
    EXPECT_TRUE(ClipboardHasText());

    EXPECT_TRUE(Close(first));
}

TEST_F(VextrumStart, AnnotationWindowOfAnEarlierCopyEndsStartSilently)
{
    MakeProgramFolder();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "VextrumAnnClass";
    RegisterClassA(&wc);
    HWND board = CreateWindowA("VextrumAnnClass", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, wc.hInstance, NULL);
    ASSERT_NE(nullptr, board);

    Outcome out = Watch(Start());
    DestroyWindow(board);
    UnregisterClassA("VextrumAnnClass", wc.hInstance);
    EXPECT_TRUE(out.exited);
    EXPECT_TRUE(out.boxes.empty());
    EXPECT_FALSE(out.mainWindow);
}

TEST_F(VextrumStart, TwoDocumentsGiveTheMessageAndStartGoesOn)
{
    MakeProgramFolder();
    PROCESS_INFORMATION pi = Start("\"C:\\My Documents\\one.vtm\" two.vtm");
    Outcome out = Watch(pi);
    ASSERT_EQ(1u, out.boxes.size());
    EXPECT_EQ("複数のファイルの読み込みには対応していません。", out.boxes[0]);
    EXPECT_TRUE(out.mainWindow);
    EXPECT_TRUE(Close(pi));
}

// A quoted name with a space, and a space after it, is one document, not
// two: the start looks for that whole name (there is no such file here).
TEST_F(VextrumStart, OneQuotedDocumentWithSpacesIsOneDocument)
{
    MakeProgramFolder();
    PROCESS_INFORMATION pi = Start("\"C:\\My Documents\\one page.vtm\" ");
    Outcome out = Watch(pi);
    ASSERT_TRUE(out.mainWindow);
    AwaitStartDocumentMessage(pi, out);
    ASSERT_EQ(1u, out.boxes.size());
    EXPECT_EQ("指定されたVextrumファイル(C:\\My Documents\\one page.vtm)が見つかりません。", out.boxes[0]);
    EXPECT_TRUE(Close(pi));
}

// A document on the command line that is there but lies beyond the longest
// path the program's file names reach is not called missing.
TEST_F(VextrumStart, ADocumentBeyondTheLongestPathIsToldAsNotOpenable)
{
    MakeProgramFolder();
    std::wstring folder(documents_.begin(), documents_.end());
    for (int i = 0; i < 5; ++i)
    {
        folder += L"\\folder-with-a-long-name-to-pass-the-limit-of-paths-" + std::to_wstring(i);
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + folder).c_str(), NULL));
    }
    const std::wstring document = folder + L"\\one page.vtm";
    HANDLE file = CreateFileW((L"\\\\?\\" + document).c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    CloseHandle(file);
    const std::string path(document.begin(), document.end());
    ASSERT_GT(path.size(), static_cast<size_t>(MAX_PATH));

    PROCESS_INFORMATION pi = Start("\"" + path + "\"");
    Outcome out = Watch(pi);
    ASSERT_TRUE(out.mainWindow);
    AwaitStartDocumentMessage(pi, out);
    ASSERT_EQ(1u, out.boxes.size());
    EXPECT_EQ("指定されたVextrumファイル(" + path + ")を開けません。\nパスが長すぎます（259文字まで）。", out.boxes[0]);
    EXPECT_TRUE(Close(pi));
    DeleteFileW((L"\\\\?\\" + document).c_str());
    for (int i = 0; i < 5; ++i)
    {
        RemoveDirectoryW((L"\\\\?\\" + folder).c_str());
        folder.resize(folder.rfind(L'\\'));
    }
}

// A request of the message interface for outside programs to the started
// copy's main dialog; its answer, or -1 when none came.
LRESULT Request(DWORD pid, ULONG_PTR code, const ClientRecord& record = ClientRecord())
{
    HWND main = FindMainWindow(pid);
    COPYDATASTRUCT copy = {code, static_cast<DWORD>(record.bytes.size()), const_cast<unsigned char*>(record.bytes.data())};
    DWORD_PTR answer = 0;
    if (main == NULL || SendMessageTimeoutA(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_NORMAL, 60000,
                                            &answer) == 0)
        return -1;
    return static_cast<LRESULT>(static_cast<int>(answer));
}

// The tool bar's page label ("page/pages"), or empty.
std::string PageLabel(DWORD pid)
{
    HWND toolbar = FindWindowOf(pid, "VextrumToolbarClass", NULL, NULL, false);
    char text[32] = "";
    if (toolbar != NULL)
        GetDlgItemTextA(toolbar, 1071, text, sizeof text);
    return text;
}

// A shown message box of the process: a dialog with an OK button (the
// progress window of a load has none).
HWND FindOkBox(DWORD pid)
{
    return FindShownWindowOf(pid, [](HWND hwnd) {
        char cls[16] = "";
        GetClassNameA(hwnd, cls, sizeof cls);
        return strcmp(cls, "#32770") == 0 && GetDlgItem(hwnd, IDOK) != NULL;
    });
}

// What a command line may name, given to Vextrum.exe started from a Linux
// folder (on the drive that maps the Linux root, as Wine starts a program
// from a Linux shell). What names a document opens; anything else gets the
// load's refusal (a message, or for a device path a line in the error log)
// and the program runs on.
struct CommandLinePath
{
    const char* what;
    std::string argument;
    std::string message; // the box expected, or empty
    std::string logged;  // a line of the error log expected, or empty
    std::string label;   // the page label once the document was taken
};

TEST_F(VextrumStart, EveryKindOfDocumentPathOnTheCommandLineOpensOrIsRefusedAndTheProgramRunsOn)
{
    MakeProgramFolder();
    // A folder beside the test program: the build lies on the drive Z:,
    // which maps the Linux root, so its Linux path is its path without the
    // drive.
    const std::string linuxFolder = ExeFolder() + "\\cmdline_" + std::to_string(GetCurrentProcessId());
    ASSERT_EQ(0, linuxFolder.compare(0, 3, "Z:\\")) << linuxFolder;
    RemoveFolderTree(linuxFolder);
    struct Removed
    {
        std::string path;
        ~Removed() { RemoveFolderTree(path); }
    } removed{linuxFolder};
    ASSERT_TRUE(CreateDirectoryA(linuxFolder.c_str(), NULL));
    ASSERT_TRUE(CreateDirectoryA((linuxFolder + "\\資料").c_str(), NULL));
    auto linuxPath = [](std::string path) {
        path.erase(0, 2);
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    };
    const std::string document = linuxFolder + "\\資料\\授業 一.vtm";

    // The document: three whiteboard pages saved through the message
    // interface.
    {
        PROCESS_INFORMATION pi = Start();
        ASSERT_TRUE(Watch(pi).mainWindow);
        ASSERT_EQ(1, Request(pi.dwProcessId, 6000, ClientRecord().Text("WhiteBoard")));
        WaitUntil("the whiteboard", [&] { return Request(pi.dwProcessId, 308) == 1; });
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(1, Request(pi.dwProcessId, 400, ClientRecord().Int(client_record::kArg, -3)));
        ASSERT_EQ(1, Request(pi.dwProcessId, 102, ClientRecord().Text(document).Int(client_record::kArg, 0)));
        ASSERT_TRUE(IsFile(document));
        ASSERT_TRUE(Close(pi));
    }

    const std::string tooLong = linuxFolder + "\\" + std::string(300, 'a') + ".vtm";
    const std::string missing = linuxPath(linuxFolder) + "/no such lesson.vtm";
    const std::string notFound = "指定されたVextrumファイル(%s)が見つかりません。";
    auto refusal = [&](const std::string& path) {
        std::string text = notFound;
        return text.replace(text.find("%s"), 2, path);
    };
    const CommandLinePath cases[] = {
        {"Linux path, Japanese names", "\"" + linuxPath(document) + "\"", "", "", "1/3"},
        {"Linux root", "/", refusal("Z:\\"), "", ""},
        {"Linux path of no file", "\"" + missing + "\"", refusal(missing), "", ""},
        {"folder", "\"" + linuxPath(linuxFolder) + "/資料\"", refusal(linuxFolder + "\\資料"), "", ""},
        {"share of no host", "\\\\nohost\\share\\lesson1.vtm", refusal("\\\\nohost\\share\\lesson1.vtm"), "", ""},
        {"longer than MAX_PATH", tooLong, refusal(tooLong), "", ""},
        {"\\\\?\\ path", "\"\\\\?\\" + document + "\"", "", "refused \"\\\\?\\" + document + "\"", ""},
    };
    const std::string log = program_ + "\\Vextrum.LOG";
    for (const CommandLinePath& c : cases)
    {
        SCOPED_TRACE(c.what);
        DeleteFileA(log.c_str());
        PROCESS_INFORMATION pi = Start(c.argument, linuxFolder);
        std::vector<std::string> boxes;
        bool ended = false;
        // Until the load has shown what it shows: the document's pages, its
        // message (answered), or its line in the error log.
        WaitUntil("the start document's load", [&] {
            if (HWND box = FindOkBox(pi.dwProcessId))
                AnswerBox(box, boxes);
            ended = WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0;
            if (ended)
                return true;
            if (!c.label.empty())
                return PageLabel(pi.dwProcessId) == c.label;
            if (!c.message.empty())
                return !boxes.empty();
            return ReadWholeFile(log).find(c.logged) != std::string::npos;
        });
        ASSERT_FALSE(ended) << "the program ended";
        if (c.message.empty())
        {
            EXPECT_TRUE(boxes.empty()) << boxes[0];
        }
        else
        {
            EXPECT_EQ(std::vector<std::string>{c.message}, boxes);
        }
        if (!c.logged.empty())
        {
            EXPECT_NE(std::string::npos, ReadWholeFile(log).find(c.logged)) << ReadWholeFile(log);
        }
        // It runs on: it answers the message interface, on the whiteboard's
        // first page, and ends in order.
        EXPECT_EQ(1, Request(pi.dwProcessId, 401));
        EXPECT_EQ(c.label.empty() ? "1/1" : c.label, PageLabel(pi.dwProcessId));
        EXPECT_TRUE(Close(pi));
    }
}

struct LibraryCase
{
    const char* name;
    const char* library;     // left out of the program folder
    const char* replacement; // or taken from this folder of the build instead
    const char* message;
    bool startGoesOn;
};

const LibraryCase kLibraryCases[] = {
    {"Glarvin", "Glarvin.dll", NULL, "Could not load GLARVIN_MODULE.dll", false},
    {"Holtaro", "Holtaro.dll", NULL, "Could not load HOLTARO_MODULE.dll", false},
    {"Mavrolt", "Mavrolt.dll", NULL, "Could not load Mavrolt.dll", false},
    {"Hestrik", "Hestrik.dll", NULL, "Could not load Hestrik.dll", false},
    {"Dorvane", "Dorvane.dll", NULL, "Could not load Dorvane.dll", false},
    {"Zintaro", "Zintaro.dll", NULL, "Could not load Zintaro.dll", false},
    {"Mistrel", "Mistrel.dll", NULL, "Could not load Mistrel.dll", false},
    {"Brasket", "Brasket.dll", NULL, "Cannot find Brasket.dll module file.", false},
    {"VextrumPdf", "VextrumPdf.dll", NULL, "Could not load VEXTRUM_PDF_MODULE.dll", false},
    {"Quenmar", "Quenmar.dll", NULL, "Quenmar.dll", false},
    {"Clemmor", "Clemmor.dll", NULL, "Cannot find Clemmor.dll module file.", false},
    {"BrasketWithoutSetKeyHook", "Brasket.dll", "e2e\\partial-brasket", "Cannot find SetKeyHook(Brasket.dll) function.",
     false},
    {"VextrumPdfWithoutPdfRead", "VextrumPdf.dll", "e2e\\partial-vextrumpdf", "PDF_read() Failed.", true},
};

class VextrumStartLibraries : public VextrumStart, public ::testing::WithParamInterface<LibraryCase>
{
};

TEST_P(VextrumStartLibraries, MissingLibraryOrExportGivesItsMessage)
{
    const LibraryCase& c = GetParam();
    if (c.replacement != NULL)
        MakeProgramFolder({}, {{c.library, c.replacement}});
    else
        MakeProgramFolder({c.library});
    PROCESS_INFORMATION pi = Start();
    Outcome out = Watch(pi);
    ASSERT_EQ(1u, out.boxes.size());
    EXPECT_EQ(c.message, out.boxes[0]);
    EXPECT_EQ(c.startGoesOn, out.mainWindow);
    if (c.startGoesOn)
    {
        EXPECT_TRUE(Close(pi));
    }
    else
    {
        EXPECT_TRUE(out.exited);
    }
}

INSTANTIATE_TEST_SUITE_P(Libraries, VextrumStartLibraries, ::testing::ValuesIn(kLibraryCases),
                         [](const ::testing::TestParamInfo<LibraryCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(VextrumStart, LibraryPlantedInTheCurrentFolderIsNotLoaded)
{
    MakeProgramFolder({"Glarvin.dll"});
    ASSERT_TRUE(CopyFileA((ExeFolder() + "\\Glarvin.dll").c_str(), (documents_ + "\\Glarvin.dll").c_str(), FALSE));
    Outcome out = Watch(Start());
    ASSERT_EQ(1u, out.boxes.size());
    EXPECT_EQ("Could not load GLARVIN_MODULE.dll", out.boxes[0]);
    EXPECT_TRUE(out.exited);
}

TEST_F(VextrumStart, CodePage932WithoutStickyNoteProgramGivesTheMessage)
{
    if (GetACP() != 932)
        GTEST_SKIP() << "needs the code page 932";
    // Missing, the program says so; there but no program, it says that it
    // could not start it (it used to call it missing too).
    const struct
    {
        bool present;
        const char* box;
    } cases[] = {{false, "Lumidra.exeがありませんので、手書きメモ機能は利用できません。"},
                 {true, "Lumidra.exeを起動できませんでした。（エラー "}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.box);
        MakeProgramFolder({"Lumidra.exe"});
        const std::string planted = program_ + "\\Lumidra.exe";
        DeleteFileA(planted.c_str());
        if (c.present)
            std::ofstream(planted, std::ios::binary) << "not a program";
        PROCESS_INFORMATION pi = Start();
        Outcome out = Watch(pi);
        ASSERT_EQ(1u, out.boxes.size());
        if (c.present)
            EXPECT_EQ(0u, out.boxes[0].rfind(c.box, 0)) << out.boxes[0];
        else
            EXPECT_EQ(c.box, out.boxes[0]);
        EXPECT_TRUE(out.mainWindow);
        EXPECT_TRUE(Close(pi));
    }
}

TEST_F(VextrumStart, WhiteboardShowsTheBackgroundAndGridOfItsSettings)
{
    MakeProgramFolder();
    PROCESS_INFORMATION pi = Start();
    ASSERT_TRUE(Watch(pi).mainWindow);
    HWND board = WaitForWindowOf(pi.dwProcessId, "VextrumAnnClass", NULL, NULL, false);
    ASSERT_NE(nullptr, board);
    // The whiteboard, through the board's own command id (324, code 2).
    PostMessageA(board, WM_COMMAND, MAKEWPARAM(324, 2), 0);
    RECT rect = {0, 0, 0, 0};
    WaitUntil("the whiteboard to show", [&] { return IsWindowVisible(board) != FALSE; });
    GetWindowRect(board, &rect);

    const std::string settings = dataFolder_ + "VextrumPro.def";
    const COLORREF background = GetPrivateProfileIntA("Background", "Color", 0xE7E7E7, settings.c_str());
    const int vertical = GetPrivateProfileIntA("Background", "GridVert", 1, settings.c_str());
    const int spacing = GetPrivateProfileIntA("Background", "GridVertSpace", 10, settings.c_str());
    auto screenPixel = [](int x, int y) {
        HDC screen = GetDC(NULL);
        const COLORREF c = GetPixel(screen, x, y);
        ReleaseDC(NULL, screen);
        return c;
    };
    // Waits until the pixel is, or is not, the colour; the pixel's last colour.
    auto waitPixel = [&](int px, int py, COLORREF colour, bool is) {
        COLORREF now = screenPixel(px, py);
        WaitUntil(is ? "the pixel to be the colour" : "the pixel to lose the colour", [&] {
            if ((now == colour) == is)
                return true;
            MSG msg;
            while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            now = screenPixel(px, py);
            return (now == colour) == is;
        });
        return now;
    };
    // A place between the grid lines, and one on a vertical line, once the
    // whiteboard has painted: whole grid steps in from the left edge towards
    // the middle, clear of the system tray window that Wine shows in the
    // display's top left corner once a program adds a tray icon.
    const int line = rect.left + spacing * std::max(1, (int)(rect.right - rect.left) / 2 / std::max(1, spacing));
    const int x = line + spacing / 2, y = rect.top + spacing / 2 + 1;
    EXPECT_EQ(background, waitPixel(x, y, background, true));
    EXPECT_EQ(vertical != 0, screenPixel(line, y) != background);

    char folder[MAX_PATH];
    GetModuleFileNameA(NULL, folder, MAX_PATH);
    std::string shot = folder;
    shot = shot.substr(0, shot.find_last_of('\\') + 1) + "e2e-whiteboard.bmp";
    EXPECT_TRUE(SaveScreenshot(shot));
    std::printf("screenshot of the whiteboard: %s\n", shot.c_str());

    // A window moved over it and away again leaves the whiteboard as it was.
    HWND other = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, x - 5, y - 3, 40,
                                 30, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, other);
    for (int i = 0; i < 3; ++i)
    {
        SetWindowPos(other, HWND_TOPMOST, x - 5 + 20 * i, y - 3, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        EXPECT_NE(background, waitPixel(x + 20 * i, y, background, false)) << "the window lies over the board";
        SetWindowPos(other, HWND_TOPMOST, rect.right + 50, rect.bottom + 50, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        EXPECT_EQ(background, waitPixel(x + 20 * i, y, background, true)) << i;
    }
    DestroyWindow(other);
    EXPECT_TRUE(Close(pi));
}

TEST_F(VextrumStart, OtherCodePageWithoutStickyNoteProgramGivesNoMessage)
{
    if (GetACP() == 932)
        GTEST_SKIP() << "runs in a code page other than 932 (test_vextrum_start_cp1252)";
    MakeProgramFolder({"Lumidra.exe"});
    PROCESS_INFORMATION pi = Start();
    Outcome out = Watch(pi);
    EXPECT_TRUE(out.boxes.empty());
    EXPECT_TRUE(out.mainWindow);
    EXPECT_TRUE(Close(pi));
}

// ---- the main dialog ------------------------------------------------------------

TEST_F(VextrumStart, HiddenMainDialogAndTheBoardExistAndAToolbarFileWithoutItemsMakesWayForTheFactoryCopy)
{
    MakeProgramFolder();
    PROCESS_INFORMATION first = Start();
    ASSERT_TRUE(Watch(first).mainWindow);
    HWND main = FindMainWindow(first.dwProcessId);
    char title[32] = "";
    GetWindowTextA(main, title, sizeof title);
    EXPECT_STREQ("Vextrum ", title);
    EXPECT_FALSE(IsWindowVisible(main));
    // The board comes a moment after the main dialog.
    HWND board = WaitForWindowOf(first.dwProcessId, "VextrumAnnClass", NULL, NULL, false);
    EXPECT_NE(nullptr, board);
    ASSERT_TRUE(Close(first));

    // Answers the boxes of a start with OK until done holds or the process
    // ends; their texts.
    const auto boxesUntil = [this](const PROCESS_INFORMATION& pi, const char* what, const std::function<bool()>& done) {
        std::vector<std::string> boxes;
        HWND answered = NULL;
        WaitUntil(what, [&] {
            HWND box = FindMessageBox(pi.dwProcessId);
            if (box != NULL && box != answered)
            {
                boxes.push_back(BoxText(box));
                answered = box;
                PressButton(box, IDOK);
            }
            return done() || WaitForSingleObject(pi.hProcess, 20) == WAIT_OBJECT_0;
        });
        return boxes;
    };
    const auto makeEmpty = [](const std::string& path) {
        HANDLE empty = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        EXPECT_NE(INVALID_HANDLE_VALUE, empty) << path;
        CloseHandle(empty);
    };

    // A tool-bar file without items: the user is told, the file is kept
    // aside, and the program starts with the factory copy, which takes its
    // place.
    const std::string toolbar = dataFolder_ + "VextrumPro.dat", factory = dataFolder_ + "VextrumPro.dor";
    makeEmpty(toolbar);
    PROCESS_INFORMATION repaired = Start();
    bool toolbarShown = false;
    std::vector<std::string> boxes = boxesUntil(repaired, "the factory copy's tool bar", [&] {
        return toolbarShown = FindWindowOf(repaired.dwProcessId, "VextrumToolbarClass", NULL, NULL, true) != NULL;
    });
    EXPECT_TRUE(toolbarShown);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[0].find("VextrumPro.dat)が壊れています")) << boxes[0];
    EXPECT_TRUE(IsFile(toolbar + ".damaged"));
    EXPECT_TRUE(Close(repaired));

    // Neither the file nor its factory copy gives items: the program says so
    // and ends by itself, and lets the next start run.
    makeEmpty(toolbar);
    makeEmpty(factory);
    PROCESS_INFORMATION without = Start();
    boxes = boxesUntil(without, "the start without a tool bar to end", [] { return false; });
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(without.hProcess, 120000));
    ASSERT_EQ(2u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[0].find("VextrumPro.dat)が壊れています")) << boxes[0];
    EXPECT_NE(std::string::npos, boxes[1].find("VextrumPro.dor)が壊れています")) << boxes[1];

    for (const char* name : {"VextrumPro.dat", "VextrumPro.dor"})
        ASSERT_TRUE(CopyFileA((program_ + "\\" + name).c_str(), (dataFolder_ + name).c_str(), FALSE));
    PROCESS_INFORMATION again = Start();
    EXPECT_TRUE(Watch(again).mainWindow);
    EXPECT_TRUE(Close(again));
}

// The user's own files that a version change replaces: the tool bar, the
// right-click menu, the menu button, the key assignments and the stamp list.
const char* const kUserDataFiles[] = {"VextrumPro.dat", "VextrumProMenu.dat", "VextrumProMenuBtn.dat",
                                      "VextrumProKey.dat", "Stamp.DAT"};

// A per-user settings file that names no version (emptied, random bytes, cut
// before its version) is no version change: the start leaves the user's data
// files as they are, where it copied the installation's over every one of
// them. The damaged file is kept aside and the installation's settings take
// its place, and the log says so.
TEST_F(VextrumStart, DamagedSettingsFileLeavesTheUsersDataFilesAsTheyAre)
{
    MakeProgramFolder();
    const std::string bin = ExeFolder() + "\\";
    // The user's folder: the build's files, as a first start leaves it.
    CreateDirectoryA((roaming_ + "\\Korvanet").c_str(), NULL);
    CreateDirectoryA(dataFolder_.c_str(), NULL);
    std::ifstream list(bin + "TovrinCopy.lst");
    for (std::string name; std::getline(list, name);)
    {
        if (!name.empty() && name.back() == '\r')
            name.pop_back();
        if (!name.empty())
        {
            ASSERT_TRUE(CopyFileA((bin + name).c_str(), (dataFolder_ + name).c_str(), FALSE)) << name;
        }
    }
    // The installation's copies differ from the user's: a copy would show.
    for (const char* name : kUserDataFiles)
        ASSERT_TRUE(WriteWholeFile(program_ + "\\" + name, std::string("the installation's ") + name));
    const std::string settings = dataFolder_ + "VextrumPro.def";
    const std::string sound = ReadWholeFile(settings);
    const size_t version = sound.find("Ver=");
    ASSERT_NE(std::string::npos, version);
    std::string random(sound.size(), '\0');
    unsigned seed = 2551;
    for (char& c : random)
        c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    const std::string log = program_ + "\\Vextrum.LOG";

    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {{"empty", ""}, {"random bytes", random}, {"cut before its version", sound.substr(0, version + 2)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> before;
        for (const char* name : kUserDataFiles)
            before.push_back(ReadWholeFile(dataFolder_ + name));
        ASSERT_TRUE(WriteWholeFile(settings, c.bytes));
        const size_t logStart = ReadWholeFile(log).size();

        PROCESS_INFORMATION pi = Start();
        const Outcome out = Watch(pi);
        ASSERT_TRUE(out.mainWindow);
        EXPECT_TRUE(out.boxes.empty()) << out.boxes[0];
        ASSERT_TRUE(Close(pi));

        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(before[i] == ReadWholeFile(dataFolder_ + kUserDataFiles[i])) << kUserDataFiles[i] << " changed";
        EXPECT_FALSE(IsFile(dataFolder_ + "VextrumPro.dat.old"));
        EXPECT_EQ(c.bytes, ReadWholeFile(settings + ".damaged"));
        EXPECT_EQ("4.0.7", IniString(settings, "Vextrum", "Ver"));
        EXPECT_NE(std::string::npos, ReadWholeFile(log).find("VextrumPro.def names no version; kept as "
                                                         "VextrumPro.def.damaged",
                                                         logStart));
    }
}

// A real version change still brings the installation's data files, and each
// one of the user's that it writes over is kept beside it as "<name>.old",
// with a line in the log; a file that already held the installation's bytes
// is not kept twice.
TEST_F(VextrumStart, VersionChangeKeepsEachReplacedUserFileAsOld)
{
    MakeProgramFolder();
    PROCESS_INFORMATION first = Start();
    ASSERT_TRUE(Watch(first).mainWindow);
    ASSERT_TRUE(Close(first));
    const std::string settings = dataFolder_ + "VextrumPro.def";
    ASSERT_EQ("4.0.7", IniString(settings, "Vextrum", "Ver"));
    ASSERT_TRUE(WritePrivateProfileStringA("Vextrum", "Ver", "4.0.6", settings.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Pen", "UsersOwnKey", "kept", settings.c_str()));
    const std::string userSettings = ReadWholeFile(settings);
    // The user's tool bar: the installation's without its last line end.
    const std::string installedToolbar = ReadWholeFile(program_ + "\\VextrumPro.dat");
    ASSERT_GT(installedToolbar.size(), 2u);
    const std::string userToolbar = installedToolbar.substr(0, installedToolbar.size() - 2);
    ASSERT_TRUE(WriteWholeFile(dataFolder_ + "VextrumPro.dat", userToolbar));
    ASSERT_TRUE(WriteWholeFile(dataFolder_ + "VextrumProKey.dat", "the user's keys"));
    const std::string menu = ReadWholeFile(dataFolder_ + "VextrumProMenu.dat");
    const std::string log = program_ + "\\Vextrum.LOG";
    const size_t logStart = ReadWholeFile(log).size();

    PROCESS_INFORMATION pi = Start();
    ASSERT_TRUE(Watch(pi).mainWindow);
    ASSERT_TRUE(Close(pi));

    EXPECT_EQ("4.0.7", IniString(settings, "Vextrum", "Ver"));
    EXPECT_EQ(userSettings, ReadWholeFile(settings + ".old"));
    EXPECT_TRUE(installedToolbar == ReadWholeFile(dataFolder_ + "VextrumPro.dat"));
    EXPECT_TRUE(userToolbar == ReadWholeFile(dataFolder_ + "VextrumPro.dat.old"));
    EXPECT_EQ(ReadWholeFile(program_ + "\\VextrumProKey.dat"), ReadWholeFile(dataFolder_ + "VextrumProKey.dat"));
    EXPECT_EQ("the user's keys", ReadWholeFile(dataFolder_ + "VextrumProKey.dat.old"));
    EXPECT_TRUE(menu == ReadWholeFile(dataFolder_ + "VextrumProMenu.dat"));
    EXPECT_FALSE(IsFile(dataFolder_ + "VextrumProMenu.dat.old"));
    const std::string logged = ReadWholeFile(log).substr(logStart);
    for (const std::string name : {"VextrumPro.def", "VextrumPro.dat", "VextrumProKey.dat"})
    {
        const std::string said =
            name + " replaced by the installation's copy; the one it held kept as " + name + ".old";
        EXPECT_NE(std::string::npos, logged.find(said)) << said << " not in the log:\n" << logged;
    }
}

TEST_F(VextrumStart, OrderlyExitWritesTheStartPenAndTheToolbarPosition)
{
    MakeProgramFolder();
    PROCESS_INFORMATION pi = Start();
    ASSERT_TRUE(Watch(pi).mainWindow);
    const std::string settings = dataFolder_ + "VextrumPro.def";
    // The edition's settings file names neither until the first exit.
    EXPECT_EQ("<missing>", IniString(settings, "Pen", "StartPen"));
    EXPECT_EQ("<missing>", IniString(settings, "Toolbar", "PosX"));
    // The tool bar's place on the screen at the exit is what is kept.
    HWND toolbar = FindWindowOf(pi.dwProcessId, "VextrumToolbarClass", NULL, NULL, false);
    ASSERT_NE(nullptr, toolbar);
    // The tool bar is made first and placed afterwards: read it once it is
    // shown and has stopped moving (the same place over ten reads).
    RECT bar = {};
    int same = 0;
    WaitUntil("the tool bar shown in a settled place", [&] {
        // Reads 50 ms apart at least, so that ten same ones span half a second.
        Sleep(50);
        RECT now;
        if (!IsWindowVisible(toolbar) || !GetWindowRect(toolbar, &now))
            same = 0;
        else
        {
            same = EqualRect(&now, &bar) ? same + 1 : 0;
            bar = now;
        }
        return same >= 10;
    });
    ASSERT_EQ(10, same) << "the tool bar was not shown in a settled place";
    ASSERT_TRUE(Close(pi));

    EXPECT_EQ("1", IniString(settings, "Pen", "StartPen"));
    EXPECT_EQ(std::to_string(bar.left), IniString(settings, "Toolbar", "PosX"));
    EXPECT_EQ(std::to_string(bar.top), IniString(settings, "Toolbar", "PosY"));
}

// The session-end query sent from a thread of its own, as Windows sends it
// while the program may ask its question.
struct SessionQuery
{
    HWND main;
    DWORD_PTR answer = 99;
    static DWORD WINAPI Send(void* self)
    {
        SessionQuery& q = *static_cast<SessionQuery*>(self);
        SendMessageTimeoutA(q.main, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 60000, &q.answer);
        return 0;
    }
};

TEST_F(VextrumStart, SessionEndIsAnsweredByTheExitQuestionOrAtOnceWithRemoteTerminate)
{
    MakeProgramFolder();
    PROCESS_INFORMATION pi = Start();
    ASSERT_TRUE(Watch(pi).mainWindow);
    SessionQuery query{FindMainWindow(pi.dwProcessId)};
    for (int answer : {IDCANCEL, IDOK})
    {
        HANDLE thread = CreateThread(NULL, 0, SessionQuery::Send, &query, 0, NULL);
        HWND box = NULL;
        WaitUntil("the exit question", [&] { return (box = FindMessageBox(pi.dwProcessId)) != NULL; });
        ASSERT_NE(nullptr, box) << "the exit question";
        EXPECT_EQ("終了してもよろしいですか？", BoxText(box));
        PressButton(box, answer);
        // The next question is a new box: this one must have gone first.
        WaitUntil("the exit question to go", [&] { return !IsWindow(box); });
        WaitForSingleObject(thread, 70000);
        CloseHandle(thread);
        EXPECT_EQ(answer == IDOK ? 1u : 0u, query.answer);
    }
    // The confirmed answer ended the program.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 120000));

    const std::string settings = dataFolder_ + "VextrumPro.def";
    ASSERT_TRUE(WritePrivateProfileStringA("Vextrum", "RemoteTerminate", "1", settings.c_str()));
    PROCESS_INFORMATION remote = Start();
    ASSERT_TRUE(Watch(remote).mainWindow);
    DWORD_PTR answer = 99;
    ASSERT_NE(0, SendMessageTimeoutA(FindMainWindow(remote.dwProcessId), WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 60000,
                                     &answer));
    EXPECT_EQ(1u, answer);
    EXPECT_EQ(nullptr, FindMessageBox(remote.dwProcessId));
    EXPECT_TRUE(Close(remote));
}

TEST_F(VextrumStart, PasteToPageMessageWithAnotherKeyChangesNothing)
{
    MakeProgramFolder();
    PROCESS_INFORMATION pi = Start();
    ASSERT_TRUE(Watch(pi).mainWindow);
    HWND main = FindMainWindow(pi.dwProcessId);
    DWORD_PTR result = 99;
    for (WPARAM key : {WPARAM(0), WPARAM(1233), WPARAM(4321)})
    {
        ASSERT_NE(0, SendMessageTimeoutA(main, WM_USER + 1, key, 0, SMTO_NORMAL, 60000, &result));
        EXPECT_EQ(0u, result);
    }
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dataFolder_ + "temp\\VXT*").c_str(), &found);
    EXPECT_EQ(INVALID_HANDLE_VALUE, search) << found.cFileName;
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    EXPECT_EQ(nullptr, FindMessageBox(pi.dwProcessId));
    EXPECT_TRUE(Close(pi));
}

} // namespace
