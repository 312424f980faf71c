#include "SideDlg.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardUnbuilt.h"
#include "DataExchange.h"
#include "DisplaySelection.h"
#include "FavouriteFolderList.h"
#include "GalleryPlacement.h"
#include "GlobalState.h"
#include "IconButtons.h"
#include "LargeCursor.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PathHelpers.h"
#include "Roles.h"
#include "SetSideDlg.h"
#include "SettingsFile.h"
#include "ShapePropDlg.h"
#include "ShellHelpers.h"
#include "TbDlg.h"
#include "TextPropDlg.h"
#include "VextrumDlg.h"
#include "WindowsVersion.h"

#include <algorithm>

CSideDlg* gpSideDlg = nullptr;

namespace {

bool gbSideGalleryOpen = false;

const char kSideSection[] = "SideDlg";
const char kSideThumbSection[] = "Thumb";
const char kSideShapeSection[] = "ShapePropDlg";
const int kSideMinChooser = 50;
const int kSideMaxChooser = 500;
const int kSideSplitterHalf = 10;

// The [Thumb] keys of a tab's chooser; null where the tab has none.
struct SideTabKeys
{
    const char* base;
    const char* current;
    const char* top;
    const char* tree;
    const char* likeFile;
    const char* likeDefault;
    const char* likeSelection;
};
const SideTabKeys kSideKeys[SideTabPages] = {
    {"DirListBase1", "DirList1", "DirListTop1", "TreePath1", "LikeFile", "THUMB.DAT", "SelLikeNo"},
    {"DirListBase2", "DirList2", "DirListTop2", "TreePath2", "LikeFile2", "THUMB.DAT", "SelLikeNo2"},
    {"DirListBaseBack", "DirListBack", "DirListTopBack", "TreePathBack", "LikeBackFile", "THUMBBACK.DAT",
     "SelLikeNoBack"},
    {"ShapeListBase", "ShapeList", "ShapeListTop", nullptr, nullptr, nullptr, nullptr},
    {"TextListBase", "TextList", "TextListTop", nullptr, nullptr, nullptr, nullptr},
};

// The buttons with their icons and tool tips.
struct SideButton
{
    int id;
    int icon;
    const char* tip;
};
const SideButton kSideButtons[] = {
    {IDC_SIDE_TAB_PICTURE1, 734, "イメージ１"},
    {IDC_SIDE_TAB_PICTURE2, 737, "イメージ２"},
    {IDC_SIDE_TAB_BACKGROUND, 1121, "背景イメージ"},
    {IDC_SIDE_TAB_SHAPE, 196, "図形"},
    {IDC_SIDE_TAB_TEXT, 198, "文字"},
    {IDC_SIDE_TAB_PAGES, 1120, "ページ一覧"},
    {IDC_SIDE_TEXT_TOOL, 616, "テキスト"},
    {IDC_SIDE_SETTINGS, 735, "設定"},
    {IDC_SIDE_PAGE_EDIT, 214, "ページ編集"},
    {IDC_SIDE_PAGE_INSERT, 661, "ページ挿入"},
    {IDC_SIDE_PAGE_DELETE, 662, "ページ削除"},
};
const int kSideTabIds[SIDE_TAB_COUNT] = {IDC_SIDE_TAB_PICTURE1, IDC_SIDE_TAB_PICTURE2, IDC_SIDE_TAB_BACKGROUND,
                                         IDC_SIDE_TAB_SHAPE,    IDC_SIDE_TAB_TEXT,     IDC_SIDE_TAB_PAGES};

// The [ShapePropDlg] keys in the order of the figure block, then the fill.
const char* const kSideShapeKeys[11] = {
    "ShapeType",   "ShapeID",        "ShapeLineType",  "ShapeBold",           "ShapeLineColor", "ShapeStartCap",
    "ShapeEndCap", "ShapeFillColor", "ShapeFillHatch", "ShapeFillHatchColor", "ShapeTrance"};
const int kSideShapeDefaults[11] = {0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0};

CString SideKey(const char* format, int index)
{
    CString key;
    key.Format(format, index);
    return key;
}

CString SideJoin(const CString& folder, const CString& name)
{
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '\\')
        return folder + name;
    return folder + "\\" + name;
}

HWND SideBoardWindow()
{
    return Roles::Board().GetBoardWindow();
}

CShapePropDlg* SideShapeProp()
{
    return gpMainDlg != NULL ? gpMainDlg->ShownShapePropDlg() : nullptr;
}

// The text property dialog the main dialog keeps for the run.
CTextPropDlg* SideTextProp()
{
    return gpMainDlg != NULL ? gpMainDlg->ShownTextPropDlg() : nullptr;
}

void SideHideWindow(CWnd* window)
{
    if (window != nullptr && window->GetSafeHwnd() != NULL)
        ::ShowWindow(window->GetSafeHwnd(), SW_HIDE);
}

void SideSaveCurrentPage()
{
    if (gpPageDataManager != nullptr)
        gpPageDataManager->SaveSelectionPage(GetPageNumber(), "", 0);
}

void SidePressSelect()
{
    Roles::Toolbar().PressButtonByName("Select");
    if (SideBoardWindow() != NULL)
        Roles::Board().SendAnnCommand(ID_FN_SELECT, 0, 0);
}

} // namespace

bool IsGalleryOpen()
{
    return gbSideGalleryOpen;
}

void SetGalleryOpen(bool open)
{
    gbSideGalleryOpen = open;
}

// ---- settings ----------------------------------------------------------------------

SidePanelSettings SidePanelSettings::Load()
{
    SidePanelSettings s;
    s.tab = IniGetInt(kSideSection, "Menu", 0);
    if (s.tab < 0 || s.tab >= SIDE_TAB_COUNT)
        s.tab = 0;
    for (int i = 0; i < SIDE_TAB_COUNT; ++i)
    {
        int type = IniGetInt(kSideSection, SideKey("ListType %d", i), 1);
        s.listType[i] = type < 0 || type > 3 ? 1 : type;
        s.cellSize[i] = std::max(50, std::min(200, IniGetInt(kSideSection, SideKey("PictSize %d", i), s.cellSize[i])));
        s.pasteSize[i] = IniGetInt(kSideSection, SideKey("PasteSize %d", i), 400);
        s.chooserHeight[i] = IniGetInt(kSideSection, SideKey("DirListH %d", i), 100);
    }
    s.pasteBack = IniGetInt(kSideSection, "PasteBack", 1);
    s.smallAtActualSize = IniGetInt(kSideSection, "MimiPict", 0);
    return s;
}

void SidePanelSettings::Store() const
{
    IniWriteInt(kSideSection, "Menu", tab);
    for (int i = 0; i < SIDE_TAB_COUNT; ++i)
    {
        IniWriteInt(kSideSection, SideKey("ListType %d", i), listType[i]);
        IniWriteInt(kSideSection, SideKey("PictSize %d", i), cellSize[i]);
        IniWriteInt(kSideSection, SideKey("PasteSize %d", i), pasteSize[i]);
        IniWriteInt(kSideSection, SideKey("DirListH %d", i), chooserHeight[i]);
    }
    IniWriteInt(kSideSection, "PasteBack", pasteBack);
    IniWriteInt(kSideSection, "MimiPict", smallAtActualSize);
}

RECT PlaceSidePanel(int x, int y, int width, int height, SIZE minimum, const RECT& area)
{
    width = std::max(width, (int)minimum.cx);
    height = std::max(height, (int)minimum.cy);
    if (x + width > area.right)
        x = area.right - width;
    if (y + height > area.bottom)
        y = area.bottom - height;
    x = std::max(x, (int)area.left);
    y = std::max(y, (int)area.top);
    return RECT{x, y, x + width, y + height};
}

CString SideFolderUp(const CString& current, const CString& base)
{
    int cut = -1;
    for (int i = current.GetLength() - 2; i >= 0; --i)
        if (current[i] == '\\')
        {
            cut = i;
            break;
        }
    if (cut < 0 || cut < base.GetLength())
        return base;
    return current.Left(cut);
}

// ---- the window --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSideDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_PAINT()
    ON_WM_VSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SIDE_TAB_PICTURE1, IDC_SIDE_TAB_PICTURE2, OnTabButton)
    ON_BN_CLICKED(IDC_SIDE_TEXT_TOOL, OnTextTool)
    ON_BN_CLICKED(IDC_SIDE_SETTINGS, OnSettingsButton)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SIDE_PAGE_EDIT, IDC_SIDE_PAGE_INSERT, OnPageButton)
    ON_LBN_SELCHANGE(IDC_SIDE_LIST, OnChooserSelChange)
    ON_MESSAGE(WM_SIDE_CELLS_READY, OnCellsReady)
END_MESSAGE_MAP()

CSideDlg::CSideDlg() : CDialog(IDD, NULL) {}

CSideDlg::~CSideDlg()
{
    if (gpSideDlg == this)
        gpSideDlg = nullptr;
    DeleteBackBuffer();
    if (m_hCaptionFont != NULL)
        ::DeleteObject(m_hCaptionFont);
}

BOOL CSideDlg::CreateHidden()
{
    m_nScrollTop = 0;
    return Create(IDD, NULL);
}

void CSideDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_SIDE_TAB_PICTURE1, m_nTab);
}

BOOL CSideDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    gpSideDlg = this;
    m_worker.Notify(m_hWnd, WM_SIDE_CELLS_READY);
    m_toolTip.Create(this);
    for (const SideButton& b : kSideButtons)
    {
        SetButtonIcon(m_hWnd, b.id, b.icon);
        m_toolTip.AddTool(GetDlgItem(b.id), b.tip);
    }
    m_toolTip.SetDelayTime(TTDT_INITIAL, 100);
    m_toolTip.Activate(TRUE);
    m_pSetSideDlg = new CSetSideDlg(this);
    m_nPress = -1;
    m_nDrawState = 0;
    m_bRebuild = true;

    m_settings = SidePanelSettings::Load();
    m_nTab = m_settings.tab;
    m_pSetSideDlg->SetSmallAtActualSize(m_settings.smallAtActualSize);
    if (gpMainDlg != NULL)
    {
        int block[11];
        for (int i = 0; i < 11; ++i)
            block[i] = IniGetInt(kSideShapeSection, kSideShapeKeys[i], kSideShapeDefaults[i]);
        gpMainDlg->WriteFigureBlock(block);
        gnSettingSlots[SLOT_FIGURE_FILL] = IniGetInt(kSideShapeSection, "ShapeFill", 0);
    }

    // The template's size is the smallest the panel gets. The resizable
    // frame goes on before the panel is placed, so that the stored outer
    // size is the outer size it gets again.
    RECT made;
    ::GetWindowRect(m_hWnd, &made);
    m_templateSize = SIZE{made.right - made.left, made.bottom - made.top};
    ModifyStyle(0, WS_THICKFRAME, SWP_FRAMECHANGED);
    RECT area = {gnBoardLeft, gnBoardTop, gnBoardLeft + gnBoardWidth, gnBoardTop + gnBoardHeight};
    if (gnBoardWidth <= 0 || gnBoardHeight <= 0)
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const RECT place =
        PlaceSidePanel(IniGetInt(kSideSection, "PosX", area.left), IniGetInt(kSideSection, "PosY", area.top),
                       IniGetInt(kSideSection, "PosW", m_templateSize.cx),
                       IniGetInt(kSideSection, "PosH", area.bottom - area.top), m_templateSize, area);
    ::SetWindowPos(m_hWnd, HWND_TOP, place.left, place.top, place.right - place.left, place.bottom - place.top,
                   SWP_NOACTIVATE);

    HFONT gui = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    ::SendDlgItemMessageA(m_hWnd, IDC_SIDE_FOLDER_TREE, WM_SETFONT, (WPARAM)gui, FALSE);
    ::SendDlgItemMessageA(m_hWnd, IDC_SIDE_GALLERY_TREE, WM_SETFONT, (WPARAM)gui, FALSE);
    m_folderTree.SubclassDlgItem(IDC_SIDE_FOLDER_TREE, this);
    m_folderTree.Initialize();
    m_galleryTree.SubclassDlgItem(IDC_SIDE_GALLERY_TREE, this);

    const int item = (int)::SendDlgItemMessageA(m_hWnd, IDC_SIDE_LIST, LB_GETITEMHEIGHT, 0, 0);
    ::SendDlgItemMessageA(m_hWnd, IDC_SIDE_LIST, LB_SETITEMHEIGHT, 0, item * 140 / 100);

    if (HMENU menu = ::GetSystemMenu(m_hWnd, FALSE))
        ::AppendMenuA(menu, MF_STRING, SC_SIZE, "");
    UpdateData(FALSE);
    return TRUE;
}

BOOL CSideDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip.GetSafeHwnd() != NULL)
        m_toolTip.RelayEvent(pMsg);
    // Esc does not close the panel.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CSideDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == SIDE_CMD_RELOAD)
    {
        m_bLoadFromLayout = false;
        SetTimer(SIDE_TIMER_LOAD, 50, NULL);
    }
    return CDialog::OnCommand(wParam, lParam);
}

// ---- the companion family ------------------------------------------------------------

void CSideDlg::RaiseTopmost(bool refresh)
{
    if (!IsGalleryOpen() || m_hWnd == NULL || ::IsWindowVisible(m_hWnd))
        return;
    if (refresh)
        m_bRebuild = true;
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RestartLargeCursorTimer(100);
    if (refresh)
    {
        RefreshCurrentThumbnail();
        const bool whiteboard = GetBoardMode() == WhiteBoard;
        if (!whiteboard && (m_nTab == SideTabBackground || m_nTab == SideTabPages))
            SelectTab(SideTabPicture1);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SIDE_TAB_BACKGROUND), whiteboard);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SIDE_TAB_PAGES), whiteboard);
        Relayout();
    }
    if (m_pSetSideDlg != nullptr)
        m_pSetSideDlg->RaiseTopmost();
}

void CSideDlg::LowerTopmost()
{
    if (!IsGalleryOpen() || m_hWnd == NULL)
        return;
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RestartLargeCursorTimer(100);
    if (m_pSetSideDlg != nullptr)
        m_pSetSideDlg->LowerTopmost();
}

void CSideDlg::ShowIfOpen(int show)
{
    if (m_hWnd == NULL)
        return;
    ::ShowWindow(m_hWnd, IsGalleryOpen() ? show : SW_HIDE);
    if (m_pSetSideDlg != nullptr)
        m_pSetSideDlg->ShowIfOpen(IsGalleryOpen() ? show : SW_HIDE);
}

void CSideDlg::ShowWithSettings(int show)
{
    if (!IsGalleryOpen())
        return;
    StopLargeCursor();
    ShowIfOpen(show);
    RestartLargeCursorTimer(100);
}

// ---- tabs and their content ----------------------------------------------------------

CString CSideDlg::TabDefaultFolder(int tab) const
{
    switch (tab)
    {
    case SideTabPicture1:
        return GetCommonDataPath("\\Picture");
    case SideTabPicture2:
        return GetMyPicturesFolder();
    case SideTabBackground:
        return GetCommonDataPath("\\background");
    case SideTabShape:
        return GetCommonDataPath("\\Shape");
    case SideTabText:
        return GetCommonDataPath("\\Stamp");
    default:
        return CString();
    }
}

void CSideDlg::OnTabButton(UINT nID)
{
    for (int tab = 0; tab < SIDE_TAB_COUNT; ++tab)
        if (kSideTabIds[tab] == (int)nID)
            SelectTab(tab);
}

void CSideDlg::SelectTab(int tab)
{
    if (tab == m_nTab)
        return;
    SideSaveCurrentPage();
    if (CShapePropDlg* shape = SideShapeProp())
        shape->RestoreSavedProperties();
    if (CTextPropDlg* text = SideTextProp())
        text->RestoreSavedProperties();
    SaveTabState(false);
    m_nTab = tab < 0 || tab >= SIDE_TAB_COUNT ? 0 : tab;
    UpdateData(FALSE);
    if (m_nTab == SideTabPages)
        RefreshCurrentThumbnail();
    if (m_pSetSideDlg != nullptr)
        m_pSetSideDlg->CloseHidden();
    m_bRebuild = true;
    Relayout();
    if (m_pSetSideDlg != nullptr)
        m_pSetSideDlg->ShowTabControls();
}

void CSideDlg::LoadContent()
{
    const int tab = m_nTab;
    if (tab == SideTabPages)
    {
        RefreshPageList(true);
        return;
    }
    if (tab == SideTabShape || tab == SideTabText)
        m_settings.listType[tab] = SideListFolders;
    const SideTabKeys& keys = kSideKeys[tab];
    switch (m_settings.listType[tab])
    {
    case SideListFavourites:
        LoadFavourites();
        break;
    case SideListFolders:
        LoadFolderListTab(keys.base, keys.current, keys.top, TabDefaultFolder(tab));
        break;
    case SideListTree:
        if (m_bLoadFromLayout && keys.tree != nullptr)
        {
            const CString fallback =
                tab == SideTabBackground ? GetExeFolderPath("background\\") : GetDesktopMyComputerPath();
            m_folderTree.SelectPath(IniGetStringDefault(kSideThumbSection, keys.tree, fallback));
        }
        ShowFolder(m_folderTree.m_strSelectedPath);
        break;
    default:
        break;
    }
    m_bLoadFromLayout = true;
}

void CSideDlg::LoadFolderListTab(const char* baseKey, const char* currentKey, const char* topKey,
                                 const CString& defaultFolder)
{
    m_strBaseFolder = IniGetStringDefault(kSideThumbSection, baseKey, defaultFolder);
    m_strCurrentFolder = IniGetStringDefault(kSideThumbSection, currentKey, defaultFolder);
    FillFolderList();
    if (m_strCurrentFolder != m_strBaseFolder)
        ::SendDlgItemMessageA(m_hWnd, IDC_SIDE_LIST, LB_SETTOPINDEX, IniGetIntValue(kSideThumbSection, topKey, 0), 0);
    ShowFolder(m_strCurrentFolder);
}

void CSideDlg::ListFolderEntries(const CString& folder, std::vector<CString>& names) const
{
    names.clear();
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA(SideJoin(folder, "*.*"), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
    {
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder)
        {
            if (strcmp(found.cFileName, ".") != 0 && strcmp(found.cFileName, "..") != 0)
                names.push_back(found.cFileName);
        }
        else if (m_nTab == SideTabText && GetExtensionNoDot(found.cFileName).MakeUpper() == "TXT")
            names.push_back(found.cFileName);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
}

void CSideDlg::FillFolderList()
{
    HWND list = ::GetDlgItem(m_hWnd, IDC_SIDE_LIST);
    const LRESULT top = ::SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    ::ShowWindow(list, SW_HIDE);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    m_listTexts.clear();
    m_listPaths.clear();
    if (m_strBaseFolder.IsEmpty())
        m_strBaseFolder = GetExeDrive();

    // A file entry of the text tab shows its name without the extension.
    auto shown = [this](const CString& name) {
        const bool file = m_nTab == SideTabText && GetExtensionNoDot(name).MakeUpper() == "TXT";
        return file ? name.Left(name.GetLength() - 4) : name;
    };
    std::vector<CString> names;
    ListFolderEntries(m_strBaseFolder, names);
    for (const CString& name : names)
    {
        m_listTexts.push_back(shown(name));
        m_listPaths.push_back(SideJoin(m_strBaseFolder, name));
    }

    // The branch down to the current folder, opened level by level.
    CStringArray baseParts, currentParts;
    SplitPathParts(m_strBaseFolder, baseParts);
    SplitPathParts(m_strCurrentFolder, currentParts);
    CString indent;
    CString reached = m_strBaseFolder;
    for (int part = (int)baseParts.GetSize(); part < (int)currentParts.GetSize(); ++part)
    {
        const CString wanted = indent + currentParts[part];
        const auto at = std::find(m_listTexts.begin(), m_listTexts.end(), wanted);
        if (at == m_listTexts.end())
            break;
        size_t insertAt = (size_t)(at - m_listTexts.begin()) + 1;
        indent += "  ";
        reached = SideJoin(reached, currentParts[part]);
        ListFolderEntries(reached, names);
        for (const CString& name : names)
        {
            m_listTexts.insert(m_listTexts.begin() + (std::ptrdiff_t)insertAt, indent + shown(name));
            m_listPaths.insert(m_listPaths.begin() + (std::ptrdiff_t)insertAt, SideJoin(reached, name));
            ++insertAt;
        }
    }
    for (const CString& text : m_listTexts)
        ::SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)(const char*)text);
    ::SendMessageA(list, LB_SETTOPINDEX, top > 0 ? top : 0, 0);
    ::ShowWindow(list, SW_SHOWNA);
}

void CSideDlg::LoadFavourites()
{
    if (m_nTab < 0 || m_nTab > SideTabBackground)
        return;
    const SideTabKeys& keys = kSideKeys[m_nTab];
    HWND list = ::GetDlgItem(m_hWnd, IDC_SIDE_LIST);
    FavouriteFolderList favourites(PicturePicker::SimplePicture);
    favourites.AttachListBox(list);
    favourites.Load(GetDataFolderPath(IniGetStringDefault(kSideThumbSection, keys.likeFile, keys.likeDefault)),
                    FavouriteFolderBase::ProgramFolder);
    m_favouriteFolders.clear();
    for (int i = 0; i < favourites.GetCount(); ++i)
        m_favouriteFolders.push_back(favourites.GetFolder(i));
    int selected = IniGetIntValue(kSideThumbSection, keys.likeSelection, 0);
    if (selected < 0 || selected >= favourites.GetCount())
        selected = 0;
    if (favourites.GetCount() == 0)
        return;
    ::SendMessageA(list, LB_SETCURSEL, (WPARAM)selected, 0);
    ShowFolder(m_favouriteFolders[(size_t)selected]);
}

void CSideDlg::OnChooserSelChange()
{
    Roles::Board().DeselectAllInWindow(GetPageNumber());
    const int selected = (int)::SendDlgItemMessageA(m_hWnd, IDC_SIDE_LIST, LB_GETCURSEL, 0, 0);
    if (selected < 0 || m_nTab < 0 || m_nTab >= SideTabPages)
        return;
    if (m_nTab <= SideTabBackground && m_settings.listType[m_nTab] == SideListFavourites)
    {
        if (selected >= (int)m_favouriteFolders.size())
            return;
        const CString& folder = m_favouriteFolders[(size_t)selected];
        // An empty favourite shows the grid's own message; only one whose
        // folder is gone is reported as missing.
        if (!ShowFolder(folder) && ::GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES)
        {
            CString text;
            text.Format("指定されたお気に入りのフォルダ（%s）は、存在しませんでした。", (const char*)folder);
            ShowOkMessage(text, "");
        }
        return;
    }
    if (selected >= (int)m_listPaths.size())
        return;
    const CString& path = m_listPaths[(size_t)selected];
    if (path == m_strCurrentFolder)
        m_strCurrentFolder = SideFolderUp(m_strCurrentFolder, m_strBaseFolder);
    else
        m_strCurrentFolder = path;
    if (m_nTab == SideTabShape)
    {
        if (CShapePropDlg* shape = SideShapeProp())
            shape->RestoreSavedProperties();
    }
    else if (m_nTab == SideTabText)
    {
        if (CTextPropDlg* text = SideTextProp())
            text->RestoreSavedProperties();
    }
    ShowFolder(m_strCurrentFolder);
    FillFolderList();
    IniWriteString(kSideThumbSection, kSideKeys[m_nTab].current, m_strCurrentFolder);
}

void CSideDlg::SaveTabState(bool fromClose)
{
    HWND list = ::GetDlgItem(m_hWnd, IDC_SIDE_LIST);
    if (m_nTab >= 0 && m_nTab < SideTabPages)
    {
        const SideTabKeys& keys = kSideKeys[m_nTab];
        const int type = m_nTab <= SideTabBackground ? m_settings.listType[m_nTab] : SideListFolders;
        if (type == SideListTree && keys.tree != nullptr)
            IniWriteString(kSideThumbSection, keys.tree, m_folderTree.GetSelectedPath());
        else if (type == SideListFolders)
        {
            IniWriteInt(kSideThumbSection, keys.top, (int)::SendMessageA(list, LB_GETTOPINDEX, 0, 0));
            if (!m_strCurrentFolder.IsEmpty())
                IniWriteString(kSideThumbSection, keys.current, m_strCurrentFolder);
        }
        else if (type == SideListFavourites && keys.likeSelection != nullptr)
            IniWriteInt(kSideThumbSection, keys.likeSelection, (int)::SendMessageA(list, LB_GETCURSEL, 0, 0));
        if (m_nTab == SideTabShape)
            SideHideWindow(SideShapeProp());
        else if (m_nTab == SideTabText)
            SideHideWindow(SideTextProp());
    }
    if (!fromClose)
        SidePressSelect();
    RECT r;
    ::GetWindowRect(list, &r);
    if (m_nTab >= 0 && m_nTab < SIDE_TAB_COUNT && r.bottom > r.top)
        m_settings.chooserHeight[m_nTab] = r.bottom - r.top;
}

void CSideDlg::ApplySetting(int kind, int value, const char* text)
{
    switch (kind)
    {
    case 1:
        if (value >= 0 && value != m_settings.listType[m_nTab])
        {
            m_settings.listType[m_nTab] = value;
            m_bRebuild = true;
            Relayout();
        }
        break;
    case 2:
        m_settings.cellSize[m_nTab] = value;
        Relayout();
        break;
    case 3:
        m_settings.pasteSize[m_nTab] = value;
        break;
    case 4:
        if (m_nTab >= 0 && m_nTab < SideTabPages && text != nullptr)
        {
            m_strBaseFolder = m_strCurrentFolder = text;
            IniWriteString(kSideThumbSection, kSideKeys[m_nTab].base, text);
            IniWriteString(kSideThumbSection, kSideKeys[m_nTab].current, text);
            ShowFolder(m_strCurrentFolder);
            FillFolderList();
        }
        break;
    case 5:
        LoadFavourites();
        break;
    case 6:
        m_settings.smallAtActualSize = value;
        break;
    case 7:
        m_settings.pasteBack = value;
        PlaceGalleryBackground(true);
        SetBoardPaintEnabled(1);
        Roles::Board().RedrawBoard(0);
        break;
    default:
        break;
    }
}

// ---- layout and the splitter ----------------------------------------------------------

int CSideDlg::ClientWidth() const
{
    RECT r;
    ::GetWindowRect(m_hWnd, &r);
    int width = (r.right - r.left) - 2 * ::GetSystemMetrics(SM_CXEDGE) - 2 * ::GetSystemMetrics(SM_CXDLGFRAME);
    if (IsVistaOr7())
        width -= 2 * ::GetSystemMetrics(SM_CXDLGFRAME);
    return width;
}

void CSideDlg::Relayout()
{
    if (m_hWnd == NULL)
        return;
    m_nDrawState = 0;
    int& chooser = m_settings.chooserHeight[m_nTab];
    if (m_nDragHeight > 0)
    {
        chooser = m_nDragHeight;
        m_nDragHeight = -1;
    }
    chooser = std::max(chooser, kSideMinChooser);

    const int width = ClientWidth();
    HWND list = ::GetDlgItem(m_hWnd, IDC_SIDE_LIST);
    HWND tree = ::GetDlgItem(m_hWnd, IDC_SIDE_FOLDER_TREE);
    HWND galleryTree = ::GetDlgItem(m_hWnd, IDC_SIDE_GALLERY_TREE);
    RECT at;
    ::GetWindowRect(list, &at);
    ::MapWindowPoints(NULL, m_hWnd, reinterpret_cast<POINT*>(&at), 2);
    const int chooserWidth = std::max(10, width - 2 * (int)at.left);
    for (HWND w : {list, tree, galleryTree})
        ::MoveWindow(w, at.left, at.top, chooserWidth, chooser, FALSE);
    const HWND pageButtons[] = {::GetDlgItem(m_hWnd, IDC_SIDE_PAGE_EDIT), ::GetDlgItem(m_hWnd, IDC_SIDE_PAGE_INSERT),
                                ::GetDlgItem(m_hWnd, IDC_SIDE_PAGE_DELETE)};
    int top = 0;
    if (m_nTab < SideTabPages)
    {
        const int type = m_settings.listType[m_nTab];
        ::ShowWindow(tree, type == SideListTree ? SW_SHOWNA : SW_HIDE);
        ::ShowWindow(list, type == SideListFolders || type == SideListFavourites ? SW_SHOWNA : SW_HIDE);
        ::ShowWindow(galleryTree, type == SideListGalleryTree ? SW_SHOWNA : SW_HIDE);
        for (HWND b : pageButtons)
            ::ShowWindow(b, SW_HIDE);
        top = at.top + chooser + 10;
    }
    else
    {
        for (HWND w : {list, tree, galleryTree})
            ::ShowWindow(w, SW_HIDE);
        const bool whiteboard = GetBoardMode() == WhiteBoard;
        for (HWND b : pageButtons)
            ::ShowWindow(b, whiteboard ? SW_SHOWNA : SW_HIDE);
        RECT button;
        ::GetWindowRect(pageButtons[0], &button);
        // Off the whiteboard the page buttons are hidden and the cells
        // start where they stood.
        top = whiteboard ? at.top + (button.bottom - button.top) + 15 : at.top;
    }

    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    HWND bar = ::GetDlgItem(m_hWnd, IDC_SIDE_SCROLL);
    RECT barRect;
    ::GetWindowRect(bar, &barRect);
    const int barWidth = barRect.right - barRect.left;
    const int areaWidth = std::max(1, width - barWidth);
    const int areaHeight =
        std::max(1, (int)(window.bottom - window.top) - 2 * (::GetSystemMetrics(SM_CYDLGFRAME) + 14) -
                        2 * ::GetSystemMetrics(SM_CYEDGE) - top);
    const int left = ::GetSystemMetrics(SM_CXEDGE);
    ::MoveWindow(::GetDlgItem(m_hWnd, IDC_SIDE_CELL_AREA), left, top, areaWidth, areaHeight, FALSE);
    ::MoveWindow(::GetDlgItem(m_hWnd, IDC_SIDE_MESSAGE), left + 5, top + 30, areaWidth - 10, 100, FALSE);
    ::MoveWindow(bar, areaWidth + 2, top, barWidth, areaHeight, FALSE);

    const RECT area = {left, top, left + areaWidth, top + areaHeight};
    LayoutGrid(area);
    if (m_nTab < SideTabPages)
        m_splitter = RECT{left, top - kSideSplitterHalf, (LONG)(window.right - window.left), top + kSideSplitterHalf};
    else
        m_splitter = RECT{0, 0, 0, 0};

    if (m_bRebuild)
    {
        m_bRebuild = false;
        m_bLoadFromLayout = true;
        SetTimer(SIDE_TIMER_LOAD, 200, NULL);
        if (m_nTab <= SideTabBackground && m_settings.listType[m_nTab] == SideListTree)
            m_folderTree.SetSelChangeNotify(this, SIDE_CMD_RELOAD);
    }
    else
    {
        UpdateScrollBar();
        DrawAllCells();
    }
    ::InvalidateRect(m_hWnd, NULL, TRUE);
}

void CSideDlg::DrawSplitterLine(int y)
{
    HDC dc = ::GetDC(m_hWnd);
    HPEN pen = ::CreatePen(PS_SOLID, 2, 0);
    HGDIOBJ old = ::SelectObject(dc, pen);
    const int rop = ::SetROP2(dc, R2_NOTXORPEN);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    ::MoveToEx(dc, 0, y, NULL);
    ::LineTo(dc, client.right, y);
    ::SetROP2(dc, rop);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
    ::ReleaseDC(m_hWnd, dc);
}

void CSideDlg::OnLButtonDown(UINT, CPoint point)
{
    if (!ShowsChooserBand() || !::PtInRect(&m_splitter, point))
    {
        PressCell(point);
        return;
    }
    m_nPress = 10;
    SetCapture();
    ::SetCursor(::LoadCursor(NULL, IDC_SIZENS));
    m_nSplitterY = point.y;
    DrawSplitterLine(m_nSplitterY);
}

void CSideDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_nPress != 10)
    {
        DragCell(nFlags, point);
        return;
    }
    ::SetCursor(::LoadCursor(NULL, IDC_SIZENS));
    RECT list;
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_SIDE_LIST), &list);
    ::MapWindowPoints(NULL, m_hWnd, reinterpret_cast<POINT*>(&list), 2);
    const int height = std::max(kSideMinChooser, std::min(kSideMaxChooser, (int)(point.y - list.top - 10)));
    const int y = list.top + height + 10;
    if (y == m_nSplitterY)
        return;
    DrawSplitterLine(m_nSplitterY);
    m_nSplitterY = y;
    m_nDragHeight = height;
    DrawSplitterLine(m_nSplitterY);
}

void CSideDlg::OnLButtonUp(UINT, CPoint point)
{
    if (m_nPress != 10)
    {
        ReleaseCell(point);
        return;
    }
    DrawSplitterLine(m_nSplitterY);
    m_nPress = -1;
    ReleaseCapture();
    Relayout();
}

// ---- buttons ------------------------------------------------------------------------

void CSideDlg::OnTextTool()
{
    SideSaveCurrentPage();
    Roles::Board().SendAnnCommand(ID_FN_TEXT, 0, 0);
}

void CSideDlg::OnPageButton(UINT nID)
{
    const char* keyword = nID == IDC_SIDE_PAGE_EDIT     ? "EditPage"
                          : nID == IDC_SIDE_PAGE_INSERT ? "InsertPage"
                                                        : "DeletePage";
    Roles::Controller().ExecuteFunctionByName(keyword);
    ::SendMessageA(m_hWnd, WM_COMMAND, SIDE_CMD_RELOAD, 0);
}

void CSideDlg::OnSettingsButton()
{
    CShapePropDlg* shape = SideShapeProp();
    CTextPropDlg* text = SideTextProp();
    CSetSideDlg* settings = m_pSetSideDlg != nullptr && m_pSetSideDlg->GetSafeHwnd() != NULL ? m_pSetSideDlg : nullptr;
    const bool shown = (settings != nullptr && ::IsWindowVisible(settings->GetSafeHwnd())) ||
                       (shape != nullptr && ::IsWindowVisible(shape->GetSafeHwnd())) ||
                       (text != nullptr && ::IsWindowVisible(text->GetSafeHwnd()));
    if (shown)
    {
        if (settings != nullptr)
            settings->CloseHidden();
        SideHideWindow(shape);
        SideHideWindow(text);
        return;
    }
    CWnd* property = m_nTab == SideTabShape  ? static_cast<CWnd*>(shape)
                     : m_nTab == SideTabText ? static_cast<CWnd*>(text)
                                             : nullptr;
    auto widthOf = [](CWnd* window) {
        RECT r = {0, 0, 0, 0};
        if (window != nullptr)
            ::GetWindowRect(window->GetSafeHwnd(), &r);
        return (int)(r.right - r.left);
    };
    const int settingsWidth = widthOf(settings);
    const int w = settingsWidth + widthOf(property);
    RECT panel;
    ::GetWindowRect(m_hWnd, &panel);
    int x = panel.right;
    if (x + w > gnBoardLeft + gnBoardWidth)
        x = std::max(0, (int)panel.left - w - 30);
    if (settings != nullptr)
        settings->ShowAt(x + 10, panel.top, 0);
    if (property == nullptr)
        return;
    const int px = x + 10 + settingsWidth + 10;
    const int y = std::max(0, (int)panel.top);
    if (m_nTab == SideTabShape)
        shape->ShowAt(px, y, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    else
    {
        text->ShowAt(px, y, 0, 0, SWP_NOSIZE);
        text->LoadFromSelection();
    }
}

// ---- timers, size, close ------------------------------------------------------------

void CSideDlg::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    case SIDE_TIMER_LOAD:
        KillTimer(SIDE_TIMER_LOAD);
        LoadContent();
        break;
    case SIDE_TIMER_LAYOUT:
        KillTimer(SIDE_TIMER_LAYOUT);
        Relayout();
        break;
    case SIDE_TIMER_PAGE_LIST:
        KillTimer(SIDE_TIMER_PAGE_LIST);
        if (m_nTab == SideTabPages)
            RefreshPageList(false);
        break;
    case SIDE_TIMER_THUMBNAILS:
        // Timer messages come after input and paints: each slice lets the
        // panel and the board answer before the next.
        if (!DrawMissingThumbnails())
            KillTimer(SIDE_TIMER_THUMBNAILS);
        break;
    default:
        CDialog::OnTimer(nIDEvent);
        break;
    }
}

void CSideDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (!IsGalleryOpen() || m_templateSize.cx == 0)
        return;
    RECT r;
    ::GetWindowRect(m_hWnd, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width < m_templateSize.cx || height < m_templateSize.cy)
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, std::max(width, (int)m_templateSize.cx),
                       std::max(height, (int)m_templateSize.cy), SWP_NOMOVE | SWP_NOACTIVATE);
    SetTimer(SIDE_TIMER_LAYOUT, 100, NULL);
}

void CSideDlg::OnMove(int x, int y)
{
    CDialog::OnMove(x, y);
    // The board paints everything again once the panel has moved.
    SetBoardPaintEnabled(1);
}

void CSideDlg::OnClose()
{
    if (m_pSetSideDlg != nullptr)
        m_pSetSideDlg->CloseHidden();
    SideHideWindow(SideShapeProp());
    SideHideWindow(SideTextProp());
    SetBoardPaintEnabled(1);
    SetGalleryOpen(false);
    if (Roles::Toolbar().GetToolbarWindow() != NULL)
        Roles::Toolbar().RestartRaiseTimer(100);
    if (HWND board = SideBoardWindow())
        ::SetTimer(board, TIMER_ANN_RAISE_TOOLBAR, 10, NULL);
    if (Roles::Toolbar().GetPressedButtonName().IsEmpty())
        SidePressSelect();
    ShowWindow(SW_HIDE);
}

void CSideDlg::OnDestroy()
{
    KillTimer(SIDE_TIMER_LOAD);
    KillTimer(SIDE_TIMER_LAYOUT);
    KillTimer(SIDE_TIMER_PAGE_LIST);
    KillTimer(SIDE_TIMER_THUMBNAILS);
    // The worker ends before the window it posts to.
    m_worker.Stop();
    RECT r;
    ::GetWindowRect(m_hWnd, &r);
    IniWriteInt(kSideSection, "PosX", r.left);
    IniWriteInt(kSideSection, "PosY", r.top);
    IniWriteInt(kSideSection, "PosW", r.right - r.left);
    IniWriteInt(kSideSection, "PosH", r.bottom - r.top);
    if (gpMainDlg != NULL)
    {
        int block[11];
        gpMainDlg->ReadFigureBlock(block);
        for (int i = 0; i < 11; ++i)
            IniWriteInt(kSideShapeSection, kSideShapeKeys[i], block[i]);
        IniWriteInt(kSideShapeSection, "ShapeFill", gnSettingSlots[SLOT_FIGURE_FILL]);
    }
    SaveTabState(true);
    m_settings.tab = m_nTab;
    m_settings.Store();
    DeleteBackBuffer();
    if (m_hCaptionFont != NULL)
        ::DeleteObject(m_hCaptionFont);
    m_hCaptionFont = NULL;
    m_pictures.Clear();
    if (m_pSetSideDlg != nullptr)
    {
        m_pSetSideDlg->DestroyWindow();
        delete m_pSetSideDlg;
        m_pSetSideDlg = nullptr;
    }
    if (gpSideDlg == this)
        gpSideDlg = nullptr;
    CDialog::OnDestroy();
}

// ---- the text tab's style ----------------------------------------------------------

SideTextStyle CurrentSideTextStyle()
{
    SideTextStyle style;
    CTextPropDlg* text = SideTextProp();
    if (text == nullptr)
        return style;
    const TextPropValues& v = text->GetValues();
    if (v.font.lfFaceName[0] != '\0')
        style.face = v.font.lfFaceName;
    style.weight = v.font.lfWeight != 0 ? v.font.lfWeight : FW_NORMAL;
    style.italic = v.font.lfItalic;
    style.underline = v.font.lfUnderline;
    style.strikeOut = v.font.lfStrikeOut;
    style.colour = v.textColour;
    style.background = v.backColour;
    style.drawBackground = v.backTransparent != 1;
    return style;
}
