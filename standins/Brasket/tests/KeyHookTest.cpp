// The keyboard hook posts keys to the board window from the moment the
// program switches it on until it switches it off. Keys are sent with
// SendInput, which reaches low-level hooks as typed keys do.
#include "StandinTestUtil.h"

#include <gtest/gtest.h>

namespace {

class KeyHookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_module = LoadLibraryA("BRASKET.DLL");
        ASSERT_NE(nullptr, m_module);
        init = VX_BIND(m_module, InitKeyHook);
        exitHook = VX_BIND(m_module, ExitKeyHook);
        setKeyHook = VX_BIND(m_module, SetKeyHook);
        setSelect = VX_BIND(m_module, SetKeySelectHook);
        setFunction = VX_BIND(m_module, SetFunctionKeyHook);
        reset = VX_BIND(m_module, ReSetKeyHook);
        m_board = CreateWindowExA(0, "STATIC", "board", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, m_board);
    }

    void TearDown() override
    {
        if (exitHook)
            exitHook();
        if (m_board)
            DestroyWindow(m_board);
        if (m_module)
            FreeLibrary(m_module);
    }

    static void Press(WORD vk)
    {
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wVk = in[1].ki.wVk = vk;
        in[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, in, sizeof(INPUT));
    }

    std::vector<standintest::PostedMessage> Posted(size_t expected)
    {
        // Waits for what is expected and then a little more, to see that
        // nothing further comes.
        auto got = standintest::CollectPosted(m_board, VX_WM_ANN_HOTKEY, 60000, expected);
        auto more = standintest::CollectPosted(m_board, VX_WM_ANN_HOTKEY, 200);
        got.insert(got.end(), more.begin(), more.end());
        return got;
    }

    HMODULE m_module = nullptr;
    HWND m_board = nullptr;
    decltype(&InitKeyHook) init = nullptr;
    decltype(&ExitKeyHook) exitHook = nullptr;
    decltype(&SetKeyHook) setKeyHook = nullptr;
    decltype(&SetKeySelectHook) setSelect = nullptr;
    decltype(&SetFunctionKeyHook) setFunction = nullptr;
    decltype(&ReSetKeyHook) reset = nullptr;
};

} // namespace

TEST_F(KeyHookTest, PostsKeyDownAndUpFromSetKeyHookUntilReset)
{
    ASSERT_TRUE(init(m_board, GetModuleHandleA(nullptr)));
    Press(VK_F5);
    EXPECT_TRUE(Posted(0).empty()) << "nothing is posted before SetKeyHook";

    ASSERT_TRUE(setKeyHook());
    Press(VK_F5);
    auto keys = Posted(2);
    ASSERT_EQ(2u, keys.size());
    EXPECT_EQ((WPARAM)VK_F5, keys[0].wParam);
    EXPECT_EQ((LPARAM)WM_KEYDOWN, keys[0].lParam);
    EXPECT_EQ((WPARAM)VK_F5, keys[1].wParam);
    EXPECT_EQ((LPARAM)WM_KEYUP, keys[1].lParam);

    ASSERT_TRUE(reset(1));
    Press(VK_F6);
    EXPECT_TRUE(Posted(0).empty());

    // The function-key watch posts as well, page keys included.
    ASSERT_TRUE(setFunction());
    Press(VK_NEXT);
    keys = Posted(2);
    ASSERT_EQ(2u, keys.size());
    EXPECT_EQ((WPARAM)VK_NEXT, keys[0].wParam);
}

TEST_F(KeyHookTest, ModifiersArriveUnderTheirGenericCodes)
{
    ASSERT_TRUE(init(m_board, GetModuleHandleA(nullptr)));
    ASSERT_TRUE(setKeyHook());
    const struct
    {
        WORD sent;
        WPARAM posted;
    } cases[] = {{VK_LSHIFT, VK_SHIFT}, {VK_RCONTROL, VK_CONTROL}, {VK_LMENU, VK_MENU}, {'7', '7'}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sent);
        Press(c.sent);
        auto keys = Posted(2);
        ASSERT_EQ(2u, keys.size());
        EXPECT_EQ(c.posted, keys[0].wParam);
        EXPECT_EQ(c.posted, keys[1].wParam);
    }
}

TEST_F(KeyHookTest, PostsOnlyTheKeysOfTheHotKeysAndLettersOnlyWithAlt)
{
    ASSERT_TRUE(init(m_board, GetModuleHandleA(nullptr)));
    ASSERT_TRUE(setKeyHook());
    // Keys typed into other programs that no hot key uses stay there.
    for (WORD vk : {(WORD)'A', (WORD)'Q', (WORD)VK_TAB, (WORD)VK_OEM_1, (WORD)VK_NUMPAD5, (WORD)VK_HOME})
    {
        SCOPED_TRACE(vk);
        Press(vk);
        EXPECT_TRUE(Posted(0).empty());
    }
    for (WORD vk : {(WORD)VK_F12, (WORD)VK_RETURN, (WORD)VK_ESCAPE, (WORD)VK_DELETE, (WORD)VK_SPACE, (WORD)VK_BACK,
                    (WORD)VK_PRIOR, (WORD)VK_DOWN})
    {
        SCOPED_TRACE(vk);
        Press(vk);
        EXPECT_EQ(2u, Posted(2).size());
    }

    // Alt+Q: Alt down, Q down and up, Alt up, all posted.
    INPUT in[4] = {};
    for (INPUT& i : in)
        i.type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[3].ki.wVk = VK_LMENU;
    in[1].ki.wVk = in[2].ki.wVk = 'Q';
    in[2].ki.dwFlags = in[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, in, sizeof(INPUT));
    auto keys = Posted(4);
    ASSERT_EQ(4u, keys.size());
    EXPECT_EQ((WPARAM)VK_MENU, keys[0].wParam);
    EXPECT_EQ((WPARAM)'Q', keys[1].wParam);
    EXPECT_EQ((LPARAM)WM_KEYDOWN, keys[1].lParam);
    EXPECT_EQ((WPARAM)VK_MENU, keys[3].wParam);

    // After Alt went up letters are private again.
    Press('Q');
    EXPECT_TRUE(Posted(0).empty());
}

TEST_F(KeyHookTest, SelectHookPostsOnlyTheChosenKey)
{
    ASSERT_TRUE(init(m_board, GetModuleHandleA(nullptr)));
    ASSERT_TRUE(setSelect(VK_F7));
    Press(VK_F6);
    Press(VK_F7);
    auto keys = Posted(2);
    ASSERT_EQ(2u, keys.size());
    EXPECT_EQ((WPARAM)VK_F7, keys[0].wParam);
    EXPECT_EQ((WPARAM)VK_F7, keys[1].wParam);
    EXPECT_FALSE(setSelect(0));
}

TEST_F(KeyHookTest, NothingStartsWithoutABoardWindow)
{
    exitHook(); // forgets the window of any earlier test
    EXPECT_FALSE(setKeyHook());
    EXPECT_FALSE(setFunction());
    EXPECT_FALSE(init(nullptr, nullptr));
}

TEST_F(KeyHookTest, KeepsKeyInfoPathAndKeyCodeFlag)
{
    auto loadKeyInfo = VX_BIND(m_module, LoadKeyInfo);
    auto setFlag = VX_BIND(m_module, SetKeyCodeFlg);
    auto getFlag = VX_BIND(m_module, GetKeyCodeFlg);
    std::string path = standintest::TempPath("vx_keys.dat");
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    CloseHandle(file);
    EXPECT_TRUE(loadKeyInfo(path.c_str()));
    DeleteFileA(path.c_str());
    EXPECT_FALSE(loadKeyInfo(path.c_str()));
    EXPECT_FALSE(loadKeyInfo(nullptr));
    setFlag(1);
    EXPECT_EQ(1, getFlag());
    setFlag(0);
    EXPECT_EQ(0, getFlag());
}
