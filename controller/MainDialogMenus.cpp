// The commands of the board's right-button menus (the pen menu and the
// object menu): each id chosen comes back to the main dialog as WM_COMMAND
// and is turned into a keyword, a tool keyword, a board command or a call on
// the current page.
#include "VextrumDlg.h"

#include "BoardMessages.h"
#include "ContextMenuModel.h"
#include "FigureRecord.h"
#include "MenuXP.h"
#include "SectionLoaders.h"
#include "DisplaySelection.h"
#include "InkPropDlg.h"
#include "MenuBtn.h"
#include "ShapePropDlg.h"
#include "TextPropDlg.h"
#include "ContextMenuIds.h"
#include "EraserSize.h"
#include "ErrorReport.h"
#include "GlobalState.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PenTypeInfo.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "ShapesClipboard.h"
#include "TbDlg.h"

#include <cstring>

namespace {

// The small icon of each pen-menu colour id, 1010 to 1035 (0: no colour).
const int kMenuColourIcons[] = {
    154, 153, 152, 224, 226, 227, 230, 245, 498, 391, 392, // 1010..1020
    446, 440, 466, 444, 442, 461, 448, 438,                // 1021..1028
    0,                                                     // 1029
    231, 232, 234, 235, 483, 484,                          // 1030..1035
};
static_assert(sizeof kMenuColourIcons / sizeof kMenuColourIcons[0] == MENU_ID_COLOUR_LAST - MENU_ID_COLOUR_FIRST + 1,
              "one icon per colour id");

bool MenuPenSlotValid(int index)
{
    return index >= 0 && index < CVextrumDlg::PEN_SLOT_COUNT;
}

void MenuWritePenKey(const char* section, int index, int value)
{
    CString key;
    key.Format("Pen%d", index + 1);
    IniWriteInt(section, key, value);
}

CString MenuPenKeyword(int index)
{
    CString keyword;
    keyword.Format("Pen%d", index + 1);
    return keyword;
}

} // namespace

BOOL CVextrumDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == 0)
        RunMenuCommand(static_cast<int>(nID));
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

bool CVextrumDlg::RunMenuCommand(int id)
{
    if (id >= MENU_ID_PEN_BUTTON_FIRST && id <= MENU_ID_PEN_BUTTON_LAST)
        return ChooseMenuPenButton(id - MENU_ID_PEN_BUTTON_FIRST + 1);
    if (id >= MENU_ID_COLOUR_FIRST && id <= MENU_ID_COLOUR_LAST)
        return ChooseMenuPenColour(kMenuColourIcons[id - MENU_ID_COLOUR_FIRST]);
    if (id >= MENU_ID_WIDTH_FIRST && id <= MENU_ID_WIDTH_LAST)
        return ChooseMenuPenWidth(id - MENU_ID_WIDTH_FIRST);
    if (id >= MENU_ID_ERASER_SIZE_FIRST && id <= MENU_ID_ERASER_SIZE_LAST)
        return ChooseMenuEraserSize(id - MENU_ID_ERASER_SIZE_FIRST);
    if (id >= MENU_ID_OBJECT_FIRST && id <= MENU_ID_OBJECT_LAST)
        return RunObjectMenuCommand(id);
    const char* keyword = nullptr;
    switch (id)
    {
    case MENU_ID_ERASER:
        keyword = "Eraser";
        break;
    case 2001:
        keyword = "ClearInk";
        break;
    case 2002:
        keyword = "ClearPage";
        break;
    case MENU_ID_TOOLBAR_HIDE:
        ToggleToolbar();
        return true;
    case 2005:
        keyword = "Undo";
        break;
    case 2006:
        keyword = "Redo";
        break;
    case 2007:
        keyword = "PreviousPage";
        break;
    case 2008:
        keyword = "NextPage";
        break;
    case 2009:
        RunKeyword("MouseMode");
        if (m_pTbDlg != NULL)
            m_pTbDlg->PressButtonByName("MouseMode");
        ShowToolbar(true);
        return true;
    case 2010:
    case 2011:
        // The file dialog must come above the board.
        if (ghAnnWnd != NULL)
            ::SetWindowPos(ghAnnWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SendBoardCommand(id == 2010 ? ID_FN_OPEN : ID_FN_SAVE_AS, 0, 0);
        if (ghAnnWnd != NULL)
            ::SetWindowPos(ghAnnWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return true;
    case 2012:
    case 2013:
        keyword = id == 2012 ? "TransBoard" : "WhiteBoard";
        RunKeyword(keyword);
        if (m_pTbDlg != NULL)
            m_pTbDlg->PressButtonByName(keyword);
        return true;
    case 2014:
        RunToolKeyword("MagnifyGlass");
        return true;
    case 2015:
        keyword = "Select";
        break;
    case 2016:
        keyword = "Setting";
        break;
    case 2017:
        RunToolKeyword("MagnifyArea");
        return true;
    case 2019:
        keyword = "PptPreviousPage";
        break;
    case 2020:
        keyword = "PptNextPage";
        break;
    case 2023:
        keyword = "ClearSelect";
        break;
    case 2024:
        keyword = "Copy";
        break;
    case 2025:
        keyword = "Paste";
        break;
    default:
        // The sub-menu heads, "Cancel", the zoom entries and every other id.
        return false;
    }
    RunKeyword(keyword);
    return true;
}

bool CVextrumDlg::ChooseMenuPenButton(int n)
{
    if (m_pTbDlg == NULL)
        return false;
    const CString keyword = m_pTbDlg->GetNameOfNthPenButton(n);
    if (keyword.IsEmpty())
        return false;
    RunToolKeyword(keyword);
    m_pTbDlg->SaveCurrentPenButton();
    return true;
}

bool CVextrumDlg::ChooseMenuPenColour(int iconId)
{
    const int index = m_nCurrentPenIndex;
    if (iconId == 0 || !MenuPenSlotValid(index))
        return false;
    int kind = 0;
    COLORREF colour = 0;
    const bool found =
        index == 8 ? FindFigurePenByIconId(iconId, &kind, &colour) : FindPenByIconId(iconId, &kind, &colour);
    if (!found)
        return false;
    PenColor(index) = static_cast<int>(colour);
    PenKind(index) = kind;
    if (m_pTbDlg != NULL)
        m_pTbDlg->UpdatePenButtonIcons();
    MenuWritePenKey("Color", index, static_cast<int>(colour));
    MenuWritePenKey("Pen", index, kind);
    RunToolKeyword(MenuPenKeyword(index));
    return true;
}

bool CVextrumDlg::ChooseMenuPenWidth(int widthIndex)
{
    const int index = m_nCurrentPenIndex;
    if (!MenuPenSlotValid(index))
        return false;
    PenWidthOf(index) = PenWidthFromIndex(widthIndex);
    if (m_pTbDlg != NULL)
        m_pTbDlg->UpdatePenButtonIcons();
    MenuWritePenKey("Size", index, PenWidthOf(index));
    RunToolKeyword(MenuPenKeyword(index));
    return true;
}

bool CVextrumDlg::ChooseMenuEraserSize(int preset)
{
    SetEraserSize(GetEraserPresetSize(preset));
    WriteEraserSize();
    RunKeyword("Eraser");
    if (m_pTbDlg != NULL)
        m_pTbDlg->PressButtonByName("Eraser");
    return true;
}

bool CVextrumDlg::RunObjectMenuCommand(int id)
{
    CPageDataManager* board = gpPageDataManager;
    const int page = GetPageNumber();
    switch (id)
    {
    case MENU_ID_TO_FRONT:
    case MENU_ID_TO_BACK:
        if (board == nullptr)
            return false;
        board->ChangeZOrder(page, id == MENU_ID_TO_FRONT ? 1 : 2);
        Roles::Board().RedrawBoard(1);
        return true;
    case MENU_ID_DELETE:
        Roles::Board().ClearSelectionObjects();
        return true;
    case MENU_ID_COPY:
        CopySelectionToClipboard();
        return true;
    case MENU_ID_DUPLICATE:
        DuplicateSelection();
        return true;
    case MENU_ID_SHAPE_PROPERTIES:
        PlaceShapePropDlg();
        return true;
    case MENU_ID_TEXT_PROPERTIES:
        PlaceTextPropDlg();
        return true;
    case MENU_ID_INK_PROPERTIES:
        PlaceInkPropDlg();
        return true;
    case MENU_ID_EDIT_TEXT:
        RunKeyword("Text");
        return true;
    default:
        break;
    }
    if (board == nullptr)
        return false;
    switch (id)
    {
    case MENU_ID_LOCK:
    case MENU_ID_UNLOCK:
        board->LockObjects(page, 0, -1, id == MENU_ID_LOCK ? 1 : 0);
        break;
    case MENU_ID_UNLOCK_ALL:
        if (AskMessage("全てのロックを解除してよろしいですか？\n    （アンドゥできません）", "", 0) != 1)
            return true;
        board->LockObjects(page, 2, -1, 0);
        break;
    case MENU_ID_GROUP:
    case MENU_ID_UNGROUP:
        board->SelectByType(page, 5, id == MENU_ID_GROUP ? 1 : 0);
        break;
    default:
        return false;
    }
    board->SetPageChanged(page, 1);
    return true;
}

namespace {

// Where a property dialog of this window size goes under the selection; the
// board's timer then keeps it in step with the selection.
POINT MenuPropertyDialogPoint(HWND dialog)
{
    RECT window = {0, 0, 0, 0};
    ::GetWindowRect(dialog, &window);
    const SIZE size = {window.right - window.left, window.bottom - window.top};
    return PlacePropertyDialog(gSelectionAnchor, size, SIZE{gnBoardWidth, gnBoardHeight});
}

void MenuStartPlacementTimer()
{
    if (ghAnnWnd != NULL)
        ::SetTimer(ghAnnWnd, TIMER_ANN_PLACE_PROPERTY, 100, NULL);
}

} // namespace

void CVextrumDlg::PlaceInkPropDlg()
{
    if (m_pInkPropDlg == NULL || m_pInkPropDlg->GetSafeHwnd() == NULL)
        return;
    const POINT at = MenuPropertyDialogPoint(m_pInkPropDlg->GetSafeHwnd());
    m_pInkPropDlg->ShowAt(at.x, at.y, 0, 0, SWP_NOSIZE);
    m_pInkPropDlg->LoadFromSelection();
    MenuStartPlacementTimer();
}

void CVextrumDlg::PlaceShapePropDlg()
{
    if (m_pShapePropDlg == NULL || m_pShapePropDlg->GetSafeHwnd() == NULL)
        return;
    const POINT at = MenuPropertyDialogPoint(m_pShapePropDlg->GetSafeHwnd());
    m_pShapePropDlg->ShowAt(at.x, at.y, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    MenuStartPlacementTimer();
}

void CVextrumDlg::PlaceTextPropDlg()
{
    if (m_pTextPropDlg == NULL || m_pTextPropDlg->GetSafeHwnd() == NULL)
        return;
    const POINT at = MenuPropertyDialogPoint(m_pTextPropDlg->GetSafeHwnd());
    m_pTextPropDlg->ShowAt(at.x, at.y, 0, 0, SWP_NOSIZE);
    m_pTextPropDlg->LoadFromSelection();
    MenuStartPlacementTimer();
}

void CVextrumDlg::ShowSelectionMenuButton(bool keep)
{
    if (m_pMenuBtn != NULL)
        m_pMenuBtn->ShowBesideSelection(keep);
}

void CVextrumDlg::ParkSelectionMenuButton()
{
    if (m_pMenuBtn != NULL)
        m_pMenuBtn->Park();
}

void CVextrumDlg::UpdateSelectionMenuLock()
{
    if (m_pMenuBtn != NULL)
        m_pMenuBtn->UpdateLockIcons();
    else
        Roles::Board().RedrawBoard(1);
}

bool CVextrumDlg::PlacePropertyDialogsAtSelection()
{
    // The first open dialog that takes up the selection ends the step (the
    // shape dialog, then the text dialog, then the ink-line dialog).
    if (m_pShapePropDlg != NULL && m_pShapePropDlg->GetSafeHwnd() != NULL && m_pShapePropDlg->FollowSelection())
        return true;
    if (m_pTextPropDlg != NULL && m_pTextPropDlg->GetSafeHwnd() != NULL && m_pTextPropDlg->LoadFromSelection())
        return true;
    return m_pInkPropDlg != NULL && m_pInkPropDlg->GetSafeHwnd() != NULL && m_pInkPropDlg->LoadFromSelection();
}

// ---- building and tracking the menus ---------------------------------------

bool gbContextMenuOpen = false;

bool IsContextMenuOpen()
{
    return gbContextMenuOpen;
}

namespace {

HICON MenuIcon(int iconId)
{
    if (iconId <= 0)
        return NULL;
    return static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(iconId), IMAGE_ICON, 16, 16, 0));
}

void MenuColours(CMenuXP& menu)
{
    menu.m_clrSideBarStart = 16750950;
    menu.m_clrSideBarEnd = 14610415;
    menu.m_clrIconArea = 14610415;
    menu.m_nMenuStyle = CMenuXP::StyleIconArea;
}

void AppendMenuEntries(CMenuXP& menu, const ContextMenuEntries& entries)
{
    for (const ContextMenuEntry& entry : entries)
    {
        switch (entry.kind)
        {
        case ContextMenuEntry::Separator:
            menu.AppendSeparator();
            break;
        case ContextMenuEntry::Item:
            menu.AppendItemWithKey(MF_OWNERDRAW, new CMenuXPText(entry.id, entry.text, MenuIcon(entry.iconId)));
            break;
        case ContextMenuEntry::Submenu: {
            CMenuXP* popup = new CMenuXP();
            popup->CreatePopupMenu();
            MenuColours(*popup);
            AppendMenuEntries(*popup, entry.children);
            menu.AppendPopup(MF_POPUP | MF_OWNERDRAW, popup, new CMenuXPText(0, entry.text, MenuIcon(entry.iconId)));
            break;
        }
        }
    }
}

} // namespace

ObjectMenuState CVextrumDlg::ReadObjectMenuState()
{
    ObjectMenuState state;
    CPageDataManager* board = gpPageDataManager;
    if (board == nullptr)
        return state;
    const int page = GetPageNumber();
    state.locked = board->LockObjects(page, 1, -1, 0);
    state.selectedFigures = board->m_pFigures != nullptr ? board->m_pFigures->CountSelected(page) : 0;
    state.selectedInk = board->m_pInk != nullptr ? board->m_pInk->GetSelectedCount(page) : 0;
    state.selectedObjects = board->GetSelectedCount(page);
    if (state.selectedObjects >= 2)
        state.selectedGroups = board->SelectByType(page, 16, 0);
    state.selectionKind = board->GetSelectionKind(page, 0);
    state.lineKind = state.selectionKind > 0 && state.selectionKind <= 0xFFFF &&
                     IsLineFigure(static_cast<uint16_t>(state.selectionKind));
    if (state.selectionKind == FigureTextBox && board->m_pFigures != nullptr)
        state.textFlagState = board->m_pFigures->GetSelectedFlagState(page);
    return state;
}

PenMenuState CVextrumDlg::ReadPenMenuState()
{
    PenMenuState state;
    state.boardMode = GetBoardMode();
    state.slideShow = IsSlideShowActive();
    state.glassBoard = gbAeroGlassUsed != 0;
    state.areaMagnifierShown = Roles::Board().IsAreaGlassShown();
    state.toolbarVisible = m_pTbDlg != NULL && ::IsWindowVisible(m_pTbDlg->GetSafeHwnd());
    state.currentPenIndex = m_nCurrentPenIndex;
    if (m_pTbDlg != NULL)
    {
        for (int n = 0; n < 3; ++n)
        {
            const CString keyword = m_pTbDlg->GetNameOfNthPenButton(n + 1);
            state.penButtonIcons[n] = keyword.IsEmpty() ? 0 : m_pTbDlg->GetButtonIconId(keyword);
        }
    }
    const int index = m_nCurrentPenIndex;
    if (index >= 0 && index < PEN_SLOT_COUNT)
    {
        state.currentPenIcon = GetPenSmallIconId(PenKind(index), static_cast<COLORREF>(PenColor(index)));
        state.penWidthIcon = GetPenWidthIconId(PenWidthOf(index));
    }
    const EraserSize eraser = GetEraserSize();
    state.eraserSizeIcon = GetEraserSizeIconId(eraser.width, eraser.height);
    return state;
}

bool CVextrumDlg::BuildContextMenu(int source, ContextMenuEntries& entries)
{
    if (source == 3)
    {
        entries = BuildObjectMenu(ReadObjectMenuState());
        return true;
    }
    if (source != 2)
        return false;
    ProductFileSet files;
    FillProductFileSet(files);
    if (!LoadPenMenuFile(GetDataFolderPath(files.ContextMenuFile), m_penMenuItems))
        return false;
    if (m_penMenuItems.empty())
        return false;
    entries = BuildPenMenu(m_penMenuItems, ReadPenMenuState());
    return !entries.empty();
}

void CVextrumDlg::OnContextMenu(CWnd* /*pWnd*/, CPoint pos)
{
    ContextMenuEntries entries;
    if (!BuildContextMenu(m_nContextMenuKind, entries))
        return;
    CMenuXP menu;
    if (!menu.CreatePopupMenu())
        return;
    MenuColours(menu);
    AppendMenuEntries(menu, entries);
    if (pos.x < 0 || pos.y < 0)
    {
        POINT caret = {0, 0};
        ::GetCaretPos(&caret);
        ::ClientToScreen(GetSafeHwnd(), &caret);
        pos = CPoint(caret.x + 2, caret.y + 14);
    }
    gbContextMenuOpen = true;
    ::TrackPopupMenu(menu.GetSafeHmenu(), TPM_RIGHTBUTTON, pos.x, pos.y, 0, GetSafeHwnd(), NULL);
    gbContextMenuOpen = false;
}

void CVextrumDlg::AllocPenMenuItems()
{
    m_penMenuItems.clear();
    m_penMenuItems.reserve(64);
}

void CVextrumDlg::FreePenMenuItems()
{
    std::vector<PenMenuItem>().swap(m_penMenuItems);
}

void CVextrumDlg::ToggleToolbar()
{
    if (IsMiniToolbarVisible())
    {
        PromptMessage("最小化アイコンは消去できません。\n\n通常のツールバーに戻してから消去してください", MB_OK);
        return;
    }
    const HWND bar = Roles::Toolbar().GetToolbarWindow();
    if (bar == NULL || !::IsWindowVisible(bar))
    {
        ShowToolbar(true);
        return;
    }
    ShowToolbar(false);
    if (GetBoardMode() == 2 && ghAnnWnd != NULL)
    {
        // Out of the topmost band and back, so that the board covers the
        // place the tool bar left.
        ::SetWindowPos(ghAnnWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        ::SetWindowPos(ghAnnWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        Roles::Board().RedrawBoard(1);
    }
}
