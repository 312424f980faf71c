// Windows of the classes the office programs, their slide show and the mail
// programs show, made in a process of their own for the office tests:
//
//   FakeOfficeWindows.exe <ready event> <window>...
//
// Each <window> is "top|<class>|<title>|<x>|<y>|<w>|<h>|<state>" (state v
// visible, h hidden, m minimised, s visible and handing the activation on
// to the next window made, as a window that jumps in front does) or
// "child|<parent index>|<class>|<count>" (count visible children side by
// side over their parent's client area). Windows are numbered from 0 in the order
// made. Once every window exists the ready event is set; the process ends
// when its first window gets WM_CLOSE.
//
// Every window answers kFakeOfficePaints with its WM_PAINT count and
// kFakeOfficeCtrlV with the Ctrl+V presses it got.
#include "FakeOfficeWindowsProtocol.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct FakeState
{
    int paints = 0;
    int ctrlV = 0;
    HWND handOver = NULL;
};

std::vector<HWND> gWindows;
std::vector<FakeState*> gStates;

FakeState* StateOf(HWND hwnd)
{
    return reinterpret_cast<FakeState*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

LRESULT CALLBACK FakeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    FakeState* state = StateOf(hwnd);
    switch (message)
    {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        if (state != nullptr)
            ++state->paints;
        return 0;
    }
    case WM_KEYDOWN:
        if (state != nullptr && wParam == 'V' && GetKeyState(VK_CONTROL) < 0)
            ++state->ctrlV;
        break;
    case WM_ACTIVATE:
        if (state != nullptr && state->handOver != NULL && LOWORD(wParam) != WA_INACTIVE)
            PostMessageA(hwnd, kFakeOfficeHandOver, 0, 0);
        break;
    case kFakeOfficeHandOver:
        if (state != nullptr && state->handOver != NULL)
            SetForegroundWindow(state->handOver);
        return 0;
    case kFakeOfficePaints:
        return state != nullptr ? state->paints : -1;
    case kFakeOfficeCtrlV:
        return state != nullptr ? state->ctrlV : -1;
    case WM_CLOSE:
        if (!gWindows.empty() && hwnd == gWindows[0])
            PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void RegisterFakeClass(const char* name)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FakeProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    RegisterClassA(&wc); // a class made earlier stays registered
}

std::vector<std::string> Split(const char* text)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = text; *p != '\0'; ++p)
    {
        if (*p == '|')
        {
            parts.push_back(part);
            part.clear();
        }
        else
            part += *p;
    }
    parts.push_back(part);
    return parts;
}

HWND Track(HWND hwnd)
{
    FakeState* state = new FakeState;
    gStates.push_back(state);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    gWindows.push_back(hwnd);
    return hwnd;
}

bool MakeTop(const std::vector<std::string>& p, std::vector<HWND>& handing)
{
    if (p.size() != 8)
        return false;
    RegisterFakeClass(p[1].c_str());
    const char state = p[7].empty() ? 'v' : p[7][0];
    HWND hwnd =
        CreateWindowExA(0, p[1].c_str(), p[2].c_str(), WS_OVERLAPPEDWINDOW, atoi(p[3].c_str()), atoi(p[4].c_str()),
                        atoi(p[5].c_str()), atoi(p[6].c_str()), NULL, NULL, GetModuleHandleA(NULL), NULL);
    if (hwnd == NULL)
        return false;
    Track(hwnd);
    for (HWND waiting : handing)
        StateOf(waiting)->handOver = hwnd;
    handing.clear();
    if (state == 's')
        handing.push_back(hwnd);
    if (state == 'v' || state == 's')
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    else if (state == 'm')
        ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
    return true;
}

bool MakeChildren(const std::vector<std::string>& p)
{
    if (p.size() != 4)
        return false;
    const size_t parentIndex = static_cast<size_t>(atoi(p[1].c_str()));
    if (parentIndex >= gWindows.size())
        return false;
    HWND parent = gWindows[parentIndex];
    RegisterFakeClass(p[2].c_str());
    RECT r;
    GetClientRect(parent, &r);
    const int count = atoi(p[3].c_str());
    // Several children side by side, 4 pixels apart.
    const int width = count > 1 ? (r.right - 4 * (count - 1)) / count : r.right;
    for (int i = 0; i < count; ++i)
    {
        HWND hwnd = CreateWindowExA(0, p[2].c_str(), "", WS_CHILD | WS_VISIBLE, i * (width + 4), 0, width, r.bottom,
                                    parent, NULL, GetModuleHandleA(NULL), NULL);
        if (hwnd == NULL)
            return false;
        Track(hwnd);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    std::vector<HWND> handing;
    for (int i = 2; i < argc; ++i)
    {
        const std::vector<std::string> p = Split(argv[i]);
        const bool made = p[0] == "top" ? MakeTop(p, handing) : p[0] == "child" ? MakeChildren(p) : false;
        if (!made)
        {
            // The reason goes to the test's output beside its failed check.
            fprintf(stderr, "FakeOfficeWindows: cannot make \"%s\" (error %lu)\n", argv[i], GetLastError());
            return 3;
        }
    }
    if (HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[1]))
    {
        SetEvent(ready);
        CloseHandle(ready);
    }
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    for (FakeState* state : gStates)
        delete state;
    return 0;
}
