#include "StampDlg.h"

#include "MessageDialogs.h"
#include "PathHelpers.h"
#include "Roles.h"
#include "Sel2Dlg.h"
#include "StampDialogIds.h"
#include "StampList.h"

#include <algorithm>
#include <string>

namespace {


const char kStampCaption[] = "確認";
const char kStampAll[] = "全て選択";
const char kStampGuideSelect[] = "リストから選択するか、直接文字列を入れてください。";
const char kStampGuideEdit[] = "リストを編集してください。";
const char kStampEditButton[] = "リスト編集";
const char kStampEndEditButton[] = "編集を終了する";
const char kStampNoText[] = "文字列を入力してください。";
const char kStampAskChange[] = "変更してよろしいですか？";
const char kStampAskDelete[] = "削除してよろしいですか？";
const char kStampAskRevert[] = "編集前の状態に戻しますか？";
const char* const kStampNoSelection[3] = {"大分類を選択してください。", "小分類を選択してください。",
                                          "スタンプを選択してください。"};

const int kStampSelectionControls[] = {
    IDC_STAMP_TEXT,       IDC_STAMP_CLEAR,       IDC_STAMP_BACK,       IDC_STAMP_FORWARD,    IDOK,
    IDCANCEL,             IDC_STAMP_PREVIEW,     IDC_STAMP_PREVIEW_LABEL, IDC_STAMP_FONT_GROUP, IDC_STAMP_FACE,
    IDC_STAMP_FACE_LABEL, IDC_STAMP_SIZE,        IDC_STAMP_SIZE_LABEL, IDC_STAMP_COLOR_LABEL, IDC_STAMP_STYLE_LABEL,
    IDC_STAMP_BOLD,       IDC_STAMP_ITALIC,      IDC_STAMP_UNDERLINE,  IDC_STAMP_STRIKE,     IDC_STAMP_RED,
    IDC_STAMP_BLUE,       IDC_STAMP_GREEN,       IDC_STAMP_MAGENTA,    IDC_STAMP_CYAN,       IDC_STAMP_YELLOW,
    IDC_STAMP_WHITE,      IDC_STAMP_BLACK};
const int kStampEditControls[] = {
    IDC_STAMP_MAJOR_EDIT,   IDC_STAMP_MINOR_EDIT,   IDC_STAMP_ITEM_EDIT,    IDC_STAMP_MAJOR_LABEL,
    IDC_STAMP_MINOR_LABEL,  IDC_STAMP_ITEM_LABEL,   IDC_STAMP_MAJOR_ADD,    IDC_STAMP_MAJOR_CHANGE,
    IDC_STAMP_MAJOR_DELETE, IDC_STAMP_MAJOR_UP,     IDC_STAMP_MAJOR_DOWN,   IDC_STAMP_MINOR_ADD,
    IDC_STAMP_MINOR_CHANGE, IDC_STAMP_MINOR_DELETE, IDC_STAMP_MINOR_UP,     IDC_STAMP_MINOR_DOWN,
    IDC_STAMP_ITEM_ADD,     IDC_STAMP_ITEM_CHANGE,  IDC_STAMP_ITEM_DELETE,  IDC_STAMP_ITEM_UP,
    IDC_STAMP_ITEM_DOWN,    IDC_STAMP_REVERT,       IDC_STAMP_END_EDIT};

enum StampEditOp
{
    StampOpAdd,
    StampOpChange,
    StampOpDelete,
    StampOpUp,
    StampOpDown
};
struct StampEditButton
{
    int id;
    int level;
    StampEditOp op;
};
const StampEditButton kStampEditButtons[] = {
    {IDC_STAMP_MAJOR_ADD, STAMP_MAJOR, StampOpAdd},      {IDC_STAMP_MAJOR_CHANGE, STAMP_MAJOR, StampOpChange},
    {IDC_STAMP_MAJOR_DELETE, STAMP_MAJOR, StampOpDelete}, {IDC_STAMP_MAJOR_UP, STAMP_MAJOR, StampOpUp},
    {IDC_STAMP_MAJOR_DOWN, STAMP_MAJOR, StampOpDown},     {IDC_STAMP_MINOR_ADD, STAMP_MINOR, StampOpAdd},
    {IDC_STAMP_MINOR_CHANGE, STAMP_MINOR, StampOpChange}, {IDC_STAMP_MINOR_DELETE, STAMP_MINOR, StampOpDelete},
    {IDC_STAMP_MINOR_UP, STAMP_MINOR, StampOpUp},         {IDC_STAMP_MINOR_DOWN, STAMP_MINOR, StampOpDown},
    {IDC_STAMP_ITEM_ADD, STAMP_TEXT, StampOpAdd},         {IDC_STAMP_ITEM_CHANGE, STAMP_TEXT, StampOpChange},
    {IDC_STAMP_ITEM_DELETE, STAMP_TEXT, StampOpDelete},   {IDC_STAMP_ITEM_UP, STAMP_TEXT, StampOpUp},
    {IDC_STAMP_ITEM_DOWN, STAMP_TEXT, StampOpDown}};
const int kStampListIds[3] = {IDC_STAMP_MAJORS, IDC_STAMP_MINORS, IDC_STAMP_ITEMS};
const int kStampEntryEdits[3] = {IDC_STAMP_MAJOR_EDIT, IDC_STAMP_MINOR_EDIT, IDC_STAMP_ITEM_EDIT};

// The category of a level that holds the entry: the nearest one above it;
// -1 when a higher level comes first.
int StampParentOf(const CStringArray& list, int index, int level)
{
    for (int i = std::min(index, static_cast<int>(list.GetSize())) - 1; i >= 0; --i)
    {
        const int l = StampEntryLevel(list[i]);
        if (l == level)
            return i;
        if (l < level)
            return -1;
    }
    return -1;
}

} // namespace

BEGIN_MESSAGE_MAP(CStampDlg, CTypedTextDlg)
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_DRAWITEM()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_LBN_SELCHANGE(IDC_STAMP_MAJORS, OnMajorSelected)
    ON_LBN_SELCHANGE(IDC_STAMP_MINORS, OnMinorSelected)
    ON_LBN_SELCHANGE(IDC_STAMP_ITEMS, OnItemSelected)
    ON_EN_CHANGE(IDC_STAMP_TEXT, OnTextChanged)
    ON_BN_CLICKED(IDC_STAMP_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_STAMP_BACK, OnBack)
    ON_BN_CLICKED(IDC_STAMP_FORWARD, OnForward)
    ON_LBN_SELCHANGE(IDC_STAMP_FACE, OnFaceChanged)
    ON_LBN_SELCHANGE(IDC_STAMP_SIZE, OnFontChanged)
    ON_BN_CLICKED(IDC_STAMP_BOLD, OnFontChanged)
    ON_BN_CLICKED(IDC_STAMP_ITALIC, OnFontChanged)
    ON_BN_CLICKED(IDC_STAMP_UNDERLINE, OnFontChanged)
    ON_BN_CLICKED(IDC_STAMP_STRIKE, OnFontChanged)
    ON_BN_CLICKED(IDC_STAMP_EDIT_MODE, OnEditMode)
    ON_BN_CLICKED(IDC_STAMP_END_EDIT, OnEditMode)
    ON_BN_CLICKED(IDC_STAMP_REVERT, OnRevert)
    ON_BN_CLICKED(IDC_STAMP_OSK, OnScreenKeyboard)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_STAMP_MAJOR_ADD, IDC_STAMP_ITEM_CHANGE, OnEditCommand)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_STAMP_CYAN, IDC_STAMP_MAGENTA, OnColorClicked)
END_MESSAGE_MAP()

CStampDlg::CStampDlg(CWnd* pParent) : CTypedTextDlg(IDD, pParent) {}

BOOL CStampDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pList == nullptr)
    {
        m_pList = MainStampList();
        if (m_strListPath.IsEmpty())
            m_strListPath = MainStampListPath();
    }
    SetHistoryIcons(m_hWnd);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_STAMP_OSK), SW_HIDE);
    SetDialogColorIcons(m_hWnd, kStampColorRows, 8);
    m_nColorIndex = DialogColorIndex(kStampColorRows, 8, m_crColor);
    CheckDialogColor(m_hWnd, kStampColorRows, 8, m_nColorIndex);
    CheckDlgButton(IDC_STAMP_MARKER, m_nMarker != 0 ? BST_CHECKED : BST_UNCHECKED);
    m_bEditMode = false;
    ShowModeControls();
    m_history.Clear();

    m_faces = ProgramFontFaces();
    PresetFontControls(m_hWnd, m_faces, kStampFontSizes, 17, m_logFont);
    RefreshMajors(-1);
    RefreshMinors(-1);
    RefreshItems(-1);
    if (!m_strText.IsEmpty())
    {
        SetDlgItemText(IDC_STAMP_TEXT, m_strText);
        if (m_history.Count() == 0)
            OnTextChanged();
    }
    EnableHistoryButtons(m_hWnd, m_history);
    BeginToolDialog(m_hWnd);
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Without a stamp data file the dialog still takes typed texts.
    if (m_pList->GetSize() == 0 && !m_strListPath.IsEmpty() &&
        ::GetFileAttributesA(m_strListPath) == INVALID_FILE_ATTRIBUTES)
        ShowOkMessage(StampMissingFileMessage(m_strListPath), kStampCaption);
    return TRUE;
}

BOOL CStampDlg::PreTranslateMessage(MSG* pMsg)
{
    // Neither Enter nor Esc closes the dialog.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- the three lists --------------------------------------------------------

int CStampDlg::SelectedEntry(int listId, const std::vector<int>& rows) const
{
    const LRESULT row = SendDlgItemMessage(listId, LB_GETCURSEL);
    if (row == LB_ERR)
        return -1;
    const int offset = (!m_bEditMode && listId != IDC_STAMP_ITEMS) ? 1 : 0;
    const int n = static_cast<int>(row) - offset;
    return n >= 0 && n < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(n)] : -1;
}

void CStampDlg::FillList(int listId, std::vector<int>& rows, int level, int begin, int end, int selectEntry,
                         int selectRow)
{
    rows = StampRowsOfLevel(*m_pList, level, begin, end);
    m_bFilling = true;
    SendDlgItemMessage(listId, LB_RESETCONTENT);
    const int offset = (!m_bEditMode && level != STAMP_TEXT) ? 1 : 0;
    if (offset != 0)
        SendDlgItemMessage(listId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kStampAll));
    for (int index : rows)
    {
        const CString shown = StampShownText((*m_pList)[index]);
        SendDlgItemMessage(listId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(shown)));
    }
    int row = -1;
    if (selectEntry >= 0)
    {
        const auto it = std::find(rows.begin(), rows.end(), selectEntry);
        if (it != rows.end())
            row = static_cast<int>(it - rows.begin()) + offset;
    }
    else if (selectRow >= 0 && selectRow < static_cast<int>(rows.size()) + offset)
        row = selectRow;
    SendDlgItemMessage(listId, LB_SETCURSEL, static_cast<WPARAM>(row));
    m_bFilling = false;
}

void CStampDlg::RefreshMajors(int keepRow, int keepEntry)
{
    FillList(IDC_STAMP_MAJORS, m_majorRows, STAMP_MAJOR, 0, static_cast<int>(m_pList->GetSize()), keepEntry, keepRow);
}

void CStampDlg::RefreshMinors(int keepRow, int keepEntry)
{
    const int major = SelectedEntry(IDC_STAMP_MAJORS, m_majorRows);
    const int begin = major >= 0 ? major : 0;
    const int end = major >= 0 ? StampRangeEnd(*m_pList, major) : static_cast<int>(m_pList->GetSize());
    FillList(IDC_STAMP_MINORS, m_minorRows, STAMP_MINOR, begin, end, keepEntry, keepRow);
}

void CStampDlg::RefreshItems(int keepRow, int keepEntry)
{
    int parent = SelectedEntry(IDC_STAMP_MINORS, m_minorRows);
    if (parent < 0)
        parent = SelectedEntry(IDC_STAMP_MAJORS, m_majorRows);
    const int begin = parent >= 0 ? parent : 0;
    const int end = parent >= 0 ? StampRangeEnd(*m_pList, parent) : static_cast<int>(m_pList->GetSize());
    FillList(IDC_STAMP_ITEMS, m_itemRows, STAMP_TEXT, begin, end, keepEntry, keepRow);
}

void CStampDlg::PutSelectionIntoText(int listId)
{
    if (m_bEditMode)
        return;
    const LRESULT row = SendDlgItemMessage(listId, LB_GETCURSEL);
    if (row == LB_ERR)
        return;
    const LRESULT length = SendDlgItemMessage(listId, LB_GETTEXTLEN, static_cast<WPARAM>(row));
    std::string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    SendDlgItemMessage(listId, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text[0]));
    SetDlgItemText(IDC_STAMP_TEXT, text.c_str());
    const int end = ::GetWindowTextLengthA(::GetDlgItem(m_hWnd, IDC_STAMP_TEXT));
    SendDlgItemMessage(IDC_STAMP_TEXT, EM_SETSEL, static_cast<WPARAM>(end), end);
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_STAMP_TEXT));
}

void CStampDlg::OnMajorSelected()
{
    if (m_bFilling)
        return;
    RefreshMinors(-1);
    RefreshItems(-1);
    PutSelectionIntoText(IDC_STAMP_MAJORS);
}

void CStampDlg::OnMinorSelected()
{
    if (m_bFilling)
        return;
    RefreshItems(-1);
    PutSelectionIntoText(IDC_STAMP_MINORS);
}

void CStampDlg::OnItemSelected()
{
    if (m_bFilling)
        return;
    PutSelectionIntoText(IDC_STAMP_ITEMS);
}

// ---- typing and its history ---------------------------------------------------

void CStampDlg::OnBack()
{
    if (StepTypingHistory(m_hWnd, m_history, -1))
        SetTimer(TypedFocusTimer, 500, NULL);
}

void CStampDlg::OnForward()
{
    if (StepTypingHistory(m_hWnd, m_history, 1))
        SetTimer(TypedFocusTimer, 500, NULL);
}

// ---- font, colour and preview -------------------------------------------------

void CStampDlg::OnFaceChanged()
{
    RebuildFont();
}

void CStampDlg::OnFontChanged()
{
    RebuildFont();
}

void CStampDlg::RebuildFont()
{
    LOGFONTA lf = m_logFont;
    if (const LOGFONTA* face = ChosenFontFace(m_hWnd, m_faces))
        lf = *face;
    else
        MakeLogFontForFace(lf, m_logFont.lfFaceName);
    ReadFontStyleControls(m_hWnd, lf, kStampFontSizes, 17, m_logFont.lfHeight);
    m_logFont = lf;
    DrawPreview();
}

void CStampDlg::OnColorClicked(UINT nID)
{
    for (const DialogColorRow& row : kStampColorRows)
        if (static_cast<int>(nID) == row.radioId)
        {
            m_nColorIndex = CheckedDialogColor(m_hWnd, kStampColorRows, 8);
            DrawPreview();
            return;
        }
}

void CStampDlg::DrawPreview()
{
    RECT rc;
    HDC dc = m_preview.Begin(::GetDlgItem(m_hWnd, IDC_STAMP_PREVIEW), rc);
    if (dc == NULL)
        return;
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    CString text;
    GetDlgItemText(IDC_STAMP_TEXT, text);
    const int index = CheckedDialogColor(m_hWnd, kStampColorRows, 8);
    HFONT font = ::CreateFontIndirectA(&m_logFont);
    HGDIOBJ old = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, index >= 0 ? kStampColorRows[index].colour : 0);
    ::IntersectClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
    RECT measure = {0, 0, 0, 0};
    ::DrawTextA(dc, text, -1, &measure, DT_NOPREFIX | DT_SINGLELINE | DT_CALCRECT);
    const int w = measure.right - measure.left, h = measure.bottom - measure.top;
    // Centred when it fits, else from the left or top edge.
    RECT at = rc;
    if (w <= rc.right)
        at.left = (rc.right - w) / 2;
    if (h <= rc.bottom)
        at.top = (rc.bottom - h) / 2;
    ::DrawTextA(dc, text, -1, &at, DT_NOPREFIX | DT_SINGLELINE | DT_NOCLIP);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    m_preview.End();
}

// ---- edit mode ----------------------------------------------------------------

void CStampDlg::ShowModeControls()
{
    for (int id : kStampSelectionControls)
        ::ShowWindow(::GetDlgItem(m_hWnd, id), m_bEditMode ? SW_HIDE : SW_SHOW);
    for (int id : kStampEditControls)
        ::ShowWindow(::GetDlgItem(m_hWnd, id), m_bEditMode ? SW_SHOW : SW_HIDE);
    SetDlgItemText(IDC_STAMP_GUIDE, m_bEditMode ? kStampGuideEdit : kStampGuideSelect);
    SetDlgItemText(IDC_STAMP_EDIT_MODE, m_bEditMode ? kStampEndEditButton : kStampEditButton);
}

void CStampDlg::OnEditMode()
{
    if (m_bEditMode)
    {
        LeaveEditMode();
        return;
    }
    m_bListChanged = false;
    m_bEditMode = true;
    ShowModeControls();
    RefreshMajors(-1);
    RefreshMinors(-1);
    RefreshItems(-1);
}

bool CStampDlg::LeaveEditMode()
{
    if (m_bListChanged)
    {
        CSel2Dlg ask(this);
        ask.m_strTitle = "スタンプリスト編集の終了";
        ask.m_strMessage = "変更した内容を保存しますか？";
        ask.DoModal();
        if (ask.Result == 1)
        {
            if (!WriteStampFile(m_strListPath, *m_pList))
            {
                // The edits stay in the list and marked changed: the user can
                // try again or leave without saving.
                CString text;
                text.Format("スタンプデータファイル（%s）に保存できませんでした。",
                            static_cast<const char*>(m_strListPath));
                ShowOkMessage(text, kStampCaption);
                return false;
            }
            m_bListChanged = false;
        }
        else if (ask.Result == 2)
            RereadList();
        else
            return false;
    }
    m_bEditMode = false;
    ShowModeControls();
    RefreshMajors(-1);
    RefreshMinors(-1);
    RefreshItems(-1);
    return true;
}

void CStampDlg::RereadList()
{
    if (!ReadStampFile(m_strListPath, *m_pList))
        ShowOkMessage(StampMissingFileMessage(m_strListPath), kStampCaption);
    m_bListChanged = false;
}

void CStampDlg::OnRevert()
{
    if (AskMessage(kStampAskRevert, kStampCaption, 0) != 1)
        return;
    RereadList();
    RefreshMajors(-1);
    RefreshMinors(-1);
    RefreshItems(-1);
}

void CStampDlg::OnEditCommand(UINT nID)
{
    const StampEditButton* button = nullptr;
    for (const StampEditButton& b : kStampEditButtons)
        if (b.id == static_cast<int>(nID))
            button = &b;
    if (button == nullptr || !m_bEditMode)
        return;
    const int level = button->level;
    CStringArray& list = *m_pList;
    const std::vector<int>* rowsOfLevel[3] = {&m_majorRows, &m_minorRows, &m_itemRows};
    const std::vector<int>& rows = *rowsOfLevel[level];
    const int major = SelectedEntry(IDC_STAMP_MAJORS, m_majorRows);
    const int minor = SelectedEntry(IDC_STAMP_MINORS, m_minorRows);
    const int selected = level == STAMP_MAJOR ? major : level == STAMP_MINOR ? minor
                                                                            : SelectedEntry(IDC_STAMP_ITEMS, m_itemRows);
    const int selectedRow = static_cast<int>(SendDlgItemMessage(kStampListIds[level], LB_GETCURSEL));
    CString text;
    GetDlgItemText(kStampEntryEdits[level], text);

    int result = -1;
    switch (button->op)
    {
    case StampOpAdd: {
        if (text.IsEmpty())
        {
            ShowOkMessage(kStampNoText, kStampCaption);
            return;
        }
        if (level == STAMP_MAJOR)
            result = StampAppendMajor(list, text);
        else
        {
            const int parent = level == STAMP_MINOR ? major : minor;
            if (parent < 0)
            {
                ShowOkMessage(kStampNoSelection[level - 1], kStampCaption);
                return;
            }
            result = StampInsertInto(list, parent, text);
        }
        break;
    }
    case StampOpChange:
        if (text.IsEmpty())
        {
            ShowOkMessage(kStampNoText, kStampCaption);
            return;
        }
        if (selected < 0)
        {
            ShowOkMessage(kStampNoSelection[level], kStampCaption);
            return;
        }
        if (AskMessage(kStampAskChange, kStampCaption, 0) != 1)
            return;
        result = StampRename(list, selected, text);
        break;
    case StampOpDelete:
        if (selected < 0)
        {
            ShowOkMessage(kStampNoSelection[level], kStampCaption);
            return;
        }
        if (AskMessage(kStampAskDelete, kStampCaption, 0) != 1)
            return;
        StampRemoveRange(list, selected);
        break;
    case StampOpUp:
    case StampOpDown: {
        if (selected < 0)
        {
            ShowOkMessage(kStampNoSelection[level], kStampCaption);
            return;
        }
        const auto it = std::find(rows.begin(), rows.end(), selected);
        const int k = static_cast<int>(it - rows.begin());
        if (button->op == StampOpUp)
        {
            if (k <= 0)
                return;
            result = StampMoveRange(list, selected, rows[static_cast<size_t>(k - 1)]);
        }
        else
        {
            if (k + 1 >= static_cast<int>(rows.size()))
                return;
            result = StampMoveRange(list, selected, StampRangeEnd(list, rows[static_cast<size_t>(k + 1)]));
        }
        if (result < 0)
            return;
        break;
    }
    }
    m_bListChanged = true;
    if (button->op == StampOpAdd || button->op == StampOpChange)
        SetDlgItemText(kStampEntryEdits[level], "");

    // The lists again, on the entry that was edited (or, after a delete, on
    // the row it had).
    const int keepEntry = result;
    int keepMajor = major >= 0 ? major : -1;
    int keepMinor = minor;
    if (keepEntry >= 0)
    {
        if (level == STAMP_MAJOR)
            keepMajor = keepEntry;
        else if (major >= 0)
            keepMajor = StampParentOf(list, keepEntry, STAMP_MAJOR);
        if (level == STAMP_MINOR)
            keepMinor = keepEntry;
        else if (level == STAMP_TEXT && minor >= 0)
            keepMinor = StampParentOf(list, keepEntry, STAMP_MINOR);
    }
    if (level == STAMP_MAJOR)
    {
        RefreshMajors(keepEntry < 0 ? selectedRow : -1, keepEntry);
        RefreshMinors(-1);
        RefreshItems(-1);
        return;
    }
    RefreshMajors(-1, keepMajor);
    if (level == STAMP_MINOR)
    {
        RefreshMinors(keepEntry < 0 ? selectedRow : -1, keepEntry);
        RefreshItems(-1);
        return;
    }
    RefreshMinors(-1, keepMinor);
    RefreshItems(keepEntry < 0 ? selectedRow : -1, keepEntry);
}

// ---- closing --------------------------------------------------------------------

void CStampDlg::ReadControls()
{
    GetDlgItemText(IDC_STAMP_TEXT, m_strText);
    m_nColorIndex = CheckedDialogColor(m_hWnd, kStampColorRows, 8);
    // A stored colour that none of the radios shows stays as it was while
    // no radio is chosen, rather than turning black.
    if (m_nColorIndex >= 0)
        m_crColor = kStampColorRows[m_nColorIndex].colour;
    m_nMarker = IsDlgButtonChecked(IDC_STAMP_MARKER) == BST_CHECKED ? 1 : 0;
}

void CStampDlg::OnOK()
{
    if (m_bEditMode)
        return;
    ReadControls();
    CDialog::OnOK();
}

void CStampDlg::OnCancel()
{
    if (m_bEditMode)
        return;
    CDialog::OnCancel();
}

void CStampDlg::OnClose()
{
    if (m_bEditMode)
    {
        LeaveEditMode();
        return;
    }
    RestartToolbarRaise();
    CDialog::OnCancel();
}

void CStampDlg::OnDestroy()
{
    Roles::Board().LeaveModalDialogState();
    CDialog::OnDestroy();
}
