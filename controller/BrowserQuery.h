// Asking the running web browsers, over DDE, which pages their windows show:
// the topic "WWW_ListWindows" lists a browser's window ids, the topic
// "WWW_GetWindowInfo" answers one window's address and title. The answers
// come from whatever process serves a browser's name, so they are read
// strictly within the bytes received.
#pragma once

#include "VxFramework.h"

#include <cstdint>
#include <vector>

// Sent to the window that asked, once for every browser window: wParam 0,
// lParam the window's answer text (const char*, zero-terminated, valid
// during the call). The window answers 0.
#define WM_WEB_BROWSER_INFO (WM_USER + 1)

// The DDE service names of the browsers, in the order they are asked.
extern const char* const kBrowserServiceNames[8];

// The window ids of a "WWW_ListWindows" answer of size bytes: 32-bit
// integers up to the first 0 or the end of the bytes (a part integer at the
// end is dropped), at most 500.
std::vector<int32_t> ReadBrowserWindowIds(const void* data, size_t size);

// The fields of a "WWW_GetWindowInfo" answer: "address","title","...".
struct BrowserWindowInfo
{
    CString address;
    CString title;
    CString third;
};
// Splits an answer: one leading double quote is skipped; a field runs to the
// next double quote or the end; runs of double quotes and commas separate
// the fields. Inside a field a backslash is dropped and the byte after it
// taken as it is, and a double-byte character is taken whole; neither ever
// steps over the terminating zero.
BrowserWindowInfo ParseBrowserWindowInfo(const char* answer);

// Asks one browser service; every window's answer goes to window as message.
// False when DDE could not start (after a warning box over window) or the
// service held no conversation on either topic.
bool QueryBrowserService(HWND window, const char* service, UINT message);
// Asks every service in order, all of them even after one answered; when none
// answered the user is told so. True when one answered.
bool QueryBrowserWindows(HWND window, UINT message);
