#include "BoardGlass.h"

#include "BoardPaint.h"
#include "BoardStartup.h"
#include "CompanionWindows.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "MainToolbar.h"
#include "MiniDlg.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageTurning.h"
#include "Roles.h"
#include "SectionLoaders.h"

namespace {

HDC gSnapshotDc = NULL;
HBITMAP gSnapshotBitmap = NULL;
HGDIOBJ gSnapshotOld = NULL;
int gSnapshotAllowed = 1;

void DropSnapshotBitmap()
{
    if (gSnapshotBitmap == NULL)
        return;
    ::SelectObject(gSnapshotDc, gSnapshotOld);
    ::DeleteObject(gSnapshotBitmap);
    gSnapshotBitmap = NULL;
    gSnapshotOld = NULL;
}

} // namespace

void CreateDesktopSnapshotDC()
{
    if (gSnapshotDc != NULL)
        return;
    HDC desktop = ::GetDC(NULL);
    gSnapshotDc = ::CreateCompatibleDC(desktop);
    ::ReleaseDC(NULL, desktop);
}

void FreeDesktopSnapshot()
{
    if (gSnapshotDc == NULL)
        return;
    DropSnapshotBitmap();
    ::DeleteDC(gSnapshotDc);
    gSnapshotDc = NULL;
}

bool HasDesktopSnapshot()
{
    return gSnapshotDc != NULL && gSnapshotBitmap != NULL;
}

void SetDesktopSnapshotAllowed(int allowed)
{
    gSnapshotAllowed = allowed;
}

void CaptureDesktopSnapshot(int ms)
{
    if (gSnapshotAllowed == 0)
    {
        gSnapshotAllowed = 1;
        return;
    }
    HideCompanionWindows();
    // The tool bar stays out of the snapshot: the mini tool bar hidden, or
    // the full one parked off screen.
    IToolbarWindow& bar = Roles::Toolbar();
    // A hidden tool bar is left alone: parking shows the window it moves.
    const bool barShown = ::IsWindowVisible(bar.GetToolbarWindow()) != FALSE;
    const bool withMini = bar.HideShownMiniToolbar();
    if (withMini)
        ::Sleep(static_cast<DWORD>(ms > 0 ? ms : 0));
    else if (barShown)
        bar.ParkOffScreen(0);
    if (Roles::Controller().IsSlideShowActive())
        bar.ReturnFocusToSlideShow();
    HDC desktop = ::GetDC(NULL);
    if (desktop != NULL && gSnapshotDc != NULL)
    {
        DropSnapshotBitmap();
        gSnapshotBitmap = ::CreateCompatibleBitmap(desktop, gnBoardWidth, gnBoardHeight);
        if (gSnapshotBitmap != NULL)
        {
            gSnapshotOld = ::SelectObject(gSnapshotDc, gSnapshotBitmap);
            ::BitBlt(gSnapshotDc, 0, 0, gnBoardWidth, gnBoardHeight, desktop, gnBoardLeft, gnBoardTop,
                     SRCCOPY | CAPTUREBLT);
        }
    }
    if (desktop != NULL)
        ::ReleaseDC(NULL, desktop);
    if (withMini)
    {
        ::Sleep(static_cast<DWORD>(ms > 0 ? ms : 0));
        bar.RestoreMiniToolbar();
    }
    else if (barShown)
        bar.ParkOffScreen(1);
    RestoreCompanionWindows();
}

void CopyDesktopSnapshot(HDC dc)
{
    if (dc == NULL)
        return;
    if (gbAeroGlassUsed)
    {
        if (HasDesktopSnapshot())
            ::BitBlt(dc, 0, 0, gnBoardWidth, gnBoardHeight, gSnapshotDc, 0, 0, SRCCOPY);
        return;
    }
    if (ghAnnWnd != NULL)
        ::ShowWindow(ghAnnWnd, SW_HIDE);
    HideCompanionWindows();
    ::Sleep(200);
    HDC desktop = ::GetDC(NULL);
    if (desktop != NULL)
    {
        ::BitBlt(dc, 0, 0, gnBoardWidth, gnBoardHeight, desktop, gnBoardLeft, gnBoardTop, SRCCOPY | CAPTUREBLT);
        ::ReleaseDC(NULL, desktop);
    }
    RestoreCompanionWindows();
    if (ghAnnWnd != NULL)
        ::ShowWindow(ghAnnWnd, SW_SHOW);
}

void RepaintGlassBoard()
{
    if (gSnapshotDc == NULL || ghAnnWnd == NULL)
        return;
    HDC window = ::GetDC(ghAnnWnd);
    if (window == NULL)
        return;
    HDC memory = ::CreateCompatibleDC(window);
    HBITMAP bitmap = ::CreateCompatibleBitmap(window, gnBoardWidth, gnBoardHeight);
    if (memory != NULL && bitmap != NULL)
    {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        if (gSnapshotBitmap != NULL)
            ::BitBlt(memory, 0, 0, gnBoardWidth, gnBoardHeight, gSnapshotDc, 0, 0, SRCCOPY);
        if (GetToolbarState() == 2)
        {
            if (gpSlidePageDataManager != nullptr && gpSlidePageDataManager->m_pInk != nullptr)
            {
                int slide = 0;
                if (Roles::Controller().GetSlideNumber(&slide) >= 0 && slide > 0)
                {
                    gnSlidePageNumber = slide;
                    if (slide > gBoardStart.highestSlideSeen)
                        gBoardStart.highestSlideSeen = slide;
                }
                gpSlidePageDataManager->m_pInk->DrawStrokes(gnSlidePageNumber, memory, 0, 0, 0, 0, 0);
            }
        }
        else
        {
            if (gTranceBoardFrame.Used)
                DrawRopRectangle(memory, gTranceBoardFrame.DrawStyle, 0, 0, gnBoardWidth, gnBoardHeight,
                                 gTranceBoardFrame.Size, gTranceBoardFrame.Color);
            if (gpPageDataManager != nullptr)
            {
                gpPageDataManager->DrawPageObjects(GetPageNumber(), memory, 1, 0, 0);
                gpPageDataManager->DrawSelectionMarks(GetPageNumber(), memory);
            }
        }
        ::BitBlt(window, 0, 0, gnBoardWidth, gnBoardHeight, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
    }
    if (bitmap != NULL)
        ::DeleteObject(bitmap);
    if (memory != NULL)
        ::DeleteDC(memory);
    ::ReleaseDC(ghAnnWnd, window);
}
