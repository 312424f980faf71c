#include "ControlsFixture.h"

#include "DirTreeCtrl.h"

#include <shlobj.h>

#include <string>

namespace {

// A folder tree on the desktop, with the tree in the test dialog:
//   <desktop>\VxTree<pid>\Alpha\Beta, \Empty and note.txt
class DirTreeTest : public ControlsDialogTest
{
protected:
    void SetUp() override
    {
        ::CoInitialize(NULL);
        OpenDialog(nullptr);
        char desktop[MAX_PATH] = "";
        ASSERT_TRUE(SUCCEEDED(::SHGetFolderPathA(NULL, CSIDL_DESKTOPDIRECTORY, NULL, 0, desktop)));
        m_name = "VxTree" + std::to_string(::GetCurrentProcessId());
        m_root = std::string(desktop) + "\\" + m_name;
        ::CreateDirectoryA(desktop, NULL);
        ASSERT_TRUE(::CreateDirectoryA(m_root.c_str(), NULL));
        ASSERT_TRUE(::CreateDirectoryA((m_root + "\\Alpha").c_str(), NULL));
        ASSERT_TRUE(::CreateDirectoryA((m_root + "\\Alpha\\Beta").c_str(), NULL));
        ASSERT_TRUE(::CreateDirectoryA((m_root + "\\Empty").c_str(), NULL));
        HANDLE file = ::CreateFileA((m_root + "\\note.txt").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        ::CloseHandle(file);
        MakeTree();
    }
    void TearDown() override
    {
        if (m_tree.m_hWnd != NULL)
            m_tree.DestroyWindow();
        ::DeleteFileA((m_root + "\\note.txt").c_str());
        ::RemoveDirectoryA((m_root + "\\Alpha\\Beta").c_str());
        ::RemoveDirectoryA((m_root + "\\Alpha").c_str());
        ::RemoveDirectoryA((m_root + "\\Empty").c_str());
        ::RemoveDirectoryA(m_root.c_str());
        ControlsDialogTest::TearDown();
        ::CoUninitialize();
    }
    void MakeTree()
    {
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                      TVS_SHOWSELALWAYS,
                                  CRect(10, 10, 400, 380), &m_dlg, 2003));
        ASSERT_TRUE(m_tree.Initialize());
    }
    HTREEITEM FindChild(HTREEITEM parent, const char* text)
    {
        for (HTREEITEM h = m_tree.GetChildItem(parent); h != NULL; h = m_tree.GetNextSiblingItem(h))
            if (m_tree.GetItemText(h) == text)
                return h;
        return NULL;
    }
    CString RootText() { return m_tree.GetItemText(m_tree.GetRootItem()); }
    CString TestPath(const char* rest)
    {
        CString path = RootText() + "\\" + m_name.c_str();
        if (rest != NULL)
            path += CString("\\") + rest;
        return path;
    }

    std::string m_name, m_root;
    CDirTreeCtrl m_tree;
};

TEST_F(DirTreeTest, DesktopOpensToItsFileSystemChildren)
{
    const HTREEITEM root = m_tree.GetRootItem();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(nullptr, m_tree.GetNextSiblingItem(root));
    EXPECT_FALSE(RootText().IsEmpty());
    EXPECT_TRUE(m_tree.ItemHasChildren(root));
    EXPECT_EQ(nullptr, m_tree.GetChildItem(root)); // not filled before it is opened
    EXPECT_NE(nullptr, ::GetPropA(m_tree.m_hWnd, "EVData"));

    m_tree.Expand(root, TVE_EXPAND);
    const HTREEITEM ours = FindChild(root, m_name.c_str());
    ASSERT_NE(nullptr, ours);
    m_tree.Expand(ours, TVE_EXPAND);
    // Folders and files, in the shell's order: the folders first.
    std::vector<std::string> names;
    for (HTREEITEM h = m_tree.GetChildItem(ours); h != NULL; h = m_tree.GetNextSiblingItem(h))
        names.push_back(static_cast<LPCSTR>(m_tree.GetItemText(h)));
    ASSERT_EQ(3u, names.size());
    EXPECT_EQ("Alpha", names[0]);
    EXPECT_EQ("Empty", names[1]);
    EXPECT_EQ(0u, names[2].find("note"));

    // A folder whose listing is empty loses its button once opened.
    const HTREEITEM empty = FindChild(ours, "Empty");
    m_tree.Expand(empty, TVE_EXPAND);
    EXPECT_FALSE(m_tree.ItemHasChildren(empty));
    EXPECT_EQ(nullptr, m_tree.GetChildItem(empty));
    const HTREEITEM alpha = FindChild(ours, "Alpha");
    EXPECT_TRUE(m_tree.ItemHasChildren(alpha));
}

TEST_F(DirTreeTest, SelectedPathSurvivesARebuildAndNotifiesTheOwner)
{
    m_tree.SetSelChangeNotify(&m_dlg, 4321);
    m_tree.SelectPath(TestPath("Alpha\\Beta"));
    const CString path = m_tree.GetSelectedPath();
    EXPECT_STREQ(TestPath("Alpha\\Beta"), path);
    EXPECT_EQ(0, lstrcmpiA((m_root + "\\Alpha\\Beta").c_str(), m_tree.m_strSelectedPath));
    MSG msg;
    EXPECT_TRUE(::PeekMessageA(&msg, m_dlg.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(4321u, msg.wParam);
    EXPECT_EQ(0, msg.lParam);

    m_tree.DestroyWindow();
    MakeTree();
    EXPECT_STREQ("", m_tree.GetSelectedPath());
    m_tree.SelectPath(path);
    EXPECT_STREQ(path, m_tree.GetSelectedPath());
    EXPECT_EQ(0, lstrcmpiA((m_root + "\\Alpha\\Beta").c_str(), m_tree.m_strSelectedPath));
}

TEST_F(DirTreeTest, MissingSegmentLeavesTheDeepestMatchSelectedAndOpen)
{
    m_tree.SelectPath(TestPath("Gone\\Deeper"));
    EXPECT_STREQ(TestPath(nullptr), m_tree.GetSelectedPath());
    const HTREEITEM selected = m_tree.GetSelectedItem();
    EXPECT_TRUE(m_tree.GetItemState(selected, TVIS_EXPANDED) & TVIS_EXPANDED);

    // Nothing at all matches: the selection stays; an empty path does nothing.
    m_tree.SelectPath("NoSuchRoot\\x");
    EXPECT_EQ(selected, m_tree.GetSelectedItem());
    m_tree.SelectPath("");
    EXPECT_EQ(selected, m_tree.GetSelectedItem());
}

TEST_F(DirTreeTest, SelectPathWorksFromTheRootWhenScrolled)
{
    m_tree.SelectPath(TestPath("Alpha\\Beta"));
    // Fill the tree so that it scrolls, then scroll the root out of sight.
    m_tree.Expand(FindChild(m_tree.GetRootItem(), m_name.c_str()), TVE_EXPAND);
    m_tree.SetWindowPos(NULL, 0, 0, 390, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_tree.SendMessage(WM_VSCROLL, SB_BOTTOM);
    ASSERT_NE(m_tree.GetRootItem(), m_tree.GetFirstVisibleItem());
    m_tree.SelectPath(TestPath("Empty"));
    EXPECT_STREQ(TestPath("Empty"), m_tree.GetSelectedPath());
}

} // namespace
