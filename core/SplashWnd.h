// A borderless picture shown for a moment over a window while another
// program is being started; at most one exists at a time.
#pragma once

#include "VxFramework.h"

class CSplashWnd : public CWnd
{
public:
    CSplashWnd();
    ~CSplashWnd() override;

    // Makes the window over (and owned by) the parent; FALSE when the
    // picture cannot be loaded or the window cannot be made.
    BOOL Create(CWnd* pParentWnd);

    // The one splash window, NULL when none is shown.
    static CSplashWnd* GetCurrent();

    CBitmap m_bitmap;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()
};

// Time the splash stays, in milliseconds.
enum
{
    SPLASH_SHOW_MS = 750
};

void SetSplashBitmapId(UINT id);
void EnableSplashWindow(BOOL enable);
void ShowSplashWindow(CWnd* pParentWnd);
