// A modal dialog run on the test's thread while a second thread hands it to
// the test's steps once it shows.
#pragma once

#include "OwnWindowDriver.h"

#include <gtest/gtest.h>

#include <functional>

// Calls `run`, which shows a dialog modally and returns its result; `act`
// gets the first dialog this process shows within 90 s (a loaded machine),
// once the dialog's own loop runs, and must end it.
inline INT_PTR RunDialogDriven(const std::function<INT_PTR()>& run, const std::function<void(HWND)>& act)
{
    bool found = false;
    INT_PTR result = 0;
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, 90000, [&](HWND dialog) {
            found = true;
            ::SendMessageA(dialog, WM_NULL, 0, 0);
            act(dialog);
        });
        result = run();
    }
    EXPECT_TRUE(found) << "the dialog did not show";
    return result;
}
