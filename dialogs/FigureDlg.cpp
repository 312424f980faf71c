#include "FigureDlg.h"

#include "IconButtons.h"
#include "PageRecord.h"
#include "Roles.h"
#include "ToolDialogIds.h"

#include <iterator>

namespace {

struct KindRow
{
    int button;
    int icon;
    int tag;
};

struct ColorRow
{
    int button;
    int icon;
    COLORREF color;
};

struct WidthRow
{
    int button;
    int icon;
    int width;
};

// Rows in radio order: the row number is the button's index.
const KindRow kKinds[] = {
    {2718, 189, FigureEllipse},    // ellipse
    {2719, 195, FigureEllipse2},   // filled ellipse
    {2720, 190, FigureRectangle},  // rectangle
    {2721, 194, FigureRectangle2}, // filled rectangle
    {2722, 186, DbsCIDLine},       // line
    {2723, 303, DbsCIDLineHV},     // horizontal or vertical line
    {2724, 191, DbsCIDArrowOne},   // arrow
    {2725, 192, DbsCIDArrowTwoHV}, // horizontal or vertical double arrow
    {2726, 321, DbsCIDArrowTwo},   // double arrow
};

const ColorRow kColors[] = {
    {IDC_FIGURE_RED, 500, 0x0000FF},     {IDC_FIGURE_BLUE, 501, 0xFF0000},  {IDC_FIGURE_GREEN, 502, 0x00FF00},
    {IDC_FIGURE_MAGENTA, 503, 0xFF00FF}, {IDC_FIGURE_CYAN, 504, 0xFFFF00},  {IDC_FIGURE_YELLOW, 505, 0x00FFFF},
    {IDC_FIGURE_WHITE, 506, 0xFFFFFF},   {IDC_FIGURE_BLACK, 507, 0x000000},
};
const int kRedRow = 0;
const int kWhiteRow = 6;
const int kBlackRow = 7;

const WidthRow kWidths[] = {
    {1061, 155, 1}, {1062, 156, 2},  {1063, 157, 3},  {1064, 246, 4},
    {1065, 252, 5}, {1066, 247, 10}, {1067, 249, 15}, {1068, 491, 20},
};

const int kDefaultKindTag = FigureEllipse;

template <class Row, size_t N> bool IsRow(const Row (&)[N], int index)
{
    return index >= 0 && static_cast<size_t>(index) < N;
}

} // namespace

int GetFigureKindIconId(int tag)
{
    for (const KindRow& row : kKinds)
        if (row.tag == tag)
            return row.icon;
    return kKinds[0].icon;
}

int ToZeroBasedIndex(int n)
{
    return n - 1 < 0 ? 0 : n - 1;
}

// ---- colour and width ------------------------------------------------------

BEGIN_MESSAGE_MAP(CFigureAttributesDlg, CDialog)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_FIGURE_FLUORESCENT, OnFluorescentClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FIGURE_RED, IDC_FIGURE_MAGENTA, OnColorClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FIGURE_CYAN, IDC_FIGURE_WHITE, OnColorClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FIGURE_BLACK, IDC_FIGURE_BLACK, OnColorClicked)
END_MESSAGE_MAP()

void CFigureAttributesDlg::SetColor(COLORREF color)
{
    m_nColor = -1;
    for (size_t i = 0; i < std::size(kColors); ++i)
    {
        if (kColors[i].color == color)
        {
            m_nColor = static_cast<int>(i);
            break;
        }
    }
}

COLORREF CFigureAttributesDlg::GetColor() const
{
    return IsRow(kColors, m_nColor) ? kColors[m_nColor].color : 0;
}

void CFigureAttributesDlg::SetWidth(int width)
{
    m_nWidth = -1;
    for (size_t i = 0; i < std::size(kWidths); ++i)
    {
        if (kWidths[i].width == width)
        {
            m_nWidth = static_cast<int>(i);
            break;
        }
    }
}

int CFigureAttributesDlg::GetWidth() const
{
    return IsRow(kWidths, m_nWidth) ? kWidths[m_nWidth].width : 1;
}

void CFigureAttributesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_FIGURE_RED, m_nColor);
    DDX_Radio(pDX, IDC_FIGURE_WIDTH_FIRST, m_nWidth);
    DDX_Check(pDX, IDC_FIGURE_FLUORESCENT, m_nMarker);
}

BOOL CFigureAttributesDlg::OnInitDialog()
{
    for (const ColorRow& row : kColors)
        SetButtonIcon(m_hWnd, row.button, row.icon);
    for (const WidthRow& row : kWidths)
        SetButtonIcon(m_hWnd, row.button, row.icon);
    // A check box takes only checked or not.
    m_nMarker = m_nMarker != 0 ? 1 : 0;
    CDialog::OnInitDialog();
    // A white or black choice stays chosen even while its button is hidden.
    ShowWhiteAndBlack();
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CFigureAttributesDlg::ShowWhiteAndBlack()
{
    const int show = IsDlgButtonChecked(IDC_FIGURE_FLUORESCENT) == BST_CHECKED ? SW_HIDE : SW_SHOW;
    ::ShowWindow(::GetDlgItem(m_hWnd, kColors[kWhiteRow].button), show);
    ::ShowWindow(::GetDlgItem(m_hWnd, kColors[kBlackRow].button), show);
}

void CFigureAttributesDlg::OnFluorescentClicked()
{
    if (IsDlgButtonChecked(IDC_FIGURE_FLUORESCENT) == BST_CHECKED &&
        (IsDlgButtonChecked(kColors[kWhiteRow].button) == BST_CHECKED ||
         IsDlgButtonChecked(kColors[kBlackRow].button) == BST_CHECKED))
    {
        CheckDlgButton(kColors[kWhiteRow].button, BST_UNCHECKED);
        CheckDlgButton(kColors[kBlackRow].button, BST_UNCHECKED);
        CheckDlgButton(kColors[kRedRow].button, BST_CHECKED);
    }
    ShowWhiteAndBlack();
}

void CFigureAttributesDlg::OnColorClicked(UINT id)
{
    for (const ColorRow& row : kColors)
        if (row.button != static_cast<int>(id))
            CheckDlgButton(row.button, BST_UNCHECKED);
}

void CFigureAttributesDlg::OnDestroy()
{
    Roles::Board().LeaveModalDialogState();
    CDialog::OnDestroy();
}

// ---- figure defaults -------------------------------------------------------

CFigureSetDlg::CFigureSetDlg(CWnd* pParent) : CFigureAttributesDlg(IDD, pParent) {}

void CFigureSetDlg::SetFigureKind(int tag)
{
    m_nKind = -1;
    for (size_t i = 0; i < std::size(kKinds); ++i)
    {
        if (kKinds[i].tag == tag)
        {
            m_nKind = static_cast<int>(i);
            break;
        }
    }
}

int CFigureSetDlg::GetFigureKind() const
{
    return IsRow(kKinds, m_nKind) ? kKinds[m_nKind].tag : kDefaultKindTag;
}

void CFigureSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CFigureAttributesDlg::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_FIGURE_KIND_FIRST, m_nKind);
}

BOOL CFigureSetDlg::OnInitDialog()
{
    for (const KindRow& row : kKinds)
        SetButtonIcon(m_hWnd, row.button, row.icon);
    return CFigureAttributesDlg::OnInitDialog();
}

// ---- colour and width of the current figure kind ---------------------------

CFigureDlg::CFigureDlg(CWnd* pParent) : CFigureAttributesDlg(IDD, pParent) {}

BOOL CFigureDlg::OnInitDialog()
{
    SetWindowText("図形の色と線の太さの設定");
    GetDlgItem(IDC_FIGURE_COLOR_NONE)->ShowWindow(SW_HIDE);
    return CFigureAttributesDlg::OnInitDialog();
}
