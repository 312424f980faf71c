// The application object: one per program. Its constructor makes it the
// object AfxGetApp answers; AfxWinMain runs InitInstance, the message loop
// and ExitInstance.
#pragma once

#include "CWnd.h"

// The command of the help key in the application's map.
#define ID_HELP 0xE146
// String resource that holds the application's title, when present.
#define AFX_IDS_APP_TITLE 0xE000

class CWinApp : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCSTR lpszAppName = NULL);
    ~CWinApp() override;

    // FALSE ends the program (after ExitInstance) without running the loop.
    virtual BOOL InitInstance();
    // Answers the program's exit code: the code WM_QUIT carried, if any.
    virtual int ExitInstance();
    // The message loop until WM_QUIT; then ExitInstance.
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Idle time of the outermost message loop: temporary wrappers are freed.
    virtual BOOL OnIdle(LONG lCount);
    // An exception that a window procedure stopped (what it was, the message
    // being handled): by default a line of debugger output.
    virtual void ProcessWndProcException(const char* what, UINT message);
    // Every AfxMessageBox of the program: by default the system's box.
    virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    HICON LoadIcon(UINT nIDResource) const
    {
        return ::LoadIconA(AfxGetResourceHandleOf(), MAKEINTRESOURCEA(nIDResource));
    }
    HICON LoadIcon(LPCSTR lpszResourceName) const { return ::LoadIconA(AfxGetResourceHandleOf(), lpszResourceName); }
    HICON LoadStandardIcon(LPCSTR lpszIconName) const { return ::LoadIconA(NULL, lpszIconName); }
    HCURSOR LoadCursor(UINT nIDResource) const
    {
        return ::LoadCursorA(AfxGetResourceHandleOf(), MAKEINTRESOURCEA(nIDResource));
    }
    HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const { return ::LoadCursorA(NULL, lpszCursorName); }

    afx_msg void OnHelp();

    CWnd* m_pMainWnd;
    HINSTANCE m_hInstance;
    // The command line as the program received it, without the program name.
    LPSTR m_lpCmdLine;
    int m_nCmdShow;
    // The title: the name given to the constructor, else the string
    // AFX_IDS_APP_TITLE, else the program's file name without extension.
    LPCSTR m_pszAppName;
    LPCSTR m_pszExeName;

    // Sets up the members from WinMain's arguments (AfxWinMain calls it).
    void SetWinMainArgs(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow);

    DECLARE_MESSAGE_MAP()

private:
    HINSTANCE AfxGetResourceHandleOf() const;
    CString m_strAppName;
    CString m_strExeName;
    int m_nQuitCode;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// The debugger output line of an exception stopped at a window procedure.
void AfxTraceWndProcException(const char* what, UINT message);

// Runs one message through the pre-translation chain and dispatches it.
void AfxPumpMessage(MSG* pMsg);
// The message loop of a modal dialog or of the application: dispatches
// until *pbStop turns true or WM_QUIT arrives (then FALSE, and WM_QUIT is
// posted again for the loop outside).
BOOL AfxRunMessageLoop(const BOOL* pbStop, HWND hWndWatch, int* pnQuitCode = NULL);

// While one lives, its window is the innermost one running modally on this
// thread (a dialog or a property sheet); the one before comes back after.
class CModalWindowScope
{
public:
    explicit CModalWindowScope(CWnd* pWnd);
    ~CModalWindowScope();
    CModalWindowScope(const CModalWindowScope&) = delete;
    CModalWindowScope& operator=(const CModalWindowScope&) = delete;

private:
    CWnd* m_pOuter;
};
// The top-level window a modal dialog or property sheet runs over: its
// parent's; without one the innermost window running modally on this thread,
// else the main window. A box asked for without a parent so belongs to the
// dialog that asked it: it lies above that dialog and the dialog takes no
// input while it is open, whichever window that dialog itself was opened over.
HWND AfxGetModalOwnerTop(CWnd* pParentWnd);

// A window class of the given look, registered once; the name stays valid
// for the life of the process.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = NULL, HBRUSH hbrBackground = NULL, HICON hIcon = NULL);

// A message box over the active window with the application title as caption.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
