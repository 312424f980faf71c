#include "VextrumDlg.h"

#include "DisplaySelection.h"
#include "ProductFileSet.h"
#include "SectionLoaders.h"
#include "resource.h"

CVextrumDlg* gpMainDlg = NULL;

int gnEraserHalfWidth = 0;
int gnEraserHalfHeight = 0;
int gnMouseModeSetting = 0;
int gnRemoteTerminate = 0;

CVextrumDlg::CVextrumDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    m_hIcon = AfxGetApp() != NULL ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : NULL;
}

void CVextrumDlg::SetAnnotationWindowRect(int x, int y, int width, int height)
{
    gnBoardLeft = x;
    gnBoardTop = y;
    gnBoardWidth = width;
    gnBoardHeight = height;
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
    return TRUE;
}
