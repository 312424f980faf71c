#include "CWinApp.h"

#include "CCmdUI.h"
#include "CFrameWnd.h"

#include "COleMessageFilter.h"

#include <mutex>
#include <set>
#include <string>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

namespace {

CWinApp* gpApp = NULL;
HINSTANCE ghResource = NULL;
thread_local int tLoopDepth = 0;
thread_local CWnd* tModalWnd = NULL;

} // namespace

CWinApp::CWinApp(LPCSTR lpszAppName)
    : m_pMainWnd(NULL), m_hInstance(NULL), m_lpCmdLine(NULL), m_nCmdShow(SW_SHOWNORMAL), m_pszAppName(NULL),
      m_pszExeName(NULL), m_strAppName(lpszAppName), m_nQuitCode(0)
{
    // One application object per program: the first one made is the one.
    if (gpApp == NULL)
        gpApp = this;
    m_pszAppName = m_strAppName;
}

CWinApp::~CWinApp()
{
    if (gpApp == this)
        gpApp = NULL;
}

HINSTANCE CWinApp::AfxGetResourceHandleOf() const
{
    return AfxGetResourceHandle();
}

void CWinApp::SetWinMainArgs(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow)
{
    m_hInstance = hInstance;
    m_lpCmdLine = lpCmdLine;
    m_nCmdShow = nCmdShow;
    if (ghResource == NULL)
        ghResource = hInstance;

    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(hInstance, path, MAX_PATH);
    CString exe(path);
    exe = exe.Mid(exe.ReverseFind('\\') + 1);
    int dot = exe.ReverseFind('.');
    if (dot > 0)
        exe = exe.Left(dot);
    m_strExeName = exe;
    m_pszExeName = m_strExeName;

    if (m_strAppName.IsEmpty())
    {
        char title[256] = "";
        if (::LoadStringA(AfxGetResourceHandle(), AFX_IDS_APP_TITLE, title, sizeof(title)) > 0)
            m_strAppName = title;
        else
            m_strAppName = m_strExeName;
    }
    m_pszAppName = m_strAppName;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return m_nQuitCode;
}

int CWinApp::Run()
{
    while (AfxRunMessageLoop(NULL, NULL, &m_nQuitCode))
    {
    }
    return ExitInstance();
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::WalkPreTranslateTree(pMsg);
}

BOOL CWinApp::OnIdle(LONG)
{
    // A main frame updates its bars' items from their handlers.
    if (m_pMainWnd != NULL && m_pMainWnd->m_hWnd != NULL && dynamic_cast<CFrameWnd*>(m_pMainWnd) != NULL)
        m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    AfxDeleteTempObjects();
    return FALSE;
}

void AfxTraceWndProcException(const char* what, UINT message)
{
    char text[160];
    wsprintfA(text, "Window procedure: %s while handling message 0x%04X\n", what, message);
    OutputDebugStringA(text);
}

void CWinApp::ProcessWndProcException(const char* what, UINT message)
{
    AfxTraceWndProcException(what, message);
}

void CWinApp::OnHelp()
{
    // The suite ships no help file; the command is accepted and ends here.
}

CWinApp* AfxGetApp()
{
    return gpApp;
}

CWnd* AfxGetMainWnd()
{
    return gpApp != NULL ? gpApp->m_pMainWnd : NULL;
}

HINSTANCE AfxGetInstanceHandle()
{
    if (gpApp != NULL && gpApp->m_hInstance != NULL)
        return gpApp->m_hInstance;
    return ::GetModuleHandleA(NULL);
}

HINSTANCE AfxGetResourceHandle()
{
    return ghResource != NULL ? ghResource : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    ghResource = hInstResource;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return -1;
    pApp->SetWinMainArgs(hInstance, lpCmdLine, nCmdShow);
    int code;
    if (!pApp->InitInstance())
    {
        if (pApp->m_pMainWnd != NULL && pApp->m_pMainWnd->m_hWnd != NULL)
            pApp->m_pMainWnd->DestroyWindow();
        code = pApp->ExitInstance();
    }
    else
    {
        code = pApp->Run();
    }
    // OLE goes after the application let go of its objects.
    AfxOleTerm();
    return code;
}

void AfxPumpMessage(MSG* pMsg)
{
    CWinApp* pApp = AfxGetApp();
    BOOL handled = pApp != NULL ? pApp->PreTranslateMessage(pMsg) : CWnd::WalkPreTranslateTree(pMsg);
    if (!handled)
    {
        ::TranslateMessage(pMsg);
        ::DispatchMessageA(pMsg);
    }
}

CModalWindowScope::CModalWindowScope(CWnd* pWnd) : m_pOuter(tModalWnd)
{
    tModalWnd = pWnd;
}

CModalWindowScope::~CModalWindowScope()
{
    tModalWnd = m_pOuter;
}

HWND AfxGetModalOwnerTop(CWnd* pParentWnd)
{
    HWND hWnd = AfxSafeHwnd(pParentWnd);
    if (hWnd == NULL && tModalWnd != NULL && ::IsWindow(tModalWnd->m_hWnd))
        hWnd = tModalWnd->m_hWnd;
    if (hWnd == NULL)
        hWnd = AfxSafeHwnd(AfxGetMainWnd());
    while (hWnd != NULL && (::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

BOOL AfxRunMessageLoop(const BOOL* pbStop, HWND hWndWatch, int* pnQuitCode)
{
    ++tLoopDepth;
    BOOL running = TRUE;
    MSG msg;
    for (;;)
    {
        if ((pbStop != NULL && *pbStop) || (hWndWatch != NULL && !::IsWindow(hWndWatch)))
            break;
        if (!::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE))
        {
            // Temporary wrappers may still be in use by the code that started
            // an inner loop, so only the outermost loop frees them.
            if (tLoopDepth == 1)
            {
                if (CWinApp* pApp = AfxGetApp())
                    pApp->OnIdle(0);
                else
                    AfxDeleteTempObjects();
            }
            if ((pbStop != NULL && *pbStop) || (hWndWatch != NULL && !::IsWindow(hWndWatch)))
                break;
        }
        BOOL got = ::GetMessageA(&msg, NULL, 0, 0);
        if (got == -1)
            continue;
        if (!got)
        {
            if (pnQuitCode != NULL)
                *pnQuitCode = (int)msg.wParam;
            // An inner loop hands the quit on to the loops outside it.
            if (pbStop != NULL)
                ::PostQuitMessage((int)msg.wParam);
            running = FALSE;
            break;
        }
        AfxPumpMessage(&msg);
    }
    --tLoopDepth;
    return running;
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::mutex lock;
    static std::set<std::string> names;

    HINSTANCE hInst = AfxGetInstanceHandle();
    char name[128];
    wsprintfA(name, "VxWnd:%p:%x:%p:%p:%p", (void*)hInst, nClassStyle, (void*)hCursor, (void*)hbrBackground,
              (void*)hIcon);
    std::lock_guard<std::mutex> guard(lock);
    auto it = names.find(name);
    if (it != names.end())
        return it->c_str();
    WNDCLASSA wc = {};
    if (!::GetClassInfoA(hInst, name, &wc))
    {
        wc.style = nClassStyle;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = hInst;
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = name;
        if (!::RegisterClassA(&wc))
            return NULL;
    }
    return names.insert(name).first->c_str();
}

namespace {

HWND MessageBoxOwner()
{
    HWND hWnd = ::GetActiveWindow();
    if (hWnd == NULL)
    {
        CWnd* pMain = AfxGetMainWnd();
        if (pMain != NULL && pMain->m_hWnd != NULL)
            hWnd = ::GetLastActivePopup(pMain->m_hWnd);
    }
    return hWnd;
}

} // namespace

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT)
{
    return ::MessageBoxA(MessageBoxOwner(), lpszPrompt, m_pszAppName != NULL ? m_pszAppName : "", nType);
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBoxA(MessageBoxOwner(), lpszText, "", nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    char text[1024] = "";
    ::LoadStringA(AfxGetResourceHandle(), nIDPrompt, text, sizeof(text));
    return AfxMessageBox(text, nType, nIDHelp);
}
