#include "ColourFixture.h"

#include "ColourPalette.h"

#include <algorithm>
#include <string>

namespace {

const COLORREF kStart = RGB(10, 20, 30); // in no palette cell
const COLORREF kBlue = RGB(0, 0, 255);   // cell 13
const COLORREF kRed = RGB(255, 0, 0);    // cell 16

ColourNote Note(UINT message, COLORREF colour, LPARAM id = IDC_COLOUR)
{
    return {message, colour, id};
}

COLORREF PixelOf(CWnd& wnd, int x, int y)
{
    wnd.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC hdc = ::GetDC(wnd.m_hWnd);
    COLORREF c = ::GetPixel(hdc, x, y);
    ::ReleaseDC(wnd.m_hWnd, hdc);
    return c;
}

// The middle of the face's swatch.
COLORREF SwatchPixel(CColorButton& button)
{
    CRect rc;
    button.GetClientRect(&rc);
    return PixelOf(button, rc.Width() / 3, rc.Height() / 2);
}

using ColorButtonTest = ColourDialogTest;

TEST_F(ColorButtonTest, SubclassingMakesTheButtonOwnerDrawnAndDynamicallyCreatable)
{
    EXPECT_EQ(m_button.GetButtonStyle(), (UINT)BS_OWNERDRAW);
    CObject* pObject = RUNTIME_CLASS(CColorButton)->CreateObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CButton)));
    CColorButton* pButton = static_cast<CColorButton*>(pObject);
    EXPECT_EQ(pButton->GetColor(), RGB(0, 0, 0));
    delete pObject;
}

// Every way the pop-up ends, and what reaches the dialog on the way.
TEST_F(ColorButtonTest, EveryEndOfThePopupReachesTheParentWithTheControlId)
{
    struct Case
    {
        const char* name;
        bool noFillButton;
        std::function<void(CColourPopup*, HWND)> drive;
        COLORREF colourAfter;
        std::vector<ColourNote> notes; // after the drop-down note
    };
    const LPARAM nf = IDC_COLOUR_NOFILL;
    const std::vector<Case> cases = {
        {"palette cell",
         false,
         [](CColourPopup* p, HWND) { ClickAt(p, EntryCentre(p, 13)); },
         kBlue,
         {Note(WM_COLOUR_PREVIEW, kBlue), Note(WM_COLOUR_CLOSEUP, kBlue), Note(WM_COLOUR_CHOSEN, kBlue),
          Note(WM_COLOUR_PREVIEW, kBlue)}},
        {"no-fill box",
         true,
         [](CColourPopup* p, HWND) { ClickAt(p, EntryCentre(p, CColourPopup::EntryNoFill)); },
         kStart,
         {Note(WM_COLOUR_PREVIEW, COLOUR_NO_FILL, nf), Note(WM_COLOUR_NO_FILL, COLOUR_NO_FILL, nf)}},
        {"cancel box",
         false,
         [](CColourPopup* p, HWND) { ClickAt(p, EntryCentre(p, CColourPopup::EntryCancel)); },
         kStart,
         {Note(WM_COLOUR_PREVIEW, COLOUR_DEFAULT), Note(WM_COLOUR_CLOSEUP, kStart), Note(WM_COLOUR_CANCEL, kStart)}},
        {"click outside",
         false,
         [](CColourPopup* p, HWND) {
             MoveTo(p, EntryCentre(p, 16));
             p->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-5, -5));
         },
         kStart,
         {Note(WM_COLOUR_PREVIEW, kRed), Note(WM_COLOUR_CLOSEUP, kStart), Note(WM_COLOUR_CANCEL, kStart)}},
        {"Esc after hovering",
         false,
         [](CColourPopup* p, HWND) {
             MoveTo(p, EntryCentre(p, 13));
             MoveTo(p, EntryCentre(p, 16));
             PressKey(p, VK_ESCAPE);
         },
         kStart,
         {Note(WM_COLOUR_PREVIEW, kBlue), Note(WM_COLOUR_PREVIEW, kRed), Note(WM_COLOUR_CLOSEUP, kStart),
          Note(WM_COLOUR_CANCEL, kStart)}},
        {"Enter on a cell reached by keys",
         false,
         [](CColourPopup* p, HWND) {
             MoveTo(p, EntryCentre(p, 12));
             PressKey(p, VK_RIGHT);
             PressKey(p, VK_RETURN);
         },
         kBlue,
         {Note(WM_COLOUR_PREVIEW, GetPaletteColour(12)), Note(WM_COLOUR_PREVIEW, kBlue), Note(WM_COLOUR_CLOSEUP, kBlue),
          Note(WM_COLOUR_CHOSEN, kBlue), Note(WM_COLOUR_PREVIEW, kBlue)}},
        {"more colours, dialog answered",
         false,
         [](CColourPopup* p, HWND dlg) {
             ColourDialogDriver driver(dlg, "200", IDOK);
             ClickAt(p, EntryCentre(p, CColourPopup::EntryMore));
         },
         RGB(200, 20, 30),
         {Note(WM_COLOUR_PREVIEW, kStart), Note(WM_COLOUR_CLOSEUP, RGB(200, 20, 30)),
          Note(WM_COLOUR_CHOSEN, RGB(200, 20, 30)), Note(WM_COLOUR_PREVIEW, RGB(200, 20, 30))}},
        {"more colours, dialog cancelled",
         false,
         [](CColourPopup* p, HWND dlg) {
             ColourDialogDriver driver(dlg, "200", IDCANCEL);
             ClickAt(p, EntryCentre(p, CColourPopup::EntryMore));
         },
         kStart,
         {Note(WM_COLOUR_PREVIEW, kStart), Note(WM_COLOUR_CLOSEUP, kStart), Note(WM_COLOUR_CANCEL, kStart)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CColorButton& button = c.noFillButton ? m_noFillButton : m_button;
        const LPARAM id = c.noFillButton ? IDC_COLOUR_NOFILL : IDC_COLOUR;
        button.SetColor(kStart);
        m_dlg.m_notes.clear();

        CColourPopup* pPopup = Open(button);
        ASSERT_NE(pPopup, nullptr);
        EXPECT_EQ(::GetCapture(), pPopup->m_hWnd);
        EXPECT_TRUE(button.IsDroppedDown());
        ASSERT_FALSE(m_dlg.m_notes.empty());
        EXPECT_EQ(m_dlg.m_notes[0], Note(WM_COLOUR_DROPDOWN, kStart, id));

        m_dlg.m_notes.erase(m_dlg.m_notes.begin());
        c.drive(pPopup, m_dlg.m_hWnd);
        PumpMessages();

        EXPECT_EQ(m_dlg.m_notes, c.notes);
        EXPECT_EQ(button.GetColor(), c.colourAfter);
        EXPECT_FALSE(button.IsDroppedDown());
        EXPECT_EQ(FindOpenPopup(), nullptr);
    }
}

TEST_F(ColorButtonTest, LiveTrackingShowsThePreviewAndCancelRestoresIt)
{
    m_button.SetColor(kBlue);
    m_button.m_crDefaultColour = RGB(0, 255, 0);

    // Without live tracking the face keeps its colour while colours are previewed.
    CColourPopup* pPopup = Open(m_button);
    ASSERT_NE(pPopup, nullptr);
    MoveTo(pPopup, EntryCentre(pPopup, 16));
    EXPECT_EQ(m_button.GetColor(), kBlue);
    PressKey(pPopup, VK_ESCAPE);

    m_button.m_bTrackSelection = TRUE;
    pPopup = Open(m_button);
    ASSERT_NE(pPopup, nullptr);
    MoveTo(pPopup, EntryCentre(pPopup, 16));
    EXPECT_EQ(m_button.GetColor(), kRed);
    // The cancel box previews the default colour, which the face shows as its default.
    MoveTo(pPopup, EntryCentre(pPopup, CColourPopup::EntryCancel));
    EXPECT_EQ(m_button.GetColor(), COLOUR_DEFAULT);
    PumpMessages();
    EXPECT_EQ(SwatchPixel(m_button), RGB(0, 255, 0));
    PressKey(pPopup, VK_ESCAPE);
    PumpMessages();
    EXPECT_EQ(m_button.GetColor(), kBlue);
    EXPECT_EQ(SwatchPixel(m_button), kBlue);
}

TEST_F(ColorButtonTest, FaceShowsTheColourUnlessDisabled)
{
    CRect rc;
    m_button.GetClientRect(&rc);
    struct Case
    {
        COLORREF colour;
        BOOL enabled;
        COLORREF swatch;
    };
    const Case cases[] = {
        {kRed, TRUE, kRed},
        {COLOUR_DEFAULT, TRUE, RGB(0, 0, 0)},
        {kRed, FALSE, ::GetSysColor(COLOR_BTNFACE)},
    };
    for (const Case& c : cases)
    {
        m_button.EnableWindow(c.enabled);
        m_button.SetColor(c.colour);
        EXPECT_EQ(SwatchPixel(m_button), c.swatch) << c.colour << " " << c.enabled;
        // The arrow at the right: black, grey while disabled.
        const COLORREF arrowColour = c.enabled ? RGB(0, 0, 0) : ::GetSysColor(COLOR_GRAYTEXT);
        const int cx = ::GetSystemMetrics(SM_CXEDGE);
        const int arrowTip = rc.right - 2 * cx - 4 - 2;
        bool arrowFound = false;
        for (int dx = -2; dx <= 2 && !arrowFound; ++dx)
            arrowFound = PixelOf(m_button, arrowTip + dx, rc.Height() / 2 - 1) == arrowColour;
        EXPECT_TRUE(arrowFound) << c.enabled;
    }
    m_button.EnableWindow(TRUE);
}

TEST_F(ColorButtonTest, PopupOpensUnderTheButtonAndStaysOnItsMonitor)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromWindow(m_dlg.m_hWnd, MONITOR_DEFAULTTONEAREST), &mi));
    const CRect screen(mi.rcMonitor);

    struct Case
    {
        const char* name;
        int buttonX;
        int buttonY; // screen coordinates of the button
    };
    const Case cases[] = {
        {"free space", 200, 200},
        {"near the bottom", 200, screen.bottom - 40},
        {"off the left edge", screen.left - 30, 200},
        {"near the right edge", screen.right - 60, 200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPoint at(c.buttonX, c.buttonY);
        m_dlg.ScreenToClient(&at);
        m_button.SetWindowPos(NULL, at.x, at.y, 80, 26, SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rcButton;
        m_button.GetWindowRect(&rcButton);
        CColourPopup* pPopup = Open(m_button);
        ASSERT_NE(pPopup, nullptr);
        CRect rcPopup;
        pPopup->GetWindowRect(&rcPopup);
        pPopup->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);

        const int expectedLeft =
            std::max(std::min((int)rcButton.left, (int)screen.right - rcPopup.Width()), (int)screen.left);
        EXPECT_EQ(rcPopup.left, expectedLeft);
        EXPECT_LE(rcPopup.bottom, screen.bottom);
        if (rcButton.bottom + rcPopup.Height() <= screen.bottom)
            EXPECT_EQ(rcPopup.top, rcButton.bottom);
        else
            EXPECT_EQ(rcPopup.bottom, rcButton.top);
    }
}

} // namespace
