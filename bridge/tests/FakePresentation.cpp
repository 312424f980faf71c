#include "FakePresentation.h"
#include "FakePresentationServer.h"
#include "ProgramStart.h"
#include "WaitUntil.h"
#include <cstdio>

bool RegisterFakeProgId()
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, FAKE_PPT_PROGID "\\CLSID", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const char clsid[] = FAKE_PPT_CLSID_TEXT;
    LONG rc = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(clsid), sizeof clsid);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

void UnregisterFakeProgId()
{
    RegDeleteKeyA(HKEY_CLASSES_ROOT, FAKE_PPT_PROGID "\\CLSID");
    RegDeleteKeyA(HKEY_CLASSES_ROOT, FAKE_PPT_PROGID);
}

CFakePresentation::~CFakePresentation()
{
    if (m_process.hProcess)
        Stop();
}

bool CFakePresentation::Start(const std::string& script)
{
    // COM's services of a freshly made Wine prefix can still be starting when
    // the first servers come up under a loaded machine: a server that ended
    // before it was ready (it could not register) gets two more tries. A
    // process that could not be made is not tried again here (the shared
    // start does what can be done about that).
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        const StartOutcome outcome = StartOnce(script);
        if (outcome != StartOutcome::TryAgain)
            return outcome == StartOutcome::Ready;
        std::fprintf(stderr, "fake presentation server ended before it was ready; starting it again\n");
        Sleep(200);
    }
    return false;
}

CFakePresentation::StartOutcome CFakePresentation::StartOnce(const std::string& script)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    std::string stem =
        std::string(temp) + "vxfakeppt_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++serial);
    m_scriptPath = stem + "_script.txt";
    m_logPath = stem + "_log.txt";
    FILE* f = fopen(m_scriptPath.c_str(), "wb");
    if (!f)
    {
        std::fprintf(stderr, "fake presentation server's script %s could not be written\n", m_scriptPath.c_str());
        return StartOutcome::Failed;
    }
    fputs(script.c_str(), f);
    fclose(f);

    std::string eventName = "VxFakePptReady_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(serial);
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    std::string command = "FakePresentationServer.exe \"" + m_scriptPath + "\" \"" + m_logPath + "\" " + eventName;
    if (!StartProgramForTest(nullptr, command, nullptr, m_process, CREATE_NO_WINDOW))
    {
        std::fprintf(stderr, "fake presentation server's process was not made (error %lu)\n", GetLastError());
        CloseHandle(ready);
        m_process = {};
        return StartOutcome::Failed;
    }
    // Ready, or ended; the limit is for a server that hangs.
    HANDLE waits[2] = {ready, m_process.hProcess};
    DWORD got = WaitForMultipleObjects(2, waits, FALSE, kStateWaitMs);
    CloseHandle(ready);
    if (got != WAIT_OBJECT_0)
    {
        Stop();
        std::fprintf(stderr, "fake presentation server did not start (wait %lu, exit code %lu)\n", got, m_exitCode);
        return got == WAIT_OBJECT_0 + 1 ? StartOutcome::TryAgain : StartOutcome::Failed;
    }
    return StartOutcome::Ready;
}

std::vector<std::string> CFakePresentation::Calls() const
{
    std::vector<std::string> log;
    if (FILE* f = fopen(m_logPath.c_str(), "rb"))
    {
        char line[1024];
        while (fgets(line, sizeof line, f))
        {
            std::string s(line);
            while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
                s.pop_back();
            log.push_back(s);
        }
        fclose(f);
    }
    return log;
}

std::vector<std::string> CFakePresentation::Stop()
{
    std::vector<std::string> log;
    if (!m_process.hProcess)
        return log;
    PostThreadMessageA(m_process.dwThreadId, WM_QUIT, 0, 0);
    if (WaitForSingleObject(m_process.hProcess, 15000) != WAIT_OBJECT_0)
        TerminateProcess(m_process.hProcess, 99);
    GetExitCodeProcess(m_process.hProcess, &m_exitCode);
    CloseHandle(m_process.hProcess);
    CloseHandle(m_process.hThread);
    m_process = {};

    log = Calls();
    DeleteFileA(m_scriptPath.c_str());
    DeleteFileA(m_logPath.c_str());
    return log;
}

namespace {
const char kShowClass[] = "screenClass";
}

CShowWindowStandIn::CShowWindowStandIn()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kShowClass;
    RegisterClassA(&wc); // already registered by an earlier test: fine
    m_hwnd = CreateWindowExA(0, kShowClass, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, wc.hInstance, nullptr);
}

CShowWindowStandIn::~CShowWindowStandIn()
{
    if (m_hwnd)
        DestroyWindow(m_hwnd);
}

template <class Fn> static bool Bind(HMODULE module, Fn& fn, const char* name)
{
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return fn != nullptr;
}

bool DorvaneApi::Load()
{
    module = LoadLibraryA("Dorvane.dll");
    if (!module)
        return false;
    bool ok = Bind(module, powerPointOleCtrl, "PowerPointOleCtrl");
    ok &= Bind(module, pptDesignSetSlide, "PptDesignSetSlide");
    ok &= Bind(module, ppGetSlideShowRect, "PpGetSlideShowRect");
    ok &= Bind(module, ppGetOriantation, "PpGetOriantation");
    ok &= Bind(module, ppGetSlideNumber, "PpGetSlideNumber");
    ok &= Bind(module, ppGetFullName, "PpGetFullName");
    ok &= Bind(module, ppGettSlideCount, "PpGettSlideCount");
    ok &= Bind(module, ppSetSlide, "PpSetSlide");
    ok &= Bind(module, ppSetLastSlide, "PpSetLastSlide");
    ok &= Bind(module, slideFoward, "SlideFoward");
    ok &= Bind(module, slideBackward, "SlideBackward");
    ok &= Bind(module, gotoSlide, "GotoSlide");
    ok &= Bind(module, presentationClose, "PresentationClose");
    ok &= Bind(module, ppSetPointerOption, "PpSetPointerOption");
    ok &= Bind(module, powerPointOleServerBusy, "_PowerPointOleServerBusy@4");
    return ok;
}

void DorvaneApi::Unload()
{
    if (module)
        FreeLibrary(module);
    *this = DorvaneApi();
}
