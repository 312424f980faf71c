// The floating tool bar. The settings that the magnifiers, the function
// executor and the start-up read of it are in gToolbarSettings, filled by the
// section loaders before the tool bar exists.
#pragma once

#include "SharedSettings.h"
#include "VxFramework.h"

class CTbDlg : public CDialog
{
public:
    enum
    {
        IDD = 179
    };

    CTbDlg();

    // The tool bar's settings (gToolbarSettings).
    ToolbarSettings& m_settings = gToolbarSettings;
};
