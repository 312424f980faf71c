#include "DesignToolbarDlg.h"

#include "ErrorReport.h"
#include "SectionLoaders.h"
#include "GlobalState.h"
#include "LauncherDialogs.h"
#include "MessageDialogs.h"
#include "ModalDialog.h"
#include "ProductFileSet.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "TbDlg.h"

#include <cstring>

const char CDesignToolbarDlg::kPreviewFile[] = "透明ｳｨﾝﾄﾞｳ.bmp";
const char CDesignToolbarDlg::kChangeQuestion[] =
    "ツールバーのアイコンの数が多くなり、パソコンの画面に収まらない時は、ツールバーを元のサイズに戻す必要が"
    "あります。\n\n[設定] → [ツールバー] → [ツールバーの変更] → [既定値]で元に戻すことができます。\n\n"
    "ツールバーを変更しますか？";

namespace {

const char kDesignTransBoardTitle[] = "透明シートツールバー";
const char kDesignNoSelection[] = "選択されていません。項目を選択してください。";

int DesignTransBoardKindRow()
{
    for (int i = 0; i < ToolbarKindCount; i++)
        if (strcmp(ToolbarKindTable[i].title, kDesignTransBoardTitle) == 0)
            return i;
    return 1;
}

} // namespace

BEGIN_MESSAGE_MAP(CDesignToolbarDlg, CDesignerDialog)
    ON_WM_DESTROY()
    ON_CBN_SELCHANGE(IDC_DESIGN_KIND, OnSelchangeKind)
    ON_BN_CLICKED(IDC_DESIGN_ADD_DOUBLE, OnAddDouble)
    ON_BN_CLICKED(IDC_DESIGN_ADD, OnAddNormal)
    ON_BN_CLICKED(IDC_DESIGN_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_DESIGN_SEPARATOR, OnInsertSeparator)
    ON_BN_CLICKED(IDC_DESIGN_SPACE, OnInsertSpace)
    ON_BN_CLICKED(IDC_DESIGN_UP, OnUp)
    ON_BN_CLICKED(IDC_DESIGN_DOWN, OnDown)
    ON_BN_CLICKED(IDC_DESIGN_ONE_LINE, OnOneLine)
    ON_BN_CLICKED(IDC_DESIGN_DEFAULT, OnDefault)
    ON_BN_CLICKED(IDC_DESIGN_APPLY, OnApply)
END_MESSAGE_MAP()

CDesignToolbarDlg::CDesignToolbarDlg(CTbDlg* toolbar, CWnd* pParent)
    : CDesignerDialog(IDD, pParent), m_pToolbar(toolbar)
{
}

CDesignToolbarDlg::~CDesignToolbarDlg() = default;

void CDesignToolbarDlg::DoDataExchange(CDataExchange* pDX)
{
    CDesignerDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DESIGN_BAR, m_listBar);
    DDX_Control(pDX, IDC_DESIGN_AVAILABLE, m_listAvailable);
    DDX_Control(pDX, IDC_DESIGN_KIND, m_comboKind);
    DDX_Check(pDX, IDC_DESIGN_ONE_LINE, m_nOneLine);
}

IToolbarWindow& CDesignToolbarDlg::Toolbar() const
{
    return m_pToolbar != NULL ? *m_pToolbar : Roles::Toolbar();
}

CString CDesignToolbarDlg::LiveFilePath()
{
    return CTbDlg::ToolbarFilePath();
}

CString CDesignToolbarDlg::FactoryFilePath()
{
    return CTbDlg::FactoryToolbarFilePath();
}

CString CDesignToolbarDlg::FunctionListPath()
{
    ProductFileSet files;
    FillProductFileSet(files);
    return GetDataFolderPath(gbAeroGlassUsed ? files.GlassToolbarListFile : files.ToolbarListFile);
}

BOOL CDesignToolbarDlg::OnInitDialog()
{
    CDesignerDialog::OnInitDialog();
    CreatePreviewWindow(IDC_DESIGN_PREVIEW);

    for (const ToolbarKindRow& row : ToolbarKindTable)
        m_comboKind.AddString(row.title);
    SelectKindRow(DesignTransBoardKindRow());
    m_comboKind.SetCurSel(m_nKindRow);

    AllocDesignerItemTable();
    AllocToolbarKindBuffers();
    AllocFunctionBuffer();
    LoadFiles();
    DrawPreview();

    if (m_bHideDefault)
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_DESIGN_DEFAULT), SW_HIDE);
    m_nOneLine = gToolbarSettings.OneLine;
    m_nOpeningOneLine = m_nOneLine;
    if (!m_bFromSettings)
        EnterModalDialogState(m_hWnd);
    UpdateData(FALSE);
    return TRUE;
}

void CDesignToolbarDlg::LoadFiles()
{
    LoadItemFile(LiveFilePath());
    DistributeItems();
    LoadBarList();
    FillBarListBox(0, "AddToolbarListbox ---> アイコンが存在しないものがあります");
    LoadFunctionList(FunctionListPath());
    LoadAvailableList();
    FillAvailableListBox(0, "AddFunctionListbox --- アイコンが存在しないものがあります");
}

void CDesignToolbarDlg::SelectKindRow(int row)
{
    m_nKindRow = row >= 0 && row < ToolbarKindCount ? row : 1;
}

void CDesignToolbarDlg::LoadBarList()
{
    const ToolbarKindRow& row = ToolbarKindTable[m_nKindRow];
    m_lists.LoadBar(row.IsSeparator() ? ToolbarItemList() : row.items);
}

void CDesignToolbarDlg::LoadAvailableList()
{
    const ToolbarKindRow& row = ToolbarKindTable[m_nKindRow];
    m_lists.LoadAvailable(GetFunctions(), row.state, row.sectionKey, row.group);
}

void CDesignToolbarDlg::StoreBarList()
{
    // A separator row keeps nothing.
    ToolbarKindRow& row = ToolbarKindTable[m_nKindRow];
    if (!row.IsSeparator())
        row.items = m_lists.bar;
}

namespace {

// The icon id of an item as the designer shows it: a shape preset's is the
// icon of the shape it holds, as on the tool bar.
int DesignRowIconId(const ToolbarItem& item)
{
    CString shape;
    int shapeIcon = 0;
    if (GetShapePresetFace(item.keyword, shape, shapeIcon) && shapeIcon != 0)
        return shapeIcon;
    return GetDesignerIconId(item);
}

bool DesignShowsProgramIcon(const ToolbarItem& item, bool onBar)
{
    return onBar && LineStartsWith(item.keyword, "app") && item.programPath[0] != '\0';
}

} // namespace

HICON CDesignToolbarDlg::ItemIcon(const ToolbarItem& item, bool onBar, bool* missing)
{
    if (DesignShowsProgramIcon(item, onBar))
        return LoadProgramIcon(item.programPath);
    const int id = DesignRowIconId(item);
    if (id == 0)
    {
        *missing = true;
        return NULL;
    }
    return LoadDesignerIcon(id);
}

CString CDesignToolbarDlg::RowText(const ToolbarItem& item, bool onBar)
{
    if (onBar && strcmp(item.keyword, "Bitmap") == 0)
        return CString();
    CString shape;
    int shapeIcon = 0;
    if (GetShapePresetFace(item.keyword, shape, shapeIcon) && shapeIcon != 0 && item.displayName[0] != '\0')
    {
        // "図形1" and so on, with the shape the preset draws.
        CString text = item.displayName;
        if (!shape.IsEmpty())
            text += "（" + shape + "）";
        return text;
    }
    return CString(item.toolTip);
}

std::string CDesignToolbarDlg::RowKey(const ToolbarItem& item, bool onBar)
{
    std::string key = static_cast<LPCSTR>(RowText(item, onBar));
    key += '\n';
    if (DesignShowsProgramIcon(item, onBar))
        key += item.programPath;
    else
        key += std::to_string(DesignRowIconId(item));
    return key;
}

std::vector<std::string> CDesignToolbarDlg::RowKeys(const ToolbarItemList& items, bool onBar)
{
    std::vector<std::string> keys;
    for (const ToolbarItem& item : items)
        keys.push_back(RowKey(item, onBar));
    return keys;
}

void CDesignToolbarDlg::FillBarListBox(int select, const char* iconMessage)
{
    std::vector<ListEntry> entries;
    bool missing = false;
    for (const ToolbarItem& item : m_lists.bar)
        entries.push_back({RowText(item, true), ItemIcon(item, true, &missing)});
    if (missing)
        PromptMessage(iconMessage, MB_OK | MB_ICONEXCLAMATION);
    FillListBox(m_listBar, m_imageToolbar, entries, select);
    m_barRows = RowKeys(m_lists.bar, true);
}

void CDesignToolbarDlg::FillAvailableListBox(int select, const char* iconMessage)
{
    std::vector<ListEntry> entries;
    bool missing = false;
    for (const ToolbarItem& item : m_lists.available)
        entries.push_back({RowText(item, false), ItemIcon(item, false, &missing)});
    if (missing)
        PromptMessage(iconMessage, MB_OK | MB_ICONEXCLAMATION);
    FillListBox(m_listAvailable, m_imageFunction, entries, select);
    m_availableRows = RowKeys(m_lists.available, false);
}

void CDesignToolbarDlg::ChangeBarListBox(int select, const char* iconMessage)
{
    // The bar list keeps a selection: a move past either end stays on it.
    const int last = static_cast<int>(m_lists.bar.size()) - 1;
    ChangeItemRows(true, select < 0 ? 0 : select > last ? last : select, iconMessage);
}

void CDesignToolbarDlg::ChangeAvailableListBox(int select, const char* iconMessage)
{
    ChangeItemRows(false, select, iconMessage);
}

void CDesignToolbarDlg::ChangeItemRows(bool onBar, int select, const char* iconMessage)
{
    const ToolbarItemList& items = onBar ? m_lists.bar : m_lists.available;
    std::vector<std::string>& shown = onBar ? m_barRows : m_availableRows;
    bool missing = false;
    std::vector<std::string> rows = RowKeys(items, onBar);
    ChangeListRows(
        onBar ? m_listBar : m_listAvailable, onBar ? m_imageToolbar : m_imageFunction, shown, rows,
        [&](int i) {
            return ListEntry{RowText(items[i], onBar), ItemIcon(items[i], onBar, &missing)};
        },
        select);
    shown.swap(rows);
    if (missing)
        PromptMessage(iconMessage, MB_OK | MB_ICONEXCLAMATION);
}

void CDesignToolbarDlg::DrawPreview()
{
    int height = 0;
    const std::vector<DesignerPreviewPlace> places = LayOutDesignerPreview(m_lists.bar, m_nOneLine != 0, &height);
    std::vector<PreviewCell> cells;
    for (size_t i = 0; i < places.size(); i++)
    {
        bool unused = false;
        cells.push_back({places[i].left, places[i].top, places[i].width, ItemIcon(m_lists.bar[i], true, &unused)});
    }
    ShowPreview(cells, height, kPreviewFile);
}

void CDesignToolbarDlg::OnSelchangeKind()
{
    SelectKindRow(m_comboKind.GetCurSel());
    LoadBarList();
    FillBarListBox(0, "AddToolbarListbox ---> アイコンが存在しないものがあります");
    LoadAvailableList();
    FillAvailableListBox(0, "AddFunctionListbox --- アイコンが存在しないものがあります");
    DrawPreview();
}

bool CDesignToolbarDlg::GetSelections(int& from, int& at)
{
    if (m_lists.available.empty())
        return false;
    from = m_listAvailable.GetCurSel();
    if (from < 0 || from >= static_cast<int>(m_lists.available.size()))
    {
        PromptMessage(kDesignNoSelection, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const int selected = m_listBar.GetCurSel();
    at = selected < 0 ? 0 : selected;
    return true;
}

void CDesignToolbarDlg::Add(char widthKind)
{
    int from = 0;
    int at = 0;
    if (!GetSelections(from, at))
        return;
    ToolbarItem item = m_lists.available[from];
    if (LineStartsWith(item.keyword, "app"))
    {
        CAppSelectOneDlg dialog(this);
        if (dialog.DoModal() != IDOK)
            return;
        CopyTextField(item.toolTip, dialog.m_strName);
        CopyTextField(item.programPath, dialog.m_strPath);
        item.flag = 'F';
    }
    RefreshAfterAdd(m_lists.Add(from, at, widthKind, item));
}

void CDesignToolbarDlg::RefreshAfterAdd(const DesignerEditResult& result)
{
    ChangeBarListBox(result.barSelection, "AddToolbarData(m_imageToolbar) ---- アイコンが存在しないものがあります");
    ChangeAvailableListBox(result.availableSelection,
                           "AddToolbarData(m_imageFunction) --- アイコンが存在しないものがあります");
    DrawPreview();
    StoreBarList();
}

void CDesignToolbarDlg::OnAddDouble()
{
    Add('W');
}

void CDesignToolbarDlg::OnAddNormal()
{
    Add('N');
}

void CDesignToolbarDlg::InsertSpacer(bool separator)
{
    const ToolbarKindRow& row = ToolbarKindTable[m_nKindRow];
    const int selected = m_listBar.GetCurSel();
    const DesignerEditResult result = m_lists.Insert(
        selected < 0 ? 0 : selected, MakeDesignerSpacer(separator, row.state, row.sectionKey, row.group));
    ChangeBarListBox(result.barSelection, separator
                                              ? "OnAddLineButton(m_imageToolbar) --- アイコンが存在しないものがあります"
                                              : "OnAddSpaceButton --- アイコンが存在しないものがあります");
    DrawPreview();
    StoreBarList();
}

void CDesignToolbarDlg::OnInsertSeparator()
{
    InsertSpacer(true);
}

void CDesignToolbarDlg::OnInsertSpace()
{
    InsertSpacer(false);
}

void CDesignToolbarDlg::OnDelete()
{
    if (m_lists.bar.empty())
        return;
    const int index = m_listBar.GetCurSel();
    if (index < 0 || index >= static_cast<int>(m_lists.bar.size()))
    {
        PromptMessage(kDesignNoSelection, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (strcmp(m_lists.bar[index].keyword, "Bitmap") == 0)
    {
        PromptMessage("Logoは削除することはできません。", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const DesignerEditResult result = m_lists.Delete(index, m_listAvailable.GetCurSel());
    ChangeAvailableListBox(result.availableSelection,
                           "OnDelButton(m_imageFunction) --- アイコンが存在しないものがあります");
    ChangeBarListBox(result.barSelection, "OnDelButton(m_imageToolbar) --- アイコンが存在しないものがあります");
    DrawPreview();
    StoreBarList();
}

void CDesignToolbarDlg::Move(int direction)
{
    const int index = m_listBar.GetCurSel();
    if (index < 0 || index >= static_cast<int>(m_lists.bar.size()))
    {
        PromptMessage("選択されていません。機能を選択してください。", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const DesignerEditResult result = m_lists.Move(index, direction);
    ChangeBarListBox(result.barSelection, direction < 0
                                              ? "OnUpButton(m_imageToolbar) --- アイコンが存在しないものがあります"
                                              : "OnDownButton(m_imageToolbar) --- アイコンが存在しないものがあります");
    DrawPreview();
    StoreBarList();
}

void CDesignToolbarDlg::OnUp()
{
    Move(-1);
}

void CDesignToolbarDlg::OnDown()
{
    Move(1);
}

void CDesignToolbarDlg::OnOneLine()
{
    m_nOneLine = ::IsDlgButtonChecked(m_hWnd, IDC_DESIGN_ONE_LINE) == BST_CHECKED ? 1 : 0;
    gToolbarSettings.OneLine = m_nOneLine;
    DrawPreview();
}

void CDesignToolbarDlg::OnDefault()
{
    if (AskMessage("ツールバーの設定を初期の状態に戻してもよろしいですか？", "確認", 0) != IDOK)
        return;
    const CString live = LiveFilePath();
    if (!::CopyFileA(FactoryFilePath(), live, FALSE))
    {
        PromptMessage("初期値はありません。", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    SelectKindRow(DesignTransBoardKindRow());
    m_comboKind.SetCurSel(m_nKindRow);
    m_lists.bar.clear();
    m_lists.available.clear();
    m_listBar.ResetContent();
    m_listAvailable.ResetContent();
    AllocToolbarKindBuffers();
    LoadFiles();
    Toolbar().ReloadLayout(live);
    m_nOneLine = IniGetInt("Toolbar", "OneLine", 0);
    gToolbarSettings.OneLine = m_nOneLine;
    DrawPreview();
    UpdateData(FALSE);
}

void CDesignToolbarDlg::OnApply()
{
    UpdateData(TRUE);
    gToolbarSettings.OneLine = m_nOneLine;
    IniWriteInt("Toolbar", "OneLine", m_nOneLine);
    JoinToolbarKindBuffers();
    const CString live = LiveFilePath();
    SaveToolbarFile(live);
    Toolbar().ReloadLayout(live);
}

void CDesignToolbarDlg::OnOK()
{
    // A second press that reaches the designer while its question is open
    // (queued before the question came up) asks nothing more. The way back
    // named is the settings' designer, whose "既定値" puts the factory bar
    // back.
    if (AskMessageOnce(kChangeQuestion, "確認") != IDOK)
        return;
    OnApply();
    EndDialog(IDOK);
}

void CDesignToolbarDlg::OnCancel()
{
    ::DeleteFileA(GetDataFolderPath(kPreviewFile));
    // The one-line box acts on the tool bar at once; a cancelled choice does
    // not stay in force.
    gToolbarSettings.OneLine = m_nOpeningOneLine;
    EndDialog(IDCANCEL);
}

void CDesignToolbarDlg::OnDestroy()
{
    m_listBar.ResetContent();
    m_listAvailable.ResetContent();
    m_imageToolbar.DeleteImageList();
    m_imageFunction.DeleteImageList();
    m_lists.bar.clear();
    m_lists.available.clear();
    FreeDesignerItemTable();
    FreeToolbarKindBuffers();
    FreeFunctionBuffer();
    if (!m_bFromSettings)
        LeaveModalDialogState();
    m_bFromSettings = 0;
    CDesignerDialog::OnDestroy();
}

void RunToolbarDesignerForFunction(HWND board)
{
    const CString pressed = Roles::Toolbar().GetPressedButtonName();
    Roles::Controller().SwitchToMouseMode();
    CDesignToolbarDlg dialog(NULL, CWnd::FromHandle(board));
    dialog.m_bHideDefault = 1;
    dialog.DoModal();
    if (pressed.IsEmpty())
        return;
    Roles::Controller().ExecuteFunctionByName(pressed);
    Roles::Toolbar().PressButtonByName(pressed);
}

INT_PTR RunToolbarDesignerFromSettings(CWnd* sheet)
{
    CDesignToolbarDlg dialog(NULL, sheet);
    dialog.m_bFromSettings = 1;
    return dialog.DoModal();
}
