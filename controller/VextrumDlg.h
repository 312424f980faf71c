// The hidden main dialog. It owns the run of the program and holds the
// settings array that the tools, dialogs and tool bars share by slot number.
#pragma once

#include "DialogPrompts.h"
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
    // Takes back what start-up registered.
    ~CVextrumDlg() override;

    // Names the window "Vextrum " (outside programs find the running copy by
    // that title), hides it and runs InitToolWindows.
    BOOL OnInitDialog() override;
    // The start-up of the program's windows: each registers its role, and
    // start-up is declared done; FALSE when it cannot go on.
    BOOL InitToolWindows();

    HICON m_hIcon;
    // The shared settings array (gnSettingSlots).
    int (&m_nSetting)[SETTING_SLOT_COUNT] = gnSettingSlots;
    CTbDlg* m_pTbDlg = NULL;
    // The program's own message boxes, for the model and core.
    CDialogPrompts m_prompts;
    bool m_bPromptsRegistered = false;
};

// The main dialog, for every part of the program that needs it.
extern CVextrumDlg* gpMainDlg;
