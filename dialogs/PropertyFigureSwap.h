// The first change a property dialog makes to a picked figure: the figure
// is replaced by a changed copy, so that one undo step brings the old one
// back.
#pragma once

#include "CanvasFigure.h"
#include "CanvasFigurePage.h"

// Figure |target| of |page| replaced by one made from |record| and |args|:
// the copy takes the old figure's place in the drawing order and is
// selected, and an undo step (|undoOp|, |undoName|) that restores the old
// one is recorded. The copy's index, or below 0 when it could not be made
// (then no undo step is recorded).
int ReplaceFigureWithUndoStep(CCanvasFigurePage* figures, int page, int target, const PageRecord& record,
                              const FigureApplyArgs& args, int undoOp, const char* undoName);
