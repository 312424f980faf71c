// The program's main dialog made modeless over a settings file and a work
// folder of the test's own: its start-up makes the tool bar object and the
// real board window, as Vextrum.exe does.
#pragma once

#include "BoardStartup.h"
#include "BoardStateGuard.h"
#include "BoardWindow.h"
#include "DisplaySelection.h"
#include "ErrorReport.h"
#include "FigureRecord.h"
#include "GlobalState.h"
#include "HeldValues.h"
#include "ImagingSession.h"
#include "IniFileEx.h"
#include "InkStrokePage.h"
#include "KeptSettingsFile.h"
#include "MessagePump.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageRecord.h"
#include "PictureCache.h"
#include "PointerDispatch.h"
#include "PolylineFigure.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SectionReader.h"
#include "SettingsFile.h"
#include "TbDlg.h"
#include "TempFolder.h"
#include "VextrumDlg.h"
#include "WorkFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// A mouse message to the board as the pointer sends it; the last move is
// forgotten so that a move to the same point is not dropped as a repeat.
inline void SendPointer(UINT message, int keys, POINT pt)
{
    BoardPointerState.lastMove = {-1, -1};
    SendMessageA(ghAnnWnd, message, static_cast<WPARAM>(keys), MAKELPARAM(pt.x, pt.y));
}

// A line drawn with the pen tool as the pointer draws it: a press, moves to
// the middle and to the end, a release.
inline void DrawLine(POINT from, POINT to)
{
    SetToolType(ToolPen);
    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, from);
    SendPointer(WM_MOUSEMOVE, MK_LBUTTON, {(from.x + to.x) / 2, (from.y + to.y) / 2});
    SendPointer(WM_MOUSEMOVE, MK_LBUTTON, to);
    SendPointer(WM_LBUTTONUP, 0, to);
}

// An open polyline figure (2 px, copy pen) through the board points, added
// to the page unselected; its position in the page's list, -1 when refused.
inline int AddPolylineFigure(CPageDataManager& board, int page, const std::vector<POINT>& vertices)
{
    std::vector<int16_t> slots(POLYLINE_PAYLOAD_SIZE / 2, 0);
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        slots[2 * i] = static_cast<int16_t>(vertices[i].x);
        slots[2 * i + 1] = static_cast<int16_t>(vertices[i].y);
    }
    slots[2 * vertices.size()] = static_cast<int16_t>(POLYLINE_OPEN_END);
    PageRecord record;
    record.SetTag(DbsCIDPolyLine);
    record.SetS16(FIG_LINE_WIDTH, 2);
    record.SetS32(FIG_LINE_PEN_MODE, 13);
    record.SetS16(FIG_POLY_SCALE_X, 100);
    record.SetS16(FIG_POLY_SCALE_Y, 100);
    FigureApplyArgs args;
    args.payload = slots.data();
    args.payloadSize = POLYLINE_PAYLOAD_SIZE;
    const int n = board.m_pFigures->AddFigure(page, record, args);
    board.DeselectAll(page);
    return n;
}

// Strokes of the page with a point not erased.
inline int CountLiveStrokes(CInkStrokePage* ink, int page)
{
    int count = 0;
    for (int n = 0; ink != nullptr && n < ink->GetCount(page); ++n)
    {
        CInkStroke* s = ink->GetStroke(page, n);
        if (s == nullptr || !s->IsVisible(false))
            continue;
        for (int i = 0; i < s->GetPointCount(); ++i)
            if (s->GetPoints()[i].erased == 0)
            {
                ++count;
                break;
            }
    }
    return count;
}

class BoardTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ImagingSession::Start(); }
    static void TearDownTestSuite() { ImagingSession::Stop(); }

    void SetUp() override
    {
        BoardStateGuard::Reset();
        gnBoardLeft = gnBoardTop = gnBoardWidth = gnBoardHeight = 0;
        boardHeld_.Hold(gstrWorkFolder, work_.Slashed().c_str());
        ClearPictureCache();
        SetToolType(0);
        gbMovieSheet = 0;
        boardHeld_.Hold(gstrErrorLogPath);
    }

    void TearDown() override
    {
        StopMainDialog();
        DestroyAnnWindow();
        ClearPictureCache();
        boardHeld_.PutBack();
        gbMovieSheet = 0;
    }

    // Settings the start-up reads, written to the settings file and read into
    // the settings cache as the program does before its main dialog.
    void Settings(std::vector<std::pair<std::string, std::string>> entries)
    {
        for (auto& entry : entries)
        {
            const size_t dot = entry.first.find('.');
            IniWriteString(entry.first.substr(0, dot).c_str(), entry.first.substr(dot + 1).c_str(),
                           entry.second.c_str());
        }
    }

    void StartMainDialog()
    {
        // The loaders read the settings file itself.
        ResetSectionLoaders();
        for (int& first : gnSectionFirstLoad)
            first = 0;
        dlg_ = new CVextrumDlg(NULL);
        ASSERT_TRUE(dlg_->Create(CVextrumDlg::IDD));
        ASSERT_NE(nullptr, ghAnnWnd);
    }

    void StopMainDialog()
    {
        if (dlg_ == NULL)
            return;
        dlg_->DestroyWindow();
        delete dlg_;
        dlg_ = NULL;
    }

    // Messages posted to the board (and the dialog) are handled.
    static void Pump() { PumpMessages(); }

    // A small 24-bit BMP file of one colour.
    std::string MakeBmp(const char* name, int size = 16)
    {
        const int stride = (size * 3 + 3) & ~3;
        std::string bytes(54 + stride * size, '\0');
        auto put32 = [&](size_t at, uint32_t v) { memcpy(&bytes[at], &v, 4); };
        auto put16 = [&](size_t at, uint16_t v) { memcpy(&bytes[at], &v, 2); };
        bytes[0] = 'B';
        bytes[1] = 'M';
        put32(2, static_cast<uint32_t>(bytes.size()));
        put32(10, 54);
        put32(14, 40);
        put32(18, size);
        put32(22, size);
        put16(26, 1);
        put16(28, 24);
        put32(34, static_cast<uint32_t>(stride * size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                bytes[54 + y * stride + x * 3] = static_cast<char>(0x20);
                bytes[54 + y * stride + x * 3 + 1] = static_cast<char>(0x80);
                bytes[54 + y * stride + x * 3 + 2] = static_cast<char>(0xE0);
            }
        const std::string path = std::string(pictures_.Path()) + "\\" + name;
        TempFolder::WriteFile(path.c_str(), bytes);
        return path;
    }

    // The error log's text.
    static std::string ErrorLog() { return TempFolder::ReadFile(gstrErrorLogPath); }

    KeptSettingsFile settings_;
    TempFolder work_;
    TempFolder pictures_;
    BoardStateGuard guard_;
    CVextrumDlg* dlg_ = NULL;
    // The work folder and error log of the test's own.
    HeldValues boardHeld_;
};
