#include "DesignPenMenuDlg.h"

#include "MessageDialogs.h"
#include "PenTypeInfo.h"
#include "ProductFileSet.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "SharedSettings.h"
#include "ToolbarFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>

const char CDesignPenMenuDlg::kPreviewFile[] = "ﾍﾟﾝﾒﾆｭｰ.bmp";

namespace {

const char kPenMenuNoSelection[] = "選択されていません。追加機能を選択してください。";

bool IsPenMenuSeparator(const PenMenuItem& item)
{
    return strcmp(item.keyword, "Separator") == 0;
}

// "Pen" followed by digits only: a pen slot's item.
bool IsPenSlotItem(const char* keyword)
{
    if (!LineStartsWith(keyword, "Pen") || keyword[3] == '\0')
        return false;
    for (const char* c = keyword + 3; *c != '\0'; c++)
        if (!isdigit(static_cast<unsigned char>(*c)))
            return false;
    return true;
}

} // namespace

std::vector<PenMenuItem> JoinPenMenuModeBuffers(const PenMenuModeRow (&modes)[PenMenuModeCount])
{
    std::vector<PenMenuItem> items;
    for (const PenMenuModeRow& mode : modes)
        items.insert(items.end(), mode.items.begin(), mode.items.end());
    return items;
}

BEGIN_MESSAGE_MAP(CDesignPenMenuDlg, CDesignerDialog)
    ON_WM_DESTROY()
    ON_CBN_SELCHANGE(IDC_DESIGN_KIND, OnSelchangeMode)
    ON_BN_CLICKED(IDC_DESIGN_ADD_DOUBLE, OnAdd)
    ON_BN_CLICKED(IDC_DESIGN_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_DESIGN_SEPARATOR, OnInsertSeparator)
    ON_BN_CLICKED(IDC_DESIGN_UP, OnUp)
    ON_BN_CLICKED(IDC_DESIGN_DOWN, OnDown)
    ON_BN_CLICKED(IDC_DESIGN_DEFAULT, OnDefault)
END_MESSAGE_MAP()

CDesignPenMenuDlg::CDesignPenMenuDlg(CWnd* pParent)
    : CDesignerDialog(IDD, pParent), m_modes{{"ホワイトボード", 2, {}}, {"透明シート", 1, {}}}
{
}

CDesignPenMenuDlg::~CDesignPenMenuDlg() = default;

void CDesignPenMenuDlg::DoDataExchange(CDataExchange* pDX)
{
    CDesignerDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DESIGN_BAR, m_listShown);
    DDX_Control(pDX, IDC_DESIGN_AVAILABLE, m_listHidden);
    DDX_Control(pDX, IDC_DESIGN_KIND, m_comboMode);
}

CString CDesignPenMenuDlg::MenuFilePath()
{
    ProductFileSet files;
    FillProductFileSet(files);
    return GetDataFolderPath(files.ContextMenuFile);
}

CString CDesignPenMenuDlg::FactoryFilePath()
{
    ProductFileSet files;
    FillProductFileSet(files);
    return GetDataFolderPath(files.ContextMenuDefaultFile);
}

int CDesignPenMenuDlg::GetIconId(const PenMenuItem& item)
{
    if (IsPenSlotItem(item.keyword))
    {
        // Whatever the pen's kind, the slot's pen shows its own small icon.
        const int slot = item.iconId;
        if (slot < 0 || slot >= 30)
            return 0;
        return GetPenSmallIconId(gnSettingSlots[SLOT_PEN_KIND + slot],
                                 static_cast<COLORREF>(gnSettingSlots[SLOT_PEN_COLOR + slot]));
    }
    if (LineStartsWith(item.keyword, "PenSet"))
        return 247;
    if (LineStartsWith(item.keyword, "EraserSet"))
        return 254;
    return item.iconId;
}

BOOL CDesignPenMenuDlg::OnInitDialog()
{
    CDesignerDialog::OnInitDialog();
    CreatePreviewWindow(IDC_DESIGN_PREVIEW);
    for (const PenMenuModeRow& mode : m_modes)
        m_comboMode.AddString(mode.title);
    LoadAll();
    return TRUE;
}

void CDesignPenMenuDlg::LoadAll()
{
    m_nMode = 1;
    m_comboMode.SetCurSel(m_nMode);
    LoadMenuFile(MenuFilePath());
    DistributeItems();
    LoadShownList();
    FillShownListBox(0, "AddToolbarListbox --- アイコンが存在しないものがあります");
    LoadPenMenuFile(FactoryFilePath(), m_factory);
    LoadHiddenList();
    FillHiddenListBox(0, "AddFunctionListbox --- アイコンが存在しないものがあります");
    DrawPreview();
}

bool CDesignPenMenuDlg::LoadMenuFile(const char* path)
{
    return LoadPenMenuFile(path, m_items);
}

void CDesignPenMenuDlg::DistributeItems()
{
    for (PenMenuModeRow& mode : m_modes)
    {
        mode.items.clear();
        for (const PenMenuItem& item : m_items)
            if (item.sectionKey == mode.sectionKey)
                mode.items.push_back(item);
    }
}

void CDesignPenMenuDlg::LoadShownList()
{
    m_shown = m_modes[m_nMode].items;
    for (PenMenuItem& item : m_shown)
        if (IsPenMenuSeparator(item))
            CopyTextField(item.label, "区切り線");
}

void CDesignPenMenuDlg::LoadHiddenList()
{
    m_hidden.clear();
    for (const PenMenuItem& item : m_factory)
    {
        if (item.sectionKey != m_modes[m_nMode].sectionKey || IsPenMenuSeparator(item))
            continue;
        const bool shown = std::any_of(m_shown.begin(), m_shown.end(),
                                       [&](const PenMenuItem& s) { return strcmp(s.keyword, item.keyword) == 0; });
        if (!shown)
            m_hidden.push_back(item);
    }
}

void CDesignPenMenuDlg::StoreShownList()
{
    m_modes[m_nMode].items = m_shown;
}

namespace {

void PenMenuEntries(const std::vector<PenMenuItem>& items, std::vector<CDesignerDialog::ListEntry>& entries,
                    bool& missing)
{
    for (const PenMenuItem& item : items)
    {
        const int id = item.keyword[0] != '\0' ? CDesignPenMenuDlg::GetIconId(item) : 0;
        if (id == 0)
            missing = true;
        entries.push_back({CString(item.label), LoadDesignerIcon(id)});
    }
}

} // namespace

void CDesignPenMenuDlg::FillShownListBox(int select, const char* iconMessage)
{
    std::vector<ListEntry> entries;
    bool missing = false;
    PenMenuEntries(m_shown, entries, missing);
    if (missing)
        PromptMessage(iconMessage, MB_OK | MB_ICONEXCLAMATION);
    FillListBox(m_listShown, m_imageToolbar, entries, select);
}

void CDesignPenMenuDlg::FillHiddenListBox(int select, const char* iconMessage)
{
    std::vector<ListEntry> entries;
    bool missing = false;
    PenMenuEntries(m_hidden, entries, missing);
    if (missing)
        PromptMessage(iconMessage, MB_OK | MB_ICONEXCLAMATION);
    FillListBox(m_listHidden, m_imageFunction, entries, select);
}

void CDesignPenMenuDlg::DrawPreview()
{
    std::vector<PreviewCell> cells;
    int row = 0;
    for (const PenMenuItem& item : m_shown)
    {
        cells.push_back({0, row * 36, 72, LoadDesignerIcon(item.keyword[0] != '\0' ? GetIconId(item) : 0)});
        row++;
    }
    // An empty menu still shows its ground.
    ShowPreview(cells, std::max(row, 1) * 36, kPreviewFile);
}

void CDesignPenMenuDlg::OnSelchangeMode()
{
    const int mode = m_comboMode.GetCurSel();
    m_nMode = mode >= 0 && mode < PenMenuModeCount ? mode : 1;
    LoadShownList();
    FillShownListBox(0, "AddToolbarListbox --- アイコンが存在しないものがあります");
    LoadHiddenList();
    FillHiddenListBox(0, "AddFunctionListbox --- アイコンが存在しないものがあります");
    DrawPreview();
}

void CDesignPenMenuDlg::OnAdd()
{
    if (m_hidden.empty())
        return;
    const int from = m_listHidden.GetCurSel();
    if (from < 0 || from >= static_cast<int>(m_hidden.size()))
    {
        PromptMessage(kPenMenuNoSelection, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int selected = m_listShown.GetCurSel();
    const int at = std::max(0, std::min(selected, static_cast<int>(m_shown.size())));
    m_shown.insert(m_shown.begin() + at, m_hidden[from]);
    m_hidden.erase(m_hidden.begin() + from);
    FillShownListBox(at, "AddToolbarData --- アイコンが存在しないものがあります");
    FillHiddenListBox(std::max(0, from - 1), "AddToolbarData(m_imageFunction) --- アイコンが存在しないものがあります");
    DrawPreview();
    StoreShownList();
}

void CDesignPenMenuDlg::OnDelete()
{
    if (m_shown.empty())
        return;
    const int index = m_listShown.GetCurSel();
    if (index < 0 || index >= static_cast<int>(m_shown.size()))
    {
        PromptMessage(kPenMenuNoSelection, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int selected = m_listHidden.GetCurSel();
    const int to = std::max(0, std::min(selected, static_cast<int>(m_hidden.size())));
    if (!IsPenMenuSeparator(m_shown[index]))
        m_hidden.insert(m_hidden.begin() + to, m_shown[index]);
    m_shown.erase(m_shown.begin() + index);
    FillHiddenListBox(to, "OnDelButton(m_imageFunction) --- アイコンが存在しないものがあります");
    FillShownListBox(std::max(0, index - 1), "OnDelButton(m_imageToolbar) --- アイコンが存在しないものがあります");
    DrawPreview();
    StoreShownList();
}

void CDesignPenMenuDlg::OnInsertSeparator()
{
    PenMenuItem item;
    memset(&item, 0, sizeof item);
    CopyTextField(item.keyword, "Separator");
    CopyTextField(item.label, "区切り線");
    item.iconId = 129;
    item.sectionKey = m_modes[m_nMode].sectionKey;
    const int selected = m_listShown.GetCurSel();
    const int at = std::max(0, std::min(selected, static_cast<int>(m_shown.size())));
    m_shown.insert(m_shown.begin() + at, item);
    FillShownListBox(at, "OnAddLineButton --- アイコンが存在しないものがあります");
    DrawPreview();
    StoreShownList();
}

void CDesignPenMenuDlg::Move(int direction)
{
    const int index = m_listShown.GetCurSel();
    if (index < 0 || index >= static_cast<int>(m_shown.size()))
    {
        PromptMessage("選択されていません。機能を選択してください。", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int target = index + direction;
    if (target < 0 || target >= static_cast<int>(m_shown.size()))
        return;
    std::swap(m_shown[index], m_shown[target]);
    FillShownListBox(target, direction < 0 ? "OnUpButton(m_imageToolbar) --- アイコンが存在しないものがあります"
                                           : "OnDownButton(m_imageToolbar) --- アイコンが存在しないものがあります");
    DrawPreview();
    StoreShownList();
}

void CDesignPenMenuDlg::OnUp()
{
    Move(-1);
}

void CDesignPenMenuDlg::OnDown()
{
    Move(1);
}

void CDesignPenMenuDlg::OnDefault()
{
    if (AskMessage("右クリックメニューの設定を初期の状態に戻してもよろしいですか？", "確認", 0) != IDOK)
        return;
    if (!::CopyFileA(FactoryFilePath(), MenuFilePath(), FALSE))
    {
        PromptMessage("初期値はありません。", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_shown.clear();
    m_hidden.clear();
    LoadAll();
}

void CDesignPenMenuDlg::OnOK()
{
    SavePenMenuFile(MenuFilePath(), JoinPenMenuModeBuffers(m_modes));
    ::DeleteFileA(GetDataFolderPath(kPreviewFile));
    EndDialog(IDOK);
}

void CDesignPenMenuDlg::OnCancel()
{
    ::DeleteFileA(GetDataFolderPath(kPreviewFile));
    EndDialog(IDCANCEL);
}

void CDesignPenMenuDlg::OnDestroy()
{
    m_listShown.ResetContent();
    m_listHidden.ResetContent();
    m_imageToolbar.DeleteImageList();
    m_imageFunction.DeleteImageList();
    m_shown.clear();
    m_hidden.clear();
    m_factory.clear();
    m_items.clear();
    for (PenMenuModeRow& mode : m_modes)
        mode.items.clear();
    CDesignerDialog::OnDestroy();
}
