// The drawing board: one plain popup window of class "VextrumAnnClass",
// made once by the main dialog at start-up and destroyed when the program
// ends. Its procedure runs the board's creation and destruction, turns mouse
// and pen-device input into pointer calls, takes the program's command ids as
// WM_COMMAND and hands them to the command executor, and answers the private
// and copy-data messages that other programs send to the board.
#pragma once

#include "VxFramework.h"

// The board's class name; outside programs find the board by it.
extern const char kAnnWindowClassName[];

// Private messages of the board window. Their values are fixed: programs
// outside this one send them.
enum BoardPrivateMessage
{
    WM_ANN_ERASER_DOWN = WM_USER + 300,
    WM_ANN_ERASER_UP = WM_USER + 301,
    WM_ANN_NOTE_PASTE = WM_USER + 500,
    WM_ANN_HOTKEY = WM_USER + 1021,
    WM_ANN_COMMAND = WM_USER + 1022,
    WM_ANN_RTS_NOTIFY = WM_USER + 1050,
    WM_ANN_PEN_DEVICE = WM_USER + 1234,
    // Our own: jobs of other threads are waiting in the board's queue. It
    // carries nothing; the queue holds the jobs.
    WM_ANN_RUN_JOBS = WM_APP + 0x2A0
};

// WinTab's packet and overlap messages; the board reads packets itself.
enum
{
    WT_PACKET_MESSAGE = 0x7FF0,
    WT_CTXOVERLAP_MESSAGE = 0x7FF4
};

// COPYDATASTRUCT.dwData values the board answers itself; any other value is a
// code of the automation interface and goes to the main dialog.
enum
{
    COPYDATA_ANN_TOOL = 0x8064,
    COPYDATA_ANN_PICTURE = 0x8065
};

// Tool codes of COPYDATA_ANN_TOOL.
enum
{
    ANN_TOOL_PEN = 1,
    ANN_TOOL_ERASER = 2,
    ANN_TOOL_RAISE_SIBLINGS = 18,
    ANN_TOOL_MOUSE_MODE = 19
};

// Placement codes of COPYDATA_ANN_PICTURE.
enum
{
    ANN_PICTURE_CURRENT_PAGE = 1,
    ANN_PICTURE_NEW_PAGE = 2,
    ANN_PICTURE_CURRENT_PAGE_HALF = 3
};

// wParam codes of WM_ANN_PEN_DEVICE. For down, move and up lParam is the
// point in screen coordinates (x the low, y the high word, unsigned).
enum PenDeviceCode
{
    PEN_DEVICE_MOUSE_MODE = 1,
    PEN_DEVICE_NEXT_PEN = 2,
    PEN_DEVICE_MAGNIFY_AREA = 3,
    PEN_DEVICE_CLEAR_INK = 4,
    PEN_DEVICE_QUERY_PEN = 999,
    PEN_DEVICE_DOWN = 1000,
    PEN_DEVICE_MOVE = 1001,
    PEN_DEVICE_UP = 1002
};

// The board's mode flags: the movie sheet in force (set and cleared by the
// executor by name).
extern int gbMovieSheet;

// Tablet hand-over state shared with the tablet back ends.
extern DWORD gnLastTabletTick;    // tick of the last valid tablet packet
extern int gnTabletDownState;     // 0 a WinTab down waits, 1 a mouse down came meanwhile, 2 delivered
extern BYTE gbPenDownOffToolbar;  // the last tablet pen-down lay off the tool bar
extern int gnTabletBatch;         // serial of the open tablet stroke batch, -1 none
extern DWORD gnLastThrottledMove; // tick of the last throttled tablet move
extern int gnTabletCursor;        // 2 is the eraser end
extern int gnTabletButtons;
extern int gnTabletPressure; // mouse moves set 255
// Next-pen counters of the pen device: 1..3, and 1..2 in the movie sheet.
extern int gnDevicePenButton, gnDeviceMoviePenButton;

// 1 when the board exists afterwards (a board of this class already there
// counts), 0 when it could not be made.
int InitAnnWindow(HINSTANCE instance);
int RegisterAnnWindowClass(HINSTANCE instance);
int CreateAnnWindow(HINSTANCE instance);
// The main dialog's end: the board is destroyed (its destroy handler frees
// what its create handler made).
void DestroyAnnWindow();

LRESULT CALLBACK AnnWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Runs a command id on the board and returns what the command returned; the
// command has run when it returns. Both halves are taken as 16-bit values.
LRESULT SendAnnCommand(int id, int code, LPARAM lParam);

LRESULT OnAnnCopyData(HWND hwnd, const COPYDATASTRUCT* data);
LRESULT OnAnnPenDevice(HWND hwnd, WPARAM code, LPARAM point);
void OnAnnLButtonDown(HWND hwnd, int flag, int x, int y, int keys);
void OnAnnMouseMove(HWND hwnd, int x, int y, int keys);
void OnAnnLButtonUp(HWND hwnd, int x, int y, int keys);
void OnAnnRButtonUp(HWND hwnd, int x, int y, int keys);
// Mouse messages count only while no tablet drives the board.
bool IsPointerInputAllowed();

// Where tablet packets come from: WinTab (pulled when mouse messages come)
// or the stylus library (when it notifies the board).
enum
{
    TABLET_SOURCE_WINTAB = 2,
    TABLET_SOURCE_STYLUS = 3
};
// Reads packets of the source and turns them into pointer calls; true when
// it made any.
bool PumpTabletPackets(HWND hwnd, int x, int y, int source);

// Runs job(arg) on the board's thread: at once on that thread, else through
// the board's job queue, waiting until it ran. When the board goes away
// before the job was taken, the job runs on the caller instead, so no caller
// waits for ever.
void RunJobOnBoardThread(void (*job)(void* arg), void* arg);
// On the board's thread: runs the jobs queued so far, for a wait there that
// another thread's job would otherwise block. Elsewhere nothing.
void RunPendingBoardJobs();
