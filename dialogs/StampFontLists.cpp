#include "StampFontLists.h"

#include "BoardMessages.h"
#include "GlobalState.h"
#include "MessageDialogs.h"
#include "PageDrawing.h"
#include "PathHelpers.h"
#include "ProgramLaunchers.h"
#include "StampDialogIds.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "TbDlg.h"
#include "VextrumDlg.h"

#include <cstdlib>
#include <cstring>

const int kStampFontSizes[17] = {8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 30, 35, 40, 50, 60, 70, 80};
const int kTextFontSizes[21] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 28, 30, 35, 40, 50, 60, 70, 80};

const DialogColorRow kStampColorRows[8] = {
    {1078, 500, 0x0000FF}, {1090, 501, 0xFF0000}, {1097, 502, 0x00FF00}, {1099, 503, 0xFF00FF},
    {1077, 504, 0xFFFF00}, {1079, 505, 0x00FFFF}, {1080, 506, 0xFFFFFF}, {1088, 507, 0x000000},
};
const DialogColorRow kTextColorRows[8] = {
    {1103, 500, 0x0000FF}, {1104, 501, 0xFF0000}, {1105, 502, 0x00FF00}, {1106, 503, 0xFF00FF},
    {1107, 504, 0xFFFF00}, {1108, 505, 0x00FFFF}, {1109, 506, 0xFFFFFF}, {1110, 507, 0x000000},
};
const DialogColorRow kTextBackRows[8] = {
    {1082, 500, 0x0000FF}, {1083, 501, 0xFF0000}, {1084, 502, 0x00FF00}, {1085, 503, 0xFF00FF},
    {1086, 504, 0xFFFF00}, {1087, 505, 0x00FFFF}, {1098, 506, 0xFFFFFF}, {1100, 507, 0x000000},
};
const DialogColorRow kTextPropColorRows[12] = {
    {1088, 500, 0x0000FF}, {1090, 501, 0xFF0000}, {1097, 502, 0x00FF00}, {1099, 503, 0xFF00FF},
    {1112, 504, 0xFFFF00}, {1113, 505, 0x00FFFF}, {1114, 506, 0xFFFFFF}, {1115, 507, 0x000000},
    {1116, 516, 0x008000}, {1117, 679, 0x800080}, {1118, 680, 0x000080}, {1119, 681, 0x008080},
};

namespace {

const char kScreenKeyboardTitle[] = "スクリーン キーボード";
const char kNoScreenKeyboard[] = "スクリーンキーボードがありません";

void FontFacesAdd(std::vector<LOGFONTA>& faces, const LOGFONTA& font)
{
    if (font.lfFaceName[0] == '@' || font.lfFaceName[0] == '\0')
        return;
    for (const LOGFONTA& known : faces)
        if (std::strcmp(known.lfFaceName, font.lfFaceName) == 0)
            return;
    faces.push_back(font);
}

int CALLBACK FontFacesEnumProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM list)
{
    FontFacesAdd(*reinterpret_cast<std::vector<LOGFONTA>*>(list), *font);
    return 1;
}

} // namespace

std::vector<LOGFONTA> ProgramFontFaces()
{
    std::vector<LOGFONTA> faces;
    for (int which = 0; which < 2; ++which)
        if (const EnumeratedFontList* list = GetEnumeratedFontList(which))
            for (int i = 0; i < list->count && i < EnumeratedFontList::MaxFonts; ++i)
                FontFacesAdd(faces, list->fonts[i]);
    if (!faces.empty())
        return faces;
    HDC dc = ::GetDC(NULL);
    for (BYTE charSet : {static_cast<BYTE>(DEFAULT_CHARSET), static_cast<BYTE>(SHIFTJIS_CHARSET)})
    {
        LOGFONTA wanted = {};
        wanted.lfCharSet = charSet;
        ::EnumFontFamiliesExA(dc, &wanted, reinterpret_cast<FONTENUMPROCA>(FontFacesEnumProc),
                              reinterpret_cast<LPARAM>(&faces), 0);
    }
    ::ReleaseDC(NULL, dc);
    return faces;
}

int FontSizeIndexForHeight(const int* sizes, int count, int height)
{
    const int wanted = std::abs(height);
    int found = -1;
    for (int i = 0; i < count; ++i)
        if (sizes[i] <= wanted)
            found = i;
    return found;
}

int PresetFontControls(HWND dialog, const std::vector<LOGFONTA>& faces, const int* sizes, int count,
                       const LOGFONTA& font)
{
    for (const LOGFONTA& face : faces)
        ::SendDlgItemMessageA(dialog, IDC_STAMP_FACE, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.lfFaceName));
    const LRESULT face = ::SendDlgItemMessageA(dialog, IDC_STAMP_FACE, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(font.lfFaceName));
    if (face != LB_ERR)
    {
        ::SendDlgItemMessageA(dialog, IDC_STAMP_FACE, LB_SETCURSEL, static_cast<WPARAM>(face), 0);
        ::SendDlgItemMessageA(dialog, IDC_STAMP_FACE, LB_SETTOPINDEX, static_cast<WPARAM>(face), 0);
    }
    for (int i = 0; i < count; ++i)
    {
        char text[8];
        wsprintfA(text, "%d", sizes[i]);
        ::SendDlgItemMessageA(dialog, IDC_STAMP_SIZE, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    const int sizeRow = FontSizeIndexForHeight(sizes, count, font.lfHeight);
    ::SendDlgItemMessageA(dialog, IDC_STAMP_SIZE, LB_SETCURSEL, static_cast<WPARAM>(sizeRow), 0);
    ::CheckDlgButton(dialog, IDC_STAMP_BOLD, font.lfWeight >= FW_BOLD ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(dialog, IDC_STAMP_ITALIC, font.lfItalic ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(dialog, IDC_STAMP_UNDERLINE, font.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(dialog, IDC_STAMP_STRIKE, font.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
    return sizeRow;
}

const LOGFONTA* ChosenFontFace(HWND dialog, const std::vector<LOGFONTA>& faces)
{
    const LRESULT row = ::SendDlgItemMessageA(dialog, IDC_STAMP_FACE, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR || row >= static_cast<LRESULT>(faces.size()))
        return nullptr;
    return &faces[static_cast<size_t>(row)];
}

void ReadFontStyleControls(HWND dialog, LOGFONTA& font, const int* sizes, int count, LONG fallbackHeight)
{
    const LRESULT sizeRow = ::SendDlgItemMessageA(dialog, IDC_STAMP_SIZE, LB_GETCURSEL, 0, 0);
    font.lfHeight = sizeRow >= 0 && sizeRow < count ? -sizes[sizeRow] : fallbackHeight;
    font.lfWidth = 0;
    if (::IsDlgButtonChecked(dialog, IDC_STAMP_BOLD) == BST_CHECKED)
        font.lfWeight = FW_BOLD;
    font.lfItalic = ::IsDlgButtonChecked(dialog, IDC_STAMP_ITALIC) == BST_CHECKED ? 1 : 0;
    font.lfUnderline = ::IsDlgButtonChecked(dialog, IDC_STAMP_UNDERLINE) == BST_CHECKED ? 1 : 0;
    font.lfStrikeOut = ::IsDlgButtonChecked(dialog, IDC_STAMP_STRIKE) == BST_CHECKED ? 1 : 0;
}

int DialogColorIndex(const DialogColorRow* rows, int count, COLORREF colour)
{
    for (int i = 0; i < count; ++i)
        if (rows[i].colour == colour)
            return i;
    return -1;
}

void SetDialogColorIcons(HWND dialog, const DialogColorRow* rows, int count)
{
    HINSTANCE instance = ::GetModuleHandleA(NULL);
    for (int i = 0; i < count; ++i)
    {
        HICON icon = static_cast<HICON>(
            ::LoadImageA(instance, MAKEINTRESOURCEA(rows[i].iconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
        if (icon != NULL)
            ::SendDlgItemMessageA(dialog, rows[i].radioId, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    }
}

int CheckedDialogColor(HWND dialog, const DialogColorRow* rows, int count)
{
    for (int i = 0; i < count; ++i)
        if (::IsDlgButtonChecked(dialog, rows[i].radioId) == BST_CHECKED)
            return i;
    return -1;
}

void CheckDialogColor(HWND dialog, const DialogColorRow* rows, int count, int index)
{
    for (int i = 0; i < count; ++i)
        ::CheckDlgButton(dialog, rows[i].radioId, i == index ? BST_CHECKED : BST_UNCHECKED);
}

void CTypingHistory::Clear()
{
    m_entries.clear();
    m_nCurrent = -1;
}

void CTypingHistory::Record(const char* text, int selStart, int selEnd)
{
    const std::string typed = text != nullptr ? text : "";
    if (m_nCurrent >= 0 && m_entries[static_cast<size_t>(m_nCurrent)].text == typed)
        return;
    m_entries.resize(static_cast<size_t>(m_nCurrent + 1));
    m_entries.push_back(Entry{typed, selStart, selEnd});
    if (m_entries.size() > MaxEntries)
        m_entries.erase(m_entries.begin());
    m_nCurrent = static_cast<int>(m_entries.size()) - 1;
}

const CTypingHistory::Entry* CTypingHistory::Back()
{
    if (!CanGoBack())
        return nullptr;
    return &m_entries[static_cast<size_t>(--m_nCurrent)];
}

const CTypingHistory::Entry* CTypingHistory::Forward()
{
    if (!CanGoForward())
        return nullptr;
    return &m_entries[static_cast<size_t>(++m_nCurrent)];
}

namespace {

struct LogFontLongKey
{
    const char* key;
    LONG LOGFONTA::*field;
};
const LogFontLongKey kLogFontLongKeys[] = {{"FontHeight", &LOGFONTA::lfHeight},
                                           {"FontWidth", &LOGFONTA::lfWidth},
                                           {"FontEscapement", &LOGFONTA::lfEscapement},
                                           {"FontOrientation", &LOGFONTA::lfOrientation},
                                           {"FontWeight", &LOGFONTA::lfWeight}};
struct LogFontByteKey
{
    const char* key;
    BYTE LOGFONTA::*field;
};
const LogFontByteKey kLogFontByteKeys[] = {
    {"FontItalic", &LOGFONTA::lfItalic},           {"FontUnderline", &LOGFONTA::lfUnderline},
    {"FontStrikeOut", &LOGFONTA::lfStrikeOut},     {"FontCharSet", &LOGFONTA::lfCharSet},
    {"FontOutPrecision", &LOGFONTA::lfOutPrecision}, {"FontClipPrecision", &LOGFONTA::lfClipPrecision},
    {"FontQuality", &LOGFONTA::lfQuality},         {"FontPitchAndFamily", &LOGFONTA::lfPitchAndFamily}};

} // namespace

CString ReadLogFontKeys(const char* section, LOGFONTA& font, int defHeight, int defWeight)
{
    LOGFONTA read = {};
    for (const LogFontLongKey& k : kLogFontLongKeys)
        read.*k.field = IniGetInt(section, k.key,
                                  k.field == &LOGFONTA::lfHeight ? defHeight
                                                                 : (k.field == &LOGFONTA::lfWeight ? defWeight : 0));
    for (const LogFontByteKey& k : kLogFontByteKeys)
        read.*k.field = static_cast<BYTE>(IniGetInt(section, k.key, 0));
    const char* face = IniGetStringDefault(section, "FontFaceName", "");
    std::strncpy(read.lfFaceName, face != nullptr ? face : "", LF_FACESIZE - 1);
    font = read;
    return CString(read.lfFaceName);
}

void WriteLogFontKeys(const char* section, const LOGFONTA& font)
{
    for (const LogFontLongKey& k : kLogFontLongKeys)
        IniWriteInt(section, k.key, font.*k.field);
    for (const LogFontByteKey& k : kLogFontByteKeys)
        IniWriteInt(section, k.key, font.*k.field);
    IniWriteString(section, "FontFaceName", font.lfFaceName);
}

void SetHistoryIcons(HWND dialog)
{
    const int icons[2][2] = {{IDC_STAMP_BACK, 269}, {IDC_STAMP_FORWARD, 271}};
    for (const auto& icon : icons)
    {
        HICON handle = static_cast<HICON>(
            ::LoadImageA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(icon[1]), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
        if (handle != NULL)
            ::SendDlgItemMessageA(dialog, icon[0], BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(handle));
    }
}

void EnableHistoryButtons(HWND dialog, const CTypingHistory& history)
{
    ::EnableWindow(::GetDlgItem(dialog, IDC_STAMP_BACK), history.CanGoBack());
    ::EnableWindow(::GetDlgItem(dialog, IDC_STAMP_FORWARD), history.CanGoForward());
}

void RecordTypedText(HWND dialog, CTypingHistory& history)
{
    HWND edit = ::GetDlgItem(dialog, IDC_STAMP_TEXT);
    const int length = ::GetWindowTextLengthA(edit);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::GetWindowTextA(edit, &text[0], length + 1);
    DWORD start = 0, end = 0;
    ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    history.Record(text.c_str(), static_cast<int>(start), static_cast<int>(end));
    EnableHistoryButtons(dialog, history);
}

bool StepTypingHistory(HWND dialog, CTypingHistory& history, int step)
{
    const CTypingHistory::Entry* entry = step < 0 ? history.Back() : history.Forward();
    if (entry != nullptr)
    {
        HWND edit = ::GetDlgItem(dialog, IDC_STAMP_TEXT);
        ::SetWindowTextA(edit, entry->text.c_str());
        ::SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(entry->selStart), entry->selEnd);
        ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    }
    EnableHistoryButtons(dialog, history);
    return entry != nullptr;
}

CPreviewBitmap::~CPreviewBitmap()
{
    Release();
}

void CPreviewBitmap::Release()
{
    if (m_hMemory != NULL)
    {
        ::SelectObject(m_hMemory, m_hOld);
        ::DeleteDC(m_hMemory);
    }
    if (m_hBitmap != NULL)
        ::DeleteObject(m_hBitmap);
    m_hMemory = NULL;
    m_hBitmap = NULL;
    m_hOld = NULL;
}

HDC CPreviewBitmap::Begin(HWND control, RECT& client)
{
    if (control == NULL || !::GetClientRect(control, &client) || client.right <= 0 || client.bottom <= 0)
        return NULL;
    if (m_hMemory == NULL || m_hControl != control || m_size.cx != client.right || m_size.cy != client.bottom)
    {
        Release();
        HDC screen = ::GetDC(control);
        m_hMemory = ::CreateCompatibleDC(screen);
        m_hBitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
        ::ReleaseDC(control, screen);
        m_hOld = ::SelectObject(m_hMemory, m_hBitmap);
        m_hControl = control;
        m_size = SIZE{client.right, client.bottom};
    }
    ::SelectClipRgn(m_hMemory, NULL);
    return m_hMemory;
}

void CPreviewBitmap::End()
{
    if (m_hControl != NULL)
        ::RedrawWindow(m_hControl, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CPreviewBitmap::Paint(const DRAWITEMSTRUCT* item)
{
    if (item == nullptr)
        return;
    const RECT& rc = item->rcItem;
    if (m_hMemory == NULL)
    {
        ::FillRect(item->hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    ::BitBlt(item->hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, m_hMemory, 0, 0, SRCCOPY);
}

void BeginToolDialog(HWND dialog)
{
    Roles::Board().EnterModalDialogState(dialog);
    if (ghAnnWnd != NULL)
        ::SetWindowPos(ghAnnWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (Roles::Toolbar().GetToolbarWindow() != NULL)
        Roles::Toolbar().DropFromTop();
}

void RestartToolbarRaise()
{
    if (Roles::Toolbar().GetToolbarWindow() != NULL)
        Roles::Toolbar().RestartRaiseTimer(100);
    if (ghAnnWnd != NULL)
        ::SetTimer(ghAnnWnd, TIMER_ANN_RAISE_TOOLBAR, 10, NULL);
}

bool IsScreenKeyboardShown()
{
    return ::FindWindowA(NULL, kScreenKeyboardTitle) != NULL;
}

bool OpenScreenKeyboard(HWND dialog)
{
    if (HWND open = ::FindWindowA(NULL, kScreenKeyboardTitle))
        ::SendMessageA(open, WM_CLOSE, 0, 0);
    if (ghAnnWnd != NULL)
        ::SetWindowPos(ghAnnWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (Roles::Toolbar().GetToolbarWindow() != NULL)
        Roles::Toolbar().DropFromTop();
    const CString path = GetOnScreenKeyboardPath();
    const HINSTANCE result = gpfnShellExecute(dialog, "open", path, NULL, NULL, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) <= 32)
    {
        ShowOkMessage(kNoScreenKeyboard, "");
        return false;
    }
    return true;
}

void CTypedTextDlg::OnTextChanged()
{
    DrawPreview();
    RecordTypedText(m_hWnd, m_history);
}

void CTypedTextDlg::OnClear()
{
    SetDlgItemText(IDC_STAMP_TEXT, "");
    DrawPreview();
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_STAMP_TEXT));
}

void CTypedTextDlg::OnScreenKeyboard()
{
    OpenScreenKeyboard(m_hWnd);
    m_nKeyboardTicks = 0;
    SetTimer(TypedKeyboardTimer, 500, NULL);
}

void CTypedTextDlg::OnPaint()
{
    CDialog::OnPaint();
    SetTimer(TypedPreviewTimer, 1, NULL);
}

void CTypedTextDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (nIDCtl == IDC_STAMP_PREVIEW)
        m_preview.Paint(lpDrawItemStruct);
    else
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CTypedTextDlg::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    case TypedPreviewTimer:
        KillTimer(TypedPreviewTimer);
        DrawPreview();
        break;
    case TypedFocusTimer:
        KillTimer(TypedFocusTimer);
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_STAMP_TEXT));
        break;
    case TypedKeyboardTimer:
        if (IsScreenKeyboardShown() && TextEditShown())
            ::SetFocus(::GetDlgItem(m_hWnd, IDC_STAMP_TEXT));
        if (++m_nKeyboardTicks >= 4)
            KillTimer(TypedKeyboardTimer);
        break;
    default:
        CDialog::OnTimer(nIDEvent);
    }
}
