// Texts of a window's controls that do not fit the room their control gives
// them: labels, check boxes, radio buttons, push buttons, group box captions
// and a combo box's items (each of which it may show left of its arrow),
// each measured in the control's own font as the control draws it, with the
// room its box, frame, button or arrow takes off. Child dialogs (property pages) are looked into too.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Which controls are measured: the shown ones (a dialog as it stands), or
// every one that has a text, hidden ones too (a dialog made from its
// template, whose hidden controls are shown in some state).
enum class CutTextControls
{
    Shown,
    AllWithText
};

namespace cut_texts_detail {

// Room a push button keeps beside its text: the default button's ring (the
// text is clipped there), the raised frame, and a few pixels so that the text
// does not touch the frame. Down, the text is clipped inside the ring.
const int kPushRing = 1;
const int kPushFrame = 2;
const int kPushMargin = 3;
// A group box's caption starts 7 pixels in and must end before its frame's
// right corner.
const int kGroupCaptionInset = 7;
// A check box or radio button draws its box and a gap before the text.
inline int CheckBoxRoom()
{
    return GetSystemMetrics(SM_CXMENUCHECK) + 4;
}
// A list item's text starts a pixel in and needs one after it.
const int kItemPadding = 2;
// A combo box draws the item it shows 2 pixels into the room left of its
// arrow and clips it a pixel before the arrow; 2 pixels are kept on each side
// so that the text does not touch the arrow.
const int kComboItemPadding = 4;

inline std::string Narrow(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, NULL, 0, NULL, NULL);
    std::string narrow(size > 0 ? size : 1, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &narrow[0], size, NULL, NULL);
    narrow.resize(lstrlenA(narrow.c_str()));
    return narrow;
}

inline std::wstring WindowTextOf(HWND control)
{
    const int length = GetWindowTextLengthW(control);
    std::wstring text(length + 1, L'\0');
    GetWindowTextW(control, &text[0], length + 1);
    text.resize(lstrlenW(text.c_str()));
    return text;
}

inline std::wstring ComboItem(HWND combo, int index)
{
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR || length <= 0)
        return std::wstring();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(lstrlenW(text.c_str()));
    return text;
}

// The box the text takes in the control's font, laid out with format (as
// DrawText lays it out) within width.
inline SIZE Need(HWND control, const std::wstring& text, UINT format, int width)
{
    HDC dc = GetDC(control);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font != NULL ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    RECT need = {0, 0, width > 0 ? width : 1, 0};
    DrawTextW(dc, text.c_str(), -1, &need, format | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return SIZE{need.right - need.left, need.bottom - need.top};
}

struct Measure
{
    std::wstring text;
    UINT format;
    int width;  // room across
    int height; // room down
};

// Adds "what: needs WxH, has WxH" when the text does not fit.
inline void Check(HWND control, const char* what, const Measure& m, std::vector<std::string>& cut)
{
    if (m.text.empty())
        return;
    const SIZE need = Need(control, m.text, m.format, m.width);
    if (need.cx <= m.width && need.cy <= m.height)
        return;
    // A text that wraps is told by its width on one line too.
    const SIZE line = Need(control, m.text, (m.format & ~DT_WORDBREAK) | DT_SINGLELINE, m.width);
    char id[64];
    wsprintfA(id, " %d \"", GetDlgCtrlID(control));
    cut.push_back(std::string(what) + id + Narrow(m.text) + "\": needs " + std::to_string(need.cx) + "x" +
                  std::to_string(need.cy) + " (" + std::to_string(line.cx) + " on one line), has " +
                  std::to_string(m.width) + "x" + std::to_string(m.height));
}

inline void CheckStatic(HWND control, LONG style, const RECT& box, std::vector<std::string>& cut)
{
    // Pictures, frames and owner-drawn statics have no text of theirs; an
    // ellipsis style shortens its text on purpose.
    const LONG type = style & SS_TYPEMASK;
    if ((type > SS_RIGHT && type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP) || (style & SS_ELLIPSISMASK) != 0)
        return;
    // As the static draws itself.
    UINT format = type == SS_SIMPLE ? DT_SINGLELINE : DT_EXPANDTABS;
    if (type <= SS_RIGHT)
        format |= DT_WORDBREAK;
    if (type != SS_SIMPLE && (style & SS_CENTERIMAGE) != 0)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE;
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    Check(control, "label", {WindowTextOf(control), format, box.right, box.bottom}, cut);
}

inline void CheckButton(HWND control, LONG style, const RECT& box, std::vector<std::string>& cut)
{
    const LONG kind = style & BS_TYPEMASK;
    if (kind == BS_OWNERDRAW || kind == BS_USERBUTTON || (style & (BS_BITMAP | BS_ICON)) != 0)
        return;
    const UINT lines = (style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE;
    const std::wstring text = WindowTextOf(control);
    const bool check = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
                       kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE;
    if (kind == BS_GROUPBOX)
        Check(control, "group", {text, DT_SINGLELINE, box.right - 2 * kGroupCaptionInset, box.bottom}, cut);
    else if (check && (style & BS_PUSHLIKE) == 0)
        Check(control, "choice", {text, lines, box.right - CheckBoxRoom(), box.bottom}, cut);
    else if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || check)
        Check(control, "button",
              {text, lines, box.right - 2 * (kPushRing + kPushFrame + kPushMargin), box.bottom - 2 * kPushRing}, cut);
}

inline void CheckCombo(HWND control, LONG style, std::vector<std::string>& cut)
{
    // An owner-drawn list draws its items itself.
    if ((style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0)
        return;
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(control, &info))
        return;
    // Any item may be the one shown: each needs the room left of the arrow
    // (a simple combo box has none), and the dropped list's room.
    const bool arrow = info.rcButton.right > info.rcButton.left;
    const int shown = (arrow ? info.rcButton.left : info.rcItem.right) - info.rcItem.left - kComboItemPadding;
    RECT list = {0, 0, 0, 0};
    const bool dropped = info.hwndList != NULL && GetClientRect(info.hwndList, &list);
    const int room = dropped && list.right - kItemPadding < shown ? list.right - kItemPadding : shown;
    const int count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        Check(control, "combo item", {ComboItem(control, i), DT_SINGLELINE | DT_NOPREFIX, room, 0x7fff}, cut);
}

inline void Collect(HWND window, CutTextControls which, std::vector<std::string>& cut)
{
    for (HWND child = GetWindow(window, GW_CHILD); child != NULL; child = GetWindow(child, GW_HWNDNEXT))
    {
        if (which == CutTextControls::Shown && !IsWindowVisible(child))
            continue;
        char cls[64] = "";
        GetClassNameA(child, cls, sizeof cls);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        RECT box = {0, 0, 0, 0};
        GetClientRect(child, &box);
        // A control of no size is never seen: a hidden button kept only
        // for its key (Esc's "キャンセル" of a progress box).
        if (box.right <= 0 && box.bottom <= 0)
            continue;
        if (lstrcmpiA(cls, "Static") == 0)
            CheckStatic(child, style, box, cut);
        else if (lstrcmpiA(cls, "Button") == 0)
            CheckButton(child, style, box, cut);
        else if (lstrcmpiA(cls, "ComboBox") == 0)
            CheckCombo(child, style, cut);
        else if (lstrcmpA(cls, "#32770") == 0)
            Collect(child, which, cut);
    }
}

} // namespace cut_texts_detail

// The texts of window's controls (and of its child dialogs' controls) that
// are wider or taller than the room their control gives them, each as
// "kind id "text": needs WxH, has WxH"; none when every text shows whole.
inline std::vector<std::string> CutTexts(HWND window, CutTextControls which = CutTextControls::Shown)
{
    std::vector<std::string> cut;
    cut_texts_detail::Collect(window, which, cut);
    return cut;
}
