#include "PrintPreview.h"

#include "BoardPaint.h"
#include "BoardStartup.h"
#include "BoardWindow.h"
#include "DibHelpers.h"
#include "GlobalState.h"
#include "PrintPreviewIds.h"
#include "RectFitting.h"
#include "Roles.h"

#include <cstdlib>

static_assert(CPrintPreview::IDD == IDD_PRINT_PREVIEW_DLG, "the captured-picture choice's resource");

namespace {

const int kPreviewChoiceIds[CPrintPreview::CHOICE_COUNT] = {IDC_PREVIEW_CHOICE1, IDC_PREVIEW_CHOICE2,
                                                            IDC_PREVIEW_CHOICE3, IDC_PREVIEW_CHOICE4,
                                                            IDC_PREVIEW_CHOICE5, IDC_PREVIEW_CHOICE6};

void PreviewShowItem(HWND dialog, int id, bool show)
{
    ::ShowWindow(::GetDlgItem(dialog, id), show ? SW_SHOW : SW_HIDE);
}

} // namespace

BEGIN_MESSAGE_MAP(CPrintPreview, CDialog)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PREVIEW_CHOICE1, IDC_PREVIEW_CHOICE6, OnChoice)
END_MESSAGE_MAP()

CPrintPreview::CPrintPreview(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CPrintPreview::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    SetDlgItemText(IDC_PREVIEW_MESSAGE, m_strMessage);
    m_nResult = 3;
    for (int i = 0; i < CHOICE_COUNT; ++i)
    {
        SetDlgItemText(kPreviewChoiceIds[i], m_strLabel[i]);
        PreviewShowItem(m_hWnd, kPreviewChoiceIds[i], !m_strLabel[i].IsEmpty());
    }
    if (m_nMode == 0)
    {
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PREVIEW_CHOICE2), HasClipboardDib() ? TRUE : FALSE);
        PreviewShowItem(m_hWnd, IDC_PREVIEW_CHOICE4, false);
    }
    m_bClearSheet = gnCutTransClr != 0 ? 1 : 0;
    CheckDlgButton(IDC_PREVIEW_CLEAR_SHEET, m_bClearSheet ? BST_CHECKED : BST_UNCHECKED);
    // The clearing only means something for the paste onto the transparent
    // sheet.
    const bool sheet = GetBoardMode() == TransBoard && !gbMovieSheet && GetToolbarState() != 2;
    PreviewShowItem(m_hWnd, IDC_PREVIEW_CLEAR_SHEET, sheet);
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CPrintPreview::OnChoice(UINT id)
{
    for (int i = 0; i < CHOICE_COUNT; ++i)
    {
        if (kPreviewChoiceIds[i] == static_cast<int>(id))
        {
            m_nResult = i + 1;
            EndDialog(IDOK);
            return;
        }
    }
}

void CPrintPreview::OnCancel()
{
    m_nResult = 3;
    CDialog::OnCancel();
}

void CPrintPreview::OnPaint()
{
    CPaintDC paint(this);
    HWND frame = ::GetDlgItem(m_hWnd, IDC_PREVIEW_PICTURE);
    if (frame == NULL || !HasClipboardDib())
        return;
    HGLOBAL dib = CopyClipboardDib();
    if (dib == nullptr)
    {
        FreeClipboardDibCopy();
        return;
    }
    const void* header = ::GlobalLock(dib);
    const int width = header != nullptr ? GetDibWidth(header) : 0;
    const int height = header != nullptr ? std::abs(GetDibHeight(header)) : 0;
    ::GlobalUnlock(dib);
    RECT box;
    ::GetClientRect(frame, &box);
    ::InflateRect(&box, -2, -2);
    ::MapWindowPoints(frame, m_hWnd, reinterpret_cast<POINT*>(&box), 2);
    if (width > 0 && height > 0)
    {
        RECT fit;
        FitSizeCentered(width, height, box, fit);
        CPalette palette;
        CreateDibPalette(dib, &palette);
        DrawDib(paint.GetSafeHdc(), fit.left, fit.top, fit.right, fit.bottom, dib, &palette, SRCCOPY, FALSE, FALSE);
    }
    FreeClipboardDibCopy();
}

void CPrintPreview::OnDestroy()
{
    m_bClearSheet = IsDlgButtonChecked(IDC_PREVIEW_CLEAR_SHEET) == BST_CHECKED ? 1 : 0;
    gnCutTransClr = m_bClearSheet;
    CDialog::OnDestroy();
    Roles::Board().LeaveModalDialogState();
}
