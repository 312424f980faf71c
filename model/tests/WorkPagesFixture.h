// A main board of its own over the page files of a work folder of its own,
// for tests that save, load and turn pages. A test fixture inherits it beside
// BoardStateTest (which keeps the board values it changes), starts it after
// BoardStateTest::SetUp and stops it before BoardStateTest::TearDown.
#pragma once

#include "AppGlobals.h"
#include "BoardValues.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PageFile.h"
#include "TempFolder.h"
#include "ViewState.h"
#include "WorkFolders.h"

#include <string>

class WorkPagesBoard
{
protected:
    void StartPages()
    {
        gbMessageBoxesEnabled = 0;
        gbBoardVisible = 1;
        gdPageLoadScale = 1.0;
        BoardSelectionState = BoardSelectionValues{1, 1, 0, 0, 3, 10, 0};
        BoardStickyState = BoardStickyValues{0, 1};
        CreateDirectoryA(m_work.c_str(), nullptr);
        heldFolder_.Hold(gstrWorkFolder, m_work.c_str());
        m_board = new CPageDataManager();
        gpPageDataManager = m_board;
        gnPageWidth = gnBoardWidth;
        gnPageHeight = gnBoardHeight;
    }
    void StopPages()
    {
        gpPageDataManager = nullptr;
        delete m_board;
        m_board = nullptr;
        DeleteAllPageFilesInFolder(m_work.c_str());
        heldFolder_.PutBack();
    }
    // An empty board in place of the one there was.
    void RenewBoard()
    {
        gpPageDataManager = nullptr;
        delete m_board;
        m_board = new CPageDataManager();
        gpPageDataManager = m_board;
    }

    TempFolder m_tmp;
    const std::string m_root = m_tmp.Slashed(), m_work = m_root + "work\\";
    HeldValues heldFolder_;
    CPageDataManager* m_board = nullptr;
};
