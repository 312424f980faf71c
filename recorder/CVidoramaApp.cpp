#include "CVidoramaApp.h"

#include "CMainFrame.h"
#include "RecorderGlobals.h"
#include "RecorderHelpers.h"
#include "resource.h"

#include "ScreenReadTurns.h"

#include <gdiplus.h>

CVidoramaApp theApp;

CVidoramaApp::CVidoramaApp() : CWinApp("Vidorama") {}

BOOL CVidoramaApp::InitInstance()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    CString logName;
    logName.Format("ZM-%04d%02d%02d.log", now.wYear, now.wMonth, now.wDay);
    gRecorderLog.SetPath(ProgramFolderFile(logName));
    gRecorderLog.LogInfo("アプリケーション開始");

    m_mutex = ::CreateMutexA(NULL, TRUE, "Vidorama");
    if (m_mutex == NULL || ::GetLastError() == ERROR_ALREADY_EXISTS)
        return FALSE;

    gRecorderOptions.Load();
    m_running = true;
    // Boxes and windows that come up under the pointer while a recording
    // reads the screen change the cursor in turn with the reads.
    if (!BeginCursorTurns())
        gRecorderLog.LogError("カーソル変更の順番待ちを設定できませんでした。");
    m_comStarted = SUCCEEDED(::CoInitialize(NULL));
    INITCOMMONCONTROLSEX icc = {sizeof icc, 0xFF};
    ::InitCommonControlsEx(&icc);
    if (!AfxOleInit())
    {
        AfxMessageBox(IDS_OLE_INIT_FAILED);
        return FALSE;
    }
    if (!CMainFrame::RegisterWindowClass())
    {
        gRecorderLog.LogError("クラスの登録に失敗しました。");
        return FALSE;
    }
    Gdiplus::GdiplusStartupInput gdiplus;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &gdiplus, NULL);

    CMainFrame* frame = new CMainFrame(gRecorderOptions, gRecorderLog);
    m_pMainWnd = frame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW))
        return FALSE;
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    return TRUE;
}

int CVidoramaApp::ExitInstance()
{
    if (m_running)
    {
        gRecorderOptions.Save();
        if (m_gdiplusToken != 0)
            Gdiplus::GdiplusShutdown(m_gdiplusToken);
        m_gdiplusToken = 0;
        gRecorderLog.LogInfo("アプリケーション終了");
    }
    EndCursorTurns();
    if (m_comStarted)
        ::CoUninitialize();
    m_comStarted = false;
    if (m_mutex != NULL)
        ::CloseHandle(m_mutex);
    m_mutex = NULL;
    return CWinApp::ExitInstance();
}
