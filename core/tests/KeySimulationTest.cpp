// Simulated keys as a low-level keyboard hook of this process sees them,
// key messages posted to a window, key names and the input method switch.
#include "KeySimulation.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <imm.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gSeen;

// "Shift down", "A up", ...; left and right modifiers under their common name.
std::string Describe(DWORD vk, bool up)
{
    std::string name;
    switch (vk)
    {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
        name = "Shift";
        break;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
        name = "Ctrl";
        break;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
        name = "Alt";
        break;
    case VK_DELETE:
        name = "Del";
        break;
    case VK_SPACE:
        name = "Space";
        break;
    case VK_ESCAPE:
        name = "Esc";
        break;
    case VK_RETURN:
        name = "Enter";
        break;
    default:
        if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
            name = std::string(1, static_cast<char>(vk));
        else
            name = "vk" + std::to_string(vk);
    }
    return name + (up ? " up" : " down");
}

DWORD gBadScanCodes = 0;
// The key that tells the hook is live; it is not recorded.
const BYTE kWarmUpKey = VK_F24;
bool gWarmUpSeen = false;

LRESULT CALLBACK RecordKeys(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION)
    {
        const KBDLLHOOKSTRUCT* k = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        if (k->vkCode == kWarmUpKey)
        {
            gWarmUpSeen = true;
            return 1;
        }
        const bool up = wParam == WM_KEYUP || wParam == WM_SYSKEYUP;
        gSeen.push_back(Describe(k->vkCode, up));
        // Events carry the scan code of their key; the hook may see a
        // modifier under its left or right code, so those are left out.
        if (k->vkCode < VK_LSHIFT && k->scanCode != MapVirtualKeyA(k->vkCode, 0))
            ++gBadScanCodes;
        // Swallowed: the keys are for this test, not for whatever window
        // has the focus.
        return 1;
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}

class KeySimulationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gSeen.clear();
        gBadScanCodes = 0;
        hook_ = SetWindowsHookExA(WH_KEYBOARD_LL, RecordKeys, GetModuleHandleA(NULL), 0);
        ASSERT_NE(nullptr, hook_);
        // On a loaded machine the first keys sent after the hook is set can
        // pass it by (the first case once saw nothing in two minutes while
        // the later ones passed): a key the cases do not use is sent until
        // the hook has seen one.
        gWarmUpSeen = false;
        WaitUntil("the hook to see a first key", [] {
            keybd_event(kWarmUpKey, 0, 0, 0);
            keybd_event(kWarmUpKey, 0, KEYEVENTF_KEYUP, 0);
            WaitUntil(
                NULL,
                [] {
                    Pump();
                    return gWarmUpSeen;
                },
                3000);
            return gWarmUpSeen;
        });
        ASSERT_TRUE(gWarmUpSeen);
    }
    void TearDown() override
    {
        gnShiftHeld = gnCtrlHeld = gnAltHeld = 0;
        if (hook_ != NULL)
            UnhookWindowsHookEx(hook_);
    }

    // What the hook saw once expected events came (at a load of 60 the first
    // ones took over 3 s), and a little longer, so that extra events show as
    // well.
    std::vector<std::string> Seen(size_t expected)
    {
        WaitUntil("the expected key events", [expected] {
            Pump();
            return gSeen.size() >= expected;
        });
        WaitUntil(
            NULL,
            [] {
                Pump();
                return false;
            },
            150);
        return gSeen;
    }
    static void Pump()
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }

    HHOOK hook_ = NULL;
};

typedef std::vector<std::string> Keys;

TEST_F(KeySimulationTest, KeyWordsAndTextsBecomeKeyEvents)
{
    const struct
    {
        const char* text;
        Keys keys;
    } cases[] = {
        {"{del}", {"Del down", "Del up"}},
        {"{ESC}", {"Esc down", "Esc up"}},
        {"{}", {"Space down", "Space up"}},
        {"{enter}", {"Enter down", "Enter up"}},
        {"{Nothing}", {}},
        {"{", {}},
        {"a!", {"A down", "A up", "Shift down", "1 down", "1 up", "Shift up"}},
        {"Z9", {"Z down", "Z up", "9 down", "9 up"}},
        {"\t\x01x", {"X down", "X up"}},
        // Double-byte characters are skipped whole: the trail byte of "ア"
        // is the byte of 'A'.
        {"\x83\x41"
         "b",
         {"B down", "B up"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        gSeen.clear();
        SendKeysText(c.text);
        EXPECT_EQ(c.keys, Seen(c.keys.size()));
        EXPECT_EQ(0, gnShiftHeld);
    }
    EXPECT_EQ(0u, gBadScanCodes);
}

TEST_F(KeySimulationTest, ModifierIsHeldAroundTheWholeText)
{
    const struct
    {
        int modifier;
        const char* text;
        Keys keys;
    } cases[] = {
        {VK_CONTROL, "Z", {"Ctrl down", "Z down", "Z up", "Ctrl up"}},
        {VK_CONTROL, "{Del}", {"Ctrl down", "Del down", "Del up", "Ctrl up"}},
        // Shift held by the caller covers every character, shifted ones too.
        {VK_SHIFT, "ab!", {"Shift down", "A down", "A up", "B down", "B up", "1 down", "1 up", "Shift up"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        gSeen.clear();
        EXPECT_EQ(0, SendKeysWithModifier(c.modifier, c.text));
        EXPECT_EQ(c.keys, Seen(c.keys.size()));
        EXPECT_EQ(0, gnShiftHeld);
        EXPECT_EQ(0, gnCtrlHeld);
    }
}

TEST_F(KeySimulationTest, OtherModifiersTypeNothing)
{
    EXPECT_NE(0, SendKeysWithModifier(VK_CAPITAL, "x"));
    EXPECT_NE(0, SendKeysWithModifier(0, "x"));
    EXPECT_EQ(Keys{}, Seen(0));
}

TEST_F(KeySimulationTest, ModifierKeysFollowTheirHeldFlags)
{
    gnCtrlHeld = 1;
    PressKey(VK_CONTROL);
    gnCtrlHeld = 0;
    PressKey(VK_CONTROL);
    PressKey(VK_CONTROL);
    EXPECT_EQ((Keys{"Ctrl down", "Ctrl up", "Ctrl up"}), Seen(3));
}

// Posted key messages, read back from the window's queue.
std::string PostedMessages(HWND wnd)
{
    std::ostringstream out;
    MSG msg;
    while (PeekMessageA(&msg, wnd, 0, 0, PM_REMOVE))
    {
        const char* name = msg.message == WM_KEYDOWN   ? "down"
                           : msg.message == WM_KEYUP   ? "up"
                           : msg.message == WM_CHAR    ? "char"
                           : msg.message == WM_VSCROLL ? "scroll"
                                                       : "other";
        out << name << " " << msg.wParam << " " << msg.lParam << ";";
    }
    return out.str();
}

TEST(PostKeyWordTest, PostsTheMessagesOfEachWord)
{
    HWND wnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, wnd);
    PostedMessages(wnd);
    const struct
    {
        const char* word;
        const char* messages;
    } cases[] = {
        {"{Bs}", "down 8 1;char 8 1;up 8 1;"},
        {"{TAB}", "down 9 1;char 9 1;up 9 1;"},
        {"{Enter}", "down 13 1;char 13 1;up 13 1;"},
        {"{space}", "char 32 1;"},
        {"{PgUp}", "down 33 1;scroll 2 1;up 33 1;"},
        {"{PgDn}", "down 34 1;scroll 3 1;up 34 1;"},
        {"{Home}", "down 36 1;up 36 1;"},
        {"{End}", "down 35 1;up 35 1;"},
        {"{Left}", "down 37 1;up 37 1;"},
        {"{Up}", "down 38 1;up 38 1;"},
        {"{Right}", "down 39 1;up 39 1;"},
        {"{Down}", "down 40 1;up 40 1;"},
        {"{Insert}", "down 45 1;up 45 1;"},
        {"{del}", "down 46 1;up 46 1;"},
        {"Enter", ""},
        {"{Esc}", ""},
        {"{Enter", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.word);
        PostKeyWord(wnd, c.word);
        EXPECT_EQ(c.messages, PostedMessages(wnd));
    }
    DestroyWindow(wnd);
}

TEST(GetKeyNameTest, NamesFromTheKeyNameTable)
{
    const struct
    {
        int vk;
        const char* name;
    } cases[] = {
        {0x41, "A"}, {0x5A, "Z"},   {0x30, "0"},   {0x39, "9"},        {0x61, "Numpad1"}, {0x69, "Numpad9"},
        {0x60, ""},  {0x1B, "ESC"}, {0x7B, "F12"}, {0xF0, "CapsLock"}, {0x2E, "Del"},     {0x21, "PgUp"},
        {0x20, ""},  {0x2A, ""},    {0x141, "A"},  {0x1270, "F1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.vk);
        EXPECT_STREQ(c.name, GetKeyName(c.vk));
    }
}

TEST(SetImeOpenTest, OpensAndClosesTheInputMethodOfAWindow)
{
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, edit);
    HIMC context = ImmGetContext(edit);
    if (context == NULL)
    {
        DestroyWindow(edit);
        GTEST_SKIP() << "no input context on this system";
    }
    SetImeOpen(edit, TRUE);
    EXPECT_TRUE(ImmGetOpenStatus(context));
    SetImeOpen(edit, FALSE);
    EXPECT_FALSE(ImmGetOpenStatus(context));
    ImmReleaseContext(edit, context);
    DestroyWindow(edit);
}

} // namespace
