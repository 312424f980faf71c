#include "BoardRole.h"

#include "BoardPaint.h"
#include "BoardWindow.h"
#include "DisplaySelection.h"
#include "PageDrawing.h"
#include "TurnedSelectionFrame.h"

HWND CBoardRole::GetBoardWindow()
{
    return ghAnnWnd;
}

int CBoardRole::SendAnnCommand(int command, int notifyCode, int value)
{
    return static_cast<int>(::SendAnnCommand(command, notifyCode, value));
}

void CBoardRole::ShowBoardWindow()
{
    if (ghAnnWnd != NULL)
        ::ShowBoardWindow(ghAnnWnd);
}

void CBoardRole::GetBoardSize(int& width, int& height)
{
    width = gnBoardWidth;
    height = gnBoardHeight;
}

int CBoardRole::GetTrackedFrameSize(bool wantWidth)
{
    return ::GetTrackedFrameSize(wantWidth);
}

void CBoardRole::RunOnBoardThread(void (*job)(void* arg), void* arg)
{
    RunJobOnBoardThread(job, arg);
}

void CBoardRole::SetAnnotationWindowRect(int x, int y, int width, int height)
{
    NullBoardWindow::SetAnnotationWindowRect(x, y, width, height);
    if (ghAnnWnd != NULL)
        ::SetWindowPos(ghAnnWnd, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE);
}

CBoardRole& TheBoardRole()
{
    static CBoardRole role;
    return role;
}
