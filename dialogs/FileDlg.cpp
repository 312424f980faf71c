#include "FileDlg.h"

#include "DialogOnDestroy.h"
#include "DibHelpers.h"
#include "GlobalState.h"
#include "PromptDialogIds.h"
#include "Roles.h"

static_assert(CFileDlg::IDD == IDD_FILE_DLG, "the file hub's resource");

namespace {

const int kFileDlgButtons[CFileDlg::CHOICE_COUNT] = {
    IDC_FILE_OPEN_DOC,         IDC_FILE_OPEN_PICTURE, IDC_FILE_SAVE_DOC,        IDC_FILE_SAVE_PICTURE,
    IDC_FILE_SAVE_CUT,         IDC_FILE_PICTURE_LIST, IDC_FILE_BACKGROUND_LIST, IDC_FILE_SAVE_ALL_PICTURES,
    IDC_FILE_PICTURE_PER_PAGE, IDC_FILE_SAVE_PDF};
// Themed faces everywhere but the oldest systems.
const int kFileDlgIcons[CFileDlg::CHOICE_COUNT] = {296, 497, 293, 496, 496, 522, 304, 667, 0, 0};
// The oldest systems: the same icons with Japanese texts, else one icon for
// opening and one for saving (the background list keeps its own).
const int kFileDlgPlainOpen = 203;
const int kFileDlgPlainSave = 204;
const int kFileDlgPlainIcons[CFileDlg::CHOICE_COUNT] = {kFileDlgPlainOpen,
                                                        kFileDlgPlainOpen,
                                                        kFileDlgPlainSave,
                                                        kFileDlgPlainSave,
                                                        kFileDlgPlainSave,
                                                        kFileDlgPlainOpen,
                                                        304,
                                                        kFileDlgPlainSave,
                                                        0,
                                                        0};

} // namespace

BEGIN_MESSAGE_MAP(CFileDlg, CDialog)
    ON_WM_DESTROY()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FILE_OPEN_DOC, IDC_FILE_SAVE_PDF, OnChoice)
END_MESSAGE_MAP()

CFileDlg::CFileDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

int CFileDlg::ButtonOf(int choice)
{
    return choice >= 1 && choice <= CHOICE_COUNT ? kFileDlgButtons[choice - 1] : 0;
}

BOOL CFileDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const bool plainTexts = !m_faces.Themed() && ::GetACP() != 932;
    for (int i = 0; i < CHOICE_COUNT; ++i)
        m_faces.Attach(this, i, kFileDlgButtons[i], plainTexts ? kFileDlgPlainIcons[i] : kFileDlgIcons[i]);

    // The transparent board has no document pages or background to save.
    const bool transparent = GetBoardMode() == TransBoard;
    for (int id : {IDC_FILE_SAVE_DOC, IDC_FILE_BACKGROUND_LIST, IDC_FILE_SAVE_ALL_PICTURES})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), transparent ? FALSE : TRUE);
    if (!transparent)
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FILE_OPEN_DOC), TRUE);
    if (!HasClipboardDib())
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FILE_SAVE_CUT), FALSE);
    Result = 0;
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CFileDlg::OnChoice(UINT id)
{
    for (int i = 0; i < CHOICE_COUNT; ++i)
    {
        if (kFileDlgButtons[i] == (int)id)
        {
            Result = i + 1;
            EndDialog(IDOK);
            return;
        }
    }
}

void CFileDlg::OnDestroy()
{
    DialogOnDestroy(this);
}
