// The pen input panel bridge on the real Trellan.dll of the program folder,
// observed through the recording stand-in of the system's panel class
// registered in the test's Wine prefix (which reports Windows 7).
#include "PenInputPanelBridge.h"

#include "HeldValues.h"
#include "PanelCallLog.h"
#include "TextEditor.h"
#include "WindowsVersion.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

typedef HRESULT(WINAPI* PFN_PanelServerRegistration)();

template <typename T> void BindPanelServer(HMODULE module, const char* name, T& out)
{
    out = reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

using Calls = std::vector<std::string>;

class PenInputPanelBridgeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        server_ = LoadLibraryA(PANEL_STANDIN_DLL_NAME);
        ASSERT_NE(nullptr, server_);
        BindPanelServer(server_, "DllRegisterServer", register_);
        BindPanelServer(server_, "DllUnregisterServer", unregister_);
        BindPanelServer(server_, "PanelLogRead", logRead_);
        BindPanelServer(server_, "PanelLogReset", logReset_);
        BindPanelServer(server_, "PanelLiveCount", liveCount_);
        ASSERT_TRUE(register_ && unregister_ && logRead_ && logReset_ && liveCount_);
        ASSERT_EQ(S_OK, register_());
        host_ = CreateWindowExA(0, "STATIC", "pen input panel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 240,
                                nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, host_);
    }

    static void TearDownTestSuite()
    {
        UnloadPenInputPanel();
        if (unregister_)
            unregister_();
        if (host_)
            DestroyWindow(host_);
        OleUninitialize();
    }

    void SetUp() override
    {
        ASSERT_TRUE(IsVistaOr7()) << "the prefix reports a system without the panel";
        logReset_();
        editA_ = MakeEdit(10);
        editB_ = MakeEdit(50);
        ASSERT_TRUE(editA_ && editB_);
    }

    void TearDown() override
    {
        UnloadPenInputPanel();
        DestroyWindow(editA_);
        DestroyWindow(editB_);
        EXPECT_EQ(0, liveCount_());
    }

    static HWND MakeEdit(int y)
    {
        return CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, y, 200, 30, host_, nullptr,
                               nullptr, nullptr);
    }

    // The panels' calls since the last take, "created" and "destroyed" and
    // the attached windows only (what a focus change shows or hides is left
    // out: it depends on the focus, not on the bridge).
    Calls TakeCalls()
    {
        std::string text(logRead_(nullptr, 0) + 1, '\0');
        logRead_(&text[0], static_cast<int>(text.size()));
        Calls all;
        std::istringstream in(text.c_str());
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        Calls calls;
        for (size_t i = std::min(taken_, all.size()); i < all.size(); ++i)
            if (all[i].find("put_AutoShow") == std::string::npos)
                calls.push_back(all[i]);
        taken_ = all.size();
        return calls;
    }

    static std::string Created(int panel, HWND window)
    {
        return std::to_string(panel) + " put_AttachedEditWindow " +
               std::to_string(static_cast<LONG32>(reinterpret_cast<LONG_PTR>(window)));
    }

    static inline HMODULE server_ = nullptr;
    static inline PFN_PanelServerRegistration register_ = nullptr;
    static inline PFN_PanelServerRegistration unregister_ = nullptr;
    static inline PFN_PanelLogRead logRead_ = nullptr;
    static inline PFN_PanelLogReset logReset_ = nullptr;
    static inline PFN_PanelLiveCount liveCount_ = nullptr;
    static inline HWND host_ = nullptr;
    HWND editA_ = nullptr;
    HWND editB_ = nullptr;
    size_t taken_ = 0;
};

TEST_F(PenInputPanelBridgeTest, LoadsTrellanOnFirstUseOnly)
{
    ASSERT_EQ(nullptr, GetModuleHandleA("Trellan.dll"));
    EXPECT_EQ(1, LoadPenInputPanel());
    EXPECT_NE(nullptr, GetModuleHandleA("Trellan.dll"));
    EXPECT_EQ(0, LoadPenInputPanel()) << "loaded already";
    UnloadPenInputPanel();
    EXPECT_EQ(nullptr, GetModuleHandleA("Trellan.dll"));
    EXPECT_EQ(0, PenInputPanelCommand(editA_, PIP_OP_SHOW)) << "a command loads it again";
    EXPECT_NE(nullptr, GetModuleHandleA("Trellan.dll"));
}

TEST_F(PenInputPanelBridgeTest, AttachingTwiceAttachesOnceAndAnswersOne)
{
    EXPECT_EQ(0, PenInputPanelCommand(editA_, PIP_OP_ATTACH));
    EXPECT_EQ(1, PenInputPanelCommand(editA_, PIP_OP_ATTACH));
    EXPECT_EQ((Calls{"1 created", Created(1, editA_)}), TakeCalls());
    EXPECT_TRUE(IsPanelAttached(editA_));
    EXPECT_FALSE(IsPanelAttached(editB_));
}

TEST_F(PenInputPanelBridgeTest, WindowNeverAttachedGetsNoCall)
{
    ASSERT_EQ(0, PenInputPanelCommand(editA_, PIP_OP_ATTACH));
    TakeCalls();
    for (int operation : {PIP_OP_SHOW, PIP_OP_HIDE, PIP_OP_DETACH})
        EXPECT_EQ(0, PenInputPanelCommand(editB_, operation)) << operation;
    EXPECT_EQ(Calls{}, TakeCalls());

    // The same calls for the attached window reach its panel.
    PenInputPanelCommand(editA_, PIP_OP_SHOW);
    PenInputPanelCommand(editA_, PIP_OP_HIDE);
    EXPECT_EQ((Calls{"1 put_Visible -1", "1 put_Visible 0"}), TakeCalls());
    PenInputPanelCommand(editA_, PIP_OP_DETACH);
    EXPECT_EQ(Calls{"1 destroyed"}, TakeCalls());
    EXPECT_FALSE(IsPanelAttached(editA_));
    EXPECT_EQ(0, PenInputPanelCommand(editA_, PIP_OP_ATTACH)) << "attached anew after its detach";
}

TEST_F(PenInputPanelBridgeTest, WindowZeroIsTheTextEditor)
{
    EXPECT_EQ(0, PenInputPanelCommand(NULL, PIP_OP_ATTACH)) << "no text editor";
    EXPECT_EQ(Calls{}, TakeCalls());

    CEditText editor;
    ASSERT_TRUE(
        editor.Create(TEXT_EDITOR_SINGLE_LINE | WS_VISIBLE, RECT{10, 90, 210, 120}, CWnd::FromHandle(host_), 1));
    HeldValues held;
    held.Hold(gpTextEditor, &editor);
    EXPECT_EQ(0, PenInputPanelCommand(NULL, PIP_OP_ATTACH));
    EXPECT_EQ(1, PenInputPanelCommand(editor.GetSafeHwnd(), PIP_OP_ATTACH));
    held.PutBack();
    EXPECT_EQ((Calls{"1 created", Created(1, editor.GetSafeHwnd())}), TakeCalls());
    UnloadPenInputPanel();
    editor.DestroyWindow();
}

TEST_F(PenInputPanelBridgeTest, UnloadDetachesEveryWindowBeforeTrellanGoes)
{
    ASSERT_EQ(0, PenInputPanelCommand(editA_, PIP_OP_ATTACH));
    ASSERT_EQ(0, PenInputPanelCommand(editB_, PIP_OP_ATTACH));
    TakeCalls();
    ASSERT_EQ(2, liveCount_());

    UnloadPenInputPanel();
    // Both panels were released by their detach: a library freed first
    // would have left them alive.
    Calls calls = TakeCalls();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ((Calls{"1 destroyed", "2 destroyed"}), calls);
    EXPECT_EQ(0, liveCount_());
    EXPECT_EQ(nullptr, GetModuleHandleA("Trellan.dll"));
    EXPECT_FALSE(IsPanelAttached(editA_));
}

} // namespace
