// The pages "一般", "カーソル", "メニュー" and "パワーポイント".
#include "SettingPages.h"

#include "BoardStartup.h"
#include "BoardValues.h"
#include "DesignPenMenuDlg.h"
#include "MessageDialogs.h"
#include "PageDrawing.h"
#include "ProductFileSet.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "SharedSettings.h"
#include "TabletInput.h"
#include "ToolCursors.h"
#include "Trackers.h"
#include "UsageLog.h"
#include "VextrumDlg.h"

namespace {

// The pen the board's cursor belongs to.
int SettingPagesCurrentPen()
{
    return gpMainDlg != NULL ? gToolChoice.CurrentPenIndex : 0;
}

} // namespace

// ---- "一般" ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertyPageCommon, CSettingPage)
    ON_BN_CLICKED(IDC_COMMON_LOG_SAVE, OnLogSaveClicked)
END_MESSAGE_MAP()

CPropertyPageCommon::CPropertyPageCommon() : CSettingPage(IDD_PAGE_COMMON, "一般") {}

BOOL CPropertyPageCommon::OnInitDialog()
{
    CSettingPage::OnInitDialog();
    ShowItem(IDC_COMMON_LOG_GROUP, FALSE);
    ShowItem(IDC_COMMON_LOG_SAVE, FALSE);
    return TRUE;
}

void CPropertyPageCommon::LoadControls()
{
    SetRadioIndex({IDC_COMMON_START_WHITEBOARD, IDC_COMMON_START_TRANSBOARD, IDC_COMMON_START_MOVIE},
                  gToolbarSettings.ModeTransboard);
    // Smoothing type 1 and 2 are the two radios; type 0 (off) checks none.
    SetRadioIndex({IDC_COMMON_SMOOTH_WHILE, IDC_COMMON_SMOOTH_AFTER}, gBoardStart.antiAliasType - 1);
    SetRadioIndex({IDC_COMMON_DEVICE_MOUSE, IDC_COMMON_DEVICE_TABLET, IDC_COMMON_DEVICE_TOUCH}, gnInputDeviceType);
    SetRadioIndex({IDC_COMMON_EXIT_CONFIRM, IDC_COMMON_EXIT_FORCE}, gnRemoteTerminate);
    SetCheckValue(IDC_COMMON_LOG_SAVE, IsUsageLogEnabled());
}

BOOL CPropertyPageCommon::OnApply()
{
    const int startMode =
        GetRadioIndex({IDC_COMMON_START_WHITEBOARD, IDC_COMMON_START_TRANSBOARD, IDC_COMMON_START_MOVIE});
    if (MustWrite(startMode, gToolbarSettings.ModeTransboard))
    {
        gToolbarSettings.ModeTransboard = startMode;
        IniWriteInt("Mode", "Transboard", startMode);
    }

    const int exitMode = GetRadioIndex({IDC_COMMON_EXIT_CONFIRM, IDC_COMMON_EXIT_FORCE});
    if (MustWrite(exitMode, gnRemoteTerminate))
    {
        gnRemoteTerminate = exitMode;
        IniWriteInt("Vextrum", "RemoteTerminate", exitMode);
    }

    const int smoothType = GetRadioIndex({IDC_COMMON_SMOOTH_WHILE, IDC_COMMON_SMOOTH_AFTER}) + 1;
    if (MustWrite(smoothType, gBoardStart.antiAliasType))
    {
        gBoardStart.antiAliasType = smoothType;
        BoardDrawState.antiAliasType = smoothType;
        IniWriteInt("AntiAlias", "Yes", smoothType != 0 ? 1 : 0);
        IniWriteInt("AntiAlias", "Type", smoothType);
    }

    // The usage log starts or stops with the next run.
    const int history = GetCheckValue(IDC_COMMON_LOG_SAVE);
    if (MustWrite(history, IsUsageLogEnabled()))
        IniWriteInt("Vextrum", "History", history);

    const int device = GetRadioIndex({IDC_COMMON_DEVICE_MOUSE, IDC_COMMON_DEVICE_TABLET, IDC_COMMON_DEVICE_TOUCH});
    if (MustWrite(device, gnInputDeviceType))
    {
        gnInputDeviceType = device;
        IniWriteInt("Tablet", "InputDeviceType", device);
        CloseTabletInput();
        if (ghAnnWnd != NULL)
            OpenTabletInput(ghAnnWnd);
        if (device == 2)
            PromptMessage("ソフトウェア再起動のお願い。\n入力モードがタッチパネルに切り替わります。\n正確に入力データ"
                          "を取得するために、ソフトウェアを終了し、\n再起動してください。",
                          MB_OK);
    }

    m_bWriteAll = 0;
    return TRUE;
}

void CPropertyPageCommon::OnLogSaveClicked()
{
    if (GetCheckValue(IDC_COMMON_LOG_SAVE) == 0)
        return;
    ProductFileSet files;
    FillProductFileSet(files);
    CString where;
    where.Format("\n\nログの集計は、タスクバーの [スタート] → [すべてのプログラム] → [Vextrum] → [%s ツール] → "
                 "[操作履歴] で行います。",
                 (LPCSTR)files.ProductTitle);
    CString text;
    text.Format("ログ保存は、%sを一旦終了し、再起動した後に有効になります。%s", (LPCSTR)files.ProductTitle,
                (LPCSTR)where);
    PromptMessage(text, MB_OK);
}

// ---- "カーソル" -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertyPageCursol, CSettingPage)
    ON_BN_CLICKED(IDC_CURSOL_SHOW, OnShowClicked)
    ON_BN_CLICKED(IDC_CURSOL_HIDE, OnHideClicked)
END_MESSAGE_MAP()

CPropertyPageCursol::CPropertyPageCursol() : CSettingPage(IDD_PAGE_CURSOL, "カーソル") {}

void CPropertyPageCursol::LoadControls()
{
    SetRadioIndex({IDC_CURSOL_SHOW, IDC_CURSOL_HIDE}, gnCursorHide);
    SetRadioIndex({IDC_CURSOL_COLOUR, IDC_CURSOL_MONOCHROME}, gnCursorNormal);
    SetRadioIndex({IDC_CURSOL_WHEN_PEN_UP, IDC_CURSOL_WHEN_ALWAYS}, gnCursorShowAlways);
    SetRadioIndex({IDC_CURSOL_TIP_LOWER_LEFT, IDC_CURSOL_TIP_UPPER_LEFT}, gnCursorDirection);
    SetRadioIndex({IDC_CURSOL_SHAPE_IMAGE, IDC_CURSOL_SHAPE_DOT}, gnCursorBitmap);
    EnableShownCursorItems(gnCursorHide == 0);
}

BOOL CPropertyPageCursol::OnApply()
{
    const HINSTANCE instance = AfxGetInstanceHandle();

    const int hide = GetRadioIndex({IDC_CURSOL_SHOW, IDC_CURSOL_HIDE});
    if (MustWrite(hide, gnCursorHide))
    {
        gnCursorHide = hide;
        IniWriteInt("Cursor", "Hide", hide);
    }

    const int normal = GetRadioIndex({IDC_CURSOL_COLOUR, IDC_CURSOL_MONOCHROME});
    if (MustWrite(normal, gnCursorNormal))
    {
        gnCursorNormal = normal;
        IniWriteInt("Cursor", "Normal", normal);
        if (normal == 0)
        {
            if (gnCursorBitmap == 1)
                CreateColoredPenCursor(BoardCurrentPen.color, BoardCurrentPen.width);
            else
                LoadToolCursorsAsIcons(instance);
        }
        else
            LoadToolCursorsAsCursors(instance);
        SetToolCursor(SettingPagesCurrentPen(), 1);
    }

    const int showAlways = GetRadioIndex({IDC_CURSOL_WHEN_PEN_UP, IDC_CURSOL_WHEN_ALWAYS});
    if (MustWrite(showAlways, gnCursorShowAlways))
    {
        gnCursorShowAlways = showAlways;
        IniWriteInt("Cursor", "ShowAlways", showAlways);
    }

    const int direction = GetRadioIndex({IDC_CURSOL_TIP_LOWER_LEFT, IDC_CURSOL_TIP_UPPER_LEFT});
    if (MustWrite(direction, gnCursorDirection))
    {
        gnCursorDirection = direction;
        IniWriteInt("Cursor", "Direction", direction);
    }

    const int bitmap = GetRadioIndex({IDC_CURSOL_SHAPE_IMAGE, IDC_CURSOL_SHAPE_DOT});
    if (MustWrite(bitmap, gnCursorBitmap))
    {
        gnCursorBitmap = bitmap;
        IniWriteInt("Cursor", "Bitmap", bitmap);
        if (bitmap == 1)
            CreateColoredPenCursor(BoardCurrentPen.color, BoardCurrentPen.width);
        else
            LoadToolCursorsAsIcons(instance);
        SetToolCursor(SettingPagesCurrentPen(), 1);
    }

    m_bWriteAll = 0;
    return TRUE;
}

void CPropertyPageCursol::EnableShownCursorItems(BOOL enable)
{
    for (int id : {IDC_CURSOL_WHEN_PEN_UP, IDC_CURSOL_WHEN_ALWAYS, IDC_CURSOL_TIP_LOWER_LEFT, IDC_CURSOL_TIP_UPPER_LEFT,
                   IDC_CURSOL_TIP_GROUP})
        EnableItem(id, enable);
}

void CPropertyPageCursol::OnShowClicked()
{
    EnableShownCursorItems(TRUE);
}

void CPropertyPageCursol::OnHideClicked()
{
    EnableShownCursorItems(FALSE);
}

// ---- "メニュー" -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertyPageMenu, CSettingPage)
    ON_BN_CLICKED(IDC_MENU_DESIGN_PEN_MENU, OnDesignPenMenu)
END_MESSAGE_MAP()

CPropertyPageMenu::CPropertyPageMenu() : CSettingPage(IDD_PAGE_MENU, "メニュー") {}

void CPropertyPageMenu::LoadControls()
{
    SetRadioIndex({IDC_MENU_PEN_SHOW, IDC_MENU_PEN_HIDE}, gnHidePenMenu);
    SetRadioIndex({IDC_MENU_SELECT_SHOW, IDC_MENU_SELECT_HIDE}, gnHideSelectMenu);
    SetRadioIndex({IDC_MENU_BUTTON_SHOW, IDC_MENU_BUTTON_HIDE}, gnHideBtnMenu);
}

BOOL CPropertyPageMenu::OnApply()
{
    struct MenuKey
    {
        int show;
        int hide;
        const char* key;
        int* value;
    };
    const MenuKey keys[] = {{IDC_MENU_PEN_SHOW, IDC_MENU_PEN_HIDE, "HidePenMenu", &gnHidePenMenu},
                            {IDC_MENU_SELECT_SHOW, IDC_MENU_SELECT_HIDE, "HideSelectMenu", &gnHideSelectMenu},
                            {IDC_MENU_BUTTON_SHOW, IDC_MENU_BUTTON_HIDE, "HideBtnMenu", &gnHideBtnMenu}};
    for (const MenuKey& key : keys)
    {
        const int hidden = GetRadioIndex({key.show, key.hide});
        if (MustWrite(hidden, *key.value))
        {
            *key.value = hidden;
            IniWriteInt("Menu", key.key, hidden);
        }
    }
    m_bWriteAll = 0;
    return TRUE;
}

void CPropertyPageMenu::OnDesignPenMenu()
{
    CDesignPenMenuDlg dlg(this);
    dlg.DoModal();
}

// ---- "パワーポイント" -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertyPagePowerPoint, CSettingPage)
    ON_BN_CLICKED(IDC_SLIDE_TOOLBAR, OnToolbarClicked)
END_MESSAGE_MAP()

CPropertyPagePowerPoint::CPropertyPagePowerPoint() : CSettingPage(IDD_PAGE_POWERPOINT, "パワーポイント") {}

BOOL CPropertyPagePowerPoint::OnInitDialog()
{
    CSettingPage::OnInitDialog();
    ShowItem(IDC_SLIDE_WB_GROUP, FALSE);
    ShowItem(IDC_SLIDE_WB_USED, FALSE);
    return TRUE;
}

void CPropertyPagePowerPoint::LoadControls()
{
    SetCheckValue(IDC_SLIDE_TOOLBAR, gnSlideShowToolbar);
    SetCheckValue(IDC_SLIDE_WB_USED, gnSlideWhiteBoardUsed);
    EnableWhiteboardLink();
}

BOOL CPropertyPagePowerPoint::OnApply()
{
    const int toolbar = GetCheckValue(IDC_SLIDE_TOOLBAR);
    if (MustWrite(toolbar, gnSlideShowToolbar))
    {
        gnSlideShowToolbar = toolbar;
        IniWriteInt("PowerPointSlide", "ShideShowToolbar", toolbar);
    }
    const int whiteboard = GetCheckValue(IDC_SLIDE_WB_USED);
    if (MustWrite(whiteboard, gnSlideWhiteBoardUsed))
    {
        gnSlideWhiteBoardUsed = whiteboard;
        IniWriteInt("PowerPointSlide", "WhiteBoardUsed", whiteboard);
    }
    m_bWriteAll = 0;
    return TRUE;
}

void CPropertyPagePowerPoint::EnableWhiteboardLink()
{
    const BOOL enable = GetCheckValue(IDC_SLIDE_TOOLBAR);
    EnableItem(IDC_SLIDE_WB_GROUP, enable);
    EnableItem(IDC_SLIDE_WB_USED, enable);
}

void CPropertyPagePowerPoint::OnToolbarClicked()
{
    EnableWhiteboardLink();
}
