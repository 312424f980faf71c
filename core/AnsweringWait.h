// Long file work run on a worker thread while the window's thread waits in a
// way that keeps the program answering.
#pragma once

#include <windows.h>

#include <functional>

// Runs work on a worker thread. Meanwhile this thread keeps window disabled
// with a wait cursor, paints and answers sent messages (another program's
// question gets its answer), drops input meant for the program's windows and
// lets timers and posted messages wait for the end. Without a window the work
// runs here. An exception of the work is thrown again here.
void RunWhileAnswering(HWND window, const std::function<void()>& work);

// True while RunWhileAnswering waits for its worker with a window: what the
// waiting thread answers then (another program's request, a timer's save)
// must not load or write pages under the work.
bool IsAnsweringWaitRunning();
