// Trellan.dll loaded by file name and bound by export name, as the main
// program binds it, with the recording stand-in panel server registered for
// the panel's class id (or not, for the plain-Wine case).
#include "PanelCallLog.h"
#include "Trellan.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

typedef HRESULT(WINAPI* PFN_SelfRegister)();

// The stand-in server stays loaded for the whole run, so its log survives
// COM loading and freeing it.
struct PanelServer
{
    HMODULE module = nullptr;
    PFN_SelfRegister registerServer = nullptr;
    PFN_SelfRegister unregisterServer = nullptr;
    PFN_PanelLogRead logRead = nullptr;
    PFN_PanelLogReset logReset = nullptr;
    PFN_PanelFailPuts failPuts = nullptr;
    PFN_PanelLiveCount liveCount = nullptr;
};

PanelServer gServer;
// One visible top-level window for the run: under Wine without a window
// manager each destruction of one waits two seconds.
HWND gHost = nullptr;

template <typename T> void Bind(HMODULE module, const char* name, T& out)
{
    out = reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

class PanelEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        gServer.module = LoadLibraryA(PANEL_STANDIN_DLL_NAME);
        ASSERT_NE(gServer.module, nullptr);
        Bind(gServer.module, "DllRegisterServer", gServer.registerServer);
        Bind(gServer.module, "DllUnregisterServer", gServer.unregisterServer);
        Bind(gServer.module, "PanelLogRead", gServer.logRead);
        Bind(gServer.module, "PanelLogReset", gServer.logReset);
        Bind(gServer.module, "PanelFailPuts", gServer.failPuts);
        Bind(gServer.module, "PanelLiveCount", gServer.liveCount);
        ASSERT_TRUE(gServer.registerServer && gServer.unregisterServer && gServer.logRead && gServer.logReset &&
                    gServer.failPuts && gServer.liveCount);

        gHost = CreateWindowExA(0, "STATIC", "Trellan test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 240,
                                nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(gHost, nullptr);
        SetForegroundWindow(gHost);
    }
    void TearDown() override
    {
        // Leave the prefix as plain Wine has it.
        if (gServer.unregisterServer)
            gServer.unregisterServer();
        if (gHost)
            DestroyWindow(gHost);
        OleUninitialize();
    }
};

const ::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new PanelEnvironment);

// Every call the panels received since the fixture reset the log.
std::vector<std::string> PanelCalls()
{
    std::string text(gServer.logRead(nullptr, 0) + 1, '\0');
    gServer.logRead(&text[0], static_cast<int>(text.size()));
    std::vector<std::string> lines;
    std::istringstream in(text.c_str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Call(int panel, const std::string& what)
{
    return std::to_string(panel) + " " + what;
}

std::string Call(int panel, const std::string& member, long value)
{
    return Call(panel, member + " " + std::to_string(value));
}

std::string AttachedTo(int panel, HWND window)
{
    return Call(panel, "put_AttachedEditWindow", static_cast<LONG32>(reinterpret_cast<LONG_PTR>(window)));
}

using Calls = std::vector<std::string>;

class TrellanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gServer.logReset();
        gServer.failPuts(S_OK);

        trellan = LoadLibraryA(TRELLAN_DLL_NAME);
        ASSERT_NE(trellan, nullptr);
        Bind(trellan, "PIP_Attach", attach);
        Bind(trellan, "PIP_Detach", detach);
        Bind(trellan, "PIP_Show", show);
        Bind(trellan, "PIP_Hide", hide);
        Bind(trellan, "PIP_SetOffset", setOffset);
        Bind(trellan, "PIP_Clear", clear);
        ASSERT_TRUE(attach && detach && show && hide && setOffset && clear);

        editA = MakeEdit(10);
        editB = MakeEdit(50);
        plain = MakeEdit(90);
        ASSERT_TRUE(editA && editB && plain);
        ASSERT_TRUE(Focus(plain));
    }

    void TearDown() override
    {
        if (trellan)
        {
            clear();
            FreeLibrary(trellan);
        }
        for (HWND edit : {editA, editB, plain})
            if (edit)
                DestroyWindow(edit);
        gServer.failPuts(S_OK);
        EXPECT_EQ(gServer.liveCount(), 0);
    }

    static HWND MakeEdit(int y)
    {
        return CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, y, 200, 30, gHost, nullptr,
                               nullptr, nullptr);
    }

    // The calls the panels received since the last take.
    std::vector<std::string> TakePanelCalls()
    {
        std::vector<std::string> all = PanelCalls();
        std::vector<std::string> calls(all.begin() + std::min(taken, all.size()), all.end());
        taken = all.size();
        return calls;
    }

    static bool Focus(HWND window)
    {
        SetFocus(window);
        return GetFocus() == window;
    }

    HMODULE trellan = nullptr;
    PFN_PIP_Attach attach = nullptr;
    PFN_PIP_Detach detach = nullptr;
    PFN_PIP_Show show = nullptr;
    PFN_PIP_Hide hide = nullptr;
    PFN_PIP_SetOffset setOffset = nullptr;
    PFN_PIP_Clear clear = nullptr;
    size_t taken = 0;
    HWND editA = nullptr;
    HWND editB = nullptr;
    HWND plain = nullptr;
};

class TrellanWithoutPanel : public TrellanTest
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gServer.unregisterServer(), S_OK);
        TrellanTest::SetUp();
    }
};

class TrellanWithPanel : public TrellanTest
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gServer.registerServer(), S_OK);
        TrellanTest::SetUp();
    }
};

TEST_F(TrellanWithoutPanel, AttachAnswersZeroAndNothingIsAttached)
{
    EXPECT_EQ(attach(editA), 0);
    EXPECT_EQ(show(editA), 0);
    EXPECT_EQ(hide(editA), 0);
    EXPECT_EQ(setOffset(editA, 5, 5), 0);
    EXPECT_EQ(detach(editA), 1);
    EXPECT_EQ(clear(), 1);
    ASSERT_TRUE(Focus(editA));
    ASSERT_TRUE(Focus(plain));
    EXPECT_EQ(PanelCalls(), Calls{});
}

TEST_F(TrellanWithPanel, AttachCreatesOnePanelPerWindow)
{
    EXPECT_EQ(attach(editA), 1);
    EXPECT_EQ(TakePanelCalls(), (Calls{Call(1, "created"), AttachedTo(1, editA), Call(1, "put_AutoShow", 0)}));

    EXPECT_EQ(attach(editA), 0) << "a second attach of one window";
    EXPECT_EQ(TakePanelCalls(), Calls{});
    EXPECT_EQ(gServer.liveCount(), 1);

    EXPECT_EQ(attach(editB), 1);
    EXPECT_EQ(TakePanelCalls(), (Calls{Call(2, "created"), AttachedTo(2, editB), Call(2, "put_AutoShow", 0)}));
    EXPECT_EQ(gServer.liveCount(), 2);
}

TEST_F(TrellanWithPanel, AttachRefusesWhatIsNotAWindow)
{
    HWND gone = MakeEdit(130);
    DestroyWindow(gone);
    for (HWND window : {static_cast<HWND>(nullptr), gone})
    {
        EXPECT_EQ(attach(window), 0);
        EXPECT_EQ(show(window), 0);
    }
    EXPECT_EQ(PanelCalls(), Calls{});
    EXPECT_EQ(gServer.liveCount(), 0);
}

TEST_F(TrellanWithPanel, FocusShowsAndHidesAttachedPanels)
{
    ASSERT_EQ(attach(editA), 1);
    ASSERT_EQ(attach(editB), 1);
    TakePanelCalls();

    struct Step
    {
        HWND* to;
        Calls calls;
    } steps[] = {
        {&editA, {Call(1, "put_Visible", -1)}}, {&editB, {Call(1, "put_Visible", 0), Call(2, "put_Visible", -1)}},
        {&plain, {Call(2, "put_Visible", 0)}},  {&editA, {Call(1, "put_Visible", -1)}},
        {&plain, {Call(1, "put_Visible", 0)}},
    };
    int n = 0;
    for (const Step& step : steps)
    {
        ASSERT_TRUE(Focus(*step.to)) << "step " << n;
        EXPECT_EQ(TakePanelCalls(), step.calls) << "step " << n;
        ++n;
    }
}

TEST_F(TrellanWithPanel, ShowAndHideAnswerTheCallsResult)
{
    ASSERT_EQ(attach(editA), 1);
    TakePanelCalls();

    EXPECT_EQ(show(editA), 1);
    EXPECT_EQ(hide(editA), 1);
    gServer.failPuts(E_FAIL);
    EXPECT_EQ(show(editA), 0);
    EXPECT_EQ(hide(editA), 0);
    EXPECT_EQ(show(plain), 0);
    EXPECT_EQ(hide(plain), 0);
    EXPECT_EQ(TakePanelCalls(), (Calls{Call(1, "put_Visible", -1), Call(1, "put_Visible", 0),
                                       Call(1, "put_Visible", -1), Call(1, "put_Visible", 0)}));
}

TEST_F(TrellanWithPanel, SetOffsetPutsHorizontalThenVertical)
{
    ASSERT_EQ(attach(editA), 1);
    TakePanelCalls();

    EXPECT_EQ(setOffset(editA, 12, -5), 1);
    gServer.failPuts(E_FAIL);
    EXPECT_EQ(setOffset(editA, -300, 40), 1) << "the offsets' results are not looked at";
    EXPECT_EQ(setOffset(plain, 1, 1), 0);
    EXPECT_EQ(TakePanelCalls(), (Calls{Call(1, "put_HorizontalOffset", 12), Call(1, "put_VerticalOffset", -5),
                                       Call(1, "put_HorizontalOffset", -300), Call(1, "put_VerticalOffset", 40)}));
}

TEST_F(TrellanWithPanel, DetachReleasesOnlyThatWindowsPanel)
{
    ASSERT_EQ(attach(editA), 1);
    ASSERT_EQ(attach(editB), 1);
    TakePanelCalls();

    EXPECT_EQ(detach(editA), 1);
    EXPECT_EQ(TakePanelCalls(), Calls{Call(1, "destroyed")});
    EXPECT_EQ(gServer.liveCount(), 1);
    EXPECT_EQ(detach(editA), 1) << "detaching a window no longer attached";
    EXPECT_EQ(show(editA), 0);

    // The hook stays: the detached window gets nothing, the other one still does.
    ASSERT_TRUE(Focus(editA));
    EXPECT_EQ(TakePanelCalls(), Calls{});
    ASSERT_TRUE(Focus(editB));
    EXPECT_EQ(TakePanelCalls(), Calls{Call(2, "put_Visible", -1)});

    EXPECT_EQ(attach(editA), 1) << "a detached window can be attached again";
    EXPECT_EQ(TakePanelCalls(), (Calls{Call(3, "created"), AttachedTo(3, editA), Call(3, "put_AutoShow", 0)}));
}

TEST_F(TrellanWithPanel, ClearReleasesEveryPanel)
{
    EXPECT_EQ(clear(), 1) << "nothing attached yet";
    ASSERT_EQ(attach(editA), 1);
    ASSERT_EQ(attach(editB), 1);
    TakePanelCalls();

    EXPECT_EQ(clear(), 1);
    Calls calls = TakePanelCalls();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (Calls{Call(1, "destroyed"), Call(2, "destroyed")}));
    EXPECT_EQ(gServer.liveCount(), 0);

    ASSERT_TRUE(Focus(editA));
    ASSERT_TRUE(Focus(editB));
    EXPECT_EQ(show(editA), 0);
    EXPECT_EQ(TakePanelCalls(), Calls{});
    EXPECT_EQ(attach(editA), 1);
}

TEST_F(TrellanWithPanel, DestroyedWindowKeepsItsPanelUntilDetached)
{
    HWND edit = MakeEdit(130);
    ASSERT_EQ(attach(edit), 1);
    DestroyWindow(edit);
    TakePanelCalls();

    EXPECT_EQ(gServer.liveCount(), 1);
    EXPECT_EQ(attach(edit), 0) << "still attached";
    EXPECT_EQ(detach(edit), 1);
    EXPECT_EQ(TakePanelCalls(), Calls{Call(1, "destroyed")});
}

TEST_F(TrellanWithPanel, UnloadingTheLibraryRemovesTheFocusHook)
{
    ASSERT_EQ(attach(editA), 1);
    ASSERT_TRUE(Focus(editA));
    clear();
    ASSERT_TRUE(FreeLibrary(trellan));
    trellan = nullptr;
    ASSERT_EQ(GetModuleHandleA(TRELLAN_DLL_NAME), nullptr);

    // A hook left behind would bring the library back to handle these.
    ASSERT_TRUE(Focus(editB));
    ASSERT_TRUE(Focus(plain));
    EXPECT_EQ(GetModuleHandleA(TRELLAN_DLL_NAME), nullptr);
}

} // namespace
