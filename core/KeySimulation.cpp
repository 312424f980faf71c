#include "KeySimulation.h"

#include <imm.h>

#include <cstring>

int gnShiftHeld = 0;
int gnCtrlHeld = 0;
int gnAltHeld = 0;

namespace {

struct NamedKey
{
    const char* name;
    int virtualKey;
};

// Key words are these names in braces. The names of the key-name table start
// with them, in this order.
const NamedKey kKeyNames[] = {
    {"ESC", 27},       {"F1", 112},       {"F2", 113},       {"F3", 114},       {"F4", 115},       {"F5", 116},
    {"F6", 117},       {"F7", 118},       {"F8", 119},       {"F9", 120},       {"F10", 121},      {"F11", 122},
    {"F12", 123},      {"BS", 8},         {"Tab", 9},        {"CapsLock", 240}, {"Enter", 13},     {"Shift", 16},
    {"Insert", 45},    {"Ctrl", 17},      {"Alt", 18},       {"", 32},          {"UP", 38},        {"DOWN", 40},
    {"LEFT", 37},      {"RIGHT", 39},     {"Home", 36},      {"PgUp", 33},      {"PgDn", 34},      {"End", 35},
    {"Del", 46},       {"Numpad1", 0x61}, {"Numpad2", 0x62}, {"Numpad3", 0x63}, {"Numpad4", 0x64}, {"Numpad5", 0x65},
    {"Numpad6", 0x66}, {"Numpad7", 0x67}, {"Numpad8", 0x68}, {"Numpad9", 0x69}, {"0", 0x30},       {"1", 0x31},
    {"2", 0x32},       {"3", 0x33},       {"4", 0x34},       {"5", 0x35},       {"6", 0x36},       {"7", 0x37},
    {"8", 0x38},       {"9", 0x39},       {"A", 0x41},       {"B", 0x42},       {"C", 0x43},       {"D", 0x44},
    {"E", 0x45},       {"F", 0x46},       {"G", 0x47},       {"H", 0x48},       {"I", 0x49},       {"J", 0x4A},
    {"K", 0x4B},       {"L", 0x4C},       {"M", 0x4D},       {"N", 0x4E},       {"O", 0x4F},       {"P", 0x50},
    {"Q", 0x51},       {"R", 0x52},       {"S", 0x53},       {"T", 0x54},       {"U", 0x55},       {"V", 0x56},
    {"W", 0x57},       {"X", 0x58},       {"Y", 0x59},       {"Z", 0x5A},
};
const int kKeyWordCount = 31;
static_assert(sizeof kKeyNames / sizeof kKeyNames[0] == 76, "key-name table");

// Typed with Shift on the Japanese layout.
const char kShiftedChars[] = "!\"#$%&'()=~|`{+*}<>?_";
static_assert(sizeof kShiftedChars - 1 == 21, "shifted characters");

// The key word's virtual key, 0 when text is none of them.
int FindKeyWord(const char* text)
{
    size_t length = strlen(text);
    if (length < 2 || text[0] != '{' || text[length - 1] != '}')
        return 0;
    for (int i = 0; i < kKeyWordCount; ++i)
    {
        const char* name = kKeyNames[i].name;
        if (strlen(name) == length - 2 && _strnicmp(text + 1, name, length - 2) == 0)
            return kKeyNames[i].virtualKey;
    }
    return 0;
}

int* HeldFlag(int virtualKey)
{
    switch (virtualKey)
    {
    case VK_SHIFT:
        return &gnShiftHeld;
    case VK_CONTROL:
        return &gnCtrlHeld;
    case VK_MENU:
        return &gnAltHeld;
    default:
        return NULL;
    }
}

enum PostedMessages
{
    DownCharUp,
    CharOnly,
    DownScrollUp,
    DownUp
};

struct PostedWord
{
    const char* word;
    int virtualKey;
    PostedMessages messages;
    int scrollCode;
};

const PostedWord kPostedWords[] = {
    {"{Bs}", 8, DownCharUp, 0},
    {"{Tab}", 9, DownCharUp, 0},
    {"{Enter}", 13, DownCharUp, 0},
    {"{Space}", 32, CharOnly, 0},
    {"{PgUp}", 33, DownScrollUp, SB_PAGEUP},
    {"{PgDn}", 34, DownScrollUp, SB_PAGEDOWN},
    {"{Home}", 36, DownUp, 0},
    {"{End}", 35, DownUp, 0},
    {"{Left}", 37, DownUp, 0},
    {"{Up}", 38, DownUp, 0},
    {"{Right}", 39, DownUp, 0},
    {"{Down}", 40, DownUp, 0},
    {"{Insert}", 45, DownUp, 0},
    {"{Del}", 46, DownUp, 0},
};

} // namespace

void PressKey(int virtualKey)
{
    const BYTE vk = static_cast<BYTE>(virtualKey);
    const BYTE scan = static_cast<BYTE>(MapVirtualKeyA(vk, 0));
    if (int* held = HeldFlag(virtualKey))
    {
        keybd_event(vk, scan, *held ? 0 : KEYEVENTF_KEYUP, 0);
        return;
    }
    keybd_event(vk, scan, 0, 0);
    keybd_event(vk, scan, KEYEVENTF_KEYUP, 0);
}

void SendKeysText(const char* text)
{
    if (text == NULL)
        return;
    if (text[0] == '{')
    {
        int vk = FindKeyWord(text);
        if (vk != 0)
            PressKey(vk);
        return;
    }
    // While the caller holds Shift every character is typed with it, so
    // Shift is neither pressed again nor let go in between.
    const bool callerHoldsShift = gnShiftHeld != 0;
    for (const char* p = text; *p != '\0'; ++p)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (IsDBCSLeadByte(c) && p[1] != '\0')
        {
            ++p; // the trail byte may look like a plain character
            continue;
        }
        if (c < 0x20 || c >= 0x80)
            continue;
        const SHORT key = VkKeyScanA(static_cast<char>(c));
        if (key == -1)
            continue;
        const bool shifted = !callerHoldsShift && strchr(kShiftedChars, c) != NULL;
        if (shifted)
        {
            gnShiftHeld = 1;
            PressKey(VK_SHIFT);
        }
        // Letters go unshifted whatever their case, so that "Z" with Ctrl
        // is Ctrl+Z.
        PressKey(LOBYTE(key));
        if (shifted)
        {
            gnShiftHeld = 0;
            PressKey(VK_SHIFT);
        }
    }
}

int SendKeysWithModifier(int modifier, const char* text)
{
    int* held = HeldFlag(modifier);
    if (held == NULL)
        return 1;
    *held = 1;
    PressKey(modifier);
    SendKeysText(text);
    *held = 0;
    PressKey(modifier);
    return 0;
}

void PostKeyWord(HWND wnd, const char* keyWord)
{
    if (keyWord == NULL || keyWord[0] != '{')
        return;
    for (const PostedWord& w : kPostedWords)
    {
        if (_stricmp(keyWord, w.word) != 0)
            continue;
        const WPARAM vk = static_cast<WPARAM>(w.virtualKey);
        switch (w.messages)
        {
        case DownCharUp:
            PostMessageA(wnd, WM_KEYDOWN, vk, 1);
            PostMessageA(wnd, WM_CHAR, vk, 1);
            PostMessageA(wnd, WM_KEYUP, vk, 1);
            break;
        case CharOnly:
            PostMessageA(wnd, WM_CHAR, vk, 1);
            break;
        case DownScrollUp:
            PostMessageA(wnd, WM_KEYDOWN, vk, 1);
            PostMessageA(wnd, WM_VSCROLL, static_cast<WPARAM>(w.scrollCode), 1);
            PostMessageA(wnd, WM_KEYUP, vk, 1);
            break;
        case DownUp:
            PostMessageA(wnd, WM_KEYDOWN, vk, 1);
            PostMessageA(wnd, WM_KEYUP, vk, 1);
            break;
        }
        return;
    }
}

const char* GetKeyName(int virtualKey)
{
    const int vk = virtualKey & 0xFF;
    for (const NamedKey& k : kKeyNames)
    {
        if (k.virtualKey == vk)
            return k.name;
    }
    return "";
}

void SetImeOpen(HWND wnd, BOOL open)
{
    HIMC context = ImmGetContext(wnd);
    if (context == NULL)
        return;
    ImmSetOpenStatus(context, open);
    ImmReleaseContext(wnd, context);
}
