// Every dialog of the suite's programs, made from the template the program
// carries, shows each of its texts whole: labels, choices, buttons, group
// captions and combo items, hidden controls too (each is shown in some
// state). The measure itself is checked on controls made too narrow and
// wide enough.
#include "CutTexts.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

INT_PTR CALLBACK TemplateOnly(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

std::string ProgramFolderFile(const char* name)
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

// Past a name or ordinal field of a dialog template (menu, class).
const WORD* SkipNameField(const WORD* at)
{
    if (*at == 0xFFFF)
        return at + 2;
    while (*at != 0)
        ++at;
    return at + 1;
}

// A dialog class a template names that this process does not know is stood
// in for by the plain dialog's procedure: the dialog's controls are the same.
void KnowDialogClass(const wchar_t* name)
{
    WNDCLASSEXW known = {};
    known.cbSize = sizeof known;
    if (GetClassInfoExW(NULL, name, &known) || GetClassInfoExW(GetModuleHandleW(NULL), name, &known))
        return;
    WNDCLASSEXW stand = {};
    stand.cbSize = sizeof stand;
    stand.style = CS_GLOBALCLASS;
    stand.lpfnWndProc = DefDlgProcW;
    stand.cbWndExtra = DLGWINDOWEXTRA;
    stand.hInstance = GetModuleHandleW(NULL);
    stand.lpszClassName = name;
    RegisterClassExW(&stand);
}

struct TemplateRun
{
    std::string name;
    HWND dialog;
};

// The dialog made from the template named name of module, hidden: a copy of
// the template that does not fail for a control it cannot make and does not
// show itself; a child template (a property page) goes into host.
TemplateRun MakeFromTemplate(HMODULE module, LPCWSTR name, HWND host)
{
    TemplateRun run = {IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<ULONG_PTR>(name))
                                            : cut_texts_detail::Narrow(name),
                       NULL};
    HRSRC found = FindResourceW(module, name, MAKEINTRESOURCEW(5));
    HGLOBAL loaded = found != NULL ? LoadResource(module, found) : NULL;
    const void* bytes = loaded != NULL ? LockResource(loaded) : NULL;
    const DWORD size = found != NULL ? SizeofResource(module, found) : 0;
    if (bytes == NULL || size < 26)
        return run;
    std::vector<DWORD> copy((size + 3) / 4 + 1, 0);
    memcpy(copy.data(), bytes, size);
    const WORD* words = reinterpret_cast<const WORD*>(copy.data());
    const bool extended = words[0] == 1 && words[1] == 0xFFFF;
    DWORD& style = copy[extended ? 3 : 0];
    style = (style | DS_NOFAILCREATE) & ~WS_VISIBLE;
    // Header: DLGTEMPLATEEX is 26 bytes, DLGTEMPLATE 18; then the menu and
    // the class.
    const WORD* klass = SkipNameField(words + (extended ? 13 : 9));
    if (*klass != 0 && *klass != 0xFFFF)
        KnowDialogClass(reinterpret_cast<const wchar_t*>(klass));
    run.dialog = CreateDialogIndirectParamW(module, reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()),
                                            (style & WS_CHILD) != 0 ? host : NULL, TemplateOnly, 0);
    return run;
}

BOOL CALLBACK AddDialogName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    auto* names = reinterpret_cast<std::vector<std::wstring>*>(param);
    // An ordinal is kept as "#n", which the resource functions take as it.
    names->push_back(IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name);
    return TRUE;
}

class DialogTextsTest : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
    }
};

} // namespace

TEST_P(DialogTextsTest, EveryTextOfEveryDialogTemplateShowsWhole)
{
    const std::string path = ProgramFolderFile(GetParam());
    HMODULE module = LoadLibraryExA(path.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, module) << path;
    std::vector<std::wstring> names;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(5), AddDialogName, reinterpret_cast<LONG_PTR>(&names));
    // Property pages are children of a window of their own.
    HWND host = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 800, 600, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, host);
    int made = 0;
    std::vector<std::string> cut;
    for (const std::wstring& name : names)
    {
        const TemplateRun run = MakeFromTemplate(module, name.c_str(), host);
        EXPECT_NE(nullptr, run.dialog) << GetParam() << " dialog " << run.name << " was not made";
        if (run.dialog == NULL)
            continue;
        ++made;
        for (const std::string& text : CutTexts(run.dialog, CutTextControls::AllWithText))
            cut.push_back("dialog " + run.name + ": " + text);
        DestroyWindow(run.dialog);
    }
    DestroyWindow(host);
    FreeLibrary(module);
    EXPECT_GT(made, 0) << GetParam() << " has no dialog";
    std::string list;
    for (const std::string& text : cut)
        list += "\n  " + text;
    EXPECT_TRUE(cut.empty()) << GetParam() << ", " << made << " dialogs:" << list;
}

// The suite's programs; its libraries carry no dialog.
INSTANTIATE_TEST_SUITE_P(Programs, DialogTextsTest,
                         testing::Values("Vextrum.exe", "Lumidra.exe", "Vidorama.exe", "Tirvok.exe"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             const std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

namespace {

// A window holding one control of the given class, style and size, in the
// font the suite's dialogs use.
class OneControl
{
public:
    OneControl(const wchar_t* cls, DWORD style, const wchar_t* text, int width, int height)
    {
        parent_ = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 200, NULL, NULL, NULL, NULL);
        font_ = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, L"MS UI Gothic");
        control_ = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 4, 4, width, height, parent_, NULL,
                                   NULL, NULL);
        SendMessageW(control_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    ~OneControl()
    {
        DestroyWindow(parent_);
        DeleteObject(font_);
    }
    HWND Parent() const { return parent_; }
    HWND Control() const { return control_; }
    // The width the text takes in the control's font.
    int TextWidth(const wchar_t* text) const { return cut_texts_detail::Need(control_, text, DT_SINGLELINE, 1).cx; }

private:
    HWND parent_;
    HWND control_;
    HFONT font_;
};

struct ControlCase
{
    const wchar_t* cls;
    DWORD style;
    // What the control takes beside its text across.
    int around;
};

} // namespace

// Each kind of control is told cut when it is a pixel too narrow for its
// text with what it draws around it, and not when it has that pixel; a
// hidden one counts only when hidden controls are asked for.
TEST(CutTextsTest, EachKindIsCutOnlyWhenItsTextIsWiderThanItsRoom)
{
    const wchar_t* text = L"横 ８ページ印刷";
    const int box = GetSystemMetrics(SM_CXMENUCHECK) + 4;
    const ControlCase cases[] = {
        {L"Static", SS_LEFT, 0},           {L"Static", SS_LEFTNOWORDWRAP, 0}, {L"Button", BS_AUTORADIOBUTTON, box},
        {L"Button", BS_AUTOCHECKBOX, box}, {L"Button", BS_PUSHBUTTON, 12},    {L"Button", BS_GROUPBOX, 14},
    };
    for (const ControlCase& c : cases)
    {
        int width = 0;
        {
            OneControl probe(c.cls, c.style, text, 300, 24);
            width = probe.TextWidth(text) + c.around;
            EXPECT_TRUE(CutTexts(probe.Parent()).empty());
        }
        OneControl narrow(c.cls, c.style, text, width - 1, 24);
        const std::vector<std::string> cut = CutTexts(narrow.Parent());
        EXPECT_EQ(1u, cut.size()) << c.style << ": " << testing::PrintToString(cut);
        ShowWindow(narrow.Control(), SW_HIDE);
        EXPECT_TRUE(CutTexts(narrow.Parent()).empty()) << c.style;
        EXPECT_EQ(1u, CutTexts(narrow.Parent(), CutTextControls::AllWithText).size()) << c.style;
        OneControl fits(c.cls, c.style, text, width, 24);
        EXPECT_TRUE(CutTexts(fits.Parent()).empty())
            << c.style << ": " << testing::PrintToString(CutTexts(fits.Parent()));
    }
}

// A label one line high whose text wraps shows its first line only.
TEST(CutTextsTest, ALabelThatWrapsPastItsHeightIsCut)
{
    OneControl label(L"Static", SS_LEFT, L"ページから", 200, 14);
    const int line = cut_texts_detail::Need(label.Control(), L"ページから", DT_SINGLELINE, 1).cy;
    EXPECT_TRUE(CutTexts(label.Parent()).empty());
    SetWindowPos(label.Control(), NULL, 0, 0, label.TextWidth(L"ページから") - 1, line, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(1u, CutTexts(label.Parent()).size());
    SetWindowPos(label.Control(), NULL, 0, 0, label.TextWidth(L"ページから") - 1, 2 * line, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(CutTexts(label.Parent()).empty()) << "two lines fit two lines' height";
}

// Every item of a combo box is measured against the room left of its arrow,
// where the combo box shows the item chosen, whether it is chosen now or
// not: an item as wide as the combo box itself is cut, one with the arrow's
// width and the item's padding beside it is not.
TEST(CutTextsTest, AComboItemIsCutWhenItDoesNotFitLeftOfTheArrow)
{
    const wchar_t* longer = L"ラジオ品質(22kHz ステレオ 16 ビット) - 推奨";
    OneControl combo(L"ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL, L"", 400, 200);
    SendMessageW(combo.Control(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"短い"));
    SendMessageW(combo.Control(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(longer));
    SendMessageW(combo.Control(), CB_SETCURSEL, 0, 0);
    EXPECT_TRUE(CutTexts(combo.Parent()).empty()) << testing::PrintToString(CutTexts(combo.Parent()));

    // The width of the combo box beside the room left of its arrow.
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo.Control(), &info));
    RECT window = {};
    GetWindowRect(combo.Control(), &window);
    const int around =
        (window.right - window.left) - (info.rcButton.left - info.rcItem.left) + cut_texts_detail::kComboItemPadding;
    for (int selected : {0, 1})
    {
        SCOPED_TRACE(selected);
        SendMessageW(combo.Control(), CB_SETCURSEL, selected, 0);
        SetWindowPos(combo.Control(), NULL, 0, 0, combo.TextWidth(longer), 200, SWP_NOMOVE | SWP_NOZORDER);
        std::vector<std::string> cut = CutTexts(combo.Parent());
        ASSERT_EQ(1u, cut.size()) << testing::PrintToString(cut);
        EXPECT_EQ(0u, cut[0].find("combo item")) << cut[0];
        SetWindowPos(combo.Control(), NULL, 0, 0, combo.TextWidth(longer) + around - 1, 200, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(1u, CutTexts(combo.Parent()).size()) << "a pixel short";
        SetWindowPos(combo.Control(), NULL, 0, 0, combo.TextWidth(longer) + around, 200, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_TRUE(CutTexts(combo.Parent()).empty()) << testing::PrintToString(CutTexts(combo.Parent()));
    }
}
