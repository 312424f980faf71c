// One pen or marker line: its points, the pen it was drawn with, its box, and
// the scale and offset it is shown with. Points are never cut out while the
// program runs; erasing and removal only flag them with an undo stamp.
#pragma once

#include "StrokeDrawing.h"

#include <windows.h>

#include <gdiplus.h>

#include <cstdint>
#include <new>
#include <vector>

class CFile;
class CPageOutputBuffer;
struct PdfInkPoint;

// One point in memory, 14 bytes.
struct InkPoint
{
    int16_t x; // page units
    int16_t y;
    int16_t erased;      // 0 visible, above 0 erased
    int16_t eraseStamp;  // undo stamp of the step that erased it, 0 for none
    int16_t pressure;    // 0..255, 255 for the mouse and for points made by smoothing
    int16_t mark;        // 1 while the eraser or the ink-property tool previews it
    int16_t insertStamp; // stamp of the eraser step that inserted it; negated while that step is undone
};
static_assert(sizeof(InkPoint) == 14, "an ink point is 14 bytes");

// Most points one stroke holds. Drawing costs about 2 microseconds a point, so
// a stroke of this many draws in well under a second; at 200 to 1,000 pen
// samples a second it is 3 to 16 minutes of drawing without lifting the pen.
// The pen stops adding points to a full stroke, and a record read from a file
// keeps no more than this, so a saved stroke always comes back whole.
const int INK_STROKE_MAX_POINTS = 200000;

// Memory of strokes and their points. A page's strokes go and come a thousand
// at a time when a page is turned; from the C heap the new ones found freshly
// mapped memory every time (that heap gives freed megabytes back), and its
// first touch under Wine made loading a page about ten times slower. This heap
// keeps its first megabytes. Allocate throws std::bad_alloc.
void* AllocateStrokeMemory(size_t bytes);
void FreeStrokeMemory(void* block);

template <class T> struct CStrokeAllocator
{
    using value_type = T;
    CStrokeAllocator() = default;
    template <class U> CStrokeAllocator(const CStrokeAllocator<U>&) {}
    T* allocate(size_t n)
    {
        if (n > static_cast<size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(AllocateStrokeMemory(n * sizeof(T)));
    }
    void deallocate(T* p, size_t) { FreeStrokeMemory(p); }
};
template <class T, class U> bool operator==(const CStrokeAllocator<T>&, const CStrokeAllocator<U>&)
{
    return true;
}
template <class T, class U> bool operator!=(const CStrokeAllocator<T>&, const CStrokeAllocator<U>&)
{
    return false;
}

using InkPointVector = std::vector<InkPoint, CStrokeAllocator<InkPoint>>;

class CInkStroke
{
public:
    // The pen values come from the board's current pen, the zoom from the board.
    CInkStroke();
    // The chain that holds a stroke frees it node by node; a stroke never frees
    // the strokes after it.
    virtual ~CInkStroke();
    CInkStroke(const CInkStroke&) = delete;
    CInkStroke& operator=(const CInkStroke&) = delete;
    static void* operator new(size_t bytes) { return AllocateStrokeMemory(bytes); }
    // A stroke of its own with the same points and values, outside every
    // chain (m_pNext null); null without memory.
    CInkStroke* Duplicate() const;
    static void operator delete(void* block) { FreeStrokeMemory(block); }

    // Appends one point. isMove marks a pointer-move sample, isEnd the last point
    // of the line, erasedValue goes to the point's erased field, isLive means
    // window coordinates from the pointer now (drawn at once), keepCoords means
    // stored coordinates that are not rescaled, and a finished stroke selected.
    // False when the point was left out (a repeated move, a full stroke, or
    // no memory).
    bool AppendPoint(HDC hdc, int x, int y, int isMove, int isEnd, int erasedValue, int isLive, int keepCoords);

    // A whole stroke read from a page file or the blob: count stored point
    // records (10 bytes each) added as the reader's press, moves and release
    // through AppendPoint would add them, with the scale and offset set after
    // the press. The pen comes from the board's current pen. Points beyond
    // INK_STROKE_MAX_POINTS are not taken. False when no point was added.
    bool AppendStoredPoints(const uint8_t* records, uint32_t count, int keepCoords, double offsetX, double offsetY,
                            double scaleX, double scaleY);

    const InkPoint* GetPoints() const { return m_points.empty() ? nullptr : m_points.data(); }
    InkPoint* GetPoints() { return m_points.empty() ? nullptr : m_points.data(); }
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    // On the page: not taken away and holding points. Only such strokes are
    // drawn, selected, ordered and counted in the page's z range.
    bool IsPresent() const { return m_bExists == 1 && !m_points.empty(); }
    // Every point erased (true for a stroke without points).
    bool AllPointsErased() const
    {
        for (const InkPoint& p : m_points)
        {
            if (p.erased < 1)
                return false;
        }
        return true;
    }
    int GetStickyId() const { return m_nStickyId; }

    // The board is shown and the stroke holds points; with stickyOnly it must
    // also belong to the sticky note being edited.
    bool IsVisible(bool stickyOnly) const;
    // A stored coordinate (axis 0 x, 1 y) as a screen pixel at the board zoom,
    // with the stroke's scale and offset applied.
    double ScaleCoord(double value, int axis) const;
    int ScaleCoordInt(double value, int axis) const { return static_cast<int>(ScaleCoord(value, axis)); }
    // A width in screen pixels, at least 1.
    int GetScaledPenWidth(int width) const;

    // Writes the stroke as an ink record to file (toStream 0) or to stream
    // (toStream 1, the clipboard blob; all 0 there skips an unselected stroke,
    // groupOffset moves a non-zero group id). True when a record was written.
    // Errors of file propagate as CFileException*; those of stream only lose
    // the part being written.
    bool WriteRecord(int pageIndex, CFile* file, CFile* stream, int toStream, int all, int groupOffset) const;
    // The same record for a file, built in place at the end of a page gathered
    // in memory (its position at the end).
    bool AppendRecord(int pageIndex, CPageOutputBuffer& buffer) const;

    // Erasing and removal, each tagging what it changes with an undo stamp.
    // EraseInRect: the points inside the screen rectangle (grown by half the
    // pen width); true when one was erased. Lone points left between erased
    // ones are erased too, with the same stamp; lonePointsErased tells of them.
    bool EraseInRect(int left, int top, int right, int bottom, int stamp, bool* lonePointsErased = nullptr);
    // Erases every visible point; answers the point count, or what stopped it
    // (the stroke's sticky id, or its layer test).
    int RemoveStroke(int stamp, int layerNumber, int selectedOnly);
    void UndoEraseByStamp(int stamp);
    void RedoEraseByStamp(int stamp);
    int SetErasedByStamp(int stamp, int unerase);
    int UnerasePoints();
    int ErasePoints();
    bool HasVisiblePoint() const;
    // Stamps carried over from before the numbering restarted become
    // meaningless: erase stamps are cleared, inserted points become ordinary
    // ones, and points of a taken-back step stay hidden for good.
    void ForgetStamps();
    void SetScaleOffset(double offsetX, double offsetY, double scaleX, double scaleY);
    // Origin 0 and scales 100 (StickyNotes.cpp); GetOrigin(10) the origin x,
    // GetOrigin(11) the origin y, in hundredths of a page unit.
    void ResetTransform();
    int GetOrigin(int which) const;
    // A selected stroke mapped from one rectangle onto another (board pixels;
    // SelectionMove.cpp, with its modes and undo steps).
    void MoveToRect(const RECT& oldRect, const RECT& newRect, int index, int mode);
    // The pen the stroke is drawn with, as the ink-property change sets it.
    void SetAttributes(int penType, int width, COLORREF color, int rop, int penStyle);
    // Measuring (Measuring.cpp): the value in the base's unit (area for an
    // area stroke, else length; 0 without a present point), the area's fill
    // (false when nothing was drawn) and the label beside the stroke, placed
    // with the draw offsets (useFirstOffsets) or the scroll offsets.
    double GetMeasureValue() const;
    bool DrawMeasureArea(HDC hdc, int xOffset, int yOffset) const;
    void DrawMeasureLabel(HDC hdc, int useFirstOffsets) const;
    // The ink-property tool (InkProperty.cpp). ApplyPenAtPoint: mode 1
    // highlights a hit stroke whose pen differs from the current one, 6
    // probes (7 already highlighted, 6 not), 3 changes a hit stroke, 2
    // changes a highlighted one; 0 when nothing was hit. ExchangeAttributes:
    // mode 2 writes the working values, 3 reads them, 4 tells whether they
    // differ.
    int ApplyPenAtPoint(int left, int top, int right, int bottom, int index, int mode);
    bool ExchangeAttributes(int n, int mode);
    // Adds each run of visible points to the page as a new stroke, with its
    // own undo step, then erases this stroke's visible points under stamp.
    // The board's current pen is left as the last run set it.
    bool RecreateRuns(class CInkStrokePage& page, int pageIndex, int stamp);
    // The eraser's cut (InkStrokeSplit.cpp): the points inside the rectangle
    // (page pixels, grown by half the pen width, or half the back width of
    // two-colour pens when larger) are erased under stamp, and points are cut
    // in where the line crosses its edges, so that the visible line ends there.
    // True when a point changed.
    bool SplitStrokeByEraser(int left, int top, int right, int bottom, int stamp);
    // The line erasers: the run of visible points around the first point in
    // the rectangle (grown by half the pen width). Mode 1 marks it, 3 erases
    // it under stamp, 6 answers 6 (7 when it is marked); mode 2 erases every
    // marked point. 0 when nothing was touched or changed.
    int DeleteTouchedLine(int left, int top, int right, int bottom, int stamp, int mode);
    // XOR feedback of the marked points; drawing it twice takes it away.
    void DrawMarkedSegments(HDC hdc) const;

    // Selection, hit testing and bounds.
    bool GetVisibleBounds(RECT& out);
    bool UnionBounds(int& left, int& top, int& right, int& bottom, int margin, int zoomed, int selectedOnly) const;
    bool IsSelectable() const;
    void SetSelected(bool want);
    void SetPreSelected(bool want);
    bool HitStroke(int x, int y) const;
    void DrawVertexMarkers(HDC hdc);
    void HideVertexMarkers(HDC hdc, bool redraw);
    void Deselect(HDC hdc);
    void ClearPointMarks();
    bool HasMarkedPoints() const;

    // Drawing. Screen positions are ScaleCoordInt of a point less the board's
    // draw offset. DrawSegment draws one segment or moves the pen (see
    // InkSegmentParams); 1 when a line was drawn.
    static int DrawSegment(const InkSegmentParams& params);
    // The whole stroke, run by run of visible points; outlinePass draws the
    // outline of pen types 9 and 10. whiteMask with opaque draws in white.
    void Draw(HDC hdc, int outlinePass, int selectedOnly, int whiteMask, int opaque, int lockedOnly);
    // Opaque ink of pen type 0 while anti-aliasing is allowed: it can be
    // redrawn as curves.
    bool IsCurveSmoothed() const;
    void DrawCurveRun(HDC hdc, int first, int last, int pressure, int penStyle, int penType, int width, COLORREF color,
                      int rop, int layerBits) const;
    // The delayed curve redraw of the runs that start inside a screen rectangle.
    void DrawSmoothedInRect(HDC hdc, const RECT& rect);
    // Mapped from source (screen units) onto target: previews, printing and
    // metafiles.
    void DrawScaled(HDC hdc, int offsetByMargin, int fit, const RECT& target, const RECT& source, int clampWidth,
                    int outlinePass);
    // Batching of outlines under inner lines in scaled drawing: remembers the
    // stroke's pen when it differs from the last one (or when forced); true
    // when the stroke has no outline or its pen differs (unless forced).
    bool PenDiffersFromLast(bool force) const;

    // Export (InkExport.cpp). SmoothPoints replaces the points by the fitted
    // curve (restore 0) or puts the saved points back (restore 1).
    bool SmoothPoints(int step, double maxError, int minLength, int yOffset, int restore);
    // Appends the visible points but the last to a PDF point buffer that
    // holds blocks x blockSize points, growing it by a block when full;
    // false when it could not grow.
    bool AppendPdfPoints(PdfInkPoint*& buffer, int& count, int blockSize, int& blocks) const;

    void SetChanged() { m_bChanged[0] = m_bChanged[1] = m_bChanged[2] = 1; }
    // Whether the stroke is in a layer the board hides.
    bool IsInHiddenLayer() const;

    CInkStroke* m_pNext;
    int m_nMinX, m_nMinY, m_nMaxX, m_nMaxY; // raw box of every point added
    RECT m_rcBounds;
    int m_nPenStyle;
    int m_nPenType;
    int m_nZoomAtCreation;
    int m_nPenWidth;
    COLORREF m_crPenColor;
    int m_nRop;
    int m_bExists;
    int m_nZIndex;
    int m_nOutlineWidth;
    COLORREF m_crOutlineColor;
    int m_nOutlineRop;
    int m_nLayerBits;
    BYTE m_bMarkersShown;
    BYTE m_bPreSelected;
    BYTE m_bPicked;
    double m_dOffsetX, m_dOffsetY; // hundredths of a page unit
    double m_dScaleX, m_dScaleY;   // percent
    int m_nGroupId;
    int m_nMeasureKind;
    int m_nMeasureStyle;
    int m_bLocked;
    BYTE m_bHasPoints;
    int m_bChanged[3]; // the first is the page's changed-since-saved mark
    BYTE m_bAvoidWhite;
    int m_nStickyId;
    BYTE m_bSelected;

private:
    void ClearSelectionState();
    // Every point erased (1) or shown (0); the point count, 0 for a hidden stroke.
    int SetAllErased(int16_t erased);
    // Takes the board's current pen as the stroke's (every point after the first).
    void TakeBoardPen(int isLive, int keepCoords);
    // The new segment of a live point, drawn as the pen moves.
    void DrawLiveSegment(HDC hdc, int x, int y);
    // Curve smoothing waits for the pen: a press holds the pending redraw, a
    // release lets the board's timer draw the new ink as curves.
    void HandOffCurveSmoothing(int isEnd);
    // The polyline of visible runs, Draw's fallback from curves.
    void DrawRuns(HDC hdc, int outlinePass, int width, COLORREF color, int rop);
    void DrawRunAsPolylines(Gdiplus::Graphics& g, const std::vector<int>& run, const InkSegmentParams& seg,
                            std::vector<Gdiplus::Point>& line) const;

    InkPointVector m_points;
};
