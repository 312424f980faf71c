// A board of real page files: work, edit and undo folders of the test's own,
// a page data manager, a board-sized back buffer and an empty undo history.
// Pages are told apart by a stroke whose first point's x is the page's mark.
#pragma once

#include "AppGlobals.h"
#include "BoardStateGuard.h"
#include "BoardValues.h"
#include "DocumentFile.h"
#include "ErrorReport.h"
#include "FileHelpers.h"
#include "HeldValues.h"
#include "ImagingLibrary.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageFile.h"
#include "PageInsertion.h"
#include "PageRearrangement.h"
#include "PageRecord.h"
#include "PageThumbnails.h"
#include "PageTurning.h"
#include "SettingsFile.h"
#include "UndoHistory.h"
#include "WorkFolders.h"
#include "WorkPages.h"

#include "BoardBackBuffer.h"
#include "TempFolder.h"

#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

class PageFilesBoardTest : public BoardStateTest
{
protected:
    void SetUp() override
    {
        BoardStateTest::SetUp();
        BindImagingLibrary();
        gbMessageBoxesEnabled = 0;
        gbBoardVisible = 1;
        gnDrawPhase = 0;
        gdPageLoadScale = 1.0;
        BoardSelectionState = BoardSelectionValues{1, 1, 0, 0, 3, 10, 0};
        BoardStickyState = BoardStickyValues{0, 1};
        for (const char* sub : {"work\\", "edit\\", "undo\\"})
            CreateDirectoryA((m_root + sub).c_str(), nullptr);
        held_.Hold(gstrWorkFolder, (m_root + "work\\").c_str()).Hold(gstrEditFolder, (m_root + "edit\\").c_str());
        held_.Hold(gstrUndoFolder, (m_root + "undo\\").c_str()).Hold(gstrErrorLogPath, "");
        gnPageWidth = gnBoardWidth;
        gnPageHeight = gnBoardHeight;
        m_board = new CPageDataManager();
        gpPageDataManager = m_board;

        MakeBoardBackBuffer();
        ResetUndoHistory();
    }
    void TearDown() override
    {
        FreeBoardBackBuffer();
        gpPageDataManager = nullptr;
        delete m_board;
        m_board = nullptr;
        ResetUndoHistory();
        BoardStateTest::TearDown();
    }

    // A stroke at x on the page marks which page it came from.
    void AddStroke(int page, int x)
    {
        BoardCurrentPen =
            BoardPenValues{PS_SOLID, 0, 3, RGB(0, 0, 0), R2_COPYPEN, 0, 0, R2_COPYPEN, 0, 255, 0, 0, 0, 0, 0};
        for (int i = 0; i < 3; ++i)
            m_board->m_pInk->AddStroke(page, nullptr, x + 10 * i, 100, i == 1 ? 1 : 0, i == 2 ? 1 : 0, 0, 1, 0);
    }
    // The x of the first stroke of the page shown, -1 for an empty page.
    int MarkOfShownPage()
    {
        CInkStroke* s = m_board->m_pInk->GetStroke(GetPageNumber(), 0);
        if (s == nullptr || s->GetPointCount() == 0)
            return -1;
        return s->GetPoints()[0].x;
    }
    // Builds pages 1..marks.size() (mark 0 = empty) through next page.
    void BuildPages(const std::vector<int>& marks)
    {
        for (size_t i = 0; i < marks.size(); ++i)
        {
            if (i > 0)
            {
                ASSERT_TRUE(NextBoardPage(nullptr));
            }
            if (marks[i] > 0)
                AddStroke(GetPageNumber(), marks[i]);
        }
    }
    // The marks of the document's page files, each read from its file; the
    // last page stays shown.
    std::vector<int> ReadMarks()
    {
        std::vector<int> marks;
        for (int p = 1; p <= GetPageCount(); ++p)
        {
            SetPageNumber(p);
            m_board->LoadSelectionPage(p, "", nullptr, 0, 0, 0);
            marks.push_back(MarkOfShownPage());
        }
        return marks;
    }
    // The start after a stop: a rearrangement of the pages that was cut short
    // is finished or dropped, then the restore of the pages is offered (false
    // when it is not) and taken.
    bool RestoreAsTheStartDoes()
    {
        FinishInterruptedRearrangement();
        if (!PageFilesExist(PageFilePlain) || !IsSomeActionSet())
            return false;
        HeldValues restoring;
        restoring.Hold(gbRestoreBackup, 1);
        RestoreBackupPages();
        return true;
    }
    // The page number a page file's header names, -1 for an unreadable file.
    static int HeaderPage(const CString& path)
    {
        std::ifstream f(static_cast<const char*>(path), std::ios::binary);
        PageRecord record;
        f.read(reinterpret_cast<char*>(record.bytes), PAGE_RECORD_SIZE);
        if (!f)
            return -1;
        PageHeaderRecord head;
        head.FromRecord(record);
        return head.pageNumber;
    }

    TempFolder m_tmp;
    const std::string m_root = m_tmp.Slashed();
    HeldValues held_;
    CPageDataManager* m_board = nullptr;
};
