// What the spotlight and the curtain share: a layered, topmost dark cover
// with owner-drawn buttons along its bottom, their tooltips, a context menu
// with the same commands, transparency settings and registration on the page.
#pragma once

#include "VxFramework.h"

// What a drag on a cover does.
enum CoverZone
{
    CoverZoneNone = 0,
    CoverZoneMove,
    CoverZoneTop,
    CoverZoneBottom,
    CoverZoneLeft,
    CoverZoneRight,
    CoverZoneTopLeft,
    CoverZoneTopRight,
    CoverZoneBottomLeft,
    CoverZoneBottomRight
};

// A zone with the system cursor that goes with it (an IDC_ name); a NULL
// cursor keeps the zone and cursor chosen before.
struct CoverZoneChoice
{
    int zone;
    LPCSTR cursor;
};

// The cover's colour and the colour key of the spotlight's hole.
const COLORREF COVER_PANEL_COLOR = RGB(80, 80, 80);
const COLORREF COVER_HOLE_KEY = RGB(255, 0, 255);
enum
{
    COVER_BUTTON_SIZE = 32,
    // Buttons stand with their top this far above the client's bottom.
    COVER_BUTTON_RISE = 52
};

// [Spotlight] Transparency in percent; a value outside 0..100 counts as 0.
int ReadCoverTransparency();
// The layered alpha of a transparency: 0 % is opaque.
BYTE CoverAlpha(int transparency);
// The settings dialogs' level (0..3) of a transparency (0, 10, 20, 30 %);
// any other transparency gives level 0.
int CoverLevelOfTransparency(int transparency);
int CoverTransparencyOfLevel(int level);
// The insert-after window of a position code, as the board's own overlay
// windows (the covers, the eraser and mouse windows) take them: 0 top,
// 1 bottom, -1 topmost, -2 not topmost. False, after untouched, for any other
// code.
bool InsertAfterOfCode(int code, HWND& after);
// A cover takes any other code as the top.
HWND CoverInsertAfter(int code);

// Which page buttons a cover shows.
struct CoverPageButtons
{
    bool registerShown;
    bool unregisterShown;
    bool nextShown;
    bool previousShown;
};
// On the whiteboard (current or being entered) next and previous show, with
// register while the cover is not linked to the page and unregister while it
// is; elsewhere none.
CoverPageButtons CoverPageButtonsFor(int boardMode, int pendingBoardMode, bool pageLinked);

// The band lines at the top of a cover.
void DrawCoverLine(HDC dc, int clientWidth);
// Draws bitmap resource `id` at its own size with its top-left at (x, y).
void DrawButtonBitmap(HDC dc, int id, int x, int y);
// The cover's owner-drawn button `id`, visible, with size 0 until placed.
HWND CreateCoverButton(HWND parent, int id);
// A cover's window class, registered once per process: redrawn whole on
// every size change, the arrow cursor, no background brush, no icon.
LPCSTR RegisterCoverClass(const char* name);
// Adds one tool per button to a tooltip control made for `owner`.
HWND CreateCoverToolTip(HWND owner, const HWND* buttons, const char* const* texts, int count);

// ---- the cover window -----------------------------------------------------

// What a cover's button (or the menu item with the same meaning) does.
enum CoverButtonRole
{
    CoverRoleClose,
    CoverRoleSettings,
    CoverRoleMaximize,
    CoverRoleRegister,
    CoverRoleUnregister,
    CoverRoleNext,
    CoverRolePrevious,
    CoverRoleCount
};

struct CoverButton
{
    int id;
    CoverButtonRole role;
    int bitmap;
    const char* tip;
    // The button's left edge this far from the client's right.
    int fromRight;
};

// A cover's kind: its buttons (in the order they are made), its context
// menu and the menu's command of each role (0: none).
struct CoverKind
{
    const CoverButton* buttons;
    int buttonCount;
    UINT menuResource;
    UINT menuItems[CoverRoleCount];
    // The page cover flag its registration stores.
    int coverFlag;
    // Whether the hole's colour key is see-through.
    bool holeKey;
};

class CCoverWnd : public CWnd
{
public:
    ~CCoverWnd() override;

    void SetPageLinked(bool linked) { m_bPageLinked = linked; }
    void RaiseTopmost();
    // Shows or hides the buttons that are not page buttons; the page buttons
    // keep their state.
    void ShowButtons(bool show);
    // Enables the page items of the context menu by the buttons shown.
    void PrepareContextMenu();
    // The settings dialog; the choice holds for the run, nothing is written.
    virtual void RunSettings() = 0;
    // The cover's keyword: the page's registered cover of this kind, or else
    // the cover over the monitors of the drawing area; nothing while the
    // window is not made.
    void ShowByKeyword();

    bool IsShown() const { return m_bShown; }
    bool IsPageLinked() const { return m_bPageLinked; }
    int GetTransparency() const { return m_nTransparency; }
    HMENU GetContextPopup() const { return m_hPopup; }
    HWND GetToolTip() const { return m_hToolTip; }
    HWND GetButton(int id) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    explicit CCoverWnd(const CoverKind& kind);

    // Hidden, layered and topmost, of the window class `className`, owned by
    // `owner`.
    BOOL CreateCover(const char* className, DWORD style, CWnd* owner);
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Hides the cover, clears shown and redraws the board.
    void HideCover();
    // The rectangle the page's registration stores.
    virtual RECT RegisteredRect() = 0;
    virtual void Maximize() {}
    // Shows the cover, not linked to the page, topmost over `area` (screen
    // coordinates) in the place it has when nothing is given.
    virtual void ShowOverArea(const CRect& area) = 0;
    // The page buttons as the board mode and the page link want them.
    void ShowPageButtons();
    void PlaceButtons();
    void ApplyAlpha();
    // The dialog's transparency level is applied and the cover comes back on
    // top, redrawn.
    void EndSettings(int level);

    int m_nTransparency = 0;
    bool m_bShown = false;
    bool m_bPageLinked = false;

private:
    CoverButtonRole RoleOfCommand(UINT id) const;
    HWND ButtonOfRole(CoverButtonRole role) const;
    void ShowPageButton(CoverButtonRole role, bool show);

    const CoverKind& m_kind;
    HWND m_hButtons[CoverRoleCount] = {};
    bool m_bPageShown[CoverRoleCount] = {};
    HMENU m_hMenu = NULL;
    HMENU m_hPopup = NULL;
    HWND m_hToolTip = NULL;
};
