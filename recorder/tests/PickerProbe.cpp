// Shows the recorder's selection window in its drag mode for a script that
// drags on it with the real mouse; writes "shown" beside the folder given
// when it waits, and "selected" with the chosen rectangle when the owner is
// told, then ends (or after 20 s).
#include "CMouseCaptureWnd.h"

#include <cstdio>
#include <string>

namespace {

std::string gFolder;

void WriteFile(const char* name, const std::string& text)
{
    FILE* file = fopen((gFolder + "\\" + name).c_str(), "w");
    if (file)
    {
        fputs(text.c_str(), file);
        fclose(file);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    gFolder = commandLine;
    RecorderOptions options(6);
    CRecorderLog log;
    HWND owner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, instance, NULL);
    CMouseCaptureWnd picker(options, log);
    if (!owner || !picker.Create())
        return 1;
    picker.Show(owner, 0, CMouseCaptureWnd::kDrag);
    SetTimer(owner, 1, 20000, NULL);
    WriteFile("shown", "");
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
    {
        if (msg.hwnd == owner && msg.message == WM_USER_RECORDSTART_MSG)
        {
            const RECT& r = picker.Selected();
            WriteFile("selected", std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
                                      " " + std::to_string(r.bottom));
            break;
        }
        if (msg.hwnd == owner && msg.message == WM_TIMER)
            break;
        DispatchMessageA(&msg);
    }
    return 0;
}
