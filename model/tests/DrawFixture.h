// Known drawing values around every drawing test, and surfaces to draw ink
// and pages into.
#pragma once

#include "BoardValues.h"
#include "InkFixture.h"
#include "PageDrawing.h"
#include "StrokeDrawing.h"
#include "TestSurface.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cstdint>

// The surface as a board buffer layer.
inline BoardBufferLayer LayerOf(const Surface& s)
{
    return BoardBufferLayer{s.dc(), s.bitmap()};
}

class DrawTest : public InkTest
{
protected:
    void SetUp() override
    {
        InkTest::SetUp();
        RestoreDrawing();
    }
    void TearDown() override
    {
        RestoreDrawing();
        InkTest::TearDown();
    }

    static void RestoreDrawing()
    {
        BoardDrawValues fresh;
        fresh.measuringToolKind = 0;
        fresh.lastInput = POINT{0, 0};
        fresh.addedLeft = fresh.addedTop = 0x7fff;
        fresh.addedRight = fresh.addedBottom = -32768;
        BoardDrawState = fresh;
        gfDrawScaleX = gfDrawScaleY = 1.0f;
        BoardBuffers = BoardBufferSet{};
        BoardOverlay = BoardOverlayValues{0, R2_COPYPEN, 1, 0};
        ghAnnWnd = nullptr;
        gnSingleSelectionHandles = 0;
        gStrokePenPosition = POINT{0, 0};
        gpPageDataManager = nullptr;
        gpTempInkPage = nullptr;
        SetBoardMode(WhiteBoard);
        SetPlaybackState(0);
    }

    // The board's pen for the next strokes.
    static void Pen(COLORREF color, int width, int rop = R2_COPYPEN, int type = 0)
    {
        BoardCurrentPen.color = color;
        BoardCurrentPen.width = width;
        BoardCurrentPen.rop = rop;
        BoardCurrentPen.type = type;
    }

    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    static constexpr COLORREF kBlack = RGB(0, 0, 0);
};

// GDI+ for every test of the executable.
class GdiplusEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&m_token, &input, nullptr));
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(m_token); }

private:
    ULONG_PTR m_token = 0;
};

// Registered once for the whole executable, however many of its sources
// include this header.
inline ::testing::Environment* const gGdiplusEnvironment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);
