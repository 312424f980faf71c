// Desktop recorder: records the screen and its sound to a video file.
#include "RecorderGlobals.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    gRecorderOptions.Load();
    gRecorderOptions.Save();
    return 0;
}
