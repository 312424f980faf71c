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
