#include "ToolWindows.h"

#include "GlobalState.h"
#include "InkPropDlg.h"
#include "MeasDlg.h"
#include "Measuring.h"
#include "MenuBtn.h"
#include "PanWinDlg.h"
#include "SetSideDlg.h"
#include "ShapePropDlg.h"
#include "SideDlg.h"
#include "TextPropDlg.h"

#include <cstring>

namespace {

// The windows of a record, in its order.
enum ToolWindowSlot
{
    ToolSlotPan,
    ToolSlotGallery,
    ToolSlotGallerySettings,
    ToolSlotMeasure,
    ToolSlotInk,
    ToolSlotShape,
    ToolSlotText,
    TOOL_SLOT_COUNT
};

// One record per mode that keeps one: transparent board, whiteboard,
// transparent capture (the table has room for five).
int gaToolWindowRecord[5][TOOL_SLOT_COUNT];

int ToolWindowRecordOf(int boardMode)
{
    switch (boardMode)
    {
    case TransBoard:
        return 0;
    case WhiteBoard:
        return 1;
    case TransCapture:
        return 2;
    default:
        return -1;
    }
}

HWND ToolWindowHandle(const CWnd* window)
{
    return window != nullptr ? window->GetSafeHwnd() : NULL;
}

// Shown topmost without taking the activation, or hidden.
void ToolWindowShow(const CWnd* window, bool show)
{
    HWND hwnd = ToolWindowHandle(window);
    if (hwnd == NULL)
        return;
    if (show)
        ::SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    else
        ::ShowWindow(hwnd, SW_HIDE);
}

} // namespace

void CloseToolWindows(const ToolWindowSet& w)
{
    if (w.pan != nullptr)
        gbPanWindowEnabled = false;
    ToolWindowShow(w.pan, false);
    if (w.gallery != nullptr)
        SetGalleryOpen(false);
    ToolWindowShow(w.gallery, false);
    if (w.gallerySettings != nullptr)
        w.gallerySettings->CloseHidden();
    if (w.measure != nullptr)
        gMeasuring.open = false;
    ToolWindowShow(w.measure, false);
    if (w.ink != nullptr)
        w.ink->SetOpenFlag(false);
    ToolWindowShow(w.ink, false);
    if (w.shape != nullptr)
        w.shape->SetOpenFlag(false);
    ToolWindowShow(w.shape, false);
    if (w.text != nullptr)
        w.text->SetOpenFlag(false);
    ToolWindowShow(w.text, false);
    if (w.menuButton != nullptr)
        w.menuButton->m_bArmed = false;
    ToolWindowShow(w.menuButton, false);
}

void SaveOrRestoreToolWindows(const ToolWindowSet& w, int boardMode, bool save)
{
    const int record = ToolWindowRecordOf(boardMode);
    if (record < 0)
        return;
    int* slot = gaToolWindowRecord[record];
    const CWnd* const windows[TOOL_SLOT_COUNT] = {w.pan, w.gallery, w.gallerySettings, w.measure,
                                                  w.ink, w.shape,   w.text};
    if (save)
    {
        for (int i = 0; i < TOOL_SLOT_COUNT; ++i)
        {
            HWND hwnd = ToolWindowHandle(windows[i]);
            slot[i] = hwnd != NULL && ::IsWindowVisible(hwnd) ? 1 : 0;
        }
        return;
    }

    if (w.pan != nullptr)
        gbPanWindowEnabled = slot[ToolSlotPan] != 0;
    ToolWindowShow(w.pan, slot[ToolSlotPan] != 0);
    if (w.gallery != nullptr)
        SetGalleryOpen(slot[ToolSlotGallery] != 0);
    ToolWindowShow(w.gallery, slot[ToolSlotGallery] != 0);
    if (w.measure != nullptr)
        gMeasuring.open = slot[ToolSlotMeasure] != 0;
    ToolWindowShow(w.measure, slot[ToolSlotMeasure] != 0);
    // A property dialog not recorded as shown is hidden too, so that no
    // dialog stays on screen with its flag cleared.
    if (w.ink != nullptr)
        w.ink->SetOpenFlag(slot[ToolSlotInk] != 0);
    ToolWindowShow(w.ink, slot[ToolSlotInk] != 0);
    if (w.shape != nullptr)
        w.shape->SetOpenFlag(slot[ToolSlotShape] != 0);
    ToolWindowShow(w.shape, slot[ToolSlotShape] != 0);
    if (w.text != nullptr)
        w.text->SetOpenFlag(slot[ToolSlotText] != 0);
    ToolWindowShow(w.text, slot[ToolSlotText] != 0);
    // The settings dialog is never brought back.
    if (w.gallerySettings != nullptr)
        w.gallerySettings->CloseHidden();
    if (w.menuButton != nullptr)
        w.menuButton->m_bArmed = false;
    ToolWindowShow(w.menuButton, false);
}

void ForgetToolWindowRecord()
{
    std::memset(gaToolWindowRecord, 0, sizeof gaToolWindowRecord);
}
