// The pictures pasted one per page: files put in order by synthetic drags in
// the dialog's list, then OK gives one new page per picture in that order.
#include "LoadImgWbDlg.h"
#include "MessageDialogs.h"
#include "MessagePump.h"
#include "OwnWindowDriver.h"
#include "PageFile.h"
#include "PictureFixture.h"
#include "PromptDialogIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LoadImgWbDlgTest : public PictureTest
{
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        for (const char* sub : {"edit\\", "undo\\", "pictures\\"})
            CreateDirectoryA((m_root + sub).c_str(), nullptr);
        held_.Hold(gstrEditFolder, (m_root + "edit\\").c_str()).Hold(gstrUndoFolder, (m_root + "undo\\").c_str());
        gbMessageBoxesEnabled = 0;
        SetPageCount(1);
        SetPageNumber(1);
    }
    void TearDown() override
    {
        if (m_dlg.GetSafeHwnd() != NULL)
            m_dlg.DestroyWindow();
        PictureTest::TearDown();
    }

    // A picture whose width names it.
    std::string Picture(int width)
    {
        const std::string path = m_root + "pictures\\w" + std::to_string(width) + ".bmp";
        WriteBmp(path, width, 8);
        return path;
    }
    CPoint InItem(int index, double fraction)
    {
        CRect rc;
        m_dlg.m_list.GetItemRect(index, &rc);
        return CPoint(20, rc.top + (int)(rc.Height() * fraction));
    }
    void Drag(int from, CPoint to)
    {
        CWnd& list = m_dlg.m_list;
        const CPoint down = InItem(from, 0.5);
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
        list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(down.x + 2, down.y + 12));
        list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        PumpMessages();
    }
    std::vector<std::string> Files()
    {
        CStringArray files;
        m_dlg.GetFiles(files);
        std::vector<std::string> names;
        for (int i = 0; i < files.GetSize(); ++i)
            names.push_back((const char*)files[i]);
        return names;
    }
    // The natural width of each picture of the pages from first on; 0 for a
    // page without exactly one picture.
    std::vector<int> WidthsFrom(int first)
    {
        std::vector<int> widths;
        for (int page = first; page <= GetPageCount(); ++page)
        {
            m_board.LoadSelectionPage(page, "", nullptr, 0, 0, 0);
            widths.push_back(Images().GetCount(page) == 1 ? Images().GetImage(page, 0)->m_rcSource.right : 0);
        }
        return widths;
    }

    CLoadImgWbDlg m_dlg;
};

TEST_F(LoadImgWbDlgTest, DraggedOrderGivesOnePagePerPictureInThatOrder)
{
    const std::string a = Picture(10), b = Picture(20), c = Picture(30);
    ASSERT_TRUE(m_dlg.Create(CLoadImgWbDlg::IDD, NULL));
    for (const std::string& path : {a, b, c})
        m_dlg.AddFile(path.c_str());
    char first[MAX_PATH] = "";
    m_dlg.m_list.GetText(0, first);
    EXPECT_EQ("   1 : " + a, std::string(first));

    // The first below the last, then the middle one to the top.
    m_dlg.m_list.SetSel(-1, FALSE);
    m_dlg.m_list.SetSel(0, TRUE);
    Drag(0, InItem(2, 0.9));
    EXPECT_EQ((std::vector<std::string>{b, c, a}), Files());
    m_dlg.m_list.SetSel(-1, FALSE);
    m_dlg.m_list.SetSel(1, TRUE);
    Drag(1, InItem(0, 0.1));
    ASSERT_EQ((std::vector<std::string>{c, b, a}), Files());
    m_dlg.m_list.GetText(0, first);
    EXPECT_EQ("   1 : " + c, std::string(first)) << "numbered again after the drop";

    m_dlg.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(4, GetPageCount());
    EXPECT_EQ((std::vector<int>{30, 20, 10}), WidthsFrom(2));
    EXPECT_EQ(0, WidthsFrom(1).front()) << "the page there was stays as it was";
}

// A file that is no picture gets no page; the others still do.
TEST_F(LoadImgWbDlgTest, FileThatIsNoPictureGetsNoPage)
{
    const std::string bad = m_root + "pictures\\note.bmp";
    TempFolder::WriteFile(bad.c_str(), std::string("not a picture"));
    CStringArray files;
    files.Add(Picture(12).c_str());
    files.Add(bad.c_str());
    files.Add(Picture(14).c_str());
    EXPECT_EQ(2, m_dlg.PasteFiles(files));
    EXPECT_EQ(3, GetPageCount());
    EXPECT_EQ((std::vector<int>{12, 14}), WidthsFrom(2));
}

TEST_F(LoadImgWbDlgTest, RunModallyItAnswersOkOrCancel)
{
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [](HWND dialog) { PressButton(dialog, IDCANCEL); });
        EXPECT_EQ(IDCANCEL, CLoadImgWbDlg().DoModal());
    }
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [](HWND dialog) { PressButton(dialog, IDOK); });
        EXPECT_EQ(IDOK, CLoadImgWbDlg().DoModal());
    }
    EXPECT_EQ(1, GetPageCount()) << "an empty list makes no page";
}

} // namespace
