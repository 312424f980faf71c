#include "VextrumApp.h"

#include "DisplayArea.h"
#include "MessageDialogs.h"

#include "AppGlobals.h"
#include "CommandLine.h"
#include "DataFileCopy.h"
#include "DisplaySelection.h"
#include "ErrorReport.h"
#include "FileHelpers.h"
#include "ImagingLibrary.h"
#include "IniFileEx.h"
#include "LibraryBinding.h"
#include "PathHelpers.h"
#include "ProductFileSet.h"
#include "ProgramLaunchers.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "DwmComposition.h"
#include "HookLibraries.h"
#include "OfficeBridges.h"
#include "PdfExport.h"
#include "PenInputPanelBridge.h"
#include "ShapesClipboard.h"
#include "TabletInput.h"
#include "ToolbarArea.h"
#include "VextrumDlg.h"
#include "UsageLog.h"
#include "WindowsVersion.h"
#include "WorkFolders.h"
#include "WorkPages.h"

#include <gdiplus.h>

BEGIN_MESSAGE_MAP(CVextrumApp, CWinApp)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

CVextrumApp::CVextrumApp()
    : CWinApp(NULL), m_gdiplusToken(0), m_pOleFilter(NULL), m_hInstanceMutex(NULL), m_bWorkFoldersReady(false),
      m_bMainDialogRan(false)
{
}

namespace {

struct StickyNoteSearch
{
    CString program;
    HWND found;
};

bool SameFile(const char* a, const char* b)
{
    return ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a, -1, b, -1) == CSTR_EQUAL;
}

// Whether the window's process runs that program file.
bool WindowRunsProgram(HWND hWnd, const char* program)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == NULL)
        return false;
    char image[MAX_PATH] = "";
    DWORD size = MAX_PATH;
    bool same = ::QueryFullProcessImageNameA(process, 0, image, &size) && SameFile(image, program);
    ::CloseHandle(process);
    return same;
}

BOOL CALLBACK FindStickyNoteProc(HWND hWnd, LPARAM lParam)
{
    StickyNoteSearch* search = reinterpret_cast<StickyNoteSearch*>(lParam);
    char cls[32] = "";
    ::GetClassNameA(hWnd, cls, sizeof cls);
    if (lstrcmpA(cls, "Voduvirura") == 0 && WindowRunsProgram(hWnd, search->program))
    {
        search->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND FindStickyNoteWindow()
{
    // Only our own sticky-note program gets the memos: another program's
    // window of that class is not taken for it.
    StickyNoteSearch search = {GetExeFolderPath("Lumidra.exe"), NULL};
    ::EnumWindows(FindStickyNoteProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void CVextrumApp::SetOleFilterTimeout(int milliseconds, BOOL notRespondingDialog)
{
    if (m_pOleFilter == NULL)
        m_pOleFilter = AfxOleGetMessageFilter();
    if (m_pOleFilter == NULL)
        return;
    m_pOleFilter->SetMessagePendingDelay((DWORD)milliseconds);
    m_pOleFilter->SetRetryReply((DWORD)milliseconds);
    m_pOleFilter->EnableNotRespondingDialog(notRespondingDialog);
}

void CVextrumApp::InitScreenSize()
{
    gbMultiDisplay = IniGetInt("Display", "Multi", 0);
    gnBoardLeft = 0;
    gnBoardTop = 0;
    int width = ::GetSystemMetrics(gbMultiDisplay ? SM_CXVIRTUALSCREEN : SM_CXSCREEN);
    int height = ::GetSystemMetrics(gbMultiDisplay ? SM_CYVIRTUALSCREEN : SM_CYSCREEN);
    gnBoardWidth = gnPageWidth = width;
    gnBoardHeight = gnPageHeight = height;
}

void CVextrumApp::CreateUserDataFolder()
{
    char folder[MAX_PATH] = "";
    GetAppDataFile(folder, "", MAX_PATH);
    CreateFolderTree(folder);
}

void CVextrumApp::CreateDataSubfolder()
{
    char folder[MAX_PATH] = "";
    GetDataFolderFile(folder, "data", MAX_PATH, TRUE);
    CreateFolderTree(folder);
}

void CVextrumApp::InitGraphicsFolder()
{
    CString folder = IniGetStringDefault("Thumb", "GraphicsFolder", "");
    if (folder.IsEmpty())
        IniWriteString("Thumb", "GraphicsFolder", GetMyPicturesFolder());
}

void CVextrumApp::CreatePptTempFolder()
{
    m_strPptTempFolder = GetDataFolderPath("pptTemp");
    CreateFolderTree(m_strPptTempFolder);
}

void CVextrumApp::ClearSignFolder()
{
    gstrSignFolder = GetDataFolderPath("sign");
    CreateFolderTree(gstrSignFolder);
    DeleteFilesByPattern(gstrSignFolder, "*.png");
}

void CVextrumApp::StartStickyNoteProgram()
{
    if (!gbJapaneseCodePage)
        return;
    ghStickyNoteWnd = FindStickyNoteWindow();
    if (ghStickyNoteWnd != NULL)
        return;
    const HRESULT started = StartProgram(GetExeFolderPath("Lumidra.exe"), 10);
    if (started != 0)
    {
        // The file missing has its own words; any other failure is told as it is.
        const DWORD error = static_cast<DWORD>(started) & 0xFFFF;
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            PromptMessage("Lumidra.exeがありませんので、手書きメモ機能は利用できません。", MB_OK);
        else
            TellProgramNotStarted(GetExeFolderPath("Lumidra.exe"), error);
        ghStickyNoteWnd = NULL;
        return;
    }
    // It may not have made its window yet.
    ghStickyNoteWnd = FindStickyNoteWindow();
    if (ghStickyNoteWnd != NULL)
        CreateDataSubfolder();
}

namespace {

// A per-user settings file that is there but names no version ([Vextrum] Ver
// missing or empty: emptied, cut short, not text) says nothing of the
// installation: the user's other data files stay as they are. The file itself
// is kept beside as "<name>.damaged" and the installation's settings take its
// place, so that this start reads sound settings and a later version change
// is seen again; when it cannot be kept it stays as it is.
void KeepDamagedSettingsFile(const CString& settings, const CString& installed)
{
    const CString name = GetFileNameOfPath(settings);
    const CString kept = settings + ".damaged";
    CString line;
    if (!::CopyFileA(settings, kept, FALSE))
        line.Format("MigrateDataFiles-> %s names no version; it could not be kept as %s.damaged (error %lu) and stays "
                    "as it is; the other data files are left as they are",
                    static_cast<const char*>(name), static_cast<const char*>(name),
                    static_cast<unsigned long>(::GetLastError()));
    else if (!::CopyFileA(installed, settings, FALSE))
        line.Format("MigrateDataFiles-> %s names no version; kept as %s.damaged, but the installation's copy could not "
                    "take its place (error %lu); the other data files are left as they are",
                    static_cast<const char*>(name), static_cast<const char*>(name),
                    static_cast<unsigned long>(::GetLastError()));
    else
        line.Format("MigrateDataFiles-> %s names no version; kept as %s.damaged and the installation's copy put in its "
                    "place; the other data files are left as they are",
                    static_cast<const char*>(name), static_cast<const char*>(name));
    WriteErrorLogLine(line);
}

} // namespace

bool CVextrumApp::MigrateDataFiles()
{
    // The version of the installation's settings file against the per-user
    // copy's: a first run, or a run after installing another version,
    // refreshes the per-user data files, keeping each one it replaces.
    CString installed = IniGetString("Vextrum", "Ver", "0");
    const CString installedSettings = GetSettingsFilePath();
    gbPerUserDataFolder = 1;
    const CString settings = GetSettingsFilePath();
    CString perUser = IniGetString("Vextrum", "Ver", "");
    if (installed == perUser)
        return true;
    const DWORD attributes = ::GetFileAttributesA(settings);
    if (perUser.IsEmpty() && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    {
        KeepDamagedSettingsFile(settings, installedSettings);
        return true;
    }
    char target[MAX_PATH] = "";
    char source[MAX_PATH] = "";
    GetDataFolderFile(target, "", MAX_PATH, TRUE);
    GetExeFolderFile(source, "", MAX_PATH);
    return CopyListedDataFiles(target, source, FALSE, true);
}

bool CVextrumApp::BindLibraries()
{
    // The aero-glass choice stands only while desktop composition is on.
    int glass = IniGetInt("AeroGlass", "Type", 1);
    BindDwmApi();
    SaveDwmCompositionState();
    if (!IsDwmCompositionEnabled())
        glass = 0;
    SetAeroGlassMode(glass);

    if (!AllocToolbarArea())
        return false;

    BindImagingLibrary();

    if (!LoadAntiAliasLibrary() || !LoadPdfAnnotationLibrary() || !LoadOfficeBridges())
        return false;

    SetTabletInputMode(IniGetInt("Tablet", "Mode", 1) == 0 ? TABLET_MODE_PACKET : TABLET_MODE_IDENTITY);
    LoadWinTab();
    LoadRtsLibrary();

    if (!LoadKeyboardHookLibrary() || !LoadPdfWriterLibrary() || !LoadPdfLibrary())
        return false;
    if (!IsWindows9x() && !LoadPointerHookLibrary())
        return false;
    return true;
}

void CVextrumApp::ReadCommandLine()
{
    CString line = m_lpCmdLine != NULL ? m_lpCmdLine : "";
    gbStartDocumentGiven = 0;
    gstrStartDocument.Empty();
    if (line.IsEmpty())
        return;
    CString document;
    int count = ReadStartDocument(line, document);
    if (count == 1)
    {
        gstrStartDocument = document;
        gbStartDocumentGiven = 1;
    }
    else if (count >= 2)
    {
        PromptMessage("複数のファイルの読み込みには対応していません。", MB_OK);
    }
}

BOOL CVextrumApp::InitInstance()
{
    // First: every step of the start that fails says so in the log.
    SetErrorLogBesideProgram();

    // Libraries are loaded by full path; no library may come from the
    // current folder, which may be a document's folder.
    ::SetDllDirectoryA("");

    m_hInstanceMutex = ::CreateMutexA(NULL, TRUE, "VextrumInstance");
    if (m_hInstanceMutex == NULL)
        return FALSE;
    if (::GetLastError() == ERROR_ALREADY_EXISTS)
    {
        HWND running = ::FindWindowA(NULL, "Vextrum ");
        if (running != NULL)
            ::ShowWindow(running, SW_SHOW);
        return FALSE;
    }
    if (::FindWindowA("VextrumAnnClass", NULL) != NULL)
        return FALSE;

    gbJapaneseCodePage = ::GetACP() == 932;

    if (IsWindows9x())
    {
        ::MessageBoxA(NULL, "現在動作中のWindowsでは、動作しません。", "動作確認", MB_OK);
        return FALSE;
    }

    CreateUserDataFolder();
    if (!MigrateDataFiles())
        return FALSE;

    LoadCaptureSettings();
    if (!BindLibraries())
        return FALSE;

    gstrWorkFolder.Empty();
    SetupWorkFolders("temp\\");
    m_bWorkFoldersReady = true;

    // OLE for this thread, so that its message filter and time-outs exist.
    AfxOleInit();
    AfxEnableControlContainer();

    Gdiplus::GdiplusStartupInput gdiplusInput;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &gdiplusInput, NULL);

    SetOleFilterTimeout(5000, TRUE);

    InitScreenSize();
    LoadDisplaySettings();
    CheckDisplayAtStartup();

    ReadCommandLine();
    // Restored pages win over a document named on the command line.
    if (gbRestoreBackup)
        gstrStartDocument.Empty();

    CreateDataSubfolder();
    StartStickyNoteProgram();
    InitGraphicsFolder();
    CreatePptTempFolder();
    ClearSignFolder();
    RegisterShapesClipboardFormat();

    {
        ProductFileSet files;
        FillProductFileSet(files);
        gcIniFile.ReadFile(GetDataFolderPath(files.SettingsFile));

        m_bMainDialogRan = true;
        RunMainDialog();
    }
    return FALSE;
}

void CVextrumApp::ProcessWndProcException(const char* what, UINT message)
{
    CWinApp::ProcessWndProcException(what, message);
    CString line;
    line.Format("Window procedure: %s while handling message 0x%04X", what, message);
    WriteErrorLogLine(line);
}

int CVextrumApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    if (IsQuietWork())
    {
        WriteErrorLogLine(lpszPrompt != NULL ? lpszPrompt : "");
        return QuietBoxAnswer(nType);
    }
    return CWinApp::DoMessageBox(lpszPrompt, nType, nIDPrompt);
}

int CVextrumApp::ExitInstance()
{
    // From here a window that is gone is no missing link.
    Roles::SetStartupDone(false);

    if (m_hInstanceMutex != NULL)
    {
        ::ReleaseMutex(m_hInstanceMutex);
        ::CloseHandle(m_hInstanceMutex);
        m_hInstanceMutex = NULL;
    }

    FreeOfficeBridges();
    FreeToolbarArea();
    FreePdfAnnotationLibrary();
    FreeKeyboardHookLibrary();
    if (!IsWindows9x())
        FreePointerHookLibrary();

    FreeImagingLibrary();
    FreeAntiAliasLibrary();
    FreePdfWriterLibrary();
    FreePdfLibrary();
    UnloadWinTab();

    // Work pages go at every orderly end; only a crash leaves them for the
    // restore question. A copy that never set up its folders has none.
    if (m_bWorkFoldersReady)
        DeleteAllPageFilePatterns();

    if (m_gdiplusToken != 0)
    {
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
        m_gdiplusToken = 0;
    }

    RestoreDwmCompositionState();
    FreeDwmApi();

    CountProgramRun("Vextrum");
    SaveUsageLog();

    // Only a copy that ran the program clears the clipboard; one that ended
    // at start-up leaves the user's clipboard alone.
    if (m_bMainDialogRan && ::OpenClipboard(NULL))
    {
        ::EmptyClipboard();
        ::CloseClipboard();
    }

    UnloadPenInputPanel();

    return CWinApp::ExitInstance();
}
