// Tirvok.exe started from a scratch package folder, as a user starts it from
// an update package: each test builds the package and an install folder
// whose program dates it sets, types the install folder into the dialog and
// drives it by messages, answering and reading its message boxes.
#include <gtest/gtest.h>

#include <windows.h>

#include <dlgs.h>

#include "FolderTree.h"
#include "OwnWindowDriver.h"
#include "StartedProgram.h"
#include "WaitUntil.h"

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

const char kCaption[] = "Vextrumﾌﾟﾛ アップデート プログラム";
const char kSuccess[] = " Vextrumﾌﾟﾛ のバージョンアップに成功しました。";
const char kCleanupQuestion[] = "新しいツールバーに変更してもよろしいでしょうか？\n"
                                "ツールバーを変更されている場合はツールバーの設定をしなおす必要があります。";
const char kNotValid[] = "コピーすべき Vextrum.exe は、妥当なEXEではありません。\n"
                         "このメッセージが消えないときは、元の Vextrumﾌﾟﾛ を再インストール後、やり直してください";

std::string ExeFolder()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of('\\'));
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Put(const std::string& path, const std::string& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

std::string Get(const std::string& path)
{
    std::string bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (f == NULL)
        return "<missing>";
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    fclose(f);
    return bytes;
}

// Every file and folder below a folder, with the bytes of the files.
std::map<std::string, std::string> Snapshot(const std::string& folder, const std::string& prefix = "")
{
    std::map<std::string, std::string> out;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return out;
    do
    {
        std::string name = fd.cFileName;
        if (name == "." || name == "..")
            continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        {
            out[prefix + name + "\\"] = "";
            for (const auto& e : Snapshot(folder + "\\" + name, prefix + name + "\\"))
                out.insert(e);
        }
        else
        {
            out[prefix + name] = Get(folder + "\\" + name);
        }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return out;
}

// Sets both the creation and the last-write time to one local time of day:
// Wine keeps no creation time of its own and answers the last-write time.
// Answers the last-write date as yyyymmdd (UTC).
int SetProgramTime(const std::string& path, WORD year, WORD month, WORD day, WORD hour, WORD minute)
{
    SYSTEMTIME local = {year, month, 0, day, hour, minute, 0, 0};
    FILETIME lft, ft;
    SystemTimeToFileTime(&local, &lft);
    LocalFileTimeToFileTime(&lft, &ft);
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
    EXPECT_NE(h, INVALID_HANDLE_VALUE) << path;
    EXPECT_TRUE(SetFileTime(h, &ft, NULL, &ft));
    CloseHandle(h);
    SYSTEMTIME utc;
    FileTimeToSystemTime(&ft, &utc);
    return utc.wYear * 10000 + utc.wMonth * 100 + utc.wDay;
}

// A window's text, asked of the window itself: GetWindowText answers only
// the caption the system keeps for windows of other processes.
std::string WindowText(HWND hwnd)
{
    char text[4096] = "";
    DWORD_PTR n = 0;
    SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, &n);
    return text;
}

// A top-level window of the class, made by this process on a thread of its
// own that answers its messages, as the other program's window would.
class ForeignWindow
{
public:
    explicit ForeignWindow(const char* cls) : cls_(cls)
    {
        HANDLE ready = CreateEventA(NULL, TRUE, FALSE, NULL);
        thread_ = std::thread([this, ready] {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleA(NULL);
            wc.lpszClassName = cls_;
            RegisterClassA(&wc);
            hwnd_ = CreateWindowExA(0, cls_, "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, wc.hInstance, NULL);
            SetEvent(ready);
            MSG msg;
            while (hwnd_ != NULL && GetMessageA(&msg, NULL, 0, 0) > 0)
                DispatchMessageA(&msg);
        });
        WaitForSingleObject(ready, 120000);
        CloseHandle(ready);
    }
    ~ForeignWindow()
    {
        if (IsWindow(hwnd_))
            PostMessageA(hwnd_, WM_CLOSE, 0, 0);
        thread_.join();
    }
    // Whether it still exists (after a WM_CLOSE it is destroyed).
    bool Alive() const { return IsWindow(hwnd_) != FALSE; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        if (msg == WM_DESTROY)
            PostQuitMessage(0);
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
    const char* cls_;
    HWND hwnd_ = NULL;
    std::thread thread_;
};

// The edit control inside a (nested) combo box.
HWND FindEdit(HWND hwnd)
{
    char cls[32] = "";
    GetClassNameA(hwnd, cls, sizeof cls);
    if (lstrcmpiA(cls, "Edit") == 0)
        return hwnd;
    for (HWND c = GetWindow(hwnd, GW_CHILD); c != NULL; c = GetWindow(c, GW_HWNDNEXT))
    {
        if (HWND e = FindEdit(c))
            return e;
    }
    return NULL;
}

struct Box
{
    HWND hwnd = NULL;
    std::string title, text;
};

class UpdaterRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int counter;
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        root_ =
            std::string(temp) + "vxupdate_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
        RemoveFolderTree(root_);
        CreateDirectoryA(root_.c_str(), NULL);
        pkg_ = root_ + "\\pkg";
        inst_ = root_ + "\\inst";
        CreateDirectoryA(pkg_.c_str(), NULL);
        CreateDirectoryA(inst_.c_str(), NULL);
        ASSERT_TRUE(CopyFileA((ExeFolder() + "\\Tirvok.exe").c_str(), (pkg_ + "\\Tirvok.exe").c_str(), FALSE));
    }

    void TearDown() override
    {
        if (pi_.hProcess != NULL)
        {
            if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT)
            {
                ADD_FAILURE() << "the updater was still running";
                TerminateProcess(pi_.hProcess, 1);
                WaitForSingleObject(pi_.hProcess, 5000);
            }
            CloseHandle(pi_.hProcess);
            CloseHandle(pi_.hThread);
        }
        RemoveFolderTree(root_);
    }

    // An installed suite whose program has the given local time, and a
    // package of a newer program with the list and its files.
    int MakeInstalled(WORD year, WORD month, WORD day, WORD hour = 10, WORD minute = 0)
    {
        Put(inst_ + "\\Vextrum.exe", "old program");
        return SetProgramTime(inst_ + "\\Vextrum.exe", year, month, day, hour, minute);
    }
    void MakePackage(const std::string& list, const std::vector<std::string>& files)
    {
        Put(pkg_ + "\\SETUP.LST", list);
        for (const std::string& f : files)
            Put(pkg_ + "\\" + f, "new " + f);
        if (Exists(pkg_ + "\\Vextrum.exe"))
            SetProgramTime(pkg_ + "\\Vextrum.exe", 2012, 8, 1, 12, 0);
    }
    // The usual case: the installed 20110722 build, a list with a subfolder.
    void MakeUsualUpdate()
    {
        MakeInstalled(2011, 7, 22);
        CreateDirectoryA((inst_ + "\\DATA").c_str(), NULL);
        Put(inst_ + "\\DATA\\data.ini", "old data");
        Put(inst_ + "\\TOOLS.DLL", "old tools");
        MakePackage("Vextrum.exe\r\ndata.ini,DATA\r\ntools.dll\r\n", {"Vextrum.exe", "Data.Ini", "Tools.dll"});
    }

    void Start()
    {
        // From its own folder, as a double-click starts it.
        ASSERT_TRUE(StartProgramFileForTest(pkg_ + "\\Tirvok.exe", "", pkg_.c_str(), pi_))
            << "Tirvok.exe did not start: " << GetLastError();
    }

    // A shorter look than the usual wait expects none to come, and is quiet.
    HWND WaitFor(std::function<HWND()> find, DWORD timeoutMs = kStateWaitMs)
    {
        HWND found = NULL;
        if (!WaitUntil(
                timeoutMs < kStateWaitMs ? NULL : "the updater's window asked for",
                [&] { return (found = find()) != NULL; }, timeoutMs) &&
            timeoutMs >= kStateWaitMs)
            TellWhatProcessShows(pi_.dwProcessId);
        return found;
    }

    // The updater's dialog once it shows its install folder.
    HWND Dialog()
    {
        return WaitFor([this] {
            HWND dlg = FindWindowOf(pi_.dwProcessId, "#32770", kCaption, NULL, true);
            return dlg != NULL && !WindowText(GetDlgItem(dlg, 1000)).empty() ? dlg : NULL;
        });
    }
    // The next dialog box the updater shows besides its own dialog.
    Box NextBox(DWORD timeoutMs = kStateWaitMs)
    {
        Box box;
        box.hwnd = WaitFor([&] { return FindWindowOf(pi_.dwProcessId, "#32770", NULL, kCaption, true); }, timeoutMs);
        if (box.hwnd != NULL)
        {
            box.title = WindowText(box.hwnd);
            box.text = LongestStaticText(box.hwnd);
        }
        return box;
    }
    // Answers the next box and answers its text.
    std::string Answer(int button = IDOK)
    {
        Box box = NextBox();
        EXPECT_NE(box.hwnd, nullptr) << "no message box";
        if (box.hwnd == NULL)
            return "<no box>";
        PressButton(box.hwnd, button);
        WaitUntil("the box to close", [&] { return !IsWindow(box.hwnd); });
        return box.text;
    }
    bool Exited(DWORD timeoutMs = 120000) { return WaitForSingleObject(pi_.hProcess, timeoutMs) == WAIT_OBJECT_0; }

    // Starts the updater, types the install folder and presses the update button.
    HWND StartAndUpdate(const std::string& typed = "")
    {
        Start();
        HWND dlg = Dialog();
        EXPECT_NE(dlg, nullptr) << "no dialog";
        if (dlg == NULL)
            return NULL;
        SendMessageA(GetDlgItem(dlg, 1000), WM_SETTEXT, 0, (LPARAM)(typed.empty() ? inst_ : typed).c_str());
        PressButton(dlg, IDOK);
        return dlg;
    }
    // Ends a dialog that stayed open with Cancel.
    void CancelAndExit(HWND dlg)
    {
        ASSERT_TRUE(IsWindow(dlg)) << "the dialog closed";
        PressButton(dlg, IDCANCEL);
        EXPECT_TRUE(Exited());
    }

    std::string root_, pkg_, inst_;
    PROCESS_INFORMATION pi_ = {};
};

TEST_F(UpdaterRun, WithoutAListItSaysSoAndShowsNoDialog)
{
    Start();
    Box box = NextBox();
    EXPECT_EQ(box.text, "SETUP.LSTファイルが存在しません。");
    EXPECT_EQ(FindWindowOf(pi_.dwProcessId, "#32770", kCaption, NULL, false), nullptr);
    PressButton(box.hwnd, IDOK);
    EXPECT_TRUE(Exited());
}

TEST_F(UpdaterRun, DialogShowsTheProductTheDefaultFolderAndItsButtons)
{
    MakeUsualUpdate();
    Put(pkg_ + "\\notes.txt", "the user's own");
    Start();
    HWND dlg = Dialog();
    ASSERT_NE(dlg, nullptr);

    EXPECT_EQ(WindowText(GetDlgItem(dlg, 1002)),
              "Vextrumﾌﾟﾛ Ver4.0.x から Ver4.0.7へアップデートします。\n\n"
              "現在 Vextrumﾌﾟﾛ のインストールされているフォルダは、以下の通りですか？\n"
              "インストール先が異なる場合は、「参照」をクリックしてフォルダを指定し直してください。");
    SYSTEM_INFO si;
    GetNativeSystemInfo(&si);
    EXPECT_EQ(WindowText(GetDlgItem(dlg, 1000)), si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64
                                                     ? "C:\\Program Files (x86)\\Korvanet\\Vextrum4"
                                                     : "C:\\Program Files\\Korvanet\\Vextrum4");
    EXPECT_EQ(WindowText(GetDlgItem(dlg, IDOK)), "バージョンアップ実行");
    EXPECT_EQ(WindowText(GetDlgItem(dlg, IDCANCEL)), "ｷｬﾝｾﾙ");
    EXPECT_EQ(WindowText(GetDlgItem(dlg, 1001)), "参照");
    // Its icon is the program's icon 128.
    HMODULE exe = LoadLibraryExA((pkg_ + "\\Tirvok.exe").c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_NE(LoadIconA(exe, MAKEINTRESOURCEA(128)), nullptr);
    FreeLibrary(exe);

    // Cancel before any attempt removes the package's listed files and the
    // list, nothing else.
    CancelAndExit(dlg);
    EXPECT_FALSE(Exists(pkg_ + "\\SETUP.LST"));
    EXPECT_FALSE(Exists(pkg_ + "\\Vextrum.exe"));
    EXPECT_FALSE(Exists(pkg_ + "\\Data.Ini"));
    EXPECT_TRUE(Exists(pkg_ + "\\notes.txt"));
    EXPECT_TRUE(Exists(pkg_ + "\\Tirvok.exe"));
    EXPECT_EQ(Get(inst_ + "\\Vextrum.exe"), "old program");
}

TEST_F(UpdaterRun, BrowseTakesTheFolderOfTheChosenProgram)
{
    MakeUsualUpdate();
    Start();
    HWND dlg = Dialog();
    ASSERT_NE(dlg, nullptr);
    PressButton(dlg, 1001);
    Box open = NextBox();
    ASSERT_NE(open.hwnd, nullptr);
    // The name field is a combo box or an edit, depending on the system; it
    // proposes the main program's name once the dialog is ready.
    HWND field =
        GetDlgItem(open.hwnd, cmb13) != NULL ? FindEdit(GetDlgItem(open.hwnd, cmb13)) : GetDlgItem(open.hwnd, edt1);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(WaitUntil("the chosen program in the field", [&] { return WindowText(field) == "Vextrum.exe"; }))
        << WindowText(field);
    std::string chosen = inst_ + "\\Vextrum.exe";
    SendMessageA(field, WM_SETTEXT, 0, (LPARAM)chosen.c_str());
    PressButton(open.hwnd, IDOK);
    EXPECT_TRUE(WaitUntil("the install folder in the field", [&] {
        return WindowText(GetDlgItem(dlg, 1000)) == inst_;
    })) << WindowText(GetDlgItem(dlg, 1000));
    CancelAndExit(dlg);
}

TEST_F(UpdaterRun, WhileTheMainProgramRunsNothingIsCopiedAndThePackageStays)
{
    MakeUsualUpdate();
    ForeignWindow mainProgram("VextrumAnnClass");
    HWND dlg = StartAndUpdate();
    EXPECT_EQ(Answer(), "起動中のVextrumﾌﾟﾛを終了してください。終了後、再度アップデートを行ってください");
    EXPECT_EQ(Get(inst_ + "\\Vextrum.exe"), "old program");
    CancelAndExit(dlg);
    EXPECT_TRUE(Exists(pkg_ + "\\SETUP.LST"));
    EXPECT_TRUE(Exists(pkg_ + "\\Vextrum.exe"));
}

TEST_F(UpdaterRun, AnInstallationAsNewAsThePackageIsUpToDate)
{
    MakeUsualUpdate();
    SetProgramTime(inst_ + "\\Vextrum.exe", 2012, 8, 1, 9, 0);
    HWND dlg = StartAndUpdate();
    EXPECT_EQ(Answer(), "最新版にアップデートされています");
    EXPECT_EQ(Get(inst_ + "\\Vextrum.exe"), "old program");
    CancelAndExit(dlg);
    EXPECT_FALSE(Exists(pkg_ + "\\SETUP.LST"));
}

TEST_F(UpdaterRun, OnlyTheAcceptedBuildsAreUpdated)
{
    const struct
    {
        WORD year, month, day, hour, minute;
        bool accepted;
    } cases[] = {
        {2011, 7, 22, 10, 0, true},   {2012, 7, 2, 23, 0, true},
        {2012, 1, 26, 15, 52, true}, // the build told apart by its creation time
        {2012, 1, 26, 15, 53, false}, {2011, 7, 23, 10, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day) + " " +
                     std::to_string(c.hour) + ":" + std::to_string(c.minute));
        TearDown();
        SetUp();
        pi_ = {};
        MakeUsualUpdate();
        int date = MakeInstalled(c.year, c.month, c.day, c.hour, c.minute);
        if (date != c.year * 10000 + c.month * 100 + c.day)
            GTEST_SKIP() << "the local time zone moves this time to another UTC day";
        HWND dlg = StartAndUpdate();
        if (c.accepted)
        {
            EXPECT_EQ(Answer(IDNO), kCleanupQuestion);
            EXPECT_EQ(Answer(), kSuccess);
            EXPECT_TRUE(Exited());
            EXPECT_EQ(Get(inst_ + "\\Vextrum.exe"), "new Vextrum.exe");
        }
        else
        {
            EXPECT_EQ(Answer(), kNotValid);
            EXPECT_EQ(Get(inst_ + "\\Vextrum.exe"), "old program");
            CancelAndExit(dlg);
            EXPECT_TRUE(Exists(pkg_ + "\\SETUP.LST")); // kept for the retry
        }
    }
}

TEST_F(UpdaterRun, UpdatesFilesClosesTheStickyNoteProgramAndRunsTheInstalledCleanup)
{
    MakeUsualUpdate();
    Put(pkg_ + "\\readme.txt", "not listed");
    const std::string probe = ExeFolder() + "\\updater-probe\\Dunmarrow.exe";
    ASSERT_TRUE(CopyFileA(probe.c_str(), (inst_ + "\\Dunmarrow.exe").c_str(), FALSE));
    // One of the same name in the updater's own (current) folder must not be the one run.
    ASSERT_TRUE(CopyFileA(probe.c_str(), (pkg_ + "\\Dunmarrow.exe").c_str(), FALSE));
    ForeignWindow stickyNote("Voduvirura");

    // Typed as a person might, with a closing backslash and a line break.
    HWND dlg = StartAndUpdate(" " + inst_ + "\\\r\n");
    EXPECT_EQ(Answer(IDYES), kCleanupQuestion);
    EXPECT_EQ(Answer(), kSuccess);
    EXPECT_TRUE(Exited());
    EXPECT_FALSE(IsWindow(dlg));
    EXPECT_FALSE(stickyNote.Alive());

    EXPECT_EQ(Get(inst_ + "\\Vextrum.exe"), "new Vextrum.exe");
    EXPECT_EQ(Get(inst_ + "\\DATA\\data.ini"), "new Data.Ini");
    EXPECT_EQ(Get(inst_ + "\\TOOLS.DLL"), "new Tools.dll");
    EXPECT_FALSE(Exists(inst_ + "\\readme.txt"));
    EXPECT_TRUE(WaitUntil("the started program's mark", [&] { return Exists(inst_ + "\\Dunmarrow.ran"); }));
    EXPECT_FALSE(Exists(pkg_ + "\\Dunmarrow.ran"));

    // The listed files and the list are gone from the package; the rest stays.
    EXPECT_FALSE(Exists(pkg_ + "\\SETUP.LST"));
    EXPECT_FALSE(Exists(pkg_ + "\\Vextrum.exe"));
    EXPECT_FALSE(Exists(pkg_ + "\\Data.Ini"));
    EXPECT_FALSE(Exists(pkg_ + "\\Tools.dll"));
    EXPECT_TRUE(Exists(pkg_ + "\\readme.txt"));
    EXPECT_TRUE(Exists(pkg_ + "\\Tirvok.exe"));

    // A second run finds no list.
    CloseHandle(pi_.hProcess);
    CloseHandle(pi_.hThread);
    pi_ = {};
    Start();
    EXPECT_EQ(Answer(), "SETUP.LSTファイルが存在しません。");
    EXPECT_TRUE(Exited());
}

TEST_F(UpdaterRun, ACleanupThatDoesNotStartIsTold)
{
    MakeUsualUpdate();
    // There, but no program.
    Put(inst_ + "\\Dunmarrow.exe", "not a program");
    StartAndUpdate(inst_);
    EXPECT_EQ(Answer(IDYES), kCleanupQuestion);
    EXPECT_EQ(0u, Answer().rfind("Dunmarrow.exeを起動できませんでした。（エラー ", 0));
    EXPECT_EQ(Answer(), kSuccess);
    EXPECT_TRUE(Exited());
}

TEST_F(UpdaterRun, ARefusedOrFailedCopyLeavesTheInstallationAsItWas)
{
    const struct
    {
        const char* what;
        const char* list;
        const char* message;
        bool lockTools;
    } cases[] = {
        {"a missing package file", "Vextrum.exe\r\nmissing.dll\r\n",
         "アップデートに必要なファイル MISSING.DLL がありません。\n"
         "アップデートを中止しました。何も変更されていません。",
         false},
        {"a path leaving the install folder", "Vextrum.exe\r\ntools.dll,..\\OUT\r\n",
         "SETUP.LST の行「TOOLS.DLL,..\\OUT」は、インストール先のフォルダの外を指しています。\n"
         "アップデートを中止しました。何も変更されていません。",
         false},
        {"a file in use in mid-copy", "Vextrum.exe\r\ndata.ini,DATA\r\ntools.dll\r\n",
         "Tools.dll をコピーできませんでした。Vextrumﾌﾟﾛ は元のままです。\n"
         "使用中のプログラムを終了してから、再度アップデートを行ってください。",
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        pi_ = {};
        MakeUsualUpdate();
        Put(pkg_ + "\\SETUP.LST", c.list);
        const auto before = Snapshot(inst_);
        HANDLE inUse = INVALID_HANDLE_VALUE;
        if (c.lockTools)
            inUse = CreateFileA((inst_ + "\\TOOLS.DLL").c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0,
                                NULL);

        HWND dlg = StartAndUpdate();
        EXPECT_EQ(Answer(), c.message);
        if (inUse != INVALID_HANDLE_VALUE)
            CloseHandle(inUse);
        // No success, no question: the dialog waits for a retry.
        EXPECT_EQ(NextBox(300).text, "");
        EXPECT_EQ(Snapshot(inst_), before);
        CancelAndExit(dlg);
        EXPECT_TRUE(Exists(pkg_ + "\\SETUP.LST"));
        EXPECT_TRUE(Exists(pkg_ + "\\Vextrum.exe"));
    }
}

} // namespace
