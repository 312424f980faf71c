#include "StrokeReplay.h"

#include "CommandExecutor.h"
#include "CurrentPage.h"
#include "GlobalState.h"
#include "Roles.h"
#include "Thread.h"

namespace {

const int kStrokeReplayIntervalMs = 1000;

} // namespace

void StartStrokeReplay(HWND board)
{
    CInkStrokePage* ink = MainInk();
    if (ink == nullptr || ink->IsEmpty(GetPageNumber()))
        return;
    if (gpStrokePlayThread == nullptr)
    {
        gpStrokePlayThread = new CThread(board, kStrokeReplayIntervalMs, CThread::ModeStrokePlay);
        SetPlaybackState(1);
        // The board drawn again without its ink, which the replay brings back.
        Roles::Board().RedrawBoard(0);
        Roles::Toolbar().SetReplayRunning(1);
        Roles::Toolbar().UpdateReplayButtons(0);
        // The replay draws on the window itself: a paint meanwhile would
        // show the whole page again.
        Roles::Board().SetBoardPainting(0);
    }
    else if (GetPlaybackState() == 2)
    {
        SetPlaybackState(1);
    }
}

void EndStrokeReplay(HWND)
{
    delete gpStrokePlayThread;
    gpStrokePlayThread = nullptr;
    SetPlaybackState(0);
    Roles::Toolbar().SetReplayRunning(0);
    Roles::Toolbar().UpdateReplayButtons(1);
    Roles::Board().SetBoardPainting(1);
    Roles::Board().RedrawBoard(0);
}
