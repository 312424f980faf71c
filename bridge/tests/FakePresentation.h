// Test-side helpers: the fake presentation server's process, the library
// bound by name as the main program binds it, and a stand-in show window.
#pragma once
#include "Dorvane.h"
#include <windows.h>
#include <string>
#include <vector>

// Maps "PowerPoint.Application" to the fake server's class id under HKCR.
bool RegisterFakeProgId();
void UnregisterFakeProgId();

class CFakePresentation
{
public:
    CFakePresentation() = default;
    CFakePresentation(const CFakePresentation&) = delete;
    CFakePresentation& operator=(const CFakePresentation&) = delete;
    ~CFakePresentation();

    // Starts the server with this script and waits until it is registered.
    bool Start(const std::string& script);
    // Ends the server and answers the calls it logged.
    std::vector<std::string> Stop();
    // The calls logged so far, while the server runs.
    std::vector<std::string> Calls() const;
    // Exit code of the ended server.
    DWORD ExitCode() const { return m_exitCode; }

private:
    enum class StartOutcome
    {
        Ready,
        TryAgain, // ended before it was ready
        Failed,
    };
    StartOutcome StartOnce(const std::string& script);

    PROCESS_INFORMATION m_process = {};
    std::string m_scriptPath;
    std::string m_logPath;
    DWORD m_exitCode = STILL_ACTIVE;
};

// A top-level window of class "screenClass", the sign of a running show.
class CShowWindowStandIn
{
public:
    CShowWindowStandIn();
    ~CShowWindowStandIn();
    HWND m_hwnd = nullptr;
};

// Dorvane.dll and its exports, taken by name.
struct DorvaneApi
{
    HMODULE module = nullptr;
    decltype(&PowerPointOleCtrl) powerPointOleCtrl = nullptr;
    decltype(&PptDesignSetSlide) pptDesignSetSlide = nullptr;
    decltype(&PpGetSlideShowRect) ppGetSlideShowRect = nullptr;
    decltype(&PpGetOriantation) ppGetOriantation = nullptr;
    decltype(&PpGetSlideNumber) ppGetSlideNumber = nullptr;
    decltype(&PpGetFullName) ppGetFullName = nullptr;
    decltype(&PpGettSlideCount) ppGettSlideCount = nullptr;
    decltype(&PpSetSlide) ppSetSlide = nullptr;
    decltype(&PpSetLastSlide) ppSetLastSlide = nullptr;
    decltype(&SlideFoward) slideFoward = nullptr;
    decltype(&SlideBackward) slideBackward = nullptr;
    decltype(&GotoSlide) gotoSlide = nullptr;
    decltype(&PresentationClose) presentationClose = nullptr;
    decltype(&PpSetPointerOption) ppSetPointerOption = nullptr;
    decltype(&PowerPointOleServerBusy) powerPointOleServerBusy = nullptr;

    // Loads the library; false when it or any export is missing.
    bool Load();
    void Unload();
};
