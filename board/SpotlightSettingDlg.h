// The spotlight's settings dialog: the shape of the hole and the cover's
// transparency, for the run only.
#pragma once

#include "VxFramework.h"

class CSpotlightSettingDlg : public CDialog
{
public:
    enum
    {
        IDD = 793
    };

    CSpotlightSettingDlg();

    // 0 ellipse, 1 rectangle.
    int m_nShape = 0;
    // 0 to 3: 0, 10, 20 or 30 percent.
    int m_nLevel = 0;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// How both cover settings dialogs open: centred over the board and topmost,
// since the covers lie topmost over the board.
void PlaceCoverSettingDialog(CDialog& dlg);
