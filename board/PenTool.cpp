#include "PenTool.h"

#include "BoardMessages.h"
#include "BoardValues.h"
#include "CurrentPage.h"
#include "GlobalState.h"
#include "MainToolbar.h"
#include "PageDataManager.h"
#include "PageTurning.h"
#include "PenKinds.h"
#include "PointerDispatch.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SlideShowLink.h"
#include "TbDlg.h"
#include "ToolCursors.h"
#include "UndoHistory.h"
#include "VextrumDlg.h"

#include <cstdlib>

namespace {

const PenKindRow& PenKind()
{
    return GetPenKindRow(BoardCurrentPen.type);
}

bool IsLastingInk(const PenKindRow& kind)
{
    return kind.ink == PenInk::Lasting;
}

bool IsTemporaryInk(const PenKindRow& kind)
{
    return kind.ink == PenInk::Temporary;
}

// Temporary ink that the slide-show board takes as well.
bool IsSlideTemporaryInk(const PenKindRow& kind)
{
    return IsTemporaryInk(kind) && kind.inkInSlideShow;
}

// The tool bar's fade delay, or while a stroke is ended on the slide where it
// began this one (its ink fades at once); -1 for none.
int gnFadeDelayOverride = -1;

int FadeDelay()
{
    return gnFadeDelayOverride >= 0 ? gnFadeDelayOverride : Roles::Toolbar().GetTempInkFadeDelay();
}

bool HasOpenStroke(CInkStrokePage* ink, int page)
{
    if (ink == nullptr)
        return false;
    CInkStroke* stroke = ink->GetCurrentStroke(page);
    return stroke != nullptr && stroke->m_bHasPoints;
}

// Shift keeps the press's y, Ctrl its x; a lock that is still open takes the
// pointer's value the first time its key is seen.
void ApplyLocks(int& x, int& y, int keys)
{
    POINT& lock = BoardPointerState.lock;
    if (keys & MK_SHIFT)
    {
        if (lock.y == -1)
            lock.y = y;
        y = lock.y;
    }
    if (keys & MK_CONTROL)
    {
        if (lock.x == -1)
            lock.x = x;
        x = lock.x;
    }
}

void ClearTapWhenAway(int x, int y)
{
    const POINT& press = BoardPointerState.press;
    if (std::abs(x - press.x) > 5 || std::abs(y - press.y) > 5)
        BoardPointerState.tap = 0;
}

void StartFade(HWND hwnd, UINT timer, int& pending)
{
    ::KillTimer(hwnd, timer);
    pending = 0;
    const int delay = FadeDelay();
    if (delay != 0)
    {
        ::SetTimer(hwnd, timer, static_cast<UINT>(delay), NULL);
        pending = 1;
    }
}

void StopFade(HWND hwnd, UINT timer, int& pending)
{
    ::KillTimer(hwnd, timer);
    pending = 0;
}

// The pointer is hidden while the pen draws, once per stroke.
bool gbCursorHiddenForStroke = false;

void HideCursorWhileDrawing()
{
    if (!gnCursorShowAlways && !gbCursorHiddenForStroke)
    {
        ::SetCursor(NULL);
        gbCursorHiddenForStroke = true;
    }
}

// A tap of a temporary pen in the slide show clicks the slide under it.
void ClickSlideShow(HWND hwnd, int page)
{
    BoardPointerValues& s = BoardPointerState;
    if (gpTempInkPage != nullptr)
        gpTempInkPage->DropPageStrokes(page);
    if (gpMainDlg != NULL)
    {
        HWND dlg = gpMainDlg->GetSafeHwnd();
        ::SetTimer(dlg, TIMER_DLG_SLIDE_FOCUS, 0, NULL);
        POINT pt = s.press;
        ::ClientToScreen(hwnd, &pt);
        SetSlideShowClickPoint(pt.x, pt.y);
        ::SetTimer(dlg, TIMER_DLG_SLIDE_CLICK, 300, NULL);
    }
}

} // namespace

void PenPress(HWND hwnd, HDC dc, int x, int y, int keys)
{
    BoardPointerValues& s = BoardPointerState;
    const PenKindRow& kind = PenKind();
    s.lock = {-1, -1};
    s.inkDrawn = 0;
    gbCursorHiddenForStroke = false;
    if (keys & (MK_SHIFT | MK_CONTROL))
        s.lock = {x, y};
    s.press = {x, y};

    if (InSlideShowState())
    {
        s.slidePageAtPress = gnSlidePageNumber;
        StopFade(hwnd, TIMER_ANN_FADE_SLIDE_INK, s.fadePendingSlide);
        if (kind.twoColour)
            s.immediatePaint = 1;
        if (IsLastingInk(kind))
        {
            if (CInkStrokePage* ink = SlideInk())
                ink->AddStroke(gnSlidePageNumber, dc, x, y, 0, 0, 0, 1, 0);
        }
        else if (IsSlideTemporaryInk(kind))
        {
            RECT bounds;
            if (gpTempInkPage != nullptr && gpTempInkPage->GetBounds(gnSlidePageNumber, bounds, 0))
            {
                HWND bar = Roles::Toolbar().GetToolbarWindow();
                if (bar != NULL)
                    ::SetFocus(bar);
            }
            if (gpTempInkPage != nullptr)
                gpTempInkPage->AddStroke(gnSlidePageNumber, dc, x, y, 0, 0, 0, 1, 0);
        }
        return;
    }

    StopFade(hwnd, TIMER_ANN_FADE_TEMP_INK, s.fadePendingMain);
    if (IsLastingInk(kind))
    {
        if (CInkStrokePage* ink = MainInk())
            ink->AddStroke(GetPageNumber(), dc, x, y, 0, 0, 0, 1, 0);
        if (gpPageDataManager != nullptr)
            gpPageDataManager->AutoGroupStroke(GetPageNumber(), 1, x, y);
    }
    else if (IsTemporaryInk(kind) && gpTempInkPage != nullptr)
        gpTempInkPage->AddStroke(GetPageNumber(), dc, x, y, 0, 0, 0, 1, 0);
}

void PenDrag(HWND hwnd, HDC dc, int x, int y, int keys)
{
    BoardPointerValues& s = BoardPointerState;
    const PenKindRow& kind = PenKind();
    ApplyLocks(x, y, keys);
    ClearTapWhenAway(x, y);
    if (kind.cursorWhileDrawing)
        SetPenCursor();
    else
        HideCursorWhileDrawing();

    if (InSlideShowState())
    {
        if (gnSlidePageNumber != s.slidePageAtPress)
        {
            // The slide show moved on: the stroke ends on the slide where it
            // began.
            gnSlidePageNumber = s.slidePageAtPress;
            const int saved = gnFadeDelayOverride;
            if (FadeDelay() > 0)
                gnFadeDelayOverride = 1;
            OnBoardLButtonUp(hwnd, x, y, keys);
            gnFadeDelayOverride = saved;
            return;
        }
        if (IsLastingInk(kind))
        {
            if (HasOpenStroke(SlideInk(), gnSlidePageNumber))
                SlideInk()->AddStroke(gnSlidePageNumber, dc, x, y, 1, 0, 0, 1, 0);
        }
        else if (IsSlideTemporaryInk(kind) && !s.tap && gpTempInkPage != nullptr)
            gpTempInkPage->AddStroke(gnSlidePageNumber, dc, x, y, 1, 0, 0, 1, 0);
        return;
    }

    if (IsLastingInk(kind))
    {
        if (HasOpenStroke(MainInk(), GetPageNumber()))
            MainInk()->AddStroke(GetPageNumber(), dc, x, y, 1, 0, 0, 1, 0);
    }
    else if (IsTemporaryInk(kind) && gpTempInkPage != nullptr)
        gpTempInkPage->AddStroke(GetPageNumber(), dc, x, y, 1, 0, 0, 1, 0);
}

void PenHover(HWND)
{
    if (PenKind().twoColour)
        BoardPointerState.immediatePaint = 1;
    SetPenCursor();
}

void PenRelease(HWND hwnd, HDC dc, int x, int y, int keys)
{
    BoardPointerValues& s = BoardPointerState;
    const PenKindRow& kind = PenKind();
    SetPenCursor();
    ApplyLocks(x, y, keys);
    ClearTapWhenAway(x, y);

    if (InSlideShowState())
    {
        const int page = gnSlidePageNumber;
        if (kind.twoColour)
            s.immediatePaint = 0;
        if (IsLastingInk(kind))
        {
            // The model's undo acts on the main board's current page, so a
            // step recorded here would undo a stroke of another page: the
            // slide-show board's strokes record none.
            if (CInkStrokePage* ink = SlideInk())
                ink->AddStroke(page, dc, x, y, 0, 1, 0, 1, 0);
        }
        else if (IsSlideTemporaryInk(kind) && gpTempInkPage != nullptr)
        {
            gpTempInkPage->AddStroke(page, dc, x, y, 0, 1, 0, s.tap ? 0 : 1, 0);
            if (s.lock.x != -1 && std::abs(x - s.lock.x) < 2 && std::abs(y - s.lock.y) < 2)
                s.tap = 1;
            if (s.tap)
            {
                ClickSlideShow(hwnd, page);
                StopFade(hwnd, TIMER_ANN_FADE_SLIDE_INK, s.fadePendingSlide);
            }
            else
                StartFade(hwnd, TIMER_ANN_FADE_SLIDE_INK, s.fadePendingSlide);
        }
        if (s.inkDrawn && SlideInk() != nullptr)
            SlideInk()->DrawStrokes(page, dc, 0, 0, 0, 0, 0);
        return;
    }

    const int page = GetPageNumber();
    if (IsLastingInk(kind))
    {
        if (CInkStrokePage* ink = MainInk())
        {
            ink->AddStroke(page, dc, x, y, 0, 1, 0, 1, 0);
            RecordUndo(ToolPen, "インク", ink->GetCount(page) - 1);
            if (gpPageDataManager != nullptr)
                gpPageDataManager->AutoGroupStroke(page, 0, x, y);
        }
    }
    else if (IsTemporaryInk(kind) && gpTempInkPage != nullptr)
    {
        gpTempInkPage->AddStroke(page, dc, x, y, 0, 1, 0, 1, 0);
        StartFade(hwnd, TIMER_ANN_FADE_TEMP_INK, s.fadePendingMain);
    }
    if (s.inkDrawn && gpPageDataManager != nullptr)
        gpPageDataManager->DrawPageObjects(page, dc, 1, 0, 0);
}
