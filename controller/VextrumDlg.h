// The hidden main dialog. It owns the run of the program and holds the
// settings array that the tools, dialogs and tool bars share by slot number.
#pragma once

#include "SharedSettings.h"
#include "VxFramework.h"

class CTbDlg;

class CVextrumDlg : public CDialog
{
public:
    enum
    {
        IDD = 102
    };

    explicit CVextrumDlg(CWnd* pParent = NULL);

    // Names the window "Vextrum " (outside programs find the running copy by
    // that title), hides it and runs InitToolWindows.
    BOOL OnInitDialog() override;
    // The start-up of the program's windows; FALSE when it cannot go on.
    BOOL InitToolWindows();

    // Moves the board to a screen rectangle and keeps it as the drawing area.
    void SetAnnotationWindowRect(int x, int y, int width, int height);

    HICON m_hIcon;
    // The shared settings array (gnSettingSlots).
    int (&m_nSetting)[SETTING_SLOT_COUNT] = gnSettingSlots;
    CTbDlg* m_pTbDlg = NULL;
};

// The main dialog, for every part of the program that needs it.
extern CVextrumDlg* gpMainDlg;

// Half the eraser's width and height, read by the eraser tool.
extern int gnEraserHalfWidth;
extern int gnEraserHalfHeight;
// [Toolbar] MouseMode.
extern int gnMouseModeSetting;
// [Vextrum] RemoteTerminate: 1 ends the program on request without asking.
extern int gnRemoteTerminate;
