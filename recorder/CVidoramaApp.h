// The recorder program: one instance, its daily log, COM, OLE, GDI+ and the
// main frame; the settings are saved when it ends.
#pragma once

#include "VxFramework.h"

#include <cstdint>

class CVidoramaApp : public CWinApp
{
public:
    CVidoramaApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    HANDLE m_mutex = NULL;
    ULONG_PTR m_gdiplusToken = 0;
    bool m_comStarted = false;
    // Past the single-instance check with the settings read: only then are
    // they saved at the end.
    bool m_running = false;
};
