// The pages "ツールバー" and "虫めがね": the values the tool bar holds for
// itself and for the magnifier, and the swap of the live tool-bar files when
// the tool-bar type changes.
#include "SettingPages.h"

#include "DesignToolbarDlg.h"
#include "DisplaySelection.h"
#include "GlassControls.h"
#include "GlobalState.h"
#include "Magnifier.h"
#include "MagnifierSetting.h"
#include "MainToolbar.h"
#include "ProductFileSet.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "SharedSettings.h"
#include "res/MagnifierResources.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A data file as it was before a type switch, put back when the switch
// fails half-way.
struct ToolbarPageKeptFile
{
    CString path;
    bool existed = false;
    std::string bytes;
};

ToolbarPageKeptFile ToolbarPageKeep(const CString& name)
{
    ToolbarPageKeptFile kept;
    kept.path = GetDataFolderPath(name);
    std::ifstream in(static_cast<LPCSTR>(kept.path), std::ios::binary);
    kept.existed = in.is_open();
    if (kept.existed)
        kept.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return kept;
}

void ToolbarPagePutBack(const ToolbarPageKeptFile& kept)
{
    if (!kept.existed)
    {
        ::DeleteFileA(kept.path);
        return;
    }
    std::ofstream out(static_cast<LPCSTR>(kept.path), std::ios::binary | std::ios::trunc);
    out.write(kept.bytes.data(), static_cast<std::streamsize>(kept.bytes.size()));
}

bool ToolbarPageCopy(const CString& from, const CString& to)
{
    return ::CopyFileA(GetDataFolderPath(from), GetDataFolderPath(to), FALSE) != FALSE;
}

// The files of one tool-bar type and the word its messages use.
struct ToolbarTypeFiles
{
    CString bar;
    CString factory;
    CString functions;
    const char* word;
};

ToolbarTypeFiles ToolbarPageTypeFiles(const ProductFileSet& files, int type)
{
    switch (type)
    {
    case 1:
        return {files.BeginnerToolbarFile, files.BeginnerToolbarDefaultFile, files.BeginnerListFile, "初級"};
    case 2:
        return {files.Level3ToolbarFile, files.Level3ToolbarDefaultFile, files.Level3ListFile, "Ver3.0"};
    default:
        return {files.AdvanceToolbarFile, files.AdvanceToolbarDefaultFile, files.AdvanceListFile, "普通"};
    }
}

void ToolbarPageFails(const char* what, const char* word = nullptr)
{
    CString text;
    if (word != nullptr)
        text.Format("CPropertyPageToolbar::OnApply Can't open  %s %s", what, word);
    else
        text.Format("CPropertyPageToolbar::OnApply Can't open %s", what);
    PromptMessage(text, MB_OK);
}

const int kGlassPageZoomIds[] = {IDC_GLASS_ZOOM200, IDC_GLASS_ZOOM300, IDC_GLASS_ZOOM400, IDC_GLASS_ZOOM500,
                                 IDC_GLASS_ZOOM800};

int GlassPageCheckedIndex(HWND page, const int* ids, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (::IsDlgButtonChecked(page, ids[i]) == BST_CHECKED)
            return i;
    }
    return -1;
}

} // namespace

// ---- The shape radios that the magnifier's own dialog shares ------------------------

bool ShowGlassShapeChoice(HWND dialog)
{
    const bool round = ::IsDlgButtonChecked(dialog, IDC_GLASS_ROUND) == BST_CHECKED;
    if (round)
    {
        ::CheckDlgButton(dialog, IDC_GLASS_CENTRE, BST_CHECKED);
        ::CheckDlgButton(dialog, IDC_GLASS_ABOVE, BST_UNCHECKED);
        ::CheckDlgButton(dialog, IDC_GLASS_LEFT, BST_UNCHECKED);
    }
    for (int id : {IDC_GLASS_ABOVE, IDC_GLASS_LEFT, IDC_GLASS_HEIGHT, IDC_GLASS_HEIGHT_LESS10, IDC_GLASS_HEIGHT_MORE10,
                   IDC_GLASS_HEIGHT_LESS100, IDC_GLASS_HEIGHT_MORE100})
    {
        if (HWND item = ::GetDlgItem(dialog, id))
            ::EnableWindow(item, round ? FALSE : TRUE);
    }
    return round;
}

int CutGlassSizeToBoard(HWND dialog, int editId)
{
    const bool width = editId == IDC_GLASS_WIDTH;
    BOOL ok = FALSE;
    const int typed = static_cast<int>(::GetDlgItemInt(dialog, editId, &ok, TRUE));
    if (!ok)
        return -1;
    const int limit = width ? gnBoardWidth : gnBoardHeight;
    if (limit <= 0 || typed <= limit)
        return typed;
    char text[128];
    snprintf(text, sizeof text,
             width ? "最大の幅(%d)を超えました。\n最大の幅に設定します。"
                   : "最大の高さ(%d)を超えました。\n最大の高さに設定します。",
             limit);
    PromptMessage(text, MB_OK | MB_ICONEXCLAMATION);
    ::SetDlgItemInt(dialog, editId, static_cast<UINT>(limit), TRUE);
    return limit;
}

// ---- "ツールバー" --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertyPageToolbar, CSettingPage)
    ON_BN_CLICKED(IDC_TOOLBAR_DESIGN, OnDesignToolbar)
END_MESSAGE_MAP()

CPropertyPageToolbar::CPropertyPageToolbar() : CSettingPage(IDD_PAGE_TOOLBAR, "ツールバー") {}

BOOL CPropertyPageToolbar::OnInitDialog()
{
    CSettingPage::OnInitDialog();
    // The type changes only with a reset, or when the type in force is not
    // the page's.
    for (int id : {IDC_TOOLBAR_TYPE_GROUP, IDC_TOOLBAR_TYPE_STANDARD, IDC_TOOLBAR_TYPE_BEGINNER, IDC_TOOLBAR_TYPE_VER3})
        ShowItem(id, FALSE);
    return TRUE;
}

void CPropertyPageToolbar::LoadControls()
{
    const ToolbarSettings& tb = gToolbarSettings;
    SetRadioIndex({IDC_TOOLBAR_UPPER_LEFT, IDC_TOOLBAR_UPPER_RIGHT, IDC_TOOLBAR_LOWER_LEFT, IDC_TOOLBAR_LOWER_RIGHT},
                  tb.PosTb);
    SetRadioIndex({IDC_TOOLBAR_HORIZONTAL, IDC_TOOLBAR_VERTICAL}, tb.Vertical);
    SetRadioIndex({IDC_TOOLBAR_ICON_NORMAL, IDC_TOOLBAR_ICON_SMALL}, tb.Mini);
    SetRadioIndex({IDC_TOOLBAR_TYPE_STANDARD, IDC_TOOLBAR_TYPE_BEGINNER, IDC_TOOLBAR_TYPE_VER3}, tb.Type);
    SetRadioIndex({IDC_TOOLBAR_TIPS_SHOW, IDC_TOOLBAR_TIPS_HIDE}, tb.Tooltip);
}

bool CPropertyPageToolbar::ApplyType(int type)
{
    ProductFileSet files;
    FillProductFileSet(files);
    ToolbarSettings& tb = gToolbarSettings;

    if (m_bWriteAll)
    {
        // Every type from its factory copy, and the standard bar live with its
        // own function list, so that the level and the live files agree.
        const ToolbarTypeFiles standard = ToolbarPageTypeFiles(files, 0);
        const struct
        {
            const CString& from;
            const CString& to;
            const char* what;
            const char* word;
        } copies[] = {
            {files.BeginnerToolbarDefaultFile, files.BeginnerToolbarFile, "初級者ツールバー", nullptr},
            {files.AdvanceToolbarDefaultFile, files.AdvanceToolbarFile, "標準ツールバー", nullptr},
            {files.Level3ToolbarDefaultFile, files.Level3ToolbarFile, "Ver3.0ツールバー", nullptr},
            {files.AdvanceToolbarDefaultFile, files.ToolbarDefaultFile, "標準ツールバー →　通常ツールバー オリジナル",
             nullptr},
            {files.AdvanceToolbarFile, files.ToolbarFile, "標準ツールバー →　通常ツールバー", nullptr},
            {standard.functions, files.ToolbarListFile, "新しいツールバー設計", standard.word},
        };
        for (const auto& copy : copies)
        {
            if (!ToolbarPageCopy(copy.from, copy.to))
            {
                ToolbarPageFails(copy.what, copy.word);
                return false;
            }
        }
        type = 0;
        SetRadioIndex({IDC_TOOLBAR_TYPE_STANDARD, IDC_TOOLBAR_TYPE_BEGINNER, IDC_TOOLBAR_TYPE_VER3}, type);
    }
    else
    {
        if (type < 0 || type > 2)
            return true;
        // What is live now, put back should a copy fail: a switch is made
        // whole or not at all.
        const ToolbarPageKeptFile kept[] = {ToolbarPageKeep(files.ToolbarFile),
                                            ToolbarPageKeep(files.ToolbarDefaultFile),
                                            ToolbarPageKeep(files.ToolbarListFile)};
        bool copied = true;
        if (tb.Type >= 0 && tb.Type <= 2)
        {
            const ToolbarTypeFiles old = ToolbarPageTypeFiles(files, tb.Type);
            if (!ToolbarPageCopy(files.ToolbarFile, old.bar))
            {
                ToolbarPageFails("旧いツールバー", old.word);
                copied = false;
            }
        }
        const ToolbarTypeFiles next = ToolbarPageTypeFiles(files, type);
        const struct
        {
            const CString& from;
            const CString& to;
            const char* what;
        } copies[] = {{next.bar, files.ToolbarFile, "新しいツールバー"},
                      {next.factory, files.ToolbarDefaultFile, "新しいツールバーオリジナル"},
                      {next.functions, files.ToolbarListFile, "新しいツールバー設計"}};
        for (const auto& copy : copies)
        {
            if (!copied)
                break;
            if (!ToolbarPageCopy(copy.from, copy.to))
            {
                ToolbarPageFails(copy.what, next.word);
                copied = false;
            }
        }
        if (!copied)
        {
            for (const ToolbarPageKeptFile& file : kept)
                ToolbarPagePutBack(file);
            SetRadioIndex({IDC_TOOLBAR_TYPE_STANDARD, IDC_TOOLBAR_TYPE_BEGINNER, IDC_TOOLBAR_TYPE_VER3}, tb.Type);
            return true;
        }
    }

    tb.Type = type;
    Roles::Toolbar().ReloadLayout("");
    IniWriteInt("Toolbar", "Type", type);
    return true;
}

BOOL CPropertyPageToolbar::OnApply()
{
    ToolbarSettings& tb = gToolbarSettings;

    const int type = GetRadioIndex({IDC_TOOLBAR_TYPE_STANDARD, IDC_TOOLBAR_TYPE_BEGINNER, IDC_TOOLBAR_TYPE_VER3});
    if (MustWrite(type, tb.Type) && !ApplyType(type))
    {
        m_bWriteAll = 0;
        return FALSE;
    }

    const int corner = GetRadioIndex(
        {IDC_TOOLBAR_UPPER_LEFT, IDC_TOOLBAR_UPPER_RIGHT, IDC_TOOLBAR_LOWER_LEFT, IDC_TOOLBAR_LOWER_RIGHT});
    if (MustWrite(corner, tb.PosTb))
    {
        tb.PosTb = corner;
        Roles::Toolbar().PlaceAtCorner(corner, 0);
        IniWriteInt("Toolbar", "PosTb", corner);
        IniWriteInt("Toolbar", "PosX", tb.PosX);
        IniWriteInt("Toolbar", "PosY", tb.PosY);
    }

    const int tips = GetRadioIndex({IDC_TOOLBAR_TIPS_SHOW, IDC_TOOLBAR_TIPS_HIDE});
    if (MustWrite(tips, tb.Tooltip))
    {
        tb.Tooltip = tips;
        IniWriteInt("Toolbar", "Tooltip", tips);
    }

    const int vertical = GetRadioIndex({IDC_TOOLBAR_HORIZONTAL, IDC_TOOLBAR_VERTICAL});
    const int mini = GetRadioIndex({IDC_TOOLBAR_ICON_NORMAL, IDC_TOOLBAR_ICON_SMALL});
    if (MustWrite(vertical, tb.Vertical) || MustWrite(mini, tb.Mini))
    {
        tb.Vertical = vertical;
        IToolbarWindow& bar = Roles::Toolbar();
        if (bar.GetToolbarWindow() != NULL)
        {
            bar.SetMiniLayout(mini);
            // Laid out in its new shape, the bar goes back into its corner;
            // the place it takes there is the one the next start restores
            // (a lower corner's top moves with the bar's new height).
            bar.PlaceAtCorner(tb.PosTb, 0);
            bar.ShowPageNumber(GetShownPageNumber());
            IniWriteInt("Toolbar", "PosX", tb.PosX);
            IniWriteInt("Toolbar", "PosY", tb.PosY);
        }
        tb.Mini = mini;
        IniWriteInt("Toolbar", "Mini", mini);
        IniWriteInt("Toolbar", "Vertical", vertical);
    }

    m_bWriteAll = 0;
    return CSettingPage::OnApply();
}

void CPropertyPageToolbar::OnDesignToolbar()
{
    RunToolbarDesignerFromSettings(this);
}

// ---- "虫めがね" ----------------------------------------------------------------------

CPropertyPageGlass::CPropertyPageGlass() : CSettingPage(IDD_PAGE_GLASS, "虫めがね") {}

CPropertyPageGlass::~CPropertyPageGlass()
{
    for (HICON& icon : m_icons)
    {
        if (icon != NULL)
            ::DestroyIcon(icon);
        icon = NULL;
    }
}

BOOL CPropertyPageGlass::OnInitDialog()
{
    CSettingPage::OnInitDialog();
    // Until the tool bar holds one of the radios' zooms, 200 % shows.
    ::CheckDlgButton(m_hWnd, IDC_GLASS_ZOOM200, BST_CHECKED);
    return TRUE;
}

void CPropertyPageGlass::LoadControls()
{
    const struct
    {
        int icon;
        int width;
        int height;
    } faces[] = {{635, IDC_GLASS_WIDTH_LESS100, IDC_GLASS_HEIGHT_LESS100},
                 {634, IDC_GLASS_WIDTH_LESS10, IDC_GLASS_HEIGHT_LESS10},
                 {636, IDC_GLASS_WIDTH_MORE10, IDC_GLASS_HEIGHT_MORE10},
                 {637, IDC_GLASS_WIDTH_MORE100, IDC_GLASS_HEIGHT_MORE100}};
    for (int i = 0; i < 4; ++i)
    {
        if (m_icons[i] == NULL)
            m_icons[i] = static_cast<HICON>(
                ::LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(faces[i].icon), IMAGE_ICON, 16, 16, 0));
        for (int button : {faces[i].width, faces[i].height})
            ::SendDlgItemMessageA(m_hWnd, button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_icons[i]));
    }

    const ToolbarSettings& tb = gToolbarSettings;
    const int zoomChoice = CGlassSetting::ChoiceOfZoom(tb.GlassZoom);
    if (zoomChoice >= 0)
    {
        for (int i = 0; i < 5; ++i)
            ::CheckDlgButton(m_hWnd, kGlassPageZoomIds[i], i == zoomChoice ? BST_CHECKED : BST_UNCHECKED);
    }
    m_nWidth = tb.GlassWidth;
    m_nHeight = tb.GlassHeight;
    WriteSizes();
    SetRadioIndex({IDC_GLASS_ROUND, IDC_GLASS_SQUARE}, tb.GlassShape);
    SetRadioIndex({IDC_GLASS_CENTRE, IDC_GLASS_ABOVE, IDC_GLASS_LEFT}, tb.GlassPos);
    ShowGlassShapeChoice(m_hWnd);
}

BOOL CPropertyPageGlass::OnApply()
{
    ToolbarSettings& tb = gToolbarSettings;
    CGlass* glass = PointerGlass();

    const int zoom = CGlassSetting::ZoomOfChoice(GlassPageCheckedIndex(m_hWnd, kGlassPageZoomIds, 5));
    if (zoom > 0 && MustWrite(zoom, tb.GlassZoom))
    {
        tb.GlassZoom = zoom;
        IniWriteInt("Glass", "Zoom", zoom);
        if (glass != nullptr)
            glass->SetZoomValue(zoom / 10);
    }

    ReadSizes();
    if (MustWrite(m_nWidth, tb.GlassWidth) || MustWrite(m_nHeight, tb.GlassHeight))
    {
        tb.GlassWidth = m_nWidth;
        tb.GlassHeight = m_nHeight;
        IniWriteInt("Glass", "Width", m_nWidth);
        IniWriteInt("Glass", "Height", m_nHeight);
        if (glass != nullptr)
            glass->SetConfiguredSize(m_nWidth, m_nHeight);
    }

    const int shape = GetRadioIndex({IDC_GLASS_ROUND, IDC_GLASS_SQUARE});
    if (shape >= 0 && MustWrite(shape, tb.GlassShape))
    {
        tb.GlassShape = shape;
        IniWriteInt("Glass", "Shape", shape);
    }
    const int pos = GetRadioIndex({IDC_GLASS_CENTRE, IDC_GLASS_ABOVE, IDC_GLASS_LEFT});
    if (pos >= 0 && MustWrite(pos, tb.GlassPos))
    {
        tb.GlassPos = pos;
        IniWriteInt("Glass", "Pos", pos);
    }

    m_bWriteAll = 0;
    return TRUE;
}

void CPropertyPageGlass::ReadSizes()
{
    BOOL ok = FALSE;
    const int width = static_cast<int>(::GetDlgItemInt(m_hWnd, IDC_GLASS_WIDTH, &ok, TRUE));
    if (ok)
        m_nWidth = width;
    const int height = static_cast<int>(::GetDlgItemInt(m_hWnd, IDC_GLASS_HEIGHT, &ok, TRUE));
    if (ok)
        m_nHeight = height;
}

void CPropertyPageGlass::WriteSizes()
{
    m_bFilling = true;
    ::SetDlgItemInt(m_hWnd, IDC_GLASS_WIDTH, static_cast<UINT>(m_nWidth), TRUE);
    ::SetDlgItemInt(m_hWnd, IDC_GLASS_HEIGHT, static_cast<UINT>(m_nHeight), TRUE);
    m_bFilling = false;
}

void CPropertyPageGlass::Step(int button)
{
    ReadSizes();
    const int screenWidth = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    switch (button)
    {
    case IDC_GLASS_WIDTH_LESS100:
        if (m_nWidth > 100)
            m_nWidth -= 100;
        break;
    case IDC_GLASS_WIDTH_LESS10:
        if (m_nWidth > 10)
            m_nWidth -= 10;
        break;
    case IDC_GLASS_WIDTH_MORE10:
        if (m_nWidth < screenWidth - 10)
            m_nWidth += 10;
        break;
    case IDC_GLASS_WIDTH_MORE100:
        if (m_nWidth < screenWidth - 100)
            m_nWidth += 100;
        break;
    case IDC_GLASS_HEIGHT_LESS100:
        if (m_nHeight > 100)
            m_nHeight -= 100;
        break;
    case IDC_GLASS_HEIGHT_LESS10:
        if (m_nHeight > 10)
            m_nHeight -= 10;
        break;
    case IDC_GLASS_HEIGHT_MORE10:
        if (m_nHeight < screenHeight - 10)
            m_nHeight += 10;
        break;
    case IDC_GLASS_HEIGHT_MORE100:
        if (m_nHeight < screenHeight - 100)
            m_nHeight += 100;
        break;
    default:
        break;
    }
    WriteSizes();
}

void CPropertyPageGlass::CheckTypedSize(int editId)
{
    m_bFilling = true;
    CutGlassSizeToBoard(m_hWnd, editId);
    m_bFilling = false;
}

BOOL CPropertyPageGlass::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_CHANGE && (id == IDC_GLASS_WIDTH || id == IDC_GLASS_HEIGHT))
    {
        if (!m_bFilling)
            CheckTypedSize(id);
        return TRUE;
    }
    if (code == BN_CLICKED)
    {
        switch (id)
        {
        case IDC_GLASS_ROUND:
        case IDC_GLASS_SQUARE:
            CSettingPage::OnCommand(wParam, lParam);
            ShowGlassShapeChoice(m_hWnd);
            return TRUE;
        case IDC_GLASS_WIDTH_LESS100:
        case IDC_GLASS_WIDTH_LESS10:
        case IDC_GLASS_WIDTH_MORE10:
        case IDC_GLASS_WIDTH_MORE100:
        case IDC_GLASS_HEIGHT_LESS100:
        case IDC_GLASS_HEIGHT_LESS10:
        case IDC_GLASS_HEIGHT_MORE10:
        case IDC_GLASS_HEIGHT_MORE100:
            Step(id);
            return TRUE;
        default:
            break;
        }
    }
    return CSettingPage::OnCommand(wParam, lParam);
}
