#include "MagnifierSetting.h"

#include "DisplaySelection.h"
#include "GlassControls.h"
#include "Magnifier.h"
#include "ModalDialog.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "SharedSettings.h"
#include "res/MagnifierResources.h"

static_assert(CGlassSetting::IDD == IDD_GLASS_SETTING, "the dialog's resource");
static_assert(CGlass::IDD == IDD_GLASS, "the glass's resource");

namespace {

const int kZoomChoices[] = {200, 300, 400, 500, 800};

int CheckedIn(HWND dialog, int first, int last)
{
    for (int id = first; id <= last; ++id)
    {
        if (::IsDlgButtonChecked(dialog, id) == BST_CHECKED)
            return id - first;
    }
    return -1;
}

void CheckOnly(HWND dialog, int first, int last, int choice)
{
    for (int id = first; id <= last; ++id)
        ::CheckDlgButton(dialog, id, id - first == choice ? BST_CHECKED : BST_UNCHECKED);
}

} // namespace

BEGIN_MESSAGE_MAP(CGlassSetting, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CGlassSetting::CGlassSetting(CWnd* parent) : CDialog(IDD, parent) {}

CGlassSetting::~CGlassSetting()
{
    for (HICON& icon : m_icons)
    {
        if (icon != NULL)
            ::DestroyIcon(icon);
        icon = NULL;
    }
}

int CGlassSetting::ZoomOfChoice(int choice)
{
    return choice >= 0 && choice < 5 ? kZoomChoices[choice] : -1;
}

int CGlassSetting::ChoiceOfZoom(int zoom)
{
    for (int i = 0; i < 5; ++i)
    {
        if (kZoomChoices[i] == zoom)
            return i;
    }
    return -1;
}

BOOL CGlassSetting::OnInitDialog()
{
    CDialog::OnInitDialog();
    const struct
    {
        int button, icon;
    } faces[] = {{IDC_GLASS_WIDTH_LESS10, 634},
                 {IDC_GLASS_WIDTH_LESS100, 635},
                 {IDC_GLASS_WIDTH_MORE10, 636},
                 {IDC_GLASS_WIDTH_MORE100, 637}};
    for (int i = 0; i < 4; ++i)
    {
        m_icons[i] = static_cast<HICON>(
            ::LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(faces[i].icon), IMAGE_ICON, 16, 16, 0));
        if (m_icons[i] == NULL)
            continue;
        ::SendDlgItemMessageA(m_hWnd, faces[i].button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_icons[i]));
        // The height's buttons wear the same faces.
        const int heightButton = faces[i].button == IDC_GLASS_WIDTH_LESS10    ? IDC_GLASS_HEIGHT_LESS10
                                 : faces[i].button == IDC_GLASS_WIDTH_LESS100 ? IDC_GLASS_HEIGHT_LESS100
                                 : faces[i].button == IDC_GLASS_WIDTH_MORE10  ? IDC_GLASS_HEIGHT_MORE10
                                                                              : IDC_GLASS_HEIGHT_MORE100;
        ::SendDlgItemMessageA(m_hWnd, heightButton, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_icons[i]));
    }

    const ToolbarSettings& tb = gToolbarSettings;
    m_nZoomChoice = ChoiceOfZoom(tb.GlassZoom);
    m_nWidth = tb.GlassWidth;
    m_nHeight = tb.GlassHeight;
    m_nShapeChoice = tb.GlassShape == 0 ? 0 : 1;
    m_nPosChoice = tb.GlassPos >= 0 && tb.GlassPos <= 2 ? tb.GlassPos : 2;
    m_bUpdating = true;
    CheckOnly(m_hWnd, IDC_GLASS_ZOOM200, IDC_GLASS_ZOOM800, m_nZoomChoice);
    ::SetDlgItemInt(m_hWnd, IDC_GLASS_WIDTH, static_cast<UINT>(m_nWidth), TRUE);
    ::SetDlgItemInt(m_hWnd, IDC_GLASS_HEIGHT, static_cast<UINT>(m_nHeight), TRUE);
    CheckOnly(m_hWnd, IDC_GLASS_ROUND, IDC_GLASS_SQUARE, m_nShapeChoice);
    CheckOnly(m_hWnd, IDC_GLASS_CENTRE, IDC_GLASS_LEFT, m_nPosChoice);
    m_bUpdating = false;
    ApplyShape();
    UpdateStepButtons();
    if (Roles::Controller().IsSlideShowActive())
        Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CGlassSetting::ApplyShape()
{
    // The settings page's handlers of "円" and "四角", on this dialog's controls.
    if (ShowGlassShapeChoice(m_hWnd))
        m_nPosChoice = 0;
    UpdateStepButtons();
}

void CGlassSetting::UpdateStepButtons()
{
    const int maxW = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int maxH = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    auto enable = [this](int id, bool on) { ::EnableWindow(::GetDlgItem(m_hWnd, id), on); };
    enable(IDC_GLASS_WIDTH_LESS100, m_nWidth > 100);
    enable(IDC_GLASS_WIDTH_LESS10, m_nWidth > 10);
    enable(IDC_GLASS_WIDTH_MORE10, m_nWidth < maxW - 10);
    enable(IDC_GLASS_WIDTH_MORE100, m_nWidth < maxW - 100);
    const bool square = ::IsDlgButtonChecked(m_hWnd, IDC_GLASS_ROUND) != BST_CHECKED;
    enable(IDC_GLASS_HEIGHT_LESS100, square && m_nHeight > 100);
    enable(IDC_GLASS_HEIGHT_LESS10, square && m_nHeight > 10);
    enable(IDC_GLASS_HEIGHT_MORE10, square && m_nHeight < maxH - 10);
    enable(IDC_GLASS_HEIGHT_MORE100, square && m_nHeight < maxH - 100);
}

void CGlassSetting::Step(int editId, int& value, int delta)
{
    value += delta;
    m_bUpdating = true;
    ::SetDlgItemInt(m_hWnd, editId, static_cast<UINT>(value), TRUE);
    m_bUpdating = false;
    CheckTypedValue(editId);
    UpdateStepButtons();
}

void CGlassSetting::CheckTypedValue(int editId)
{
    // The settings page's cut to the drawing area, on this dialog's edit.
    m_bUpdating = true;
    const int value = CutGlassSizeToBoard(m_hWnd, editId);
    m_bUpdating = false;
    if (value >= 0)
        (editId == IDC_GLASS_WIDTH ? m_nWidth : m_nHeight) = value;
    UpdateStepButtons();
}

BOOL CGlassSetting::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_CHANGE && (id == IDC_GLASS_WIDTH || id == IDC_GLASS_HEIGHT))
    {
        if (!m_bUpdating)
            CheckTypedValue(id);
        return TRUE;
    }
    if (code == BN_CLICKED)
    {
        switch (id)
        {
        case IDC_GLASS_WIDTH_LESS100:
            Step(IDC_GLASS_WIDTH, m_nWidth, -100);
            return TRUE;
        case IDC_GLASS_WIDTH_LESS10:
            Step(IDC_GLASS_WIDTH, m_nWidth, -10);
            return TRUE;
        case IDC_GLASS_WIDTH_MORE10:
            Step(IDC_GLASS_WIDTH, m_nWidth, 10);
            return TRUE;
        case IDC_GLASS_WIDTH_MORE100:
            Step(IDC_GLASS_WIDTH, m_nWidth, 100);
            return TRUE;
        case IDC_GLASS_HEIGHT_LESS100:
            Step(IDC_GLASS_HEIGHT, m_nHeight, -100);
            return TRUE;
        case IDC_GLASS_HEIGHT_LESS10:
            Step(IDC_GLASS_HEIGHT, m_nHeight, -10);
            return TRUE;
        case IDC_GLASS_HEIGHT_MORE10:
            Step(IDC_GLASS_HEIGHT, m_nHeight, 10);
            return TRUE;
        case IDC_GLASS_HEIGHT_MORE100:
            Step(IDC_GLASS_HEIGHT, m_nHeight, 100);
            return TRUE;
        case IDC_GLASS_ROUND:
        case IDC_GLASS_SQUARE:
            CDialog::OnCommand(wParam, lParam);
            ApplyShape();
            return TRUE;
        case IDC_GLASS_DEFAULTS:
            OnOK();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CGlassSetting::ReadChoices()
{
    m_nZoomChoice = CheckedIn(m_hWnd, IDC_GLASS_ZOOM200, IDC_GLASS_ZOOM800);
    m_nShapeChoice = CheckedIn(m_hWnd, IDC_GLASS_ROUND, IDC_GLASS_SQUARE);
    m_nPosChoice = CheckedIn(m_hWnd, IDC_GLASS_CENTRE, IDC_GLASS_LEFT);
}

void CGlassSetting::OnOK()
{
    ReadChoices();
    ToolbarSettings& tb = gToolbarSettings;
    CGlass* glass = PointerGlass();
    // Without a zoom choice the zoom stays as it was.
    const int zoom = ZoomOfChoice(m_nZoomChoice);
    if (zoom > 0 && zoom != tb.GlassZoom)
    {
        tb.GlassZoom = zoom;
        IniWriteInt("Glass", "Zoom", zoom);
        if (glass != nullptr)
            glass->SetZoomValue(zoom / 10);
    }
    if (m_nWidth != tb.GlassWidth || m_nHeight != tb.GlassHeight)
    {
        tb.GlassWidth = m_nWidth;
        tb.GlassHeight = m_nHeight;
        IniWriteInt("Glass", "Width", m_nWidth);
        IniWriteInt("Glass", "Height", m_nHeight);
        if (glass != nullptr)
            glass->SetConfiguredSize(m_nWidth, m_nHeight);
    }
    if (m_nShapeChoice >= 0 && m_nShapeChoice != tb.GlassShape)
    {
        tb.GlassShape = m_nShapeChoice;
        IniWriteInt("Glass", "Shape", m_nShapeChoice);
    }
    if (m_nPosChoice >= 0 && m_nPosChoice != tb.GlassPos)
    {
        tb.GlassPos = m_nPosChoice;
        IniWriteInt("Glass", "Pos", m_nPosChoice);
    }
    CDialog::OnOK();
}

void CGlassSetting::OnDestroy()
{
    if (Roles::Controller().IsSlideShowActive())
        Roles::Board().LeaveModalDialogState();
    CDialog::OnDestroy();
}
