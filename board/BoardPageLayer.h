// The kept page picture of the opaque boards: background and objects of the
// page shown, drawn from the model only when something it shows changed (the
// page's objects and their selection, the temporary ink, the view, the
// background settings, the page, the board mode or the drawing area). A
// paint copies it and draws the selection marks over the copy.
#pragma once

#include "VxFramework.h"

// The next composition draws the page from the model again.
void MarkPageLayerStale();
// The current page of an opaque board with its background, composed into
// dc (drawing-area size), from the kept layer while that is still right.
void ComposeOpaquePage(HDC dc, int page);
// The kept layer copied into dc when it holds page as the board shows it now
// (nothing drawn since has changed); false when it does not, dc untouched.
// A page picture of the board's size and view takes it instead of drawing
// the page again.
bool CopyCurrentPageLayer(HDC dc, int page);
// dc holds page as ComposeOpaquePage draws it, drawn from the model for the
// view in force: the kept layer takes a copy and counts as current. Nothing
// while the board is not opaque.
void KeepPageLayerDrawing(HDC dc, int page);
// Digests of what a picture of page depends on, as the kept layer's check
// takes them: the page shown, the view and the background settings; and one
// object of a page drawing (CPageDataManager::DrawnKind).
unsigned long long PagePictureViewKey(int page);
unsigned long long PageObjectKey(int kind, const void* object);
// The board's back buffer made the page without its selection and the
// second buffer the page with the selection drawn over it, shown on the
// board, as the model's two-pass redraw makes them for a drag; from the kept
// layer, so that only the part of the board the selection draws on is drawn
// from the model. False, buffers untouched, when the kept layer does not hold
// page as the whiteboard shows it now.
bool DrawSelectionPassesFromLayer(int page);

// A change of the page shown whose pixels all lie in known areas of the board
// (a selection moved): made while one lives, the kept layer is drawn from the
// model again only in those areas, when it held the page before the change.
class CPageLayerPatch
{
public:
    // Notes whether the kept layer holds page as the board shows it now.
    explicit CPageLayerPatch(int page);
    // After the change: the areas (board coordinates, as the objects' draw
    // boxes) drawn again on the kept layer, which then holds the page as it
    // is now. False, layer untouched, when it did not hold the page before
    // or cannot be drawn in part: the next composition draws it whole.
    bool Redraw(const RECT& first, const RECT& second);

private:
    // Where the selection was, the page without it as the drag's first step
    // drew it; where it went, only what that changes. False when that
    // picture is not held for the page and selection as they were.
    bool RedrawFromUnselected(const RECT& second);

    int m_page;
    bool m_current;
    bool m_unselected; // the drag's first step left the page without the selection
};
