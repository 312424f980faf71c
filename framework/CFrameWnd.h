// A top-level frame window. It owns itself: made with new, the object goes
// with its window (also when its creation fails).
// Closing the application's main frame ends the message loop.
#pragma once

#include "CWnd.h"

class CFrameWnd : public CWnd
{
public:
    CFrameWnd() = default;

    // lpszMenuName names a menu resource, or NULL for none.
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = NULL, LPCSTR lpszMenuName = NULL,
                DWORD dwExStyle = 0);

    // The system's default position and size.
    static const CRect rectDefault;

protected:
    afx_msg void OnClose() override;
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()
};
