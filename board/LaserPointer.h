// The laser pointer tool: the cursor over the board becomes a picture
// ("LaserPointer.png" in the program folder) that leaves a short trail of
// copies of itself. The tool's pointer events record where it went; board
// timer TIMER_ANN_POINTER_TRACK redraws the trail at a fixed rate and
// shortens it while the pointer rests.
#pragma once

#include "VxFramework.h"

#include <vector>

// The laser pointer's ToolType and its pointer events.
enum
{
    ToolLaserPointer = 244
};
enum LaserEvent
{
    LASER_EVENT_TIMER = 0,
    LASER_EVENT_DOWN = 5,
    LASER_EVENT_UP = 6,
    LASER_EVENT_MOVE = 7
};

// One recorded position of the pointer.
struct LaserTrailPoint
{
    int x, y;
    DWORD time;
};

// 1 started; 0 when there is no picture object at all. The picture and the
// settings are taken at the first start of a run; a picture that does not
// load is said once and the tool starts all the same.
int StartLaserPointer(HWND board);
// A tracking step: event 0 from the timer, 5, 7 and 6 from the tool's press,
// moves and release. 1 when the trail was drawn.
int LaserPointerStep(HWND board, int x, int y, int event);
// 1 when the picture at path loaded; 0 for the path loaded last or a file
// that is no picture (said in a message).
int LoadLaserPointerImage(const char* path);

// Frees the picture: the next start takes the picture and the settings
// again, as at the start of a run. The board's end calls it. A test gives a
// picture path of its own; NULL is the program folder's file.
void ResetLaserPointer(const char* picturePath = NULL);

// What the tool holds, for those who look at it.
struct LaserPointerView
{
    int distance, pointTimer, trailMax; // in effect
    int trailLength;                    // pictures the next step draws at most
    int writeIndex, lastIndex;
    bool wrapped;
    bool direct; // drawn straight onto the board window
    bool hasPicture;
    SIZE pictureSize;
    std::vector<POINT> drawn; // centres drawn by the last step, oldest first
};
LaserPointerView GetLaserPointerView();
