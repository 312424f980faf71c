#include "TbDlg.h"

#include "BitmapCtrl.h"
#include "BoardGlass.h"
#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardWindow.h"
#include "ConfirmRadioDlg.h"
#include "ErrorReport.h"
#include "FigureDlg.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "HotKeys.h"
#include "LargeCursor.h"
#include "MenuBtn.h"
#include "MiniDlg.h"
#include "MeasDlg.h"
#include "PanWinDlg.h"
#include "SideDlg.h"
#include "PenTypeInfo.h"
#include "ProductFileSet.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "ShapeDlg.h"
#include "StaticBtn.h"
#include "StaticColorLine.h"
#include "TabletInput.h"
#include "TextEditor.h"
#include "ToolbarArea.h"
#include "ToolbarFile.h"
#include "DwmComposition.h"
#include "WindowsVersion.h"
#include "VextrumDlg.h"

#include <algorithm>
#include <cstring>

int gbToolbarEnabled = 1;
int gbUiReady = 1;
RECT grcToolbarRect = {0, 0, 0, 0};

BEGIN_MESSAGE_MAP(CTbDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

namespace {

const int kTbPenCommand = 154;

// The items of the tool bar's state, in file order.
template <typename Visit> void ForEachToolbarItemOfState(int state, Visit visit)
{
    const ToolbarItem* items = GetToolbarItems();
    for (int i = 0; items != nullptr && i < gnToolbarItemCount; ++i)
    {
        if (items[i].toolbarState == state && !visit(items[i]))
            return;
    }
}

// The section whose buttons the tool bar shows for the board mode in force;
// the first section of the state when no section belongs to that mode.
int ToolbarSectionOfBoard(int state)
{
    int first = -1;
    for (int i = 0; ToolbarSectionTable[i].ToolbarState != -1; ++i)
    {
        if (ToolbarSectionTable[i].ToolbarState != state)
            continue;
        if (first < 0)
            first = ToolbarSectionTable[i].sectionKey;
        if (ToolbarSectionTable[i].boardMode == GetBoardMode())
            return ToolbarSectionTable[i].sectionKey;
    }
    return first;
}

bool IsPenButtonKeyword(const char* keyword)
{
    return strncmp(keyword, "Pen", 3) == 0 && keyword[3] >= '1' && keyword[3] <= '9';
}

bool BeginsWithPen(const CString& name)
{
    return strncmp(name, "Pen", 3) == 0;
}

// The trailing number of a name; -1 without one.
int TbTrailingNumber(const char* name)
{
    const size_t n = strlen(name);
    size_t i = n;
    while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9')
        --i;
    return i == n ? -1 : atoi(name + i);
}

ToolbarLayoutSettings TbLayoutSettings()
{
    ToolbarLayoutSettings s;
    s.Mini = gToolbarSettings.Mini;
    s.Big = gToolbarSettings.Big;
    s.Vertical = gToolbarSettings.Vertical;
    s.OneLine = gToolbarSettings.OneLine;
    return s;
}

CString TbProgramFolder()
{
    char folder[MAX_PATH + 1] = "";
    GetExeFolderFile(folder, "", sizeof folder);
    return folder;
}

RECT TbVirtualScreen()
{
    RECT r;
    r.left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    r.top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    r.right = r.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    r.bottom = r.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    return r;
}

} // namespace

int ClampToolbarCoordinate(int position, int size, int low, int high)
{
    position = std::min(position, high - size);
    return std::max(position, low);
}

void ClampToScreen(int& x, int& y, int w, int h)
{
    const RECT screen = TbVirtualScreen();
    x = ClampToolbarCoordinate(x, w, screen.left, screen.right);
    y = ClampToolbarCoordinate(y, h, screen.top, screen.bottom);
}

CTbDlg::CTbDlg() : CDialog(IDD, NULL)
{
    m_nTempInkFadeDelay = IniGetInt("Clear", "PenClrTime", 1000);
    for (int& pen : m_anPenButton)
        pen = 1;
    Roles::SetToolbar(this);
}

CTbDlg::~CTbDlg()
{
    if (m_pMiniDlg != nullptr)
        m_pMiniDlg->ForgetToolbar();
    if (m_hRealWindow != NULL)
        Detach();
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
    DestroyControlArrays();
    if (&Roles::Toolbar() == this)
        Roles::SetToolbar(nullptr);
}

// ---- start-up -------------------------------------------------------------------

CString CTbDlg::ToolbarFilePath()
{
    ProductFileSet files;
    FillProductFileSet(files);
    return GetDataFolderPath(gbAeroGlassUsed ? files.GlassToolbarFile : files.ToolbarFile);
}

CString CTbDlg::FactoryToolbarFilePath()
{
    ProductFileSet files;
    FillProductFileSet(files);
    return GetDataFolderPath(gbAeroGlassUsed ? files.GlassToolbarDefaultFile : files.ToolbarDefaultFile);
}

int CTbDlg::LoadItems(const char* path)
{
    LoadToolbarFile(path);
    return gnToolbarItemCount;
}

int CTbDlg::LoadStartItems()
{
    const CString edition = ToolbarFilePath();
    // Only the edition's own file has a factory copy to fall back on.
    if (!m_strFilePath.IsEmpty() && m_strFilePath != edition)
        return LoadItems(m_strFilePath);
    return LoadToolbarFileOrFactory(edition, FactoryToolbarFilePath());
}

bool CTbDlg::CreateToolbar(CWnd*, bool startHidden, bool withWindow, const char* path)
{
    m_bStartHidden = startHidden;
    m_strFilePath = path != nullptr && *path != '\0' ? CString(path) : ToolbarFilePath();
    if (withWindow)
    {
        WNDCLASSA wc;
        if (!::GetClassInfoA(AfxGetInstanceHandle(), TOOLBAR_WINDOW_CLASS, &wc) &&
            ::GetClassInfoA(NULL, MAKEINTATOM(0x8002), &wc))
        {
            wc.hInstance = AfxGetInstanceHandle();
            wc.lpszClassName = TOOLBAR_WINDOW_CLASS;
            ::RegisterClassA(&wc);
        }
    }
    // The dialog reads the file itself while it initialises.
    if (withWindow && Create(IDD, NULL))
        return gnToolbarItemCount > 0;
    if (withWindow)
        WriteErrorLogLine("The tool bar window could not be made");
    if (LoadStartItems() <= 0)
        return false;
    if (startHidden)
        gbToolbarEnabled = gbUiReady = 0;
    return true;
}

void CTbDlg::CreateControls()
{
    for (int i = 0; i < ToolbarButtonLimit; ++i)
    {
        m_apToolBtn[i] = new CPenSelBtn(i);
        m_apToolBtn[i]->CreateButton(this, TOOLBAR_TOOL_BUTTON_ID + i, BS_PUSHLIKE);
        SetPenServiceProperty(m_apToolBtn[i]->GetSafeHwnd(), false);
    }
    for (int i = 0; i < ToolbarButtonLimit; ++i)
    {
        m_apCmdBtn[i] = new CNomalBtn(i);
        m_apCmdBtn[i]->CreateButton(this, TOOLBAR_CMD_BUTTON_ID + i, 0);
        SetPenServiceProperty(m_apCmdBtn[i]->GetSafeHwnd(), false);
    }
    const RECT none = {0, 0, 0, 0};
    m_pSeparators = new CStaticBtn[ToolbarSeparatorLimit];
    for (int i = 0; i < ToolbarSeparatorLimit; ++i)
        m_pSeparators[i].Create(none, this);
    m_pColourLines = new CStaticColorLine[ToolbarColourLineLimit];
    for (int i = 0; i < ToolbarColourLineLimit; ++i)
        m_pColourLines[i].Create(none, this);
    m_pBitmaps = new CBitmapCtrl[ToolbarBitmapLimit];
    for (int i = 0; i < ToolbarBitmapLimit; ++i)
        m_pBitmaps[i].Create(WS_CHILD, none, this);
}

void CTbDlg::DestroyControlArrays()
{
    delete[] m_pSeparators;
    delete[] m_pColourLines;
    delete[] m_pBitmaps;
    m_pSeparators = nullptr;
    m_pColourLines = nullptr;
    m_pBitmaps = nullptr;
}

BOOL CTbDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (gpMainDlg != NULL)
        gpMainDlg->AdoptToolbar(this);
    if (HWND label = ::GetDlgItem(m_hWnd, IDC_TB_PAGE_LABEL))
        m_lblPage.SubclassWindow(label);
    CreateControls();

    if (m_settings.Trans && m_layered.AddLayeredStyle(m_hWnd))
        m_layered.SetTransparentPercentage(m_hWnd, static_cast<BYTE>(m_settings.TransPercent));
    m_bAllEnabled = 1;
    if (LoadStartItems() <= 0)
        return FALSE;

    RECT label = {0, 0, 0, 0};
    if (m_lblPage.GetSafeHwnd() != NULL)
        m_lblPage.GetClientRect(&label);
    m_fontPage.CreateFont(-((label.bottom - label.top) / 2), 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0x30,
                          "ＭＳ ゴシック");
    if (m_lblPage.GetSafeHwnd() != NULL)
        m_lblPage.SetFont(&m_fontPage);

    for (int& pen : m_anPenButton)
        pen = 1;
    m_strTitle = IniGetString("Toolbar", "Title", "");
    LayoutButtons(1, -1, -1, 0, -1, 0);
    StartTimers();
    // Tips come back as TTN_NEEDTEXT for the button under the mouse.
    if (m_tips.Create(this, TTS_ALWAYSTIP))
    {
        for (CToolbarButton* button : m_apToolBtn)
            m_tips.AddTool(button, LPSTR_TEXTCALLBACKA);
        for (CToolbarButton* button : m_apCmdBtn)
            m_tips.AddTool(button, LPSTR_TEXTCALLBACKA);
        m_tips.SetMaxTipWidth(500);
    }
    if (m_settings.NormalIcon)
    {
        ModifyStyle(WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0);
        ::ShowWindow(m_hWnd, SW_HIDE);
        SetTimer(TIMER_TB_START_MINI, 100, NULL);
    }

    m_nTabletMode = IniGetInt("Tablet", "Mode", 1);
    m_nTempInkFadeDelay = IniGetInt("Clear", "PenClrTime", 1000);
    gbToolbarEnabled = gbUiReady = m_bStartHidden ? 0 : 1;
    SetPenServiceProperty(m_hWnd, false);
    ::GetWindowRect(m_hWnd, &grcToolbarRect);
    return TRUE;
}

void CTbDlg::OnDestroy()
{
    KillTimers();
    if (m_tips.GetSafeHwnd() != NULL)
        m_tips.DestroyWindow();
    // The buttons delete themselves with their windows.
    for (auto& button : m_apCmdBtn)
        button = nullptr;
    for (auto& button : m_apToolBtn)
        button = nullptr;
    CDialog::OnDestroy();
}

void CTbDlg::OnClose()
{
    // Closing the tool bar ends the program.
    if (gpMainDlg != NULL && gpMainDlg->GetSafeHwnd() != NULL)
        gpMainDlg->PostMessage(WM_CLOSE);
}

// ---- layout ---------------------------------------------------------------------

ToolbarLayout CTbDlg::ComputeLayout() const
{
    ToolbarSelection selection;
    selection.state = m_nToolbarState;
    selection.sectionKey = m_nSectionKey;
    selection.group = m_nModeGroup;
    return LayOutToolbarItems(GetToolbarItems(), gnToolbarItemCount, selection, TbLayoutSettings(),
                              GetToolbarFrameMetrics(), TbProgramFolder());
}

void CTbDlg::ApplyPlacement(const ToolbarItem& item, const ToolbarPlacement& placement, bool configure)
{
    const RECT& r = placement.rect;
    const int x = r.left, y = r.top, w = r.right - r.left, h = r.bottom - r.top;
    const ToolbarLayoutSettings settings = TbLayoutSettings();
    const int icon = ToolbarIconSize(settings);
    const bool horizontal = !settings.Vertical;
    switch (placement.control)
    {
    case ToolbarCommandButton:
    case ToolbarLatchingButton: {
        CToolbarButton* button = placement.control == ToolbarCommandButton
                                     ? static_cast<CToolbarButton*>(m_apCmdBtn[placement.slot])
                                     : static_cast<CToolbarButton*>(m_apToolBtn[placement.slot]);
        if (!configure)
            return;
        button->SetName(item.keyword);
        button->SetCaption(item.caption);
        button->SetTextColour(static_cast<COLORREF>(item.field7));
        button->SetCaptionPosition(item.flag);
        button->SetWindowText(item.toolTip);
        button->SetFaceColour(static_cast<COLORREF>(item.field10), TRUE, FALSE);
        button->SetSpare(item.field11);
        button->MoveWindow(x, y, w, h, TRUE);
        button->ShowWindow(SW_SHOW);
        button->SetBorderWidth(item.field8);
        button->SetBorderColour(static_cast<COLORREF>(item.field9));
        int iconId = item.iconId;
        if (placement.control == ToolbarCommandButton)
        {
            CNomalBtn* command = m_apCmdBtn[placement.slot];
            if (strncmp(item.keyword, "app", 3) == 0)
            {
                command->SetCaptionPosition('T');
                command->SetLauncher(TbTrailingNumber(item.keyword), settings.Mini && !settings.Big);
            }
            else
                command->SetLauncher(0, FALSE);
            if (strcmp(item.keyword, "ToolboxUp") == 0)
                iconId = horizontal ? 414 : 651;
        }
        else
        {
            m_apToolBtn[placement.slot]->SetGroup(item.group);
        }
        button->SetIcons(iconId, 0, icon, icon);
        button->SetRotated(horizontal);
        button->EnableWindow(TRUE);
        if (placement.control == ToolbarCommandButton && item.widthKind == 'H')
            button->ShowWindow(SW_HIDE);
        break;
    }
    case ToolbarPageLabel:
        if (m_lblPage.GetSafeHwnd() != NULL)
        {
            m_lblPage.MoveWindow(x, y, w, h, TRUE);
            m_lblPage.ShowWindow(SW_SHOW);
        }
        break;
    case ToolbarSeparator:
        m_pSeparators[placement.slot].MoveWindow(x, y, w, h, TRUE);
        m_pSeparators[placement.slot].ShowWindow(SW_SHOW);
        break;
    case ToolbarColourLine: {
        CStaticColorLine& line = m_pColourLines[placement.slot];
        line.SetBackColor(static_cast<COLORREF>(item.field7));
        line.SetLineWidth(item.field8);
        line.SetLineColor(static_cast<COLORREF>(item.field9));
        line.MoveWindow(x, y, w, h, TRUE);
        line.ShowWindow(SW_SHOW);
        line.Invalidate();
        break;
    }
    case ToolbarBitmap: {
        CBitmapCtrl& bitmap = m_pBitmaps[placement.slot];
        if (placement.bitmap.empty() || !bitmap.LoadBitmapFile(placement.bitmap.c_str()))
            WriteErrorLogLine(CString("Tool-bar picture not shown: ") + item.toolTip);
        bitmap.MoveWindow(x, y, w, h, TRUE);
        bitmap.ShowWindow(SW_SHOW);
        break;
    }
    default:
        break;
    }
}

void CTbDlg::LayoutButtons(int initial, int state, int, int keepGroup, int sectionKey, int keepPen)
{
    if (!HasWindowButtons())
        return;
    if (gbAeroGlassUsed && !TakeFirstLayoutPending())
        SetDesktopSnapshotAllowed(0);

    bool full = initial == 1 || keepGroup == 1;
    if (!keepGroup)
        m_nModeGroup = GetModeGroup();
    if (state != -1 && state != m_nToolbarState)
    {
        m_nToolbarState = state;
        full = true;
    }
    if (sectionKey != -1 && sectionKey != m_nSectionKey)
    {
        m_nSectionKey = sectionKey;
        full = true;
    }

    // Caption and boxes.
    CString caption = m_strTitle;
    if (caption.IsEmpty())
    {
        ProductFileSet files;
        FillProductFileSet(files);
        caption = files.Field(0);
    }
    SetWindowText(caption);
    if ((m_settings.Mini && m_settings.Vertical) || !m_settings.NormalIcon)
        ModifyStyle(WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0);

    if (initial == 1)
    {
        ShowWindow(SW_HIDE);
        m_nToolbarState = 1;
        m_nSectionKey = 0;
        ShowPageNumber(GetShownPageNumber());
        m_nModeGroup = 1;
        full = true;
    }
    else if (!full)
    {
        bool groupFound = false;
        ForEachToolbarItemOfState(m_nToolbarState, [&](const ToolbarItem& item) {
            groupFound = item.group == m_nModeGroup;
            return !groupFound;
        });
        if (!groupFound)
            m_nModeGroup = 1;
    }

    const ToolbarLayout layout = ComputeLayout();
    const ToolbarItem* items = GetToolbarItems();
    for (const ToolbarPlacement& placement : layout.placements)
    {
        if (placement.slot < 0)
            continue;
        const ToolbarItem& item = items[placement.item];
        ApplyPlacement(item, placement, full || item.group != 0);
    }

    if (full)
    {
        if (m_nToolbarState == 1 || m_nToolbarState == 2)
        {
            for (const char* name : {"IncreaseSize", "ReduceSize", "Up", "Down", "Left", "Right"})
                EnableButtonByName(name, FALSE);
        }
        else
            EnableButtonByName("AreaEraser", TRUE);
    }
    UpdatePenButtonIcons();
    UpdateClearTypeIcon();
    UpdatePenButtonCaptions();
    UpdateFigureButtonIcon();
    UpdateShapeButtons();

    // What the layout did not use goes.
    for (int i = layout.used[ToolbarCommandButton]; i < ToolbarButtonLimit; ++i)
    {
        m_apCmdBtn[i]->ShowWindow(SW_HIDE);
        m_apCmdBtn[i]->SetName("");
    }
    for (int i = layout.used[ToolbarLatchingButton]; i < ToolbarButtonLimit; ++i)
    {
        m_apToolBtn[i]->ShowWindow(SW_HIDE);
        m_apToolBtn[i]->SetName("");
        m_apToolBtn[i]->m_bLatched = 0;
    }
    if (layout.used[ToolbarPageLabel] == 0 && m_lblPage.GetSafeHwnd() != NULL)
        m_lblPage.ShowWindow(SW_HIDE);
    for (int i = layout.used[ToolbarSeparator]; i < ToolbarSeparatorLimit; ++i)
        m_pSeparators[i].ShowWindow(SW_HIDE);
    for (int i = layout.used[ToolbarColourLine]; i < ToolbarColourLineLimit; ++i)
        m_pColourLines[i].ShowWindow(SW_HIDE);
    for (int i = layout.used[ToolbarBitmap]; i < ToolbarBitmapLimit; ++i)
        m_pBitmaps[i].ShowWindow(SW_HIDE);

    // Size and place: inside the virtual screen, whose left or top may be
    // negative.
    int width = layout.window.cx, height = layout.window.cy;
    if (!initial)
    {
        RECT now;
        GetWindowRect(&now);
        m_settings.PosX = now.left;
        m_settings.PosY = now.top;
    }
    const RECT screen = TbVirtualScreen();
    m_settings.PosX = ClampToolbarCoordinate(m_settings.PosX, width, screen.left, screen.right);
    m_settings.PosY = ClampToolbarCoordinate(m_settings.PosY, height, screen.top, screen.bottom);
    UINT flags = 0;
    if (!initial)
    {
        width = std::max(width, 38);
        flags = SWP_SHOWWINDOW;
    }
    else if (m_settings.NormalIcon)
        flags = SWP_SHOWWINDOW;
    SetWindowPosTopMost(m_settings.PosX, m_settings.PosY, width, height, flags);

    // The pen button.
    PressButtonByIndex(layout.penCandidate);
    if (layout.penPlaced)
    {
        m_anPenButton[m_nToolbarState] = layout.penCandidate;
        if (!initial && !keepPen && gpMainDlg != NULL)
        {
            gToolChoice.CurrentToolIcon = kTbPenCommand;
            gpMainDlg->SelectPenByName(m_apToolBtn[layout.penCandidate]->GetName(), 0);
            gpMainDlg->ApplyCurrentPen();
            if (gbAeroGlassUsed && GetBoardMode() != WhiteBoard)
            {
                gpMainDlg->EnterMouseMode();
                PressButtonByName("MouseMode");
            }
        }
    }
    SaveCurrentPenButton();

    if (!initial && !keepGroup)
    {
        UpdatePageNumber();
        if (m_nToolbarState == 2 && gpMainDlg != NULL)
        {
            gpMainDlg->EnterMouseMode();
            SetFocus();
        }
        if (m_settings.PosX == 0 && m_settings.PosY == 0)
            PlaceAtCorner(m_settings.PosTb, 0);
    }
}

void CTbDlg::PlaceAtCorner(int corner, int fromRight)
{
    if (GetSafeHwnd() == NULL)
        return;
    RECT screen;
    ::GetWindowRect(::GetDesktopWindow(), &screen);
    RECT work = screen;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int gap = std::min(50, static_cast<int>(std::abs(screen.bottom - work.bottom)));
    RECT bar;
    GetWindowRect(&bar);
    const int w = bar.right - bar.left, h = bar.bottom - bar.top;
    const int screenWidth = screen.right - screen.left;
    int x = screen.left, y = screen.top;
    switch (corner)
    {
    case 1:
        x = fromRight != 0 ? screenWidth - fromRight : screenWidth - w;
        break;
    case 2:
        y = screen.bottom - h - gap;
        break;
    case 3:
        x = screenWidth - w;
        y = screen.bottom - h - gap;
        break;
    default:
        break;
    }
    m_settings.PosX = x;
    m_settings.PosY = y;
    SetWindowPosTopMost(x, y, 0, 0, SWP_NOSIZE);
}

void CTbDlg::SetMiniLayout(int on)
{
    m_settings.Mini = on;
    if (GetSafeHwnd() != NULL)
    {
        RECT bar;
        GetWindowRect(&bar);
        if (bar.left < 0)
            SetWindowPos(NULL, 0, bar.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    LayoutButtons(0, -1, -1, 1, -1, 0);
}

void CTbDlg::ReloadLayout(const char* path)
{
    const CString edition = ToolbarFilePath();
    ReloadToolbarFileOrEdition(path != nullptr && *path != '\0' ? CString(path) : edition, edition,
                               FactoryToolbarFilePath());
    LayoutButtons(0, -1, -1, 1, -1, 0);
}

void CTbDlg::ShowPageNumber(int page)
{
    if (m_lblPage.GetSafeHwnd() == NULL)
        return;
    CString text;
    if (m_settings.Mini || !m_settings.Vertical || m_settings.OneLine)
        text.Format("%d", page);
    else
        text.Format("%d/%d", page, GetPageCount());
    m_lblPage.SetWindowText(text);
}

void CTbDlg::SetModeGroup(int group)
{
    switch (GetBoardMode())
    {
    case TransBoard:
        m_nGroupTrans = group;
        break;
    case WhiteBoard:
        m_nGroupWhite = group;
        break;
    default:
        if (m_nToolbarState == 2)
            m_nGroupSlide = group;
        break;
    }
}

int CTbDlg::GetModeGroup() const
{
    switch (GetBoardMode())
    {
    case TransBoard:
        return m_nGroupTrans;
    case WhiteBoard:
        return m_nGroupWhite;
    default:
        return m_nToolbarState == 2 ? m_nGroupSlide : 0;
    }
}

// ---- feature faces ----------------------------------------------------------------

void CTbDlg::UpdatePenButtonIcons()
{
    if (!HasWindowButtons())
        return;
    const int icon = ToolbarIconSize(TbLayoutSettings());
    for (int i = 0; i < ToolbarButtonLimit; ++i)
    {
        const int pen = CVextrumDlg::ParsePenIndex(m_apToolBtn[i]->GetName(), 0);
        if (pen >= 0)
        {
            const int id = GetPenSmallIconId(gnSettingSlots[SLOT_PEN_KIND + pen],
                                             static_cast<COLORREF>(gnSettingSlots[SLOT_PEN_COLOR + pen]));
            m_apToolBtn[i]->SetIcons(id, id, icon, icon);
        }
        CNomalBtn* command = m_apCmdBtn[i];
        const int set = CVextrumDlg::ParsePenIndex(command->GetName(), 1);
        if (set >= 0)
        {
            const int id = GetPenWidthIconId(gnSettingSlots[SLOT_PEN_WIDTH + set]);
            command->SetIcons(id, id, icon, icon);
        }
        else if (command->GetName() == "EraserSet")
        {
            const int w = gnSettingSlots[SLOT_ERASER_WIDTH], h = gnSettingSlots[SLOT_ERASER_HEIGHT];
            const int id = w <= 20 && h <= 20 ? 621 : w <= 40 && h <= 40 ? 253 : w <= 60 && h <= 60 ? 254 : 255;
            command->SetIcons(id, id, icon, icon);
        }
    }
}

void CTbDlg::UpdatePenButtonCaptions()
{
    if (!HasWindowButtons())
        return;
    const int edition = GetEditionFlags();
    for (CPenSelBtn* button : m_apToolBtn)
    {
        const int pen = CVextrumDlg::ParsePenIndex(button->GetName(), 0);
        if (pen < 0)
            continue;
        const char* name = PenKindButtonName(gnSettingSlots[SLOT_PEN_KIND + pen], edition);
        if (name != nullptr)
            button->SetWindowText(name);
    }
}

void CTbDlg::UpdateClearTypeIcon()
{
    if (!HasWindowButtons())
        return;
    const int type = gpMainDlg != NULL ? gpMainDlg->ClearType() : IniGetInt("Clear", "Type", 1);
    const int id = ClearChoiceIcon(type);
    const int icon = ToolbarIconSize(TbLayoutSettings());
    for (CNomalBtn* button : m_apCmdBtn)
    {
        if (button->GetName() == "ClearType")
            button->SetIcons(id, id, icon, icon);
    }
}

void CTbDlg::UpdateFigureButtonIcon()
{
    if (!HasWindowButtons())
        return;
    const int id = GetFigureKindIconId(gnSettingSlots[SLOT_FIGURE_TYPE]);
    const int icon = ToolbarIconSize(TbLayoutSettings());
    for (CPenSelBtn* button : m_apToolBtn)
    {
        if (button->GetName() == "Figure")
            button->SetIcons(id, id, icon, icon);
    }
}

bool GetShapePresetFace(const char* keyword, CString& name, int& iconId)
{
    if (strncmp(keyword, "Shape", 5) != 0)
        return false;
    const int kShapePresetCount = 12;
    const int n = TbTrailingNumber(keyword);
    if (n <= 0 || n > kShapePresetCount)
    {
        name.Empty();
        iconId = 0;
        return true;
    }
    // The preset's catalogue shape gives the name and the icon.
    const int shape = gnSettingSlots[SLOT_SHAPE_ID + n - 1];
    name = GetShapeName(shape);
    iconId = GetShapeIconId(shape);
    return true;
}

void CTbDlg::UpdateShapeButtons()
{
    if (!HasWindowButtons())
        return;
    const int icon = ToolbarIconSize(TbLayoutSettings());
    for (CPenSelBtn* button : m_apToolBtn)
    {
        CString name;
        int id = 0;
        if (!GetShapePresetFace(button->GetName(), name, id))
            continue;
        button->SetWindowText(name);
        if (id == 0)
            button->SetIcons(0, 0, 0, 0);
        else
            button->SetIcons(id, id, icon, icon);
    }
}

// ---- button-state API ---------------------------------------------------------------

CToolbarButton* CTbDlg::FindAnyButton(const char* keyword) const
{
    if (keyword == nullptr || !HasWindowButtons())
        return nullptr;
    for (CNomalBtn* button : m_apCmdBtn)
    {
        if (button->GetName() == keyword)
            return button;
    }
    for (CPenSelBtn* button : m_apToolBtn)
    {
        if (button->GetName() == keyword)
            return button;
    }
    return nullptr;
}

CString CTbDlg::GetPressedButtonName()
{
    if (!HasWindowButtons())
        return m_strPressed;
    const int i = GetPressedIndex();
    return i >= 0 ? m_apToolBtn[i]->GetName() : CString();
}

int CTbDlg::PressButtonByName(const char* keyword)
{
    if (keyword == nullptr || *keyword == '\0')
        return -1;
    if (!HasWindowButtons())
    {
        if (!HasButton(keyword))
            return -1;
        m_strPressed = keyword;
        return 0;
    }
    if (FindButtonIndex(keyword) < 0)
        return -1;
    int last = -1;
    for (CPenSelBtn* button : m_apToolBtn)
    {
        button->m_bLatched = button->GetName() == keyword;
        if (button->m_bLatched)
            last = button->m_nIndex;
        button->Invalidate();
    }
    return last;
}

int CTbDlg::PressButtonByIndex(int n)
{
    if (!HasWindowButtons())
    {
        // Without buttons the index counts the section's items from 1.
        if (n < 1)
            return -1;
        const int section = ToolbarSectionOfBoard(m_nToolbarState);
        int seen = 0;
        CString keyword;
        ForEachToolbarItemOfState(m_nToolbarState, [&](const ToolbarItem& item) {
            if (item.sectionKey == section && item.group == 0 && ++seen == n)
                keyword = item.keyword;
            return keyword.IsEmpty();
        });
        if (keyword.IsEmpty())
            return -1;
        m_strPressed = keyword;
        return n - 1;
    }
    if (n == -1)
    {
        ReleaseAllButtons();
        return 0;
    }
    if (n < 0 || n >= ToolbarButtonLimit)
        return 0;
    for (CPenSelBtn* button : m_apToolBtn)
    {
        button->m_bLatched = button->m_nIndex == n;
        button->Invalidate();
    }
    return n;
}

void CTbDlg::ReleaseAllButtons()
{
    m_strPressed.Empty();
    if (!HasWindowButtons())
        return;
    for (CPenSelBtn* button : m_apToolBtn)
    {
        button->m_bLatched = 0;
        button->Invalidate();
    }
}

void CTbDlg::PressMouseButton()
{
    if (!HasWindowButtons())
        return;
    for (CPenSelBtn* button : m_apToolBtn)
    {
        button->m_bLatched = button->GetName() == "Mouse";
        button->Invalidate();
    }
}

int CTbDlg::GetPressedIndex() const
{
    if (!HasWindowButtons())
        return -1;
    for (CPenSelBtn* button : m_apToolBtn)
    {
        if (button->m_bLatched)
            return button->m_nIndex;
    }
    return -1;
}

bool CTbDlg::IsPressedButtonInMainGroup() const
{
    const int i = GetPressedIndex();
    return i >= 0 && m_apToolBtn[i]->m_nGroup == 0;
}

bool CTbDlg::IsNotSelectOrMoveTool() const
{
    const CString pressed = const_cast<CTbDlg*>(this)->GetPressedButtonName();
    return pressed != "Select" && pressed != "Move";
}

int CTbDlg::FindButtonIndex(const char* keyword) const
{
    if (keyword == nullptr || !HasWindowButtons())
        return -1;
    for (CPenSelBtn* button : m_apToolBtn)
    {
        if (button->GetName() == keyword)
            return button->m_nIndex;
    }
    return -1;
}

bool CTbDlg::HasLatchingButton(const char* keyword) const
{
    return FindButtonIndex(keyword) >= 0;
}

bool CTbDlg::HasButton(const char* keyword) const
{
    if (keyword == nullptr)
        return false;
    if (HasWindowButtons())
        return FindAnyButton(keyword) != nullptr;
    bool found = false;
    ForEachToolbarItemOfState(m_nToolbarState, [&](const ToolbarItem& item) {
        found = strcmp(item.keyword, keyword) == 0;
        return !found;
    });
    return found;
}

int CTbDlg::GetButtonIconId(const char* keyword) const
{
    const int i = FindButtonIndex(keyword);
    if (i >= 0)
        return m_apToolBtn[i]->m_nIconId;
    if (CToolbarButton* button = FindAnyButton(keyword))
        return button->m_nIconId;
    return 0;
}

void CTbDlg::ShowButtonByName(const char* keyword, int showCommand)
{
    if (keyword == nullptr)
        return;
    m_showCommands[keyword] = showCommand;
    if (!HasWindowButtons() || !gbToolbarEnabled)
        return;
    const int i = FindButtonIndex(keyword);
    if (i >= 0)
    {
        m_apToolBtn[i]->ShowWindow(showCommand);
        return;
    }
    for (CNomalBtn* button : m_apCmdBtn)
    {
        if (button->GetName() == keyword)
        {
            button->ShowWindow(showCommand);
            return;
        }
    }
}

int CTbDlg::GetButtonShowCommand(const char* keyword) const
{
    auto it = m_showCommands.find(keyword != nullptr ? keyword : "");
    return it == m_showCommands.end() ? -1 : it->second;
}

void CTbDlg::EnableButtonByName(const char* keyword, BOOL on)
{
    if (CToolbarButton* button = FindAnyButton(keyword))
        button->EnableWindow(on);
}

void CTbDlg::EnableButtons(BOOL on)
{
    if (!HasWindowButtons())
        return;
    for (CNomalBtn* button : m_apCmdBtn)
    {
        const CString& name = button->GetName();
        const bool replay = name == "StrokePlay" || name == "StrokePause" || name == "StrokeStop";
        button->EnableWindow(on || replay);
    }
    for (CPenSelBtn* button : m_apToolBtn)
        button->EnableWindow(on);
}

void CTbDlg::EnableAllButtons()
{
    EnableButtons(TRUE);
}

void CTbDlg::UpdateReplayButtons(int enablePlay)
{
    EnableButtons(enablePlay ? TRUE : FALSE);
    EnableButtonByName("StrokePlay", TRUE);
    EnableButtonByName("StrokePause", enablePlay ? FALSE : TRUE);
    EnableButtonByName("StrokeStop", enablePlay ? FALSE : TRUE);
}

void CTbDlg::SetButtonColours(const char* keyword, COLORREF colour, BOOL on, COLORREF borderColour, int borderWidth,
                              BOOL direct)
{
    CToolbarButton* button = FindAnyButton(keyword);
    if (button == nullptr)
        return;
    button->SetFaceColour(colour, on, direct);
    button->SetBorderWidth(borderWidth);
    button->SetBorderColour(borderColour);
    button->Invalidate();
}

void CTbDlg::PressCurrentToolButton(BOOL byPen)
{
    if (!HasWindowButtons())
        return;
    int found = -1;
    const int pen = gpMainDlg != NULL ? gToolChoice.CurrentPenIndex : -1;
    for (CPenSelBtn* button : m_apToolBtn)
    {
        if (byPen ? CVextrumDlg::ParsePenIndex(button->GetName(), 0) == pen && pen >= 0 : button->GetName() == "Eraser")
            found = button->m_nIndex;
    }
    PressButtonByIndex(found);
    SaveCurrentPenButton();
}

int CTbDlg::GetPenIndexOfNthPenButton(int n) const
{
    if (!HasWindowButtons())
        return CVextrumDlg::ParsePenIndex(GetNameOfNthPenButton(n), 0);
    int seen = 0;
    for (CPenSelBtn* button : m_apToolBtn)
    {
        if (BeginsWithPen(button->GetName()) && ++seen == n)
            return CVextrumDlg::ParsePenIndex(button->GetName(), 0);
    }
    return -1;
}

CString CTbDlg::GetNameOfNthPenButton(int n) const
{
    if (HasWindowButtons())
    {
        int seen = 0;
        CString last;
        for (CPenSelBtn* button : m_apToolBtn)
        {
            if (!BeginsWithPen(button->GetName()))
                continue;
            last = button->GetName();
            if (++seen == n)
                break;
        }
        return last;
    }
    const int section = ToolbarSectionOfBoard(m_nToolbarState);
    int seen = 0;
    CString keyword;
    ForEachToolbarItemOfState(m_nToolbarState, [&](const ToolbarItem& item) {
        if (item.sectionKey == section && IsPenButtonKeyword(item.keyword))
        {
            keyword = item.keyword;
            if (++seen == n)
                return false;
        }
        return true;
    });
    return keyword;
}

CString CTbDlg::GetPenButtonNameByNumber(int number) const
{
    if (!HasWindowButtons())
        return CString();
    for (CPenSelBtn* button : m_apToolBtn)
    {
        if (BeginsWithPen(button->GetName()) && TbTrailingNumber(button->GetName()) == number)
            return button->GetName();
    }
    return CString();
}

bool CTbDlg::IsPenButtonPressed() const
{
    return BeginsWithPen(const_cast<CTbDlg*>(this)->GetPressedButtonName());
}

int CTbDlg::GetRememberedPenButton() const
{
    if (!HasWindowButtons())
        return m_nRememberedPen;
    // Which pen button it is, counted from 1 among the pen buttons.
    const int remembered = m_anPenButton[m_nToolbarState];
    int seen = 0;
    for (CPenSelBtn* button : m_apToolBtn)
    {
        if (!BeginsWithPen(button->GetName()))
            continue;
        ++seen;
        if (button->m_nIndex == remembered)
            return seen;
    }
    return 1;
}

void CTbDlg::SaveCurrentPenButton()
{
    if (HasWindowButtons())
    {
        const int i = GetPressedIndex();
        if (i >= 0 && CVextrumDlg::ParsePenIndex(m_apToolBtn[i]->GetName(), 0) >= 0)
            m_anPenButton[m_nToolbarState] = i;
        return;
    }
    for (int n = 1;; ++n)
    {
        const CString name = GetNameOfNthPenButton(n);
        if (name.IsEmpty() || (n > 1 && name == GetNameOfNthPenButton(n - 1)))
            return;
        if (name == m_strPressed)
        {
            m_nRememberedPen = n;
            return;
        }
    }
}

void CTbDlg::ReselectCurrentPen(int always, int force, int allow)
{
    if (!IsNotSelectOrMoveTool() && !allow)
        return;
    if (!HasWindowButtons())
    {
        const CString name = GetNameOfNthPenButton(m_nRememberedPen);
        if (name.IsEmpty())
            return;
        PressButtonByName(name);
        Roles::Controller().ExecuteFunctionByName(name);
        return;
    }
    const bool minimised = gpMainDlg != NULL && gpMainDlg->IsMinimised();
    const bool miniReturning = m_pMiniDlg != nullptr && m_pMiniDlg->m_bReturning;
    if (!force && IsPenButtonPressed() && !minimised && !miniReturning)
        return;
    if (!always && gpMainDlg != NULL && gToolChoice.CurrentToolIcon != 146 && gToolChoice.CurrentToolIcon != 173)
        return;
    const int remembered = m_anPenButton[m_nToolbarState];
    if (remembered < 0 || remembered >= ToolbarButtonLimit)
        return;
    PressButtonByIndex(remembered);
    SaveCurrentPenButton();
    if (gpMainDlg != NULL)
    {
        gToolChoice.CurrentToolIcon = kTbPenCommand;
        gpMainDlg->SelectPenByName(m_apToolBtn[remembered]->GetName(), 0);
        gpMainDlg->ApplyCurrentPen();
    }
}

// ---- window helpers -------------------------------------------------------------------

void CTbDlg::Enable(BOOL enable)
{
    if (GetSafeHwnd() != NULL)
        ::EnableWindow(GetSafeHwnd(), enable);
}

void CTbDlg::UpdatePageNumber()
{
    if (GetSafeHwnd() == NULL)
        return;
    if (m_lblPage.GetSafeHwnd() != NULL)
        ShowPageNumber(GetShownPageNumber());
    ::InvalidateRect(GetSafeHwnd(), NULL, FALSE);
}

void CTbDlg::ToggleToolbar()
{
    // The main dialog owns the toggle ("ToolbarHide") with its checks.
    if (gpMainDlg != NULL)
    {
        gpMainDlg->ToggleToolbar();
        return;
    }
    if (GetSafeHwnd() == NULL)
        return;
    ShowWithCompanions(::IsWindowVisible(GetSafeHwnd()) ? SW_HIDE : SW_SHOW);
}

void CTbDlg::SetWindowPosTopMost(int x, int y, int cx, int cy, UINT flags)
{
    if (GetSafeHwnd() == NULL || !gbToolbarEnabled || IsTextEditorVisible())
        return;
    StopLargeCursor();
    ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, x, y, cx, cy, flags | SWP_NOACTIVATE);
    RestartLargeCursorTimer(100);
}

void CTbDlg::BringToTop()
{
    if (GetSafeHwnd() == NULL || !gbToolbarEnabled || IsTextEditorVisible())
        return;
    SetWindowPosTopMost(0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    if (gpMainDlg != NULL)
        gpMainDlg->RaiseSidePanelWithToolbar();
}

void CTbDlg::DropFromTop()
{
    if (GetSafeHwnd() == NULL || !gbToolbarEnabled)
        return;
    ::SetWindowPos(GetSafeHwnd(), HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (gpMainDlg != NULL)
        gpMainDlg->LowerCompanionsWithToolbar();
}

void CTbDlg::ShowCompanions(int show)
{
    if (gpMainDlg != NULL)
        gpMainDlg->ShowOpenCompanions(show);
}

void CTbDlg::ShowWithCompanionWindows(int show)
{
    if (GetSafeHwnd() == NULL || !gbToolbarEnabled)
        return;
    StopLargeCursor();
    ::ShowWindow(GetSafeHwnd(), show);
    RestartLargeCursorTimer(100);
    if (gpMainDlg != NULL)
        gpMainDlg->ShowCompanionsWithToolbar(show);
}

void CTbDlg::ShowWithCompanions(int show)
{
    if (GetSafeHwnd() == NULL)
        return;
    if (show == SW_HIDE)
        ::ShowWindow(GetSafeHwnd(), SW_HIDE);
    else if (gbToolbarEnabled)
        ::ShowWindow(GetSafeHwnd(), SW_SHOWNOACTIVATE);
    ShowCompanions(show);
}

void CTbDlg::ReturnFocusToSlideShow()
{
    if (m_nToolbarState != 2 || !Roles::Controller().IsSlideShowActive())
        return;
    HWND show = ::FindWindowA("screenClass", NULL);
    if (show != NULL && ::GetForegroundWindow() != show)
    {
        ::SetForegroundWindow(show);
        ::SetActiveWindow(GetSafeHwnd());
    }
}

int CTbDlg::ParkOffScreen(int back)
{
    if (!gbToolbarEnabled || GetSafeHwnd() == NULL)
        return 0;
    if (back == 0)
    {
        RECT now;
        GetWindowRect(&now);
        if (now.left != TOOLBAR_PARK_X)
            grcToolbarRect = now;
        SetWindowPosTopMost(TOOLBAR_PARK_X, now.top, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        ::Sleep(100);
    }
    else
        SetWindowPosTopMost(grcToolbarRect.left, grcToolbarRect.top, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    return 1;
}

RECT CTbDlg::GetWindowRectOnScreen() const
{
    RECT rect = {0, 0, 0, 0};
    if (GetSafeHwnd() != NULL)
        ::GetWindowRect(GetSafeHwnd(), &rect);
    return rect;
}

HWND CTbDlg::GetOwnerWindow()
{
    if (GetSafeHwnd() != NULL)
        return GetSafeHwnd();
    if (m_ownerWnd.GetSafeHwnd() == NULL)
        m_ownerWnd.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 0, 0, NULL, NULL);
    return m_ownerWnd.GetSafeHwnd();
}

BOOL CTbDlg::Attach(HWND window)
{
    if (m_hRealWindow == NULL && GetSafeHwnd() != NULL)
        m_hRealWindow = CWnd::Detach();
    return CWnd::Attach(window);
}

HWND CTbDlg::Detach()
{
    HWND attached = CWnd::Detach();
    if (m_hRealWindow != NULL)
    {
        CWnd::Attach(m_hRealWindow);
        m_hRealWindow = NULL;
    }
    return attached;
}

BOOL CTbDlg::PreTranslateMessage(MSG* pMsg)
{
    if (GetSafeHwnd() == NULL)
        return FALSE;
    if (pMsg->message == WM_MOUSEWHEEL)
        return TRUE;
    // While the tool bar is hidden the keyboard hooks take the keys.
    if (::IsWindowVisible(GetSafeHwnd()) && TranslateToolbarKey(pMsg))
        return TRUE;
    // Enter and Escape would end the dialog.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) &&
        (pMsg->hwnd == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), pMsg->hwnd)))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CTbDlg::TranslateBoardKey(HWND board, WPARAM key)
{
    MSG msg = {};
    msg.hwnd = board;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    PreTranslateMessage(&msg);
}

void CTbDlg::ShowMiniToolIcon(const char* keyword)
{
    if (m_pMiniDlg != nullptr)
        m_pMiniDlg->ShowToolIcon(keyword);
}

bool CTbDlg::HideShownMiniToolbar()
{
    if (m_pMiniDlg == nullptr || !::IsWindowVisible(m_pMiniDlg->GetSafeHwnd()))
        return false;
    m_pMiniDlg->ShowWindow(SW_HIDE);
    return true;
}

void CTbDlg::RestoreMiniToolbar()
{
    if (m_pMiniDlg != nullptr)
        m_pMiniDlg->RaiseAndFocus();
}

LRESULT CTbDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
        ReleaseHotKeyModifiers();
    if (message == WM_WINDOWPOSCHANGING)
    {
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (pos->cx > 32 && pos->cy > 32 && pos->x != TOOLBAR_PARK_X)
            ::GetWindowRect(m_hWnd, &grcToolbarRect);
        return result;
    }
    if (message == WM_GETMINMAXINFO)
    {
        RECT now;
        ::GetWindowRect(m_hWnd, &now);
        MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMaxSize.x = now.right - now.left + 1;
        info->ptMaxSize.y = now.bottom - now.top + 1;
        info->ptMaxPosition.x = now.left;
        info->ptMaxPosition.y = now.top;
        return 0;
    }
    if (message == WM_NCMOUSEMOVE)
        Roles::Board().HideLargeCursorImage();
    if (message == WM_HELP)
        return TRUE;
    if ((message == WM_NCRBUTTONUP || message == WM_NCLBUTTONDBLCLK) && wParam == HTCAPTION)
        return 0;
    if (message == WM_NCRBUTTONDOWN && (IsVistaOr7() || wParam == HTCAPTION))
        return 0;
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TTN_NEEDTEXTA)
    {
        OnToolTipNeedText(reinterpret_cast<NMTTDISPINFOA*>(lParam));
        return 0;
    }
    if (message == WM_TB_RESTORE)
        return OnRestoreFromIcon(wParam, lParam);
    if (message == WM_MOVE)
    {
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        SetBoardPaintEnabled(1);
        if (Roles::Controller().IsSlideShowActive() && !IsDwmCompositionEnabled())
            RedrawWindowsUnderBoard();
        return result;
    }
    if (message == WM_NCHITTEST && gbAeroGlassUsed && IsVistaOr7() && Roles::Controller().IsSlideShowActive())
    {
        // A drag of the caption over the glass board repaints it when it ends.
        const LRESULT hit = CDialog::WindowProc(message, wParam, lParam);
        if (hit == HTCAPTION)
        {
            const bool down = (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
            if (down)
                m_bCaptionDrag = 1;
            else if (m_bCaptionDrag)
            {
                m_bCaptionDrag = 0;
                Roles::Board().RepaintGlassBoard();
            }
        }
        return hit;
    }
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MINIMIZE)
    {
        Roles::Board().SendAnnCommand(ID_FN_MINIMIZE, 0, 0);
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
