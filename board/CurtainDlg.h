// The curtain's settings dialog: its transparency, for the run only.
#pragma once

#include "VxFramework.h"

class CCurtainDlg : public CDialog
{
public:
    enum
    {
        IDD = 798
    };

    CCurtainDlg();

    // 0 to 3: 0, 10, 20 or 30 percent.
    int m_nLevel = 0;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
