#include "GalleryPlacement.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "CanvasFigurePage.h"
#include "CanvasImagePage.h"
#include "CurrentPage.h"
#include "FigureRecord.h"
#include "FigureTool.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PictureLoaders.h"
#include "PictureTool.h"
#include "RectFitting.h"
#include "Roles.h"
#include "SharedSettings.h"
#include "ShapePropDlg.h"
#include "SideDlg.h"
#include "TbDlg.h"
#include "TextPropDlg.h"
#include "TextSettings.h"
#include "TextTool.h"
#include "UndoHistory.h"
#include "VextrumDlg.h"
#include "ViewState.h"

#include <algorithm>
#include <cstdlib>

namespace {

const int kGalleryUndoFigure = 220;
const char kGalleryUndoShape[] = "図形追加";
const char kGalleryUndoText[] = "文字追加";
const int kGalleryCentred = 2;
// A paste size of 0 fits into a box no picture reaches: actual size.
const int kGalleryActualSizeBox = 10000;
const int kGalleryFitBothWays = 3;
const int kGalleryShrinkOnly = 4;

GallerySelection gGallerySelection;

CSideDlg* GalleryPanel()
{
    return gpSideDlg != nullptr && gpSideDlg->GetSafeHwnd() != NULL ? gpSideDlg : nullptr;
}

CTextPropDlg* GalleryTextProp()
{
    return gpMainDlg != NULL ? gpMainDlg->ShownTextPropDlg() : nullptr;
}

// The tool the next press on the board uses, with every tool-bar button up.
void GalleryArmTool(int tool)
{
    SetToolType(tool);
    SetFigureToolState(FigurePhaseIdle);
    if (Roles::Toolbar().GetToolbarWindow() != NULL)
        Roles::Toolbar().PressButtonByIndex(-1);
}

// The object made for the drag, kept off the page until it is dropped: only
// the tracker draws it meanwhile.
void GalleryStartDrag(int index, int kind, int tab)
{
    GallerySelection& s = gGallerySelection;
    s.dragged = index;
    s.draggedKind = kind;
    s.draggedTab = tab;
    SetToolType(ToolGalleryDrag);
    SetBoardPaintEnabled(0);
}

// The position the next object of a page collection gets: the count of
// those before it. An add that did not grow the collection made nothing.
int GalleryAddedAt(int before, int after)
{
    return after == before + 1 ? before : -1;
}

bool GalleryMakeShape(HWND board, int page, POINT at, int d)
{
    CCanvasFigurePage* figures = MainFigures();
    if (figures == nullptr)
        return false;
    const int kind = gnSettingSlots[SLOT_FIGURE_TYPE] & 0xFFFF;
    const FigureAttributeRecord block = GalleryFigureAttributes(kind, d, at.x + gnScrollX, at.y + gnScrollY);
    const int before = std::max(figures->GetCount(page), 0);
    if (!AddFigureFromAttributes(page, board, block, 0))
        return false;
    const int n = GalleryAddedAt(before, figures->GetCount(page));
    if (n < 0)
        return false;
    figures->RemoveFigure(page, n);
    GalleryStartDrag(n, GalleryDraggedFigure, SideTabShape);
    return true;
}

bool GalleryMakeText(HWND board, int page, POINT at)
{
    CTextPropDlg* prop = GalleryTextProp();
    CCanvasFigurePage* figures = MainFigures();
    if (prop == nullptr || figures == nullptr)
        return false;
    prop->RestoreSavedProperties();
    CurrentTextSettings values = {};
    if (!GalleryTextSettings(values))
        return false;
    TextFigureSpec spec = TextSpecFromValues(values);
    spec.x = AtHundred(at.x, gnScrollX);
    spec.y = AtHundred(at.y, gnScrollY);
    const int before = std::max(figures->GetCount(page), 0);
    const int steps = undoWriteIndex;
    if (AddTextFigureFromFont(board, spec, values.font) != 1)
        return false;
    // The step comes with the drop; a text let go elsewhere leaves none.
    if (undoWriteIndex != steps)
        DropLastUndoRecords(1);
    const int n = GalleryAddedAt(before, figures->GetCount(page));
    if (n < 0)
        return false;
    figures->RemoveFigure(page, n);
    GalleryStartDrag(n, GalleryDraggedFigure, SideTabText);
    return true;
}

bool GalleryMakePicture(int page, int tab, int d, bool smallAtActualSize)
{
    CCanvasImagePage* images = MainImages();
    const GallerySelection& s = gGallerySelection;
    if (images == nullptr)
        return false;
    const int before = std::max(images->GetCount(page), 0);
    // Its own size at the view's corner first, then fitted to the paste box.
    if (!LoadImageFileToPage(s.path, 0, 0, 0, 0, PlaceGivenRect, 0, 0, 0, 0, 0))
        return false;
    DropLastUndoRecords(1);
    const int n = GalleryAddedAt(before, images->GetCount(page));
    if (n < 0)
        return false;
    RECT natural = {0, 0, 0, 0};
    images->GetImageRect(page, natural, n);
    const SIZE size =
        GalleryPastedPictureSize(natural.right - natural.left, natural.bottom - natural.top, d, smallAtActualSize);
    images->PlaceImage(page, n, NULL, 0, 0, size.cx, size.cy, 0, 0, 0);
    images->RemoveImage(page, n);
    GalleryStartDrag(n, GalleryDraggedPicture, tab);
    return true;
}

// The tool bar's "Select" pressed and the select tool chosen on the board:
// a placement ends in the select tool also when the tool bar has no such
// button.
void GalleryChooseSelect(HWND board)
{
    Roles::Toolbar().PressButtonByName("Select");
    if (BoardWindowOr(board) != NULL)
        Roles::Board().SendAnnCommand(ID_FN_SELECT, 0, 0);
}

void GalleryPlaceBackgroundNow(HWND board)
{
    gnZoomPercent = 100;
    if (gpPageDataManager != nullptr)
        gpPageDataManager->SetZoom(GetPageNumber(), gnScrollX, gnScrollY, 100, 0);
    PlaceGalleryBackground(false);
    SetBoardPaintEnabled(1);
    ::RedrawBoard(BoardWindowOr(board), true);
    GalleryChooseSelect(board);
}

// The end of a drag, dropped or not: the board whole again, the select tool.
void GalleryEndDrag(HWND board)
{
    GallerySelection& s = gGallerySelection;
    s.dragged = -1;
    s.draggedKind = GalleryDraggedNone;
    s.draggedTab = -1;
    SetBoardPaintEnabled(1);
    ::RedrawBoard(BoardWindowOr(board), true);
    GalleryChooseSelect(board);
}

} // namespace

GallerySelection& GalleryState()
{
    return gGallerySelection;
}

bool GalleryMovedPastThreshold(POINT press, POINT now)
{
    const int across = std::abs(now.x - press.x), down = std::abs(now.y - press.y);
    return (across > 4 && down > 4) || across > 10 || down > 10;
}

int GalleryBackgroundSizeCode(int pasteBack)
{
    if (pasteBack == 1)
        return 2;
    if (pasteBack < 2)
        return 0;
    return 110 - 10 * pasteBack;
}

FigureAttributeRecord GalleryFigureAttributes(int kind, int d, int x, int y)
{
    const ShapeSettingsValues v = ShapeSettingsValues::Load();
    FigureAttributeRecord a = {};
    a.kind = kind;
    a.colour = static_cast<int32_t>(v.lineColour);
    a.width = v.width;
    a.translucent = v.maskPen;
    RECT g = {0, 0, d, d};
    // A straight line crosses the square corner to corner, or lies level
    // through its middle when the kind keeps lines level or upright.
    const FigureKindTraits& traits = FigureTraitsOf(static_cast<uint16_t>(kind));
    if (traits.family == FigureFamily::Line)
        g = traits.axisLocked ? RECT{0, d / 2, d, d / 2} : RECT{0, d, d, 0};
    a.x1 = x + g.left;
    a.y1 = y + g.top;
    a.x2 = x + g.right;
    a.y2 = y + g.bottom;
    a.attributeWord = 0;
    a.fillColour = static_cast<int32_t>(v.fillColour);
    a.shapeFlag = v.fill;
    a.lineType = v.lineType;
    a.startCap = v.startCap;
    a.endCap = v.endCap;
    a.fillHatch = v.pattern;
    a.transparency = v.transparency;
    a.hatchColour = static_cast<int32_t>(v.patternColour);
    a.flagByte = 0;
    return a;
}

SIZE GalleryPastedPictureSize(int width, int height, int d, bool smallAtActualSize)
{
    const int box = d > 0 ? d : kGalleryActualSizeBox;
    const int mode = d > 0 && !smallAtActualSize ? kGalleryFitBothWays : kGalleryShrinkOnly;
    RECT fitted = {0, 0, 0, 0};
    ScaleRectToFit(RECT{0, 0, width, height}, RECT{0, 0, box, box}, fitted, mode);
    return SIZE{fitted.right - fitted.left, fitted.bottom - fitted.top};
}

int RunGalleryAction(HWND board, POINT point)
{
    CSideDlg* panel = GalleryPanel();
    if (panel == nullptr)
        return 0;
    const int page = GetPageNumber();
    if (gpPageDataManager != nullptr)
    {
        gpPageDataManager->SaveSelectionPage(page, "", 0);
        gpPageDataManager->RedrawBoard(page, 0, 0);
    }
    GallerySelection& s = gGallerySelection;
    const int tab = panel->GetTab();
    const int d = tab >= 0 && tab < SIDE_TAB_COUNT ? panel->Settings().pasteSize[tab] : 0;
    const bool clicked = s.item >= 0;
    switch (tab)
    {
    case SideTabBackground:
        GalleryPlaceBackgroundNow(board);
        break;
    case SideTabShape:
        if (clicked)
            GalleryArmTool(ToolFigure);
        else
            GalleryMakeShape(board, page, point, d);
        break;
    case SideTabText:
        if (GalleryTextProp() == nullptr)
            return 0;
        if (clicked)
            GalleryArmTool(ToolTextPlace);
        else
            GalleryMakeText(board, page, point);
        break;
    case SideTabPicture1:
    case SideTabPicture2:
        if (clicked)
        {
            gstrGalleryPicturePath = s.path;
            GalleryArmTool(ToolPicture);
        }
        else
            GalleryMakePicture(page, tab, d, panel->Settings().smallAtActualSize != 0);
        break;
    default:
        break;
    }
    return 1;
}

bool RunGalleryDropAction(HWND board)
{
    POINT point = {0, 0};
    ::GetCursorPos(&point);
    if (board != NULL)
        ::ScreenToClient(board, &point);
    return RunGalleryAction(board, point) != 0;
}

void TrackGalleryDrag(HWND board, int x, int y, bool noDraw, int type, int kind)
{
    GallerySelection& s = gGallerySelection;
    if (kind == GalleryFromPanel)
    {
        // The panel's point on the screen as the system places the panel's
        // client area, then in the board's own coordinates.
        CSideDlg* panel = GalleryPanel();
        POINT at = {x, y};
        if (panel != nullptr)
            ::ClientToScreen(panel->GetSafeHwnd(), &at);
        HWND under = ::WindowFromPoint(at);
        const bool overBoard = board != NULL && (under == board || ::IsChild(board, under));
        if (board != NULL)
            ::ScreenToClient(board, &at);
        x = at.x;
        y = at.y;
        if (!overBoard)
        {
            if (type == GalleryDragMove)
                return;
            if (type == GalleryDragRelease)
                type = GalleryDragCancel;
        }
    }
    if (s.dragged < 0 || s.draggedKind == GalleryDraggedNone)
        return;
    const int page = GetPageNumber();
    CCanvasFigurePage* figures = MainFigures();
    CCanvasImagePage* images = MainImages();
    const bool figure = s.draggedKind == GalleryDraggedFigure;
    const int n = s.dragged;

    switch (type)
    {
    case GalleryDragMove: {
        if (kind == GalleryFromBoard)
            ::SetCursor(::LoadCursor(NULL, IDC_SIZEALL));
        if (noDraw)
            return;
        RECT client = {0, 0, 0, 0};
        if (board != NULL)
            ::GetClientRect(board, &client);
        const POINT pointer = {x, y};
        const bool inside = ::PtInRect(&client, pointer) != FALSE;
        const int px = AtHundred(x, gnScrollX), py = AtHundred(y, gnScrollY);
        DrawOverBackBuffer(board, [&](HDC dc) {
            if (!inside)
                return;
            if (figure && figures != nullptr)
                figures->PlaceFigure(page, n, dc, px, py, 0, 0, 0, 0, kGalleryCentred);
            else if (!figure && images != nullptr)
                images->PlaceImage(page, n, dc, px, py, 0, 0, 0, 0, kGalleryCentred);
        });
        return;
    }
    case GalleryDragRelease:
        if (s.draggedTab == SideTabBackground)
        {
            if (images != nullptr && !figure)
                images->RemoveImage(page, n);
            PlaceGalleryBackground(false);
        }
        else if (figure && figures != nullptr)
        {
            RecordUndo(kGalleryUndoFigure, s.draggedTab == SideTabText ? kGalleryUndoText : kGalleryUndoShape, n,
                       RECT{-1, 0, 0, 0}, RECT{0, 0, 0, 0});
            figures->RestoreFigure(page, n, 0);
        }
        else if (!figure && images != nullptr)
        {
            RecordUndo(kUndoPicture, kUndoPictureName, n);
            images->RestoreImage(page, n, 0);
        }
        GalleryEndDrag(board);
        Roles::Controller().ShowSelectionMenuButton(false);
        return;
    case GalleryDragCancel:
        if (figure && figures != nullptr)
            figures->RemoveFigure(page, n);
        else if (!figure && images != nullptr)
            images->RemoveImage(page, n);
        GalleryEndDrag(board);
        return;
    default:
        return;
    }
}

int PlaceGalleryBackground(bool reapply)
{
    GallerySelection& s = gGallerySelection;
    if (reapply && s.lastBackground.IsEmpty())
        return 0;
    const CString path = reapply ? s.lastBackground : s.path;
    CSideDlg* panel = GalleryPanel();
    const int code = GalleryBackgroundSizeCode(panel != nullptr ? panel->Settings().pasteBack : 1);
    // The picture is sized against the screen at 100 %; the view comes back
    // as it was.
    const SavedViewState view = SavedViewState::Take();
    gnZoomPercent = 100;
    const bool placed = LoadImageFileToPage(path, PICTURE_BACKGROUND_LAYER, 0, 0, 0, PlaceFitView, 0, 0, code, 0, 0);
    view.Put();
    if (placed)
        s.lastBackground = path;
    return code;
}

bool GalleryTextSettings(CurrentTextSettings& text)
{
    CTextPropDlg* prop = GalleryTextProp();
    const GallerySelection& s = gGallerySelection;
    if (prop == nullptr || s.name.IsEmpty())
        return false;
    const TextPropValues& v = prop->GetValues();
    text.text = s.name;
    text.textColour = v.textColour;
    text.backColour = v.backColour;
    text.backTransparent = v.backTransparent;
    text.frameSize = v.frameSize;
    text.marker = v.marker;
    text.font = v.font;
    text.box = RECT{0, 0, 0, 0};
    text.leader = POINT{0, 0};
    text.leaderWidth = v.leaderWidth;
    text.leaderColour = v.leaderColour;
    text.leaderState = v.leaderState;
    text.fitted = 0;
    return true;
}
