#include "ChoiceDlg.h"

#include "DialogOnDestroy.h"
#include "Roles.h"

BEGIN_MESSAGE_MAP(CChoiceDlg, CDialog)
    ON_WM_DESTROY()
    VX_MAP_ENTRY(message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && ChoiceNumber(LOWORD(wParam)) != 0,
                 OnChoice(LOWORD(wParam)))
END_MESSAGE_MAP()

CChoiceDlg::CChoiceDlg(UINT idd, CWnd* pParent, const int (&buttonIds)[3], int cancelResult)
    : CDialog(idd, pParent), Result(cancelResult), m_buttonIds{buttonIds[0], buttonIds[1], buttonIds[2]},
      m_cancelResult(cancelResult)
{
}

BOOL CChoiceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitChoices();
    Result = m_cancelResult;
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

int CChoiceDlg::ChoiceNumber(UINT id) const
{
    for (int i = 0; i < 3; ++i)
    {
        if (m_buttonIds[i] == static_cast<int>(id))
            return i + 1;
    }
    return 0;
}

void CChoiceDlg::OnChoice(UINT id)
{
    const int number = ChoiceNumber(id);
    if (number == 0)
        return;
    OnChosen(number);
    Result = number;
    EndDialog(IDOK);
}

void CChoiceDlg::OnCancel()
{
    Result = m_cancelResult;
    CDialog::OnCancel();
}

void CChoiceDlg::OnDestroy()
{
    DialogOnDestroy(this);
}
