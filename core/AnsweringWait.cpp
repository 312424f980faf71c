#include "AnsweringWait.h"

#include <atomic>
#include <exception>
#include <thread>

namespace {

std::atomic<int> gAnsweringWaits{0};

} // namespace

bool IsAnsweringWaitRunning()
{
    return gAnsweringWaits.load() > 0;
}

void RunWhileAnswering(HWND window, const std::function<void()>& work)
{
    std::exception_ptr thrown;
    auto guarded = [&] {
        try
        {
            work();
        }
        catch (...)
        {
            thrown = std::current_exception();
        }
    };
    HANDLE done = window != NULL ? ::CreateEventA(nullptr, TRUE, FALSE, nullptr) : NULL;
    if (done == NULL)
    {
        guarded();
        if (thrown)
            std::rethrow_exception(thrown);
        return;
    }
    ++gAnsweringWaits;
    const BOOL wasEnabled = !::EnableWindow(window, FALSE);
    HCURSOR before = ::SetCursor(::LoadCursorA(NULL, IDC_WAIT));
    std::thread worker([&] {
        guarded();
        ::SetEvent(done);
    });
    for (;;)
    {
        // Sent messages are answered inside the wait and the peeks; only
        // paints are taken from the queue, and input meant for the program's
        // windows is dropped. Timers and posted messages wait for the end.
        const DWORD woke =
            ::MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_SENDMESSAGE | QS_PAINT | QS_KEY | QS_MOUSE);
        MSG msg;
        while (::PeekMessageA(&msg, NULL, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE) ||
               ::PeekMessageA(&msg, NULL, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) ||
               ::PeekMessageA(&msg, NULL, WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK, PM_REMOVE))
        {
        }
        while (::PeekMessageA(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
            ::DispatchMessageA(&msg);
        if (woke == WAIT_OBJECT_0)
            break;
    }
    worker.join();
    --gAnsweringWaits;
    ::CloseHandle(done);
    ::SetCursor(before);
    if (wasEnabled)
        ::EnableWindow(window, TRUE);
    if (thrown)
        std::rethrow_exception(thrown);
}
