#include "VextrumDlg.h"

#include "ProductFileSet.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "StartupPieces.h"
#include "resource.h"

CVextrumDlg* gpMainDlg = NULL;

void RunMainDialog()
{
    CVextrumDlg dlg(NULL);
    CWinApp* app = AfxGetApp();
    if (app != NULL)
        app->m_pMainWnd = &dlg;
    dlg.DoModal();
    if (app != NULL)
        app->m_pMainWnd = NULL;
}

CVextrumDlg::CVextrumDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    m_hIcon = AfxGetApp() != NULL ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : NULL;
}

CVextrumDlg::~CVextrumDlg()
{
    if (m_bPromptsRegistered)
    {
        Roles::SetStartupDone(false);
        Roles::SetPrompts(nullptr);
    }
    if (gpMainDlg == this)
        gpMainDlg = NULL;
}

BOOL CVextrumDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText("Vextrum ");
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    gpMainDlg = this;
    return InitToolWindows();
}

BOOL CVextrumDlg::InitToolWindows()
{
    ProductFileSet files;
    FillProductFileSet(files);
    LoadPenSettings();
    LoadShapeSettings();
    LoadFigureSettings();
    LoadEraserSettings();
    // The dialog owns the run of the program but is never seen.
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    Roles::SetPrompts(&m_prompts);
    m_bPromptsRegistered = true;
    // Every window that exists is registered: from here a call that reaches
    // a null object is a missing link.
    Roles::SetStartupDone(true);
    return TRUE;
}
