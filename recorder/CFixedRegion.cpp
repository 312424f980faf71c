#include "CFixedRegion.h"

#include "AreaPickerResources.h"
#include "CMouseCaptureWnd.h"
#include "RecorderHelpers.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CFixedRegion, CDialog)
    ON_BN_CLICKED(IDC_FIXED_CORNER, OnCornerFixed)
    ON_BN_CLICKED(IDC_FIXED_SELECT, OnSelect)
    ON_REGISTERED_MESSAGE(WM_USER_RECORDSTART_MSG, OnRecordStart)
END_MESSAGE_MAP()

CFixedRegion::CFixedRegion(RecorderOptions& options, CMouseCaptureWnd* picker, CWnd* pParent)
    : CDialog(IDD_FIXED_REGION, pParent), m_options(options), m_picker(picker)
{
}

BOOL CFixedRegion::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemInt(IDC_FIXED_LEFT, m_options.captureLeft);
    SetDlgItemInt(IDC_FIXED_TOP, m_options.captureTop);
    CheckDlgButton(IDC_FIXED_CORNER, m_options.fixedCapture ? BST_CHECKED : BST_UNCHECKED);
    EnableCorner();
    SetDlgItemInt(IDC_FIXED_WIDTH, m_options.captureWidth);
    SetDlgItemInt(IDC_FIXED_HEIGHT, m_options.captureHeight);
    SetDlgItemText(IDC_FIXED_MESSAGE, "");
    CheckDlgButton(IDC_FIXED_DRAG, m_options.supportMouseDrag ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CFixedRegion::EnableCorner()
{
    const BOOL fixed = IsDlgButtonChecked(IDC_FIXED_CORNER) == BST_CHECKED;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FIXED_LEFT), fixed);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FIXED_TOP), fixed);
}

void CFixedRegion::OnCornerFixed()
{
    EnableCorner();
}

void CFixedRegion::OnSelect()
{
    // The area mode stays the options dialog's to set: a cancelled options
    // dialog must leave it as it was.
    if (m_picker)
        m_picker->Show(m_hWnd, m_options.captureMode, CMouseCaptureWnd::kDrag);
}

LRESULT CFixedRegion::OnRecordStart(WPARAM, LPARAM)
{
    if (!m_picker)
        return 0;
    const RECT& chosen = m_picker->Selected();
    SetDlgItemInt(IDC_FIXED_WIDTH, chosen.right - chosen.left);
    SetDlgItemInt(IDC_FIXED_HEIGHT, chosen.bottom - chosen.top);
    if (IsDlgButtonChecked(IDC_FIXED_CORNER) == BST_CHECKED)
    {
        SetDlgItemInt(IDC_FIXED_LEFT, chosen.left);
        SetDlgItemInt(IDC_FIXED_TOP, chosen.top);
    }
    return 0;
}

void CFixedRegion::Warn(UINT textId)
{
    MessageFromResource(m_hWnd, textId, IDS_CAPTION_CONFIRM, MB_OK | MB_ICONWARNING);
}

void CFixedRegion::Warn(UINT textId, int number)
{
    MessageFromResourceInt(m_hWnd, textId, IDS_CAPTION_CONFIRM, MB_OK | MB_ICONWARNING, number);
}

void CFixedRegion::OnOK()
{
    const int screenWidth = m_options.virtualScreen.right - m_options.virtualScreen.left;
    const int screenHeight = m_options.virtualScreen.bottom - m_options.virtualScreen.top;
    int width = (int)GetDlgItemInt(IDC_FIXED_WIDTH, NULL, TRUE);
    int height = (int)GetDlgItemInt(IDC_FIXED_HEIGHT, NULL, TRUE);
    if (width <= 0)
        return Warn(IDS_WIDTH_NOT_POSITIVE);
    if (width > screenWidth)
        return Warn(IDS_WIDTH_TOO_LARGE, screenWidth);
    if (height <= 0)
        return Warn(IDS_HEIGHT_NOT_POSITIVE);
    if (height > screenHeight)
        return Warn(IDS_HEIGHT_TOO_LARGE, screenHeight);

    const bool cornerFixed = IsDlgButtonChecked(IDC_FIXED_CORNER) == BST_CHECKED;
    if (cornerFixed)
    {
        int left = (int)GetDlgItemInt(IDC_FIXED_LEFT, NULL, TRUE);
        int top = (int)GetDlgItemInt(IDC_FIXED_TOP, NULL, TRUE);
        if (left < 0)
            return Warn(IDS_LEFT_NEGATIVE);
        if (left > screenWidth)
            return Warn(IDS_LEFT_TOO_LARGE, screenWidth);
        if (top < 0)
            return Warn(IDS_TOP_NEGATIVE);
        if (top > screenHeight)
            return Warn(IDS_TOP_TOO_LARGE, screenHeight);
        if (left + width > screenWidth)
        {
            width = screenWidth - left;
            if (width <= 0)
            {
                left = 100;
                width = 320;
            }
            Warn(IDS_WIDTH_CORRECTED);
        }
        if (top + height > screenHeight)
        {
            height = screenHeight - top;
            if (height <= 0)
            {
                top = 100;
                height = 240;
            }
            Warn(IDS_HEIGHT_CORRECTED);
        }
        m_options.captureLeft = left;
        m_options.captureTop = top;
    }
    m_options.fixedCapture = cornerFixed ? 1 : 0;
    m_options.captureWidth = width;
    m_options.captureHeight = height;
    m_options.supportMouseDrag = IsDlgButtonChecked(IDC_FIXED_DRAG) == BST_CHECKED ? 1 : 0;
    CDialog::OnOK();
}
