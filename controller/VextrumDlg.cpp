#include "VextrumDlg.h"

#include "DisplaySelection.h"

CVextrumDlg* gpMainDlg = NULL;

int gnEraserHalfWidth = 0;
int gnEraserHalfHeight = 0;
int gnMouseModeSetting = 0;
int gnRemoteTerminate = 0;

CVextrumDlg::CVextrumDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    for (int& value : m_nSetting)
        value = 0;
}

void CVextrumDlg::SetAnnotationWindowRect(int x, int y, int width, int height)
{
    gnBoardLeft = x;
    gnBoardTop = y;
    gnBoardWidth = width;
    gnBoardHeight = height;
}
