// The board window's role: what the model and core ask of the board. What
// the board does not carry out yet answers as the null board does, with its
// missing-link line.
#pragma once

#include "NullRoles.h"

class CBoardRole : public NullBoardWindow
{
public:
    HWND GetBoardWindow() override;
    int SendAnnCommand(int command, int notifyCode, int value) override;
    void ShowBoardWindow() override;
    void GetBoardSize(int& width, int& height) override;
    int GetTrackedFrameSize(bool wantWidth) override;
    void RunOnBoardThread(void (*job)(void* arg), void* arg) override;
    void SetAnnotationWindowRect(int x, int y, int width, int height) override;
};

// The one board role object, registered while the board window exists.
CBoardRole& TheBoardRole();
