// Ink strokes of every page of a board: the collection, a chain of per-page
// lists, each a chain of strokes that ends with the open stroke the next point
// goes to. Strokes are addressed by position in their chain (0-based, the
// erased ones counted), which is what undo steps store.
#pragma once

#include "InkStroke.h"
#include "PageCollection.h"

#include <windows.h>

#include <vector>

class CFile;

class CInkStrokeList : public CPageList<CInkStrokeList>
{
public:
    CInkStrokeList();

    // Appends a point to the open stroke (made on first use); isEnd closes it
    // and opens an empty successor.
    bool AddPoint(HDC hdc, int x, int y, int isMove, int isEnd, int erasedValue, int isLive, int keepCoords);
    // Adds a whole stroke read from a file as AddPoint would add its press,
    // moves and release, and closes it; the closed stroke, or null for no points.
    CInkStroke* AddStoredStroke(const uint8_t* records, uint32_t count, int keepCoords, double offsetX, double offsetY,
                                double scaleX, double scaleY);
    // Every stroke's record in chain order; answers the number written.
    int WriteRecords(int pageIndex, CFile* file, CFile* stream, int toStream, int all, int groupOffset) const;

    void ClearPointMarks();
    bool HasMarkedPoints() const;
    // XOR feedback of every stroke's marked points; drawing it twice takes it away.
    void DrawMarkedSegments(HDC hdc) const;
    // The eraser's cut and the line erasers over the list (see CInkStroke).
    bool SplitStrokesByEraser(int left, int top, int right, int bottom, int stamp);
    bool DeleteTouchedLine(HDC hdc, int left, int top, int right, int bottom, int stamp, int mode);
    // Frees every stroke of the list: for ink that leaves for good (the
    // temporary ink once it faded), so later walks do not meet it again.
    void DropAll();

    // Drawing. Every stroke in chain order; one whose zIndex is not zLevel only
    // while a slide show runs. Pen types 9 and 10 draw their outline first.
    void DrawStrokes(HDC hdc, int selectedOnly, int whiteMask, int opaque, int lockedOnly, int zLevel);
    // The curve redraw of the strokes at zLevel inside a screen rectangle.
    void DrawSmoothedInRect(HDC hdc, const RECT& rect, int zLevel);
    // Every stroke mapped from source onto target, outlines drawn under the
    // inner lines of the strokes that share their pen.
    void DrawScaled(HDC hdc, int offsetByMargin, int fit, const RECT& target, const RECT& source, int clampWidth);
    // Replay: draws the next stroke with a visible point (from the first with
    // restart); true while strokes remain. False at once without restart when
    // the replay has not started.
    bool DrawNextReplayStroke(HDC hdc, bool restart);

    CInkStroke* GetHead() const { return m_strokes.GetHead(); }
    CInkStroke* GetTail() const { return m_strokes.GetOpenSlotIfAny(); }
    // The n-th stroke in chain order, null past the end.
    CInkStroke* GetAt(int n) const { return m_strokes.GetAt(n); }
    // Strokes closed so far.
    int GetStrokeCount() const { return m_strokes.GetCount(); }
    // The closed strokes in the order they were closed.
    const std::vector<CInkStroke*>& GetClosedStrokes() const { return m_closedStrokes; }

    int m_nMinX, m_nMinY, m_nMaxX, m_nMaxY; // box of every raw point added

private:
    CPageObjectChain<CInkStroke> m_strokes;
    std::vector<CInkStroke*> m_closedStrokes;
};

class CInkStrokePage : public CPageCollection<CInkStrokeList, true>
{
public:
    // Makes the lists up to pageIndex and appends the point to that page's open
    // stroke. False for a negative page index or a point left out.
    bool AddStroke(int pageIndex, HDC hdc, int x, int y, int isMove, int isEnd, int erasedValue, int isLive,
                   int keepCoords);
    // A whole stroke from count stored point records (10 bytes each), as the
    // page reader's press, moves and release through AddStroke would add it,
    // with the scale and offset set after the press; counted as one change.
    // The closed stroke, or null for a negative page index or no points.
    CInkStroke* AddStoredStroke(int pageIndex, const uint8_t* records, uint32_t count, int keepCoords, double offsetX,
                                double offsetY, double scaleX, double scaleY);
    // Closed strokes of the page, -1 without a list.
    int GetCount(int pageIndex) const;
    // The page's open stroke, or null.
    CInkStroke* GetCurrentStroke(int pageIndex) const;
    // The n-th stroke of the page in chain order, or null.
    CInkStroke* GetStroke(int pageIndex, int n) const;

    // Pen values of the page's open stroke; true when there was one.
    bool SetCurrentStrokeStyle(int pageIndex, int value);
    bool SetCurrentStrokeWidth(int pageIndex, int value);
    bool SetCurrentStrokeColor(int pageIndex, COLORREF value);
    bool SetCurrentStrokeRop(int pageIndex, int value);
    // Each value whose flag is non-zero goes to every selected stroke.
    void SetSelectedStrokesPen(int pageIndex, int style, int setStyle, int type, int setType, int width, int setWidth,
                               COLORREF color, int setColor, int rop, int setRop);
    // The values of the last selected stroke in chain order; nothing is written
    // when none is selected.
    void GetSelectedStrokesPen(int pageIndex, int& style, int& type, int& width, COLORREF& color, int& rop) const;
    int GetSelectedCount(int pageIndex) const;

    int WriteRecords(int pageIndex, CFile* file, CFile* stream, int toStream, int all, int groupOffset) const;
    // A page file that holds only the page's ink. False, after telling the user
    // or the error log, when it cannot be made.
    bool SaveSelectionPage(int pageIndex, const char* fileName) const;

    // Drawing of a page's strokes (see CInkStrokeList).
    void DrawStrokes(int pageIndex, HDC hdc, int selectedOnly, int whiteMask, int opaque, int lockedOnly, int zLevel);
    void DrawStrokesInRect(int pageIndex, HDC hdc, const RECT& rect, int zLevel);
    void DrawStrokesScaled(int pageIndex, HDC hdc, int offsetByMargin, int fit, const RECT& target, const RECT& source,
                           int clampWidth);
    // DrawStrokesScaled from the page's ink bounds.
    void DrawStrokesFitted(int pageIndex, HDC hdc, int offsetByMargin, int fit, const RECT& target, int clampWidth);

    // Export (InkExport.cpp): the page's ink on the clipboard as a metafile
    // or an enhanced metafile, and as ink annotations of the open PDF.
    void CopyStrokesAsMetafile(int pageIndex, HWND hwnd);
    void CopyStrokesAsEnhMetafile(int pageIndex, HWND hwnd);
    bool AddStrokesToPdf(int pageIndex, int step, double maxError, int minLength, int yOffset);

    // Erasing, removal and undo by stamp.
    // True when a stroke had a point inside the rectangle. Lone points that the
    // step erased besides are recorded as an eraser step of their own when
    // nothing else was hit on the main board's current page.
    bool ErasePointsInRect(int pageIndex, int left, int top, int right, int bottom, int stamp);
    // The n-th stroke, or every stroke when n < 0.
    void RemoveStrokes(int pageIndex, int stamp, int layerNumber, int n, int selectedOnly);
    void RemoveAllStrokes();
    // Frees the page's strokes; they cannot come back (no undo refers to
    // them: for the temporary ink only).
    void DropPageStrokes(int pageIndex);
    void UndoEraseByStamp(int pageIndex, int stamp);
    void RedoEraseByStamp(int pageIndex, int stamp);
    void SetErasedByStamp(int pageIndex, int stamp, int unerase);
    void UnerasePoints(int pageIndex, int n);
    void ErasePoints(int pageIndex, int n);
    // n < 0: the open stroke; mode 0: the n-th stroke; mode 1: every stroke
    // whose sticky id is n.
    void SetScaleOffset(int pageIndex, double offsetX, double offsetY, double scaleX, double scaleY, int n, int mode);
    // The n-th stroke's pen as an ink-property undo step holds it: pen is
    // {type, width, colour, rop}, style.left the pen style. Nothing when there
    // is no such stroke.
    void SetStrokeAttributes(int pageIndex, int n, const RECT& pen, const RECT& style);
    // The selected strokes come back as new strokes on top, one per visible
    // run, in a new group; the old ones are erased under stamp. Nothing unless
    // ink can be selected; true when a stroke was re-created.
    bool RecreateSelectedStrokes(int pageIndex, int stamp, int recreate, int selectedMode);
    // The eraser's cut of the page's strokes; true when a stroke changed.
    bool SplitStrokesByEraser(int pageIndex, HDC hdc, int left, int top, int right, int bottom, int stamp);
    // The line erasers on the page's strokes: modes 1 mark the touched run
    // (moving the mark and its XOR feedback on hdc), 2 erase the marked runs,
    // 3 erase the touched run, 6 hit test. True when something was hit or
    // changed.
    bool DeleteTouchedLine(int pageIndex, HDC hdc, int left, int top, int right, int bottom, int stamp, int mode);
    // Every stroke of every page forgets its stamps (see CInkStroke::ForgetStamps).
    void ForgetStamps();

    // Selection, hit testing and bounds.
    // Union of the visible bounds of the page's strokes (selected ones only when
    // asked); false, rect untouched, when there is none.
    bool GetBounds(int pageIndex, RECT& rect, int selectedOnly) const;
    // No visible ink on the page (also without a list).
    bool IsEmpty(int pageIndex) const;
    // True when every stored point of the page's strokes carries the erased
    // mark, and for a page without strokes.
    bool AreAllPointsFlagged(int pageIndex) const;
    // No page holds visible ink.
    bool IsAllEmpty() const;
    bool GetExtents(int pageIndex, int& left, int& top, int& right, int& bottom, int margin, int zoomed,
                    int selectedOnly) const;
    int HitTest(int pageIndex, int x, int y, int mode, int zLevel, int levelOnly, int missMode);
    int GetSelectionTag(int pageIndex, int zLevel, int levelOnly) const;
    // Clears the selection flags of every stroke of the page without drawing.
    void ClearSelectionFlags(int pageIndex);
    void DeselectStrokes(int pageIndex, HDC hdc);
    // The page's changed-since-saved mark on every stroke / whether one has it.
    void SetStrokesChanged(int pageIndex, int value);
    bool AnyStrokeChanged(int pageIndex) const;
    void SetAvoidWhite(int pageIndex, int value);
    // The highest z value of the page's strokes (0 for none); low takes the
    // lowest (999999 for none).
    int GetZRange(int pageIndex, int& low) const;
};
