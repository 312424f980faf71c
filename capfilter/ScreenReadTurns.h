// Screen reads and the cursor changes of a program's own windows take turns.
//
// Under Wine a read of the screen holds the X display's lock for the whole
// round trip to the X server. A cursor that the program's window thread
// shows for the first time is made on the same display with round trips of
// its own; if an X error comes in while that thread waits (the window
// thread's drawing makes such errors all the time, and they are ignored),
// the error is handed out only under the display's lock, which the reading
// thread holds while it waits for a reply that the window thread holds up.
// Both threads then wait for ever: a recording froze so with a message box
// that came up under the pointer.
//
// The turn is a mutex named after the process, so that the desktop source
// in the capture library and the recorder, which loads that library through
// COM, share one.
#pragma once

#include <windows.h>

// The process's turn, opened once by a reader that takes it every picture;
// NULL when the mutex could not be made.
HANDLE OpenScreenReadTurns();

class CScreenReadTurn
{
public:
    // Waits for the turn; without a mutex there is no turn and no wait (the
    // read goes on as before).
    explicit CScreenReadTurn(HANDLE turns);
    ~CScreenReadTurn();
    CScreenReadTurn(const CScreenReadTurn&) = delete;
    CScreenReadTurn& operator=(const CScreenReadTurn&) = delete;

private:
    HANDLE m_mutex;
    bool m_held = false;
};

// The calling thread's cursor changes (the WM_SETCURSOR that the system
// sends its windows, message boxes included) wait for their turn until
// EndCursorTurns. For the thread that owns the program's windows.
bool BeginCursorTurns();
void EndCursorTurns();
