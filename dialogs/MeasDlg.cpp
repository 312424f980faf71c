#include "MeasDlg.h"

#include "BoardMessages.h"
#include "BoardValues.h"
#include "ColourPopup.h"
#include "DisplaySelection.h"
#include "FigureDrawing.h"
#include "GlobalState.h"
#include "LargeCursor.h"
#include "Measuring.h"
#include "PolylineFigure.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "SharedSettings.h"
#include "ToolCursors.h"
#include "Trackers.h"
#include "ViewState.h"

#include <commdlg.h>

#include <algorithm>
#include <cstdlib>

const char kMeasureNeedsBase[] = "先に寸法設定を行ってください。";

namespace {

const char kMeasSection[] = "MeasDlg";
const char* const kMeasUnits[] = {"mm", "cm", "ｍ", "μm"};
const char* const kMeasHatches[] = {"水平ハッチ", "垂直ハッチ", "右下がり", "右上がり", "十字クロス", "斜めクロス"};
const int kMeasWidthCount = 10;
const int kMeasFigureTool = 220;

int MeasNonNegative(int value)
{
    return value < 0 ? 0 : value;
}

} // namespace

BEGIN_MESSAGE_MAP(CMeasDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_MEAS_MODE_BASE, IDC_MEAS_MODE_ANGLE, OnModeClicked)
    ON_EN_CHANGE(IDC_MEAS_BASE_EDIT, OnBaseChanged)
    ON_CBN_SELCHANGE(IDC_MEAS_UNIT, OnBaseChanged)
    ON_CBN_SELCHANGE(IDC_MEAS_LINE_WIDTH, OnLookChanged)
    ON_CBN_SELCHANGE(IDC_MEAS_HATCH, OnLookChanged)
    ON_BN_CLICKED(IDC_MEAS_WHITE_BACK, OnLookChanged)
    ON_BN_CLICKED(IDC_MEAS_FONT, OnFontClicked)
    ON_MESSAGE(WM_COLOUR_CHOSEN, OnColourChosen)
END_MESSAGE_MAP()

CMeasDlg::CMeasDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    ZeroMemory(&m_labelFont, sizeof m_labelFont);
}

BOOL CMeasDlg::CreateBesideToolbar(CWnd* parent)
{
    return Create(IDD, parent);
}

BOOL CMeasDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const char* unit : kMeasUnits)
        ::SendDlgItemMessageA(m_hWnd, IDC_MEAS_UNIT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(unit));
    for (int i = 1; i <= kMeasWidthCount; ++i)
    {
        char text[8];
        wsprintfA(text, "%d", i);
        ::SendDlgItemMessageA(m_hWnd, IDC_MEAS_LINE_WIDTH, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    for (const char* hatch : kMeasHatches)
        ::SendDlgItemMessageA(m_hWnd, IDC_MEAS_HATCH, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(hatch));

    ::SetDlgItemTextA(m_hWnd, IDC_MEAS_BASE_EDIT, IniGetStringDefault(kMeasSection, "MeasBase", "10.0"));
    const int unitCount = static_cast<int>(sizeof kMeasUnits / sizeof kMeasUnits[0]);
    const int hatchCount = static_cast<int>(sizeof kMeasHatches / sizeof kMeasHatches[0]);
    ::SendDlgItemMessageA(m_hWnd, IDC_MEAS_UNIT, CB_SETCURSEL,
                          std::min(MeasNonNegative(IniGetIntValue(kMeasSection, "MeasUnit", 1)), unitCount - 1), 0);
    m_nLineWidthIndex = std::min(MeasNonNegative(IniGetIntValue(kMeasSection, "LineSize", 1)), kMeasWidthCount - 1);
    ::SendDlgItemMessageA(m_hWnd, IDC_MEAS_LINE_WIDTH, CB_SETCURSEL, m_nLineWidthIndex, 0);
    ::SendDlgItemMessageA(m_hWnd, IDC_MEAS_HATCH, CB_SETCURSEL,
                          std::min(MeasNonNegative(IniGetIntValue(kMeasSection, "PolygonSts", 0)), hatchCount - 1), 0);
    CheckDlgButton(IDC_MEAS_WHITE_BACK, IniGetIntValue(kMeasSection, "bBack", 0) != 0 ? BST_CHECKED : BST_UNCHECKED);

    m_labelColour = static_cast<COLORREF>(IniGetInt(kMeasSection, "FontColor", 0xFF0000));
    lstrcpynA(m_labelFont.lfFaceName, IniGetString(kMeasSection, "FontFaceName", "MS UI Gothic"), 32);
    m_labelFont.lfHeight = IniGetInt(kMeasSection, "FontHeight", -24);
    m_labelFont.lfWidth = IniGetInt(kMeasSection, "FontWidth", 0);
    m_labelFont.lfWeight = IniGetInt(kMeasSection, "FontWeight", 700);
    m_labelFont.lfItalic = static_cast<BYTE>(IniGetInt(kMeasSection, "FontItalic", 0));
    m_labelFont.lfUnderline = static_cast<BYTE>(IniGetInt(kMeasSection, "FontUnderline", 0));
    m_labelFont.lfStrikeOut = static_cast<BYTE>(IniGetInt(kMeasSection, "FontStrikeOut", 0));
    m_labelFont.lfCharSet = DEFAULT_CHARSET;

    m_colour.SubclassDlgItem(IDC_MEAS_COLOR, this);
    m_colour.SetColor(static_cast<COLORREF>(IniGetIntValue(kMeasSection, "LineColor", 255)));

    PlaceBesideToolbar();
    m_bReady = true;
    SelectMode(MEAS_SELECT_AT_START);
    return TRUE;
}

void CMeasDlg::PlaceBesideToolbar()
{
    CRect own;
    GetWindowRect(&own);
    RECT bar = {0, 0, 0, 0};
    HWND toolbar = Roles::Toolbar().GetToolbarWindow();
    if (toolbar != NULL)
        ::GetWindowRect(toolbar, &bar);
    int left = bar.left - own.Width();
    if (left < 0)
        left = bar.right;
    left = std::max(0, std::min(left, gnBoardWidth - own.Width()));
    const int top = std::max(0, std::min(static_cast<int>(bar.bottom) - own.Height(), gnBoardHeight - own.Height()));
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, left, top, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

int CMeasDlg::GetMode() const
{
    for (int id = IDC_MEAS_MODE_BASE; id <= IDC_MEAS_MODE_ANGLE; ++id)
    {
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED)
            return id - IDC_MEAS_MODE_BASE;
    }
    return -1;
}

void CMeasDlg::ShowMode(int mode)
{
    ::CheckRadioButton(m_hWnd, IDC_MEAS_MODE_BASE, IDC_MEAS_MODE_ANGLE, IDC_MEAS_MODE_BASE + mode);
}

int CMeasDlg::ComboIndex(int id) const
{
    return static_cast<int>(::SendDlgItemMessageA(m_hWnd, id, CB_GETCURSEL, 0, 0));
}

void CMeasDlg::SelectMode(int request)
{
    const int page = GetPageNumber();
    int mode = -1;
    if (request == MEAS_SELECT_AT_START)
    {
        if (FindMeasureBase(page) < 0)
            ShowMode(MEAS_MODE_BASE);
        mode = GetMode();
    }
    else if (request == MEAS_SELECT_FIGURE_ADDED)
    {
        // The figure just added may be the page's new base: what is measured
        // from now on is lines.
        FindMeasureBase(page);
        mode = GetMode();
        if (mode == MEAS_MODE_BASE)
        {
            ShowMode(MEAS_MODE_LINE);
            mode = MEAS_MODE_LINE;
        }
    }
    else if (request >= MEAS_MODE_BASE && request <= MEAS_MODE_ANGLE)
    {
        ShowMode(request);
        mode = request;
    }
    else
    {
        mode = GetMode();
    }

    switch (mode)
    {
    case MEAS_MODE_BASE:
        ApplySettings(MEAS_APPLY_BASE);
        StartFigureTool(MEAS_BASE_FIGURE, PolylineOpen);
        break;
    case MEAS_MODE_LINE:
        if (ApplySettings(MEASURE_LENGTH))
            StartFigureTool(MEAS_LINE_FIGURE, PolylineOpen);
        break;
    case MEAS_MODE_FREE:
    case MEAS_MODE_AREA:
        if (ApplySettings(mode == MEAS_MODE_FREE ? MEASURE_LENGTH : MEASURE_AREA))
            StartPenTool();
        break;
    case MEAS_MODE_ANGLE:
        // The angle is no measure: lines drawn in it keep their kind.
        gnSettingSlots[SLOT_FIGURE_COLOR] = static_cast<int>(m_colour.GetColor());
        gnSettingSlots[SLOT_FIGURE_SIZE] = ComboIndex(IDC_MEAS_LINE_WIDTH) + 1;
        StartFigureTool(MEAS_ANGLE_FIGURE, PolylineAngle);
        break;
    default:
        break;
    }
}

bool CMeasDlg::ApplySettings(int type)
{
    if (type == MEASURE_LENGTH || type == MEASURE_AREA)
    {
        if (FindMeasureBase(GetPageNumber()) < 0 || gMeasuring.baseLength <= 0.0)
        {
            if (!m_bInMessage)
            {
                m_bInMessage = true;
                PromptMessage(kMeasureNeedsBase, MB_OK | MB_ICONINFORMATION);
                m_bInMessage = false;
            }
            SelectMode(MEAS_MODE_BASE);
            return false;
        }
    }
    const COLORREF colour = m_colour.GetColor();
    const int width = std::max(0, ComboIndex(IDC_MEAS_LINE_WIDTH)) + 1;
    const int unit = ComboIndex(IDC_MEAS_UNIT);
    const int hatch = ComboIndex(IDC_MEAS_HATCH);

    Roles::Toolbar().PressButtonByName("Measure");
    gnSettingSlots[SLOT_FIGURE_COLOR] = static_cast<int>(colour);
    gnSettingSlots[SLOT_FIGURE_SIZE] = width;
    BoardCurrentPen.width = width;
    BoardCurrentPen.color = colour;
    BoardCurrentPen.rop = R2_COPYPEN;
    // The pointer of the measuring pen shows the line's colour.
    CreateColoredPenCursor(colour, width);
    SetToolCursor(gToolChoice.CurrentPenIndex, TRUE);
    if (type >= 0)
        SetMeasureType(type);
    CopyLabelFont();
    SetMeasureHatch(std::max(0, hatch));
    if (type == MEAS_APPLY_BASE)
    {
        char text[64] = "";
        ::GetDlgItemTextA(m_hWnd, IDC_MEAS_BASE_EDIT, text, sizeof text);
        const char* unitText = unit >= 0 && unit < 4 ? kMeasUnits[unit] : kMeasUnits[1];
        SetMeasureBase(1, ParseMeasureBase(text), unitText, 1);
    }
    Roles::Board().RedrawBoard(0);
    return true;
}

void CMeasDlg::CopyLabelFont() const
{
    TextToolSettings& label = gTextToolSettings;
    ZeroMemory(label.faceName, sizeof label.faceName);
    lstrcpynA(label.faceName, m_labelFont.lfFaceName, static_cast<int>(sizeof label.faceName));
    label.height = m_labelFont.lfHeight;
    label.weight = m_labelFont.lfWeight;
    label.italic = m_labelFont.lfItalic;
    label.underline = m_labelFont.lfUnderline;
    label.strikeOut = m_labelFont.lfStrikeOut;
    label.textColour = m_labelColour;
    // The white ground is used only when asked for.
    label.backColour = RGB(255, 255, 255);
    label.backgroundOff = ::IsDlgButtonChecked(m_hWnd, IDC_MEAS_WHITE_BACK) == BST_CHECKED ? 0 : 1;
}

void CMeasDlg::StartFigureTool(int kind, int polylineKind)
{
    gnSettingSlots[SLOT_FIGURE_TYPE] = kind;
    gnSettingSlots[SLOT_FIGURE_FILL] = 0;
    gnSettingSlots[SLOT_FIGURE_FILL_COLOR] = 0;
    gnSettingSlots[SLOT_FIGURE_MAKER] = 0;
    gPolylineTool.kind = polylineKind;
    SetToolType(kMeasFigureTool);
    Roles::Board().SetFigureToolState(1);
}

void CMeasDlg::StartPenTool()
{
    SetToolType(ToolPen);
    Roles::Board().SendAnnCommand(ID_FN_BOARD_MODE, GetBoardMode(), 0);
}

void CMeasDlg::OnModeClicked(UINT)
{
    SelectMode(MEAS_SELECT_READ);
}

void CMeasDlg::OnBaseChanged()
{
    // A new length or unit: the next line drawn is the base again.
    if (m_bReady)
        ApplySettings(MEAS_APPLY_BASE);
}

void CMeasDlg::OnLookChanged()
{
    if (m_bReady)
        ApplySettings(MEAS_APPLY_LOOK);
}

LRESULT CMeasDlg::OnColourChosen(WPARAM, LPARAM)
{
    OnLookChanged();
    return 0;
}

void CMeasDlg::OnFontClicked()
{
    LOGFONTA font = m_labelFont;
    CHOOSEFONTA choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = m_hWnd;
    choose.lpLogFont = &font;
    choose.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    choose.rgbColors = m_labelColour;
    if (!ChooseFontA(&choose))
        return;
    m_labelFont = font;
    m_labelColour = choose.rgbColors;
    IniWriteInt(kMeasSection, "FontColor", static_cast<int>(m_labelColour));
    IniWriteString(kMeasSection, "FontFaceName", m_labelFont.lfFaceName);
    IniWriteInt(kMeasSection, "FontHeight", m_labelFont.lfHeight);
    IniWriteInt(kMeasSection, "FontWidth", m_labelFont.lfWidth);
    IniWriteInt(kMeasSection, "FontWeight", m_labelFont.lfWeight);
    IniWriteInt(kMeasSection, "FontItalic", m_labelFont.lfItalic);
    IniWriteInt(kMeasSection, "FontUnderline", m_labelFont.lfUnderline);
    IniWriteInt(kMeasSection, "FontStrikeOut", m_labelFont.lfStrikeOut);
    ApplySettings(MEAS_APPLY_LOOK);
}

void CMeasDlg::OnClose()
{
    gMeasuring.open = false;
    HWND board = Roles::Board().GetBoardWindow();
    if (board != NULL)
        ::SetTimer(board, TIMER_ANN_RAISE_TOOLBAR, 10, NULL);
    ShowWindow(SW_HIDE);
}

void CMeasDlg::OnCancel()
{
    // Escape closes it as its close box does: hidden and kept.
    OnClose();
}

void CMeasDlg::OnOK() {}

void CMeasDlg::OnDestroy()
{
    IniWriteInt(kMeasSection, "LineColor", static_cast<int>(m_colour.GetColor()));
    IniWriteInt(kMeasSection, "MeasUnit", ComboIndex(IDC_MEAS_UNIT));
    IniWriteInt(kMeasSection, "LineSize", ComboIndex(IDC_MEAS_LINE_WIDTH));
    char text[64] = "";
    ::GetDlgItemTextA(m_hWnd, IDC_MEAS_BASE_EDIT, text, sizeof text);
    IniWriteString(kMeasSection, "MeasBase", text);
    IniWriteInt(kMeasSection, "bBack", ::IsDlgButtonChecked(m_hWnd, IDC_MEAS_WHITE_BACK) == BST_CHECKED ? 1 : 0);
    IniWriteInt(kMeasSection, "PolygonSts", ComboIndex(IDC_MEAS_HATCH));
    CDialog::OnDestroy();
}

void CMeasDlg::RaiseTopmost()
{
    if (!gMeasuring.open || m_hWnd == NULL || ::IsWindowVisible(m_hWnd))
        return;
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RestartLargeCursorTimer(100);
}

void CMeasDlg::Lower()
{
    if (!gMeasuring.open || m_hWnd == NULL)
        return;
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RestartLargeCursorTimer(100);
}

void CMeasDlg::ShowIfOpen(int show)
{
    if (m_hWnd != NULL)
        ::ShowWindow(m_hWnd, gMeasuring.open ? show : SW_HIDE);
}

void CMeasDlg::ShowWithTimerPaused(int show)
{
    if (!gMeasuring.open)
        return;
    StopLargeCursor();
    ShowIfOpen(show);
    RestartLargeCursorTimer(100);
}

bool IsMeasureDialogOpen()
{
    return gMeasuring.open;
}

CMeasDlg* OpenMeasureDialog(CMeasDlg* existing, CWnd* parent)
{
    gMeasuring.open = true;
    if (existing != nullptr && existing->GetSafeHwnd() != NULL)
    {
        existing->RaiseTopmost();
        return existing;
    }
    delete existing;
    CMeasDlg* dialog = new CMeasDlg(parent);
    if (!dialog->CreateBesideToolbar(parent))
    {
        delete dialog;
        gMeasuring.open = false;
        return nullptr;
    }
    return dialog;
}

void NotifyMeasureFigureAdded(CMeasDlg* dialog)
{
    if (dialog != nullptr && dialog->GetSafeHwnd() != NULL && ::IsWindowVisible(dialog->GetSafeHwnd()))
        dialog->SelectMode(MEAS_SELECT_FIGURE_ADDED);
}
