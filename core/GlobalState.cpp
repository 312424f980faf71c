#include "GlobalState.h"

std::atomic<int> BoardMode{0};
std::atomic<int> gnPrevBoardMode{0};
std::atomic<int> gnPendingBoardMode{NoPendingBoardMode};
std::atomic<unsigned char> gbBoardVisible{0};
std::atomic<int> gnPageNumber{0};
std::atomic<int> gnSavedPageNumber{0};
std::atomic<int> gnPageCount{0};
std::atomic<int> ToolType{ToolPen};
std::atomic<int> gnCapturePageState{0};
std::atomic<int> gnPlaybackState{0};

int GetBoardMode()
{
    return BoardMode;
}
void SetBoardMode(int mode)
{
    BoardMode = mode;
}
int GetPrevBoardMode()
{
    return gnPrevBoardMode;
}
void SetPrevBoardMode(int mode)
{
    gnPrevBoardMode = mode;
}
int GetPendingBoardMode()
{
    return gnPendingBoardMode;
}
void SetPendingBoardMode(int mode)
{
    gnPendingBoardMode = mode;
}
unsigned char IsBoardVisible()
{
    return gbBoardVisible;
}
int GetPageNumber()
{
    return gnPageNumber;
}
void SetPageNumber(int page)
{
    gnPageNumber = page;
}
int GetSavedPageNumber()
{
    return gnSavedPageNumber;
}
void SetSavedPageNumber(int page)
{
    gnSavedPageNumber = page;
}
int GetShownPageNumber()
{
    const int page = gnPageNumber;
    if (page > 0)
        return page;
    const int saved = gnSavedPageNumber;
    return saved > 0 ? saved : 1;
}
int GetPageCount()
{
    return gnPageCount;
}
void SetPageCount(int count)
{
    gnPageCount = count;
}
int GetToolType()
{
    return ToolType;
}
int SetToolType(int tool)
{
    ToolType = tool;
    return tool;
}
int GetCapturePageState()
{
    return gnCapturePageState;
}
void SetCapturePageState(int state)
{
    gnCapturePageState = state;
}
int GetPlaybackState()
{
    return gnPlaybackState;
}
void SetPlaybackState(int state)
{
    gnPlaybackState = state;
}

int GetHotKeyCount()
{
    return 83;
}
int GetHotKeyFunctionCount()
{
    return 36;
}
