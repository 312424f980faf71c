// The window the tool bar's cut-window watch chose for the window captures:
// read and stored back by the capture commands, and kept across the steps
// of the slide captures, which bring other windows to the front.
#pragma once

#include "VxFramework.h"

// NULL while the tool bar has no window or none was chosen.
HWND GetCaptureTargetWindow();
void SetCaptureTargetWindow(HWND window);

// Remembers the target when made and puts it back when it goes.
class CaptureTargetKeeper
{
public:
    CaptureTargetKeeper() : m_target(GetCaptureTargetWindow()) {}
    ~CaptureTargetKeeper() { SetCaptureTargetWindow(m_target); }
    CaptureTargetKeeper(const CaptureTargetKeeper&) = delete;
    CaptureTargetKeeper& operator=(const CaptureTargetKeeper&) = delete;

private:
    HWND m_target;
};
