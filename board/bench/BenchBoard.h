// The board window of a benchmark: GDI+ started and the board made at the
// screen's top left with the size asked for, both ended when it goes out of
// scope. What the benchmark sets up on the board (mode, tool, pen) stays
// with the benchmark.
#pragma once

#include "BoardWindow.h"
#include "DisplaySelection.h"

#include <windows.h>
#include <gdiplus.h>

#include <cstdio>

class BenchBoard
{
public:
    BenchBoard(int width, int height)
    {
        Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&m_token, &input, nullptr) != Gdiplus::Ok)
        {
            m_token = 0;
            std::printf("GDI+ did not start\n");
            return;
        }
        gnBoardLeft = 0;
        gnBoardTop = 0;
        gnBoardWidth = width;
        gnBoardHeight = height;
        m_window = InitAnnWindow(GetModuleHandleA(NULL)) != 0;
        if (!m_window)
            std::printf("no board window\n");
    }
    ~BenchBoard()
    {
        if (m_window)
            DestroyAnnWindow();
        if (m_token != 0)
            Gdiplus::GdiplusShutdown(m_token);
    }
    BenchBoard(const BenchBoard&) = delete;
    BenchBoard& operator=(const BenchBoard&) = delete;

    // False when GDI+ or the board window did not start (said on stdout).
    bool Started() const { return m_window; }

private:
    ULONG_PTR m_token = 0;
    bool m_window = false;
};
