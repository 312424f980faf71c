#include "AboutDlg.h"

#include "BoardMessages.h"
#include "BoardWindow.h"
#include "Label.h"
#include "MainDialogIds.h"
#include "PageDrawing.h"
#include "ProductFileSet.h"
#include "Roles.h"
#include "VextrumDlg.h"

namespace {

// The maker's home page, opened by the link label.
const char kAboutHomePage[] = "https://www.vextrum.example/";

} // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ProductFileSet files;
    FillProductFileSet(files);
    SetDlgItemText(IDC_ABOUT_TITLE, files.ProductTitle);

    // The labels live as long as their controls: the dialog owns them.
    m_notice.SubclassDlgItem(IDC_ABOUT_NOTICE, this);
    m_notice.SetTextColor(RGB(0xFF, 0, 0));
    m_link.SubclassDlgItem(IDC_ABOUT_LINK, this);
    m_link.SetLink(TRUE);
    m_link.SetFontUnderline(TRUE);
    m_link.SetTextColor(RGB(0, 0, 0xFF));
    m_link.SetLinkCursor(AfxGetApp() != NULL ? AfxGetApp()->LoadCursor(IDC_ABOUT_LINK_CURSOR)
                                             : ::LoadCursor(NULL, IDC_HAND));
    m_link.SetLinkTarget(kAboutHomePage);
    m_bLinkUsed = false;
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

BOOL CAboutDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_ABOUT_LINK && HIWORD(wParam) == STN_CLICKED)
    {
        OnLinkClicked();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CAboutDlg::OnLinkClicked()
{
    m_bLinkUsed = true;
    EndDialog(IDOK);
}

void CAboutDlg::OnDestroy()
{
    Roles::Board().LeaveModalDialogState();
    if (m_bLinkUsed)
    {
        // The browser opens over the program: the board and the tool bar
        // step aside.
        if (ghAnnWnd != NULL)
            ::KillTimer(ghAnnWnd, TIMER_ANN_RAISE_TOOLBAR);
        if (gpMainDlg != NULL)
            gpMainDlg->EnterMouseMode();
        Roles::Toolbar().ShowWithCompanions(SW_HIDE);
        Roles::Toolbar().SwitchToMiniToolbar(0);
    }
    CDialog::OnDestroy();
}
