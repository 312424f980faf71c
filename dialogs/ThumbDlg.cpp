#include "ThumbDlg.h"

#include "DialogPlacement.h"
#include "DisplaySelection.h"
#include "MessageDialogs.h"
#include "PathHelpers.h"
#include "RectFitting.h"
#include "Roles.h"
#include "SelectFolder.h"
#include "SettingsFile.h"
#include "ThumbDialogIds.h"

namespace {

const int kThumbOpenMaxChildren = 200;
const int kThumbOpenViewDropHeight = 100;
const int kThumbOpenSizeDropHeight = 150;
const char kThumbOpenNothingChosen[] = "何も選択されていません。\nこのまま終了してもよろしいですか？";

int ThumbOpenRound(int value, int numerator, int denominator)
{
    // Halves round up (away from zero for the negative places of a child
    // partly outside the dialog).
    const long long product = (long long)value * numerator;
    if (product >= 0)
        return (int)((2 * product + denominator) / (2LL * denominator));
    return -(int)((-2 * product + denominator) / (2LL * denominator));
}

CString ThumbOpenJoin(const CString& folder, const CString& name)
{
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '\\')
        return folder + name;
    return folder + "\\" + name;
}

std::vector<CString> ThumbOpenSubfolders(const CString& folder)
{
    std::vector<CString> names;
    WIN32_FIND_DATAA found;
    HANDLE find = ::FindFirstFileA(ThumbOpenJoin(folder, "*.*"), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && lstrcmpA(found.cFileName, ".") != 0 &&
            lstrcmpA(found.cFileName, "..") != 0)
            names.push_back(found.cFileName);
    } while (::FindNextFileA(find, &found));
    ::FindClose(find);
    return names;
}

CString ThumbOpenIndent(int level)
{
    CString text;
    for (int i = 0; i < level; ++i)
        text += "  ";
    return text;
}

// The base without a final backslash, so that "C:\" and "C:" compare alike.
CString ThumbOpenTrimmed(const char* folder)
{
    CString text(folder != nullptr ? folder : "");
    while (text.GetLength() > 0 && text[text.GetLength() - 1] == '\\')
        text = text.Left(text.GetLength() - 1);
    return text;
}

// The path elements of current below base; false when current is not below it.
bool ThumbOpenBelow(const CString& base, const CString& current, CStringArray& elements)
{
    elements.RemoveAll();
    const CString prefix = base + "\\";
    if (current.GetLength() <= prefix.GetLength() || current.Left(prefix.GetLength()).CompareNoCase(prefix) != 0)
        return false;
    CString rest = current.Mid(prefix.GetLength());
    while (!rest.IsEmpty())
    {
        const int slash = rest.Find('\\');
        elements.Add(slash < 0 ? rest : rest.Left(slash));
        rest = slash < 0 ? CString() : rest.Mid(slash + 1);
    }
    return true;
}

} // namespace

std::vector<ThumbFolderLine> BuildThumbFolderLines(const char* base, const char* current)
{
    CString root = ThumbOpenTrimmed(base);
    if (root.IsEmpty())
        root = ThumbOpenTrimmed(GetExeDrive());
    std::vector<ThumbFolderLine> lines;
    for (const CString& name : ThumbOpenSubfolders(root + "\\"))
        lines.push_back({name, ThumbOpenJoin(root, name)});
    CStringArray elements;
    if (!ThumbOpenBelow(root, ThumbOpenTrimmed(current), elements))
        return lines;
    size_t from = 0;
    CString path = root;
    for (int level = 0; level < (int)elements.GetSize(); ++level)
    {
        path = ThumbOpenJoin(path, elements[level]);
        const CString wanted = ThumbOpenIndent(level) + elements[level];
        size_t at = from;
        while (at < lines.size() && lines[at].text != wanted)
            ++at;
        if (at == lines.size())
            break;
        std::vector<ThumbFolderLine> children;
        for (const CString& name : ThumbOpenSubfolders(path))
            children.push_back({ThumbOpenIndent(level + 1) + name, ThumbOpenJoin(path, name)});
        lines.insert(lines.begin() + (ptrdiff_t)at + 1, children.begin(), children.end());
        from = at + 1;
    }
    return lines;
}

CString ThumbFolderAfterClick(const char* clicked, const char* current, const char* base)
{
    const CString line = ThumbOpenTrimmed(clicked);
    const CString now = ThumbOpenTrimmed(current);
    if (line.CompareNoCase(now) != 0)
        return line;
    const CString root = ThumbOpenTrimmed(base);
    const int slash = line.ReverseFind('\\');
    const CString parent = slash < 0 ? CString() : line.Left(slash);
    CStringArray elements;
    if (parent.CompareNoCase(root) == 0 || ThumbOpenBelow(root, parent, elements))
        return parent;
    return root;
}

SIZE ThumbDialogSize(const RECT& area, int shrinkX, int shrinkY)
{
    const int width = (area.right - area.left) - 2 * shrinkX;
    const int height = (area.bottom - area.top) - 2 * shrinkY;
    SIZE size = {width, ThumbOpenRound(width, 3, 4)};
    if (size.cy > height)
        size = {ThumbOpenRound(height, 4, 3), height};
    return size;
}

RECT ScaleThumbChild(const RECT& child, SIZE oldSize, SIZE newSize, int captionHeight)
{
    const int x = ThumbOpenRound(child.left, newSize.cx, oldSize.cx);
    const int y = captionHeight + ThumbOpenRound(child.top, newSize.cy, oldSize.cy);
    const int width = ThumbOpenRound(child.right - child.left, newSize.cx, oldSize.cx);
    const int height = ThumbOpenRound(child.bottom - child.top, newSize.cy, oldSize.cy);
    return {x, y, x + width, y + height};
}

BEGIN_MESSAGE_MAP(CThumbDlg, CPicturePickerDlg)
    ON_CBN_SELCHANGE(IDC_THUMB_VIEW_MODE, OnViewModeChanged)
    ON_LBN_SELCHANGE(IDC_THUMB_DIR_LIST, OnFolderLineClicked)
    ON_BN_CLICKED(IDC_THUMB_GO_BASE, OnGoBase)
    ON_BN_CLICKED(IDC_THUMB_CHANGE_BASE, OnChangeBase)
    ON_CBN_SELCHANGE(IDC_THUMB_GRID_SIZE, OnGridOptionChanged)
    ON_BN_CLICKED(IDC_THUMB_FINE, OnGridOptionChanged)
    ON_BN_CLICKED(IDC_THUMB_PREVIOUS, OnPrevious)
    ON_BN_CLICKED(IDC_THUMB_NEXT, OnNext)
END_MESSAGE_MAP()

CThumbDlg::CThumbDlg(CWnd* pParent) : CPicturePickerDlg(IDD, pParent, PicturePicker::PictureOpen) {}

void CThumbDlg::EditPictureFavourites(CWnd* pParent)
{
    CThumbDlg dlg(pParent);
    dlg.m_bFavouritesOnly = TRUE;
    dlg.m_nPurpose = PurposeStamp;
    dlg.DoModal();
}

CString CThumbDlg::FactoryFolder() const
{
    return GetCommonDataPath(IsBackgroundMode() ? "\\background" : "\\Picture");
}

CString CThumbDlg::StartFolder()
{
    CString folder;
    if (m_bStartFromSetting && m_nPurpose == PurposeStamp && !IsBackgroundMode())
        folder = IniGetStringDefault("Thumb", "StampFolder", "");
    m_bStartFromSetting = FALSE;
    if (folder.IsEmpty())
    {
        if (IsCaptureLoad() && !IsBackgroundMode())
            folder = IniGetStringDefault("Thumb", "GraphicsFolder", "");
        else
            folder = IniGetStringDefault("Thumb", Key("TreePath", "TreePathBack"), "");
    }
    if (folder.IsEmpty())
        folder = FactoryFolder();
    return folder;
}

BOOL CThumbDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_grid.SetBusy(true);
    const bool back = IsBackgroundMode();
    for (const char* mode : {"フォルダ・ツリー形式", "リストボックス形式"})
        SendDlgItemMessage(IDC_THUMB_VIEW_MODE, CB_ADDSTRING, 0, (LPARAM)mode);
    for (int n = 2; n <= 8; ++n)
    {
        CString item;
        item.Format("%d*%d", n, n);
        SendDlgItemMessage(IDC_THUMB_GRID_SIZE, CB_ADDSTRING, 0, (LPARAM)(const char*)item);
    }

    AttachTree();
    SelectStartFolder(StartFolder());

    m_bFit = IniGetIntValue("Thumb", Key("FitImage", "FitImageBack"), back ? 1 : 0) != 0;
    SetDlgItemText(IDC_THUMB_FIT, back ? "画面サイズに合わせる" : "大きな画像を画面サイズに縮小");

    if (IsCaptureLoad())
        for (int id : {IDC_THUMB_TREE, IDC_THUMB_FAV_GROUP, IDC_THUMB_FAVOURITES, IDC_THUMB_FAV_ADD, IDC_THUMB_FAV_EDIT,
                       IDC_THUMB_FAV_REMOVE, IDC_THUMB_FAV_UP, IDC_THUMB_FAV_DOWN, IDC_THUMB_CHANGE_BASE,
                       IDC_THUMB_DIR_GROUP, IDC_THUMB_VIEW_MODE, IDC_THUMB_DIR_LIST, IDC_THUMB_GO_BASE})
            ShowItem(id, false);
    for (int id : {IDC_THUMB_MAJOR_LIST, IDC_THUMB_MINOR_LIST, IDC_THUMB_MAJOR_LABEL, IDC_THUMB_MINOR_LABEL})
        ShowItem(id, false);

    const CString dirText = IniGetStringDefault("Thumb", "DirListText", "画像フォルダの選択");
    if (!dirText.IsEmpty())
        SetDlgItemText(IDC_THUMB_DIR_GROUP, dirText);
    const CString likeText = IniGetStringDefault("Thumb", "LikeText", "お気に入り画像フォルダ");
    if (!likeText.IsEmpty())
        SetDlgItemText(IDC_THUMB_FAV_GROUP, likeText);

    ResizeToMonitor();

    HINSTANCE instance = ::GetModuleHandleA(NULL);
    SendDlgItemMessage(IDC_THUMB_PREVIOUS, BM_SETIMAGE, IMAGE_ICON,
                       (LPARAM)::LoadIconA(instance, MAKEINTRESOURCEA(187)));
    SendDlgItemMessage(IDC_THUMB_NEXT, BM_SETIMAGE, IMAGE_ICON, (LPARAM)::LoadIconA(instance, MAKEINTRESOURCEA(188)));

    m_strFavouritesFile = PictureFavouritesPath(back);
    m_catalog.SetFolder(ThumbnailCatalog::FolderOf(back));
    m_catalog.CreateFolder();
    m_grid.Attach(m_hWnd, this, &m_catalog);

    if (IsCaptureLoad())
        StretchForCaptureLoad();

    m_nGrid = IniGetIntValue("Thumb", Key("PicXY", "PicXYBack"), back ? 2 : 4);
    m_nGrid = m_nGrid < 2 ? 2 : m_nGrid > 8 ? 8 : m_nGrid;
    SendDlgItemMessage(IDC_THUMB_GRID_SIZE, CB_SETCURSEL, (WPARAM)(m_nGrid - 2));
    m_bFine = IniGetIntValue("Thumb", Key("BeautifullImage", "BeautifullImageBack"), 1) != 0;

    ShowItem(IDC_THUMB_ROTATE, false);
    if (m_nPurpose == PurposeStamp)
    {
        ShowItem(IDC_THUMB_MULTIPLE, false);
        ShowItem(IDC_THUMB_FIT, false);
    }
    if (m_bFavouritesOnly)
    {
        SetWindowText("お気に入りの設定");
        ShowItem(IDOK, false);
        ShowItem(IDC_THUMB_MULTIPLE, false);
        ShowItem(IDC_THUMB_FIT, false);
        SetDlgItemText(IDCANCEL, "閉じる");
    }

    m_strListBase = IniGetStringDefault("Thumb", Key("DirListBase", "DirListBaseBack"), m_strStartFolder);
    m_strListCurrent = IniGetStringDefault("Thumb", Key("DirList", "DirListBack"), m_strListBase);

    m_nViewMode = m_bFavouritesOnly ? 0 : IniGetIntValue("Thumb", Key("m_cmbDirList", "m_cmbDirListBack"), 1);
    m_nViewMode = m_nViewMode == 0 ? 0 : 1;
    SendDlgItemMessage(IDC_THUMB_VIEW_MODE, CB_SETCURSEL, (WPARAM)m_nViewMode);
    for (int id : {IDC_THUMB_VIEW_MODE, IDC_THUMB_GRID_SIZE})
    {
        RECT r;
        ::GetWindowRect(::GetDlgItem(m_hWnd, id), &r);
        ::MapWindowPoints(NULL, m_hWnd, (POINT*)&r, 2);
        ::SetWindowPos(::GetDlgItem(m_hWnd, id), NULL, 0, 0, r.right - r.left,
                       id == IDC_THUMB_VIEW_MODE ? kThumbOpenViewDropHeight : kThumbOpenSizeDropHeight,
                       SWP_NOMOVE | SWP_NOZORDER);
    }
    const int lineHeight = (int)SendDlgItemMessage(IDC_THUMB_DIR_LIST, LB_GETITEMHEIGHT, 0);
    if (lineHeight > 0)
        SendDlgItemMessage(IDC_THUMB_DIR_LIST, LB_SETITEMHEIGHT, 0, MAKELPARAM(lineHeight * 120 / 100, 0));
    if (!IsCaptureLoad())
    {
        RebuildFolderList();
        if (ThumbOpenTrimmed(m_strListCurrent).CompareNoCase(ThumbOpenTrimmed(m_strListBase)) != 0)
            SendDlgItemMessage(IDC_THUMB_DIR_LIST, LB_SETTOPINDEX,
                               (WPARAM)IniGetIntValue("Thumb", Key("DirListTop", "DirListTopBack"), 0));
    }
    ApplyViewMode();

    m_grid.Layout(m_nGrid, m_nGrid);
    LoadFavourites(m_strFavouritesFile, FavouriteFolderBase::CommonData);
    int favourite = -1;
    if (back)
        favourite = IniGetIntValue("Thumb", "SelLikeNoBack", -1);
    else if (!IsCaptureLoad())
        favourite = IniGetIntValue("Thumb", "SelLikeNo", -1);
    RestoreFavourite(favourite);
    if (back)
    {
        SetDlgItemText(IDC_THUMB_GRID_GROUP, "読み込む背景画像を選択してください");
        ShowItem(IDC_THUMB_MULTIPLE, false);
        m_grid.SetBusy(false);
    }

    Roles::Board().EnterModalDialogState(m_hWnd);
    WriteControls();
    CenterWindowOnToolbar(this);
    return TRUE;
}

void CThumbDlg::ResizeToMonitor()
{
    RECT toolbar = {0, 0, 0, 0};
    HWND toolbarWindow = Roles::Toolbar().GetToolbarWindow();
    if (toolbarWindow != NULL && ::IsWindow(toolbarWindow))
        ::GetWindowRect(toolbarWindow, &toolbar);
    const CRect area = GetMonitorAreaInTbPos(toolbar.left, toolbar.top, FALSE);
    const SIZE size =
        ThumbDialogSize(area, 2 * (::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXBORDER)),
                        2 * (::GetSystemMetrics(SM_CYEDGE) + ::GetSystemMetrics(SM_CYBORDER)));
    RECT window;
    GetWindowRect(&window);
    const SIZE oldSize = {window.right - window.left, window.bottom - window.top};
    SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The places are taken first: a moved child would change the z order's
    // walk no more, but its rectangle must be the template's.
    std::vector<std::pair<HWND, RECT>> children;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != NULL && (int)children.size() < kThumbOpenMaxChildren;
         child = ::GetWindow(child, GW_HWNDNEXT))
    {
        RECT r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(NULL, m_hWnd, (POINT*)&r, 2);
        children.push_back({child, r});
    }
    const int caption = ::GetSystemMetrics(SM_CYCAPTION);
    for (const auto& child : children)
    {
        const RECT r = ScaleThumbChild(child.second, oldSize, size, caption);
        ::MoveWindow(child.first, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
    Invalidate();
}

void CThumbDlg::StretchForCaptureLoad()
{
    HWND group = ::GetDlgItem(m_hWnd, IDC_THUMB_GRID_GROUP);
    HWND frame = ::GetDlgItem(m_hWnd, IDC_THUMB_FRAME);
    if (group == NULL || frame == NULL)
        return;
    RECT r;
    ::GetWindowRect(group, &r);
    ::MapWindowPoints(NULL, m_hWnd, (POINT*)&r, 2);
    r.left = ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXDLGFRAME);
    r.top = ::GetSystemMetrics(SM_CYEDGE) + ::GetSystemMetrics(SM_CYDLGFRAME);
    ::MoveWindow(group, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    ::MoveWindow(frame, r.left + 20, r.top + 50, r.right - r.left - 20, r.bottom - r.top - 50, FALSE);
    ShowItem(IDC_THUMB_MULTIPLE, false);
}

void CThumbDlg::ApplyViewMode()
{
    if (IsCaptureLoad())
        return;
    const bool tree = m_nViewMode == 0;
    ShowItem(IDC_THUMB_TREE, tree);
    ShowItem(IDC_THUMB_CHANGE_BASE, !tree);
    ShowItem(IDC_THUMB_DIR_LIST, !tree);
    ShowItem(IDC_THUMB_GO_BASE, !tree);
}

void CThumbDlg::RebuildFolderList()
{
    HWND list = ::GetDlgItem(m_hWnd, IDC_THUMB_DIR_LIST);
    if (list == NULL)
        return;
    const int top = (int)::SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    const bool shown = (::GetWindowLongPtrA(list, GWL_STYLE) & WS_VISIBLE) != 0;
    ::ShowWindow(list, SW_HIDE);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    m_lines = BuildThumbFolderLines(m_strListBase, m_strListCurrent);
    int current = -1;
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        ::SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)(const char*)m_lines[i].text);
        if (current < 0 && m_lines[i].path.CompareNoCase(ThumbOpenTrimmed(m_strListCurrent)) == 0)
            current = (int)i;
    }
    ::SendMessageA(list, LB_SETCURSEL, (WPARAM)current, 0);
    if (top < (int)m_lines.size())
        ::SendMessageA(list, LB_SETTOPINDEX, (WPARAM)top, 0);
    if (shown)
        ::ShowWindow(list, SW_SHOW);
}

void CThumbDlg::ListFolder(const char* folder)
{
    m_grid.StartListing(folder);
}

void CThumbDlg::WriteListFolders(bool base)
{
    if (base)
        IniWriteString("Thumb", Key("DirListBase", "DirListBaseBack"), m_strListBase);
    IniWriteString("Thumb", Key("DirList", "DirListBack"), m_strListCurrent);
}

void CThumbDlg::OnViewModeChanged()
{
    const int mode = (int)SendDlgItemMessage(IDC_THUMB_VIEW_MODE, CB_GETCURSEL);
    m_nViewMode = mode == 0 ? 0 : 1;
    ApplyViewMode();
    ListFolder(m_nViewMode == 0 ? TreeFolder() : m_strListCurrent);
}

void CThumbDlg::OnFolderLineClicked()
{
    m_favourites.SetSelection(-1);
    const int line = (int)SendDlgItemMessage(IDC_THUMB_DIR_LIST, LB_GETCURSEL);
    if (line < 0 || line >= (int)m_lines.size())
        return;
    m_strListCurrent = ThumbFolderAfterClick(m_lines[(size_t)line].path, m_strListCurrent, m_strListBase);
    ListFolder(m_strListCurrent);
    RebuildFolderList();
    WriteListFolders(false);
}

void CThumbDlg::OnGoBase()
{
    m_strListBase = m_strListCurrent = FactoryFolder();
    WriteListFolders(true);
    WriteControls();
    ListFolder(m_strListCurrent);
    RebuildFolderList();
}

void CThumbDlg::OnChangeBase()
{
    CString folder = m_strListBase.IsEmpty() ? CString(GetMyDocumentsFolder()) : m_strListBase;
    if (CSelectFolder::Browse(folder, "フォルダを選択してください", m_hWnd, NULL, folder) != 1 || folder.IsEmpty())
        return;
    m_strListBase = m_strListCurrent = folder;
    WriteListFolders(true);
    WriteControls();
    ListFolder(m_strListCurrent);
    RebuildFolderList();
}

void CThumbDlg::OnGridOptionChanged()
{
    ReadGridControls();
    const int item = (int)SendDlgItemMessage(IDC_THUMB_GRID_SIZE, CB_GETCURSEL);
    const int n = item < 0 ? m_nGrid : item + 2;
    m_grid.Layout(n, n);
    if (n != m_nGrid)
    {
        m_nGrid = n;
        if (m_grid.GetPage() > 0)
            m_grid.ShowPage(-m_grid.GetPage());
        m_grid.ShowPage(0);
    }
    m_grid.RedrawPage();
}

void CThumbDlg::OnPrevious()
{
    m_grid.ShowPage(-1);
}

void CThumbDlg::OnNext()
{
    m_grid.ShowPage(+1);
}

void CThumbDlg::ReadGridControls()
{
    m_bMultiple = IsDlgButtonChecked(IDC_THUMB_MULTIPLE) == BST_CHECKED;
    m_bFit = IsDlgButtonChecked(IDC_THUMB_FIT) == BST_CHECKED;
    m_bFine = IsDlgButtonChecked(IDC_THUMB_FINE) == BST_CHECKED;
}

void CThumbDlg::WriteControls()
{
    CheckDlgButton(IDC_THUMB_MULTIPLE, m_bMultiple ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_THUMB_FIT, m_bFit ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_THUMB_FINE, m_bFine ? BST_CHECKED : BST_UNCHECKED);
}

bool CThumbDlg::MultipleSelection() const
{
    // Backgrounds and the picture stamp take one picture: their box is hidden.
    return m_bMultiple && !IsBackgroundMode() && m_nPurpose != PurposeStamp;
}

CString CThumbDlg::CurrentFolder() const
{
    if (m_nViewMode == 1 && !IsCaptureLoad())
        return m_strListCurrent;
    // A start folder the tree cannot show stands for the tree's folder.
    return TreeFolder();
}

void CThumbDlg::SaveSettings()
{
    ReadGridControls();
    if (IsBackgroundMode())
    {
        IniWriteString("Thumb", "TreePathBack", TreeSetting());
        IniWriteInt("Thumb", "SelLikeNoBack", m_favourites.GetSelection());
        m_nFitMode = m_bFit ? 2 : 0;
        IniWriteInt("Thumb", "PicXYBack", m_nGrid);
        IniWriteInt("Thumb", "BeautifullImageBack", m_bFine ? 1 : 0);
        IniWriteInt("Thumb", "FitImageBack", m_bFit ? 1 : 0);
    }
    else if (!IsCaptureLoad())
    {
        IniWriteString("Thumb", "TreePath", TreeSetting());
        IniWriteInt("Thumb", "SelLikeNo", m_favourites.GetSelection());
        m_nFitMode = m_bFit ? 1 : 0;
        IniWriteInt("Thumb", "PicXY", m_nGrid);
        IniWriteInt("Thumb", "BeautifullImage", m_bFine ? 1 : 0);
        IniWriteInt("Thumb", "FitImage", m_bFit ? 1 : 0);
    }
    IniWriteInt("Thumb", Key("m_cmbDirList", "m_cmbDirListBack"), m_nViewMode);
    IniWriteInt("Thumb", Key("DirListTop", "DirListTopBack"),
                (int)SendDlgItemMessage(IDC_THUMB_DIR_LIST, LB_GETTOPINDEX));
}

void CThumbDlg::TakeChoice()
{
    m_strFolder = m_grid.GetFolder();
    m_chosenNames.RemoveAll();
    for (int i = 0; i < m_grid.GetCount(); ++i)
        if (m_grid.IsSelected(i))
            m_chosenNames.Add(m_grid.GetName(i));
    m_nAngle = 0;
}

void CThumbDlg::OnOK()
{
    // The favourites editing has no OK; its Enter key does nothing.
    if (m_grid.IsBusy() || m_bFavouritesOnly)
        return;
    bool any = false;
    for (int i = 0; i < m_grid.GetCount() && !any; ++i)
        any = m_grid.IsSelected(i);
    if (!any && AskMessage(kThumbOpenNothingChosen, "確認", 0) != IDOK)
        return;
    SaveSettings();
    TakeChoice();
    CDialog::OnOK();
}

void CThumbDlg::OnCancel()
{
    if (m_grid.IsBusy())
        return;
    SaveSettings();
    CDialog::OnCancel();
}
