// Values of the drawing board that the page content reads while strokes are
// added, erased, hit-tested and selected. The board window owns their meaning
// and sets them; the content only reads them (and writes the picked group).
#pragma once

#include <windows.h>

// The pen the board draws with now; a stroke copies it point by point, and the
// page reader sets it from each ink record before it adds the record's points.
struct BoardPenValues
{
    int style; // GDI pen style
    int type;  // pen type of the pen tables, 0..14
    int width; // page units
    COLORREF color;
    int rop;          // 13 opaque ink, 9 marker
    int outlineWidth; // the outline of pen types 9 and 10
    COLORREF outlineColor;
    int outlineRop;
    int measureStyle; // fill style of an area-measuring line
    int pressure;     // 0..255; 255 for the mouse
    int groupId;
    int zIndex;
    int stickyId;
    int measureKind; // 0 ink, 20 area measuring, other positive values length measuring
    int lockValue;
};
extern BoardPenValues BoardCurrentPen;

struct BoardSelectionValues
{
    int selectionAllowed;
    int selectableKinds;  // bit 0 ink
    int visibleLayerMask; // 0 or less: every layer
    int activeLayerMask;  // the layers that can be selected; 0 or less: every layer
    int hitTolerance;     // pixels added to half the pen width
    int handleSize;
    int pickedGroup; // group of the object last picked by a hit test
    // The turned selection frame: a resize keeps the dragged point at least
    // twice minFrameSize from the fixed one; rotation handles 1 two arms,
    // 2 one stalk, 3 the centre square only; the frame drawn at all; corner
    // handles only (6 pixels larger, no edge markers when asked for none).
    int minFrameSize = 25;
    int rotationHandleStyle = 2;
    int showTurnedFrame = 1;
    int cornerHandlesOnly = 0;
};
extern BoardSelectionValues BoardSelectionState;

struct BoardStickyValues
{
    int editingStickyId;    // the sticky note whose ink is being edited, 0 outside that mode
    int widthDivisor;       // pen widths are divided by it while sticky ink is edited
    int groupingSwitch = 0; // sticky-note grouping: XOR feedback passes the segment filter
};
extern BoardStickyValues BoardStickyState;

namespace Gdiplus {
class Graphics;
}
class CInkStroke;

struct BoardDrawValues
{
    int measuringToolKind; // the kind a live measuring stroke takes
    POINT lastInput;       // start of the next live segment
    // Ink added since the last smoothing redraw; the board's timer empties it.
    int addedLeft, addedTop, addedRight, addedBottom;

    // How opaque ink reaches the DC: 0 a GDI+ graphics object on the DC, 1 the
    // shared one below, 2 not at all (an earlier pass drew it).
    int gdiplusTarget = 0;
    Gdiplus::Graphics* sharedGraphics = nullptr;
    int sharedDcFlag = 0;  // with target 1, GDI ink goes to the shared object's DC
    int antiAlias = 1;     // opaque ink anti-aliased through GDI+
    int antiAliasType = 1; // 0 plain GDI, 1 anti-aliased, 2 redrawn as curves after each line
    int passAntiAlias = 1; // the page drawing pass allows anti-aliasing
    int movieBoard = 0;
    int markerAlpha = 100;              // 0..255
    CInkStroke* replayCursor = nullptr; // next stroke of the stroke replay
    // Margins of scaled drawing into mapped DCs and metafiles: the ink-copy
    // margins, which each copy sets for itself. The automation interface's
    // ink rectangle is widened by them, by 15 until a copy has run.
    int marginLeft = 15, marginTop = 15, marginRight = 15, marginBottom = 15;
    // Figures: the two arrow-head sizes (percent of the zoom), where leader
    // lines start (2 nearest corner, 3 centre, else top-left; 0 also draws
    // them over the text), an arrow head at the leader end when above 0,
    // in-place text editing (1), and whether measurement base lines show.
    double arrowHeadSize1 = 15.0, arrowHeadSize2 = 10.0;
    int leaderAnchorMode = 0;
    int leaderArrow = 0;
    int textEditingMode = 0;
    int measureBaseShown = 0;
    // Cursors over the turned frame's free-rotation ends and its 90-degree
    // step square; null keeps the current cursor.
    HCURSOR rotateCursor = nullptr;
    HCURSOR stepCursor = nullptr;
};
extern BoardDrawValues BoardDrawState;

// World scale of GDI+ drawing: 1.0 on screen; printing sets the printer's
// 100 / dots per inch.
extern float gfDrawScaleX, gfDrawScaleY;

// The board's current cursor; code that showed the wait cursor puts it back.
extern HCURSOR ghCurrentCursor;

// The empty box of BoardDrawState: any point grows it.
void ResetAddedInkBox();

// The figure of the main board's page that carries the measuring tool's base
// dimension (measure role 100): its position, the last such figure when there
// are several; -1 when the page has none.
int FindMeasureBase(int page);

// The select tool's resize drag: the handle being dragged (the turned frame's
// ids: 1 move, 110-114 rotation, 150-153 edges, 160-163 corners, 0 none) and
// the angle and unrotated size of the object before and after the last resize
// step, which the tool puts into its undo step.
struct BoardResizeValues
{
    int currentHandle;
    int angleBefore, widthBefore, heightBefore;
    int angleAfter, widthAfter, heightAfter;
};
extern BoardResizeValues BoardResizeState;
