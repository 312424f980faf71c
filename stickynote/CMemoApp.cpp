#include "CMemoApp.h"

#include "CMainFrame.h"
#include "MemoFiles.h"
#include "resource.h"

const char MEMO_MUTEX_NAME[] = "VextrumHusenshiInstance";
const char MEMO_FRAME_CLASS[] = "Voduvirura";

namespace {

COLORREF gMonoBackColor = 0xE7E7E7;
UINT gMemoClipFormat = 0;

} // namespace

COLORREF GetMemoMonoBackColor()
{
    return gMonoBackColor;
}

void SetMemoMonoBackColor(COLORREF color)
{
    gMonoBackColor = color;
}

BOOL RegisterMemoClipFormat()
{
    gMemoClipFormat = ::RegisterClipboardFormatA("Vextrum 2.0 Shapes");
    if (gMemoClipFormat == 0)
    {
        ::MessageBoxA(NULL, "登録されませんでした", NULL, MB_OK);
        return FALSE;
    }
    return TRUE;
}

UINT GetMemoClipFormat()
{
    return gMemoClipFormat;
}

CMemoApp::CMemoApp() : m_nColorMode(0), m_hMutex(NULL) {}

BOOL CMemoApp::InitInstance()
{
    HANDLE running = ::OpenMutexA(MUTEX_ALL_ACCESS, FALSE, MEMO_MUTEX_NAME);
    if (running != NULL)
    {
        ::CloseHandle(running);
        return FALSE;
    }
    m_hMutex = ::CreateMutexA(NULL, FALSE, MEMO_MUTEX_NAME);

    RegisterMemoClipFormat();

    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    // The framework subclasses the frame when it creates it, as it does for
    // the classes it registers itself.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = m_hInstance;
    wc.hIcon = ::LoadIconA(m_hInstance, MAKEINTRESOURCEA(IDI_MEMO_APP));
    wc.hCursor = ::LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = MEMO_FRAME_CLASS;
    if (!::RegisterClassA(&wc))
        return FALSE;

    // Never shown: it lives for the tray icon and the hand-over.
    CMainFrame* frame = new CMainFrame;
    if (!frame->Create(MEMO_FRAME_CLASS, MEMO_FRAME_CLASS, WS_OVERLAPPEDWINDOW, CRect(0, 0, 0, 0), NULL, NULL,
                       WS_EX_TOOLWINDOW))
        return FALSE;
    m_pMainWnd = frame;

    frame->OpenAllMemoFiles();

    m_strSettingsPath = GetMemoDataPath("Lumidra.ini");
    SetColorMode(static_cast<int>(::GetPrivateProfileIntA("Setting", "ColorMode", 0, m_strSettingsPath)));
    return TRUE;
}

void CMemoApp::SetColorMode(int mode)
{
    m_nColorMode = mode;
    SetMemoMonoBackColor(mode != 0 ? 0xFFFFFF : 0xE7E7E7);
    CString text;
    text.Format("%d", mode);
    ::WritePrivateProfileStringA("Setting", "ColorMode", text, m_strSettingsPath);
}

int CMemoApp::ExitInstance()
{
    if (m_hMutex != NULL)
    {
        ::ReleaseMutex(m_hMutex);
        ::CloseHandle(m_hMutex);
        m_hMutex = NULL;
    }
    return CWinApp::ExitInstance();
}
