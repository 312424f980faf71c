#include "TextPropDlg.h"

#include "BoardMessages.h"
#include "CanvasFigurePage.h"
#include "CurrentPage.h"
#include "FigureRecord.h"
#include "GlobalState.h"
#include "LargeCursor.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PathHelpers.h"
#include "PropertyFigureSwap.h"
#include "PenInputPanelBridge.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "SideDlg.h"
#include "StampDialogIds.h"
#include "StampFontLists.h"
#include "TextTool.h"
#include "ViewState.h"

#include <commdlg.h>

#include <cstdlib>
#include <cstring>

bool gbTextPropMovedByUser = false;

namespace {

const UINT_PTR kTextPropTimer = 1;
const UINT kTextPropTimerMs = 500;
const int kTextPropUndoOp = 220;
const char kTextPropUndoName[] = "図形の変更";
const char kTextPropSection[] = "TextProp";
const char kTextPropDefaultFace[] = "ＭＳ ゴシック";
const char kTextPropNoText[] = "@@@error@@@";

CTextPropDlg* gpTextPropDlg = nullptr;

// The program-wide backup of the dialog's own attribute set.
TextPropValues gTextPropBackup;

// Rows of the background shape list and the record's shape values.
const char* const kTextPropShapeNames[3] = {"なし", "四角", "楕円"};
const int kTextPropShapeOfRow[3] = {1, 0, 2};
const char* const kTextPropFrameNames[4] = {"なし", "1", "2", "3"};
const int kTextPropLeaderWidths[6] = {0, 1, 2, 4, 6, 8};
const char* const kTextPropLeaderNames[6] = {"なし", "1", "2", "4", "6", "8"};

TextPropValues TextPropReadSettings()
{
    TextPropValues v;
    v.textColour = static_cast<COLORREF>(IniGetInt(kTextPropSection, "Color", 255));
    v.backColour = static_cast<COLORREF>(IniGetInt(kTextPropSection, "BackColor", 0xFFFFFF));
    v.marker = IniGetInt(kTextPropSection, "Maker", 0);
    v.backTransparent = IniGetInt(kTextPropSection, "BackTrans", 1);
    v.frameSize = IniGetInt(kTextPropSection, "FrameSize", 0);
    if (v.frameSize < 0)
        v.frameSize = 0;
    v.leaderColour = static_cast<COLORREF>(IniGetInt(kTextPropSection, "DrawerColor", 0x8000));
    v.leaderWidth = IniGetInt(kTextPropSection, "DrawerSize", 0);
    v.leaderState = IniGetInt(kTextPropSection, "DrawerSts", 3);
    v.leaderArrow = IniGetInt(kTextPropSection, "DrawerArrow", 0);
    LOGFONTA font = {};
    ReadLogFontKeys(kTextPropSection, font, 40, 700);
    // Only a missing face takes the default; a face written empty stays so.
    const char* face = IniGetStringDefault(kTextPropSection, "FontFaceName", kTextPropDefaultFace);
    std::strncpy(font.lfFaceName, face != nullptr ? face : kTextPropDefaultFace, LF_FACESIZE - 1);
    v.font = font;
    return v;
}

void TextPropWriteSettings(const TextPropValues& v)
{
    IniWriteInt(kTextPropSection, "Color", static_cast<int>(v.textColour));
    IniWriteInt(kTextPropSection, "BackColor", static_cast<int>(v.backColour));
    IniWriteInt(kTextPropSection, "Maker", v.marker);
    IniWriteInt(kTextPropSection, "BackTrans", v.backTransparent);
    IniWriteInt(kTextPropSection, "FrameSize", v.frameSize);
    IniWriteInt(kTextPropSection, "DrawerColor", static_cast<int>(v.leaderColour));
    IniWriteInt(kTextPropSection, "DrawerSize", v.leaderWidth);
    IniWriteInt(kTextPropSection, "DrawerSts", v.leaderState);
    IniWriteInt(kTextPropSection, "DrawerArrow", v.leaderArrow);
    WriteLogFontKeys(kTextPropSection, v.font);
}

PageRecord& TextPropRecord(uint8_t* bytes)
{
    return *reinterpret_cast<PageRecord*>(bytes);
}

int TextPropComboSelect(HWND dialog, int id, int row)
{
    return static_cast<int>(::SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0));
}

int TextPropComboRow(HWND dialog, int id)
{
    return static_cast<int>(::SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

// The selected text box of the current page: its position when it is the
// only selected figure, else -1.
int TextPropSingleSelected(CCanvasFigurePage* figures, int page)
{
    if (figures == nullptr || figures->CountSelected(page) != 1)
        return -1;
    const int n = figures->FindSelected(page, 0);
    const CCanvasFigure* f = n >= 0 ? figures->GetFigure(page, n) : nullptr;
    return f != nullptr && f->GetTag() == FigureTextBox ? n : -1;
}

bool TextPropPageHasSelection(int page)
{
    CCanvasFigurePage* figures = MainFigures();
    return gpPageDataManager != nullptr &&
           (gpPageDataManager->GetSelectedCount(page) > 0 || (figures != nullptr && figures->CountSelected(page) > 0));
}

} // namespace

BEGIN_MESSAGE_MAP(CTextPropDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_MOVE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_TPROP_OWN_COLOR, OnOwnColor)
    ON_BN_CLICKED(IDC_TEXT_HANDWRITING, OnHandwriting)
    ON_CBN_SELCHANGE(IDC_STAMP_SIZE, OnSizeChange)
    ON_CBN_SELCHANGE(IDC_STAMP_FACE, OnControlChange)
    ON_CBN_SELCHANGE(IDC_TPROP_BACK_SHAPE, OnControlChange)
    ON_CBN_SELCHANGE(IDC_TPROP_FRAME, OnControlChange)
    ON_CBN_SELCHANGE(IDC_TPROP_LEADER_WIDTH, OnControlChange)
    ON_BN_CLICKED(IDC_STAMP_BOLD, OnControlChange)
    ON_BN_CLICKED(IDC_STAMP_ITALIC, OnControlChange)
    ON_BN_CLICKED(IDC_STAMP_UNDERLINE, OnControlChange)
    ON_BN_CLICKED(IDC_STAMP_STRIKE, OnControlChange)
    ON_CONTROL_RANGE(BN_CLICKED, 1088, 1119, OnColorRadio)
    ON_MESSAGE(WM_COLOUR_CLOSEUP, OnColourChosen)
END_MESSAGE_MAP()

CTextPropDlg::CTextPropDlg(CWnd* pParent)
    : m_nColorIndex(-1), m_nLoadState(LoadNone), m_bShown(false), m_bReady(false), m_bInApply(false), m_bPlacing(false),
      m_nRec(0), m_record()
{
    gpTextPropDlg = this;
    m_nRec = IniGetInt("TextInput", "Rec", 0);
    Create(IDD, pParent);
}

CTextPropDlg::~CTextPropDlg()
{
    if (gpTextPropDlg == this)
        gpTextPropDlg = nullptr;
    if (m_hWnd != NULL)
        DestroyWindow();
}

BOOL CTextPropDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const char* name : kTextPropShapeNames)
        SendDlgItemMessage(IDC_TPROP_BACK_SHAPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    for (const char* name : kTextPropFrameNames)
        SendDlgItemMessage(IDC_TPROP_FRAME, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    for (const LOGFONTA& face : ProgramFontFaces())
        SendDlgItemMessage(IDC_STAMP_FACE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.lfFaceName));
    for (int size : kTextFontSizes)
    {
        char text[8];
        wsprintfA(text, "%d", size);
        SendDlgItemMessage(IDC_STAMP_SIZE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    for (const char* name : kTextPropLeaderNames)
        SendDlgItemMessage(IDC_TPROP_LEADER_WIDTH, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    m_values = TextPropReadSettings();
    SetDialogColorIcons(m_hWnd, kTextPropColorRows, TEXTPROP_COLOR_COUNT);
    m_backColour.SubclassDlgItem(IDC_TPROP_BACK_COLOR, this);
    m_leaderColour.SubclassDlgItem(IDC_TPROP_LEADER_COLOR, this);
    LoadControls();
    gTextPropBackup = m_values;
    SetTimer(kTextPropTimer, kTextPropTimerMs, NULL);
    m_bReady = true;
    return TRUE;
}

void CTextPropDlg::LoadControls()
{
    m_bInApply = true;
    m_nColorIndex = DialogColorIndex(kTextPropColorRows, TEXTPROP_COLOR_COUNT, m_values.textColour);
    if (m_nColorIndex < 0)
        m_nColorIndex = TEXTPROP_COLOR_OWN;
    CheckDialogColor(m_hWnd, kTextPropColorRows, TEXTPROP_COLOR_COUNT, m_nColorIndex);
    CheckDlgButton(IDC_TPROP_OWN_COLOR, m_nColorIndex == TEXTPROP_COLOR_OWN ? BST_CHECKED : BST_UNCHECKED);
    const LRESULT face = SendDlgItemMessage(IDC_STAMP_FACE, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(m_values.font.lfFaceName));
    SendDlgItemMessage(IDC_STAMP_FACE, CB_SETCURSEL, static_cast<WPARAM>(face));
    TextPropComboSelect(m_hWnd, IDC_STAMP_SIZE, FontSizeIndexForHeight(kTextFontSizes, 21, m_values.font.lfHeight));
    int leaderRow = -1;
    for (int i = 0; i < 6; ++i)
        if (kTextPropLeaderWidths[i] == m_values.leaderWidth)
            leaderRow = i;
    TextPropComboSelect(m_hWnd, IDC_TPROP_LEADER_WIDTH, leaderRow);
    CheckDlgButton(IDC_STAMP_BOLD, m_values.font.lfWeight == FW_BOLD ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_STAMP_ITALIC, m_values.font.lfItalic ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_STAMP_STRIKE, m_values.font.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_STAMP_UNDERLINE, m_values.font.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_STAMP_MARKER, m_values.marker ? BST_CHECKED : BST_UNCHECKED);
    int shapeRow = -1;
    for (int i = 0; i < 3; ++i)
        if (kTextPropShapeOfRow[i] == m_values.backTransparent)
            shapeRow = i;
    TextPropComboSelect(m_hWnd, IDC_TPROP_BACK_SHAPE, shapeRow);
    TextPropComboSelect(m_hWnd, IDC_TPROP_FRAME,
                        m_values.frameSize >= 0 && m_values.frameSize <= 3 ? m_values.frameSize : -1);
    m_backColour.SetColor(m_values.backColour);
    m_leaderColour.SetColor(m_values.leaderColour);
    CheckDlgButton(IDC_TEXT_HANDWRITING, m_nRec != 0 ? BST_CHECKED : BST_UNCHECKED);
    m_bInApply = false;
}

void CTextPropDlg::ReadControls(bool sizeChanged)
{
    TextPropValues& v = m_values;
    const int page = GetPageNumber();
    CCanvasFigurePage* figures = MainFigures();
    const int single = TextPropSingleSelected(figures, page);
    char face[LF_FACESIZE] = "";
    const int faceRow = TextPropComboRow(m_hWnd, IDC_STAMP_FACE);
    if (faceRow >= 0)
    {
        SendDlgItemMessage(IDC_STAMP_FACE, CB_GETLBTEXT, static_cast<WPARAM>(faceRow), reinterpret_cast<LPARAM>(face));
        LOGFONTA lf = v.font;
        MakeLogFontForFace(lf, face);
        std::strncpy(v.font.lfFaceName, lf.lfFaceName, LF_FACESIZE - 1);
        v.font.lfCharSet = lf.lfCharSet;
        v.font.lfPitchAndFamily = lf.lfPitchAndFamily;
    }
    const int sizeRow = TextPropComboRow(m_hWnd, IDC_STAMP_SIZE);
    if (single >= 0 && !sizeChanged && m_nLoadState != LoadNone)
        v.font.lfHeight = TextPropRecord(m_record).GetS16(FIG_TEXT_FONT_HEIGHT);
    else if (sizeRow >= 0 && sizeRow < 21)
        v.font.lfHeight = kTextFontSizes[sizeRow];
    v.font.lfWeight = IsDlgButtonChecked(IDC_STAMP_BOLD) == BST_CHECKED ? FW_BOLD : 0;
    v.font.lfItalic = IsDlgButtonChecked(IDC_STAMP_ITALIC) == BST_CHECKED ? 1 : 0;
    v.font.lfUnderline = IsDlgButtonChecked(IDC_STAMP_UNDERLINE) == BST_CHECKED ? 1 : 0;
    v.font.lfStrikeOut = IsDlgButtonChecked(IDC_STAMP_STRIKE) == BST_CHECKED ? 1 : 0;
    v.marker = IsDlgButtonChecked(IDC_STAMP_MARKER) == BST_CHECKED ? 1 : 0;
    const int checked = CheckedDialogColor(m_hWnd, kTextPropColorRows, TEXTPROP_COLOR_COUNT);
    m_nColorIndex =
        checked >= 0 ? checked : (IsDlgButtonChecked(IDC_TPROP_OWN_COLOR) == BST_CHECKED ? TEXTPROP_COLOR_OWN : -1);
    if (m_nColorIndex >= 0 && m_nColorIndex < TEXTPROP_COLOR_COUNT)
        v.textColour = kTextPropColorRows[m_nColorIndex].colour;
    const int shapeRow = TextPropComboRow(m_hWnd, IDC_TPROP_BACK_SHAPE);
    if (shapeRow >= 0 && shapeRow < 3)
        v.backTransparent = kTextPropShapeOfRow[shapeRow];
    v.backColour = m_backColour.GetColor();
    v.leaderColour = m_leaderColour.GetColor();
    const int frameRow = TextPropComboRow(m_hWnd, IDC_TPROP_FRAME);
    if (frameRow >= 0)
        v.frameSize = frameRow;
    const int leaderRow = TextPropComboRow(m_hWnd, IDC_TPROP_LEADER_WIDTH);
    if (leaderRow >= 0 && leaderRow < 6)
        v.leaderWidth = kTextPropLeaderWidths[leaderRow];
}

bool CTextPropDlg::LoadFromSelection()
{
    if (m_hWnd == NULL || !IsWindowVisible())
        return false;
    CCanvasFigurePage* figures = MainFigures();
    uint8_t record[PAGE_RECORD_SIZE + 1] = {};
    if (figures == nullptr || !figures->AccessAttributes(GetPageNumber(), -1, record, 3))
        return false;
    const PageRecord& r = TextPropRecord(record);
    if (r.GetTag() != FigureTextBox)
        return false;
    std::memcpy(m_record, record, sizeof m_record);
    TextPropValues& v = m_values;
    char face[FIG_TEXT_FACE_SIZE + 1];
    r.GetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, face, sizeof face);
    std::memset(v.font.lfFaceName, 0, sizeof v.font.lfFaceName);
    std::strncpy(v.font.lfFaceName, face, LF_FACESIZE - 1);
    v.font.lfHeight = r.GetS16(FIG_TEXT_FONT_HEIGHT);
    v.font.lfWeight = r.GetS32(FIG_TEXT_WEIGHT);
    v.font.lfItalic = r.GetU8(FIG_TEXT_ITALIC);
    v.font.lfUnderline = r.GetU8(FIG_TEXT_UNDERLINE);
    v.font.lfStrikeOut = r.GetU8(FIG_TEXT_STRIKE_OUT);
    v.textColour = r.GetU32(FIG_COLOUR);
    v.backTransparent = r.GetU8(FIG_TEXT_BOX_SHAPE);
    v.backColour = r.GetU32(FIG_TEXT_BOX_COLOUR);
    v.frameSize = r.GetU8(FIG_TEXT_FRAME_WIDTH);
    v.leaderWidth = r.GetU8(FIG_TEXT_LEADER_WIDTH);
    v.leaderColour = r.GetU32(FIG_TEXT_LEADER_COLOUR);
    // A new pick is one undo step of its own.
    m_nLoadState = LoadLoaded;
    LoadControls();
    return true;
}

void CTextPropDlg::Apply(bool sizeChanged)
{
    if (m_bInApply || !m_bReady)
        return;
    ReadControls(sizeChanged);
    if (m_nLoadState == LoadNone)
        return;
    CCanvasFigurePage* figures = MainFigures();
    const int page = GetPageNumber();
    const int target = TextPropSingleSelected(figures, page);
    if (target < 0)
    {
        gTextPropBackup = m_values;
        return;
    }
    m_bInApply = true;
    PageRecord& r = TextPropRecord(m_record);
    const TextPropValues& v = m_values;
    char face[FIG_TEXT_FACE_SIZE] = {};
    std::strncpy(face, v.font.lfFaceName, FIG_TEXT_FACE_SIZE - 1);
    r.SetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, face);
    r.SetS16(FIG_TEXT_FONT_HEIGHT, static_cast<int16_t>(std::abs(v.font.lfHeight)));
    r.SetS32(FIG_TEXT_WEIGHT, v.font.lfWeight);
    r.SetU8(FIG_TEXT_ITALIC, v.font.lfItalic);
    r.SetU8(FIG_TEXT_UNDERLINE, v.font.lfUnderline);
    r.SetU8(FIG_TEXT_STRIKE_OUT, v.font.lfStrikeOut);
    r.SetU32(FIG_COLOUR, v.textColour);
    r.SetU8(FIG_TEXT_BOX_SHAPE, static_cast<uint8_t>(v.backTransparent));
    r.SetU32(FIG_TEXT_BOX_COLOUR, v.backColour);
    r.SetU32(FIG_TEXT_LEADER_COLOUR, v.leaderColour);
    r.SetU8(FIG_TEXT_FRAME_WIDTH, static_cast<uint8_t>(v.frameSize));
    r.SetU8(FIG_TEXT_LEADER_WIDTH, static_cast<uint8_t>(v.leaderWidth));

    CCanvasFigure* old = figures->GetFigure(page, target);
    const CString text = GetTextOfFigure(old);
    const int zoom = gnZoomPercent;
    gnZoomPercent = 100;
    // The box follows the text's new size, measured at 100 %.
    HWND board = ghAnnWnd != NULL ? ghAnnWnd : m_hWnd;
    const int fitted = r.GetU8(FIG_TEXT_LAYOUT);
    const int width = MeasureTextBox(board, r, text, 1, fitted, 0, 0, 0);
    const int height = MeasureTextBox(board, r, text, 1, fitted, 0, 0, 1);
    r.SetS16(FIG_TEXT_RIGHT, static_cast<int16_t>(r.GetS16(FIG_TEXT_LEFT) + width));
    r.SetS16(FIG_TEXT_BOTTOM, static_cast<int16_t>(r.GetS16(FIG_TEXT_TOP) + height));

    if (m_nLoadState == LoadLoaded)
    {
        // The first change of a pick: the box is replaced by a changed copy,
        // one undo step that brings the old one back.
        m_nLoadState = LoadChanged;
        FigureApplyArgs args;
        args.fromFile = false;
        args.keepTextPosition = true;
        args.payload = static_cast<const char*>(text);
        args.payloadSize = static_cast<uint32_t>(text.GetLength() + 1);
        ReplaceFigureWithUndoStep(figures, page, target, r, args, kTextPropUndoOp, kTextPropUndoName);
    }
    else
    {
        figures->AccessAttributes(page, target, m_record, 2);
    }
    gnZoomPercent = zoom;
    m_bInApply = false;
    Roles::Board().RedrawBoard(true);
}

void CTextPropDlg::Refresh()
{
    if (m_hWnd != NULL && IsWindowVisible())
        Apply(false);
}

void CTextPropDlg::RestoreSavedProperties()
{
    if (m_hWnd == NULL || m_nLoadState == LoadNone)
        return;
    const int page = GetPageNumber();
    if (TextPropSingleSelected(MainFigures(), page) >= 0)
        return;
    m_values = gTextPropBackup;
    m_nLoadState = LoadNone;
    LoadControls();
}

void CTextPropDlg::OnColorRadio(UINT nID)
{
    for (const DialogColorRow& row : kTextPropColorRows)
        if (static_cast<int>(nID) == row.radioId)
        {
            // The own-colour radio is apart from the twelve: cleared by hand.
            CheckDlgButton(IDC_TPROP_OWN_COLOR, BST_UNCHECKED);
            CheckDialogColor(m_hWnd, kTextPropColorRows, TEXTPROP_COLOR_COUNT,
                             static_cast<int>(&row - kTextPropColorRows));
            Apply(false);
            return;
        }
}

void CTextPropDlg::OnOwnColor()
{
    CheckDialogColor(m_hWnd, kTextPropColorRows, TEXTPROP_COLOR_COUNT, -1);
    CheckDlgButton(IDC_TPROP_OWN_COLOR, BST_CHECKED);
    if (!m_bShown || IsDlgButtonChecked(IDC_TPROP_OWN_COLOR) != BST_CHECKED)
        return;
    static COLORREF custom[16] = {};
    CHOOSECOLORA choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = m_hWnd;
    choose.rgbResult = m_values.textColour;
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (::ChooseColorA(&choose))
        m_values.textColour = choose.rgbResult;
    else
        CheckDlgButton(IDC_TPROP_OWN_COLOR, BST_CHECKED);
    Apply(false);
}

void CTextPropDlg::OnControlChange()
{
    Apply(false);
}

void CTextPropDlg::OnSizeChange()
{
    Apply(true);
}

LRESULT CTextPropDlg::OnColourChosen(WPARAM, LPARAM lParam)
{
    if (static_cast<int>(lParam) == IDC_TPROP_BACK_COLOR || static_cast<int>(lParam) == IDC_TPROP_LEADER_COLOR)
        Apply(false);
    return 0;
}

void CTextPropDlg::OnHandwriting()
{
    m_nRec = IsDlgButtonChecked(IDC_TEXT_HANDWRITING) == BST_CHECKED ? 1 : 0;
    PenInputPanelCommand(NULL, m_nRec != 0 ? PIP_OP_ATTACH : PIP_OP_DETACH);
}

void CTextPropDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTextPropTimer)
    {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    const int page = GetPageNumber();
    if (IsOpen() && m_nLoadState != LoadNone && !TextPropPageHasSelection(page))
    {
        m_values = gTextPropBackup;
        m_nLoadState = LoadNone;
        LoadControls();
    }
    // Beside the gallery's text items the dialog stays without a text box.
    const bool besideGallery = gpSideDlg != nullptr && gpSideDlg->IsShownOnTab(SideTabText);
    if (IsWindowVisible() && !besideGallery)
    {
        const int kind = gpPageDataManager != nullptr ? gpPageDataManager->GetSelectionKind(page, 0) : 0;
        if (kind != FigureTextBox)
        {
            ShowWindow(SW_HIDE);
            if (ghAnnWnd != NULL)
                ::SetTimer(ghAnnWnd, TIMER_ANN_RAISE_TOOLBAR, 10, NULL);
        }
    }
}

void CTextPropDlg::ShowAt(int x, int y, int cx, int cy, UINT flags)
{
    m_bShown = true;
    m_bPlacing = true;
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, cx, cy, flags | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RestartLargeCursorTimer(100);
    m_bPlacing = false;
}

bool CTextPropDlg::IsOpen() const
{
    return m_hWnd != NULL && m_bShown && ::IsWindowVisible(m_hWnd);
}

void CTextPropDlg::RaiseTopmost()
{
    if (!m_bShown || m_hWnd == NULL)
        return;
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RestartLargeCursorTimer(100);
}

void CTextPropDlg::Lower()
{
    if (!m_bShown || m_hWnd == NULL)
        return;
    StopLargeCursor();
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RestartLargeCursorTimer(100);
}

void CTextPropDlg::ShowIfOpen(int nCmdShow)
{
    if (m_hWnd != NULL)
        ::ShowWindow(m_hWnd, m_bShown ? nCmdShow : SW_HIDE);
}

void CTextPropDlg::ShowWithTimerPaused(int nCmdShow)
{
    if (!m_bShown)
        return;
    StopLargeCursor();
    ShowIfOpen(nCmdShow);
    RestartLargeCursorTimer(100);
}

BOOL CTextPropDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CTextPropDlg::OnCancel()
{
    // Esc does not close the dialog; its caption's button does.
}

void CTextPropDlg::OnClose()
{
    m_values = gTextPropBackup;
    m_nLoadState = LoadNone;
    LoadControls();
    m_bShown = false;
    RestartToolbarRaise();
    ShowWindow(SW_HIDE);
}

void CTextPropDlg::OnMove(int x, int y)
{
    CDialog::OnMove(x, y);
    if (m_bReady && !m_bPlacing && IsWindowVisible())
        gbTextPropMovedByUser = true;
}

void CTextPropDlg::OnDestroy()
{
    KillTimer(kTextPropTimer);
    TextPropWriteSettings(m_values);
    PenInputPanelCommand(NULL, PIP_OP_DETACH);
    m_bReady = false;
    CDialog::OnDestroy();
}

bool IsTextPropOpen()
{
    return gpTextPropDlg != nullptr && gpTextPropDlg->IsOpen();
}

CString GetTextOfFigure(const CCanvasFigure* figure)
{
    if (figure == nullptr || figure->GetTag() != FigureTextBox)
        return CString(kTextPropNoText);
    const char* text = figure->LockText();
    CString copy(text != nullptr ? text : "");
    figure->UnlockText();
    return copy;
}

CString GetTextOfFigure(int page, int n)
{
    CCanvasFigurePage* figures = MainFigures();
    if (figures == nullptr)
        return CString(kTextPropNoText);
    if (n >= 0)
        return GetTextOfFigure(figures->GetFigure(page, n));
    const int count = figures->GetCount(page);
    for (int i = 0; i < count; ++i)
    {
        const CCanvasFigure* f = figures->GetFigure(page, i);
        if (f == nullptr || f->IsEmptyOrRemoved() || f->GetTag() != FigureTextBox)
            continue;
        const CString text = GetTextOfFigure(f);
        if (!text.IsEmpty())
            return text;
    }
    return CString();
}
