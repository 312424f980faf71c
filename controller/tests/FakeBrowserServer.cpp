// A stand-in web browser for the tests: it serves the DDE topics
// "WWW_ListWindows" and "WWW_GetWindowInfo" under the service name given, as
// a browser does, with the answers the test asks for. It speaks the DDE
// messages itself, as browsers do, rather than through the DDE management
// library.
//
//   FakeBrowserServer.exe SERVICE MODE EVENTPREFIX
//
// MODE "pages": two windows (ids 7 and 9), answering
//   "http://example.com/one/","First page","" and
//   "http://example.com/a\"b/","Second \"quoted\" 表","".
// MODE "full": 500 window ids (1..500) and no terminating 0; every window
//   answers "http://example.com/N/","Window N","".
// MODE "leadbyte": one window whose answer ends in a lone lead byte:
//   "http://example.com/lead/","Lead<0x82>
// The program sets the event EVENTPREFIX-ready once its name is served and
// ends when EVENTPREFIX-stop is set (or after a minute).
#include <windows.h>

#include <dde.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string gService;
std::string gMode;
ATOM gListTopic = 0;
ATOM gInfoTopic = 0;
const char kServerClass[] = "FakeBrowserDdeServer";
// The window that answers the DDE start; each conversation gets its own.
HWND gServerWindow = NULL;

std::vector<int32_t> WindowIds()
{
    std::vector<int32_t> ids;
    if (gMode == "full")
    {
        for (int32_t i = 1; i <= 500; ++i)
            ids.push_back(i);
    }
    else if (gMode == "leadbyte")
    {
        ids = {5, 0};
    }
    else
    {
        ids = {7, 9, 0};
    }
    return ids;
}

std::string WindowAnswer(int id)
{
    if (gMode == "leadbyte")
        return "\"http://example.com/lead/\",\"Lead\x82";
    if (gMode == "full")
        return "\"http://example.com/" + std::to_string(id) + "/\",\"Window " + std::to_string(id) + "\",\"\"";
    if (id == 7)
        return "\"http://example.com/one/\",\"First page\",\"\"";
    // The title's last word in code page 932.
    return "\"http://example.com/a\\\"b/\",\"Second \\\"quoted\\\" \x95\x5C\",\"\"";
}

bool SameAtomName(ATOM atom, const char* name)
{
    char text[256] = "";
    GlobalGetAtomNameA(atom, text, sizeof text);
    return lstrcmpiA(text, name) == 0;
}

// The answer to a request of the conversation's topic, as the DDE data
// message carries it; the zero ends the text, as the browsers send it.
HGLOBAL MakeAnswer(ATOM topic, ATOM item)
{
    std::string bytes;
    if (topic == gListTopic)
    {
        std::vector<int32_t> ids = WindowIds();
        bytes.assign(reinterpret_cast<const char*>(ids.data()), ids.size() * sizeof(int32_t));
    }
    else
    {
        char name[32] = "";
        GlobalGetAtomNameA(item, name, sizeof name);
        bytes = WindowAnswer(atoi(name));
        bytes += '\0';
    }
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(DDEDATA) + bytes.size());
    DDEDATA* data = static_cast<DDEDATA*>(GlobalLock(memory));
    data->fResponse = 1;
    data->fRelease = 1;
    data->fAckReq = 0;
    data->cfFormat = CF_TEXT;
    memcpy(data->Value, bytes.data(), bytes.size());
    GlobalUnlock(memory);
    return memory;
}

// One window per conversation; its user data is the topic's atom.
LRESULT CALLBACK ServerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_DDE_INITIATE: {
        const ATOM app = LOWORD(lParam), topic = HIWORD(lParam);
        if (hWnd != gServerWindow || (app != 0 && !SameAtomName(app, gService.c_str())))
            return 0;
        for (ATOM served : {gListTopic, gInfoTopic})
        {
            if (topic != 0 && topic != served)
                continue;
            HWND conversation = CreateWindowA(kServerClass, "", WS_POPUP, 0, 0, 0, 0, NULL, NULL, NULL, NULL);
            SetWindowLongPtrA(conversation, GWLP_USERDATA, served);
            char name[64] = "";
            GlobalGetAtomNameA(served, name, sizeof name);
            SendMessageA(reinterpret_cast<HWND>(wParam), WM_DDE_ACK, reinterpret_cast<WPARAM>(conversation),
                         MAKELPARAM(GlobalAddAtomA(gService.c_str()), GlobalAddAtomA(name)));
        }
        return 0;
    }
    case WM_DDE_REQUEST: {
        const ATOM topic = static_cast<ATOM>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        const UINT format = LOWORD(lParam);
        const ATOM item = HIWORD(lParam);
        HWND client = reinterpret_cast<HWND>(wParam);
        if (format != CF_TEXT)
        {
            DDEACK ack = {};
            PostMessageA(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(hWnd),
                         PackDDElParam(WM_DDE_ACK, *reinterpret_cast<WORD*>(&ack), item));
            return 0;
        }
        PostMessageA(client, WM_DDE_DATA, reinterpret_cast<WPARAM>(hWnd),
                     PackDDElParam(WM_DDE_DATA, reinterpret_cast<UINT_PTR>(MakeAnswer(topic, item)), item));
        return 0;
    }
    case WM_DDE_TERMINATE:
        PostMessageA(reinterpret_cast<HWND>(wParam), WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(hWnd), 0);
        DestroyWindow(hWnd);
        return 0;
    default:
        return DefWindowProcA(hWnd, message, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    gService = argv[1];
    gMode = argv[2];
    const std::string prefix = argv[3];
    HANDLE ready = CreateEventA(NULL, TRUE, FALSE, (prefix + "-ready").c_str());
    HANDLE stop = CreateEventA(NULL, TRUE, FALSE, (prefix + "-stop").c_str());
    gListTopic = GlobalAddAtomA("WWW_ListWindows");
    gInfoTopic = GlobalAddAtomA("WWW_GetWindowInfo");
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ServerProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = kServerClass;
    RegisterClassA(&wc);
    // A top-level window: the DDE start is broadcast to those.
    gServerWindow = CreateWindowA(kServerClass, "", WS_POPUP, 0, 0, 0, 0, NULL, NULL, wc.hInstance, NULL);
    if (gServerWindow == NULL)
        return 3;
    SetEvent(ready);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 60000)
    {
        if (MsgWaitForMultipleObjects(1, &stop, FALSE, 100, QS_ALLINPUT) == WAIT_OBJECT_0)
            break;
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    DestroyWindow(gServerWindow);
    GlobalDeleteAtom(gListTopic);
    GlobalDeleteAtom(gInfoTopic);
    CloseHandle(ready);
    CloseHandle(stop);
    return 0;
}
