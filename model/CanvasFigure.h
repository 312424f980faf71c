// One figure of a page: a line, polyline, ellipse, rectangle, path shape, text
// or text box, kept as the record it is stored as plus what drawing, hit tests
// and selection need. Coordinates are kept at 100 % zoom.
#pragma once

#include "FigureRecord.h"
#include "PathWordBlock.h"
#include "VxFramework.h"

#include <windows.h>

#include <cstdint>

class CFile;

// The measuring tool's state that a new line takes.
struct FigureMeasureValues
{
    int mode;          // the tool's current measurement mode (10 measured line)
    int baseRequested; // the next line becomes the base line; consumed by it
};
extern FigureMeasureValues gFigureMeasure;

// Arguments of ApplyRecord beyond the record.
struct FigureApplyArgs
{
    const void* payload = nullptr; // text, path words or vertex slots
    uint32_t payloadSize = 0;      // bytes readable at payload
    bool fromFile = true;          // false: a tool record in window units at the current zoom
    bool keepTextPosition = false;
    int sequence = -1; // below 0: the next creation number
    bool pasted = false;
    bool keepFrameSize = false;
    bool takeMeasureRole = false;
    int groupNumber = 0;
};

class CCanvasFigure
{
public:
    CCanvasFigure();
    // Frees the payload and the font. The list frees figures node by node; a
    // figure never frees the figures after it.
    virtual ~CCanvasFigure();
    CCanvasFigure(const CCanvasFigure&) = delete;
    CCanvasFigure& operator=(const CCanvasFigure&) = delete;

    // Makes the figure from a record; 1, or 0 (figure unchanged) for a text
    // figure without text or memory.
    int ApplyRecord(const PageRecord& record, const FigureApplyArgs& args);
    // Writes the record and its payload: to stream when selectionOnly (a write
    // error there skips the figure), else to file, whose errors propagate as
    // CFileException*. True when written.
    bool WriteRecord(CFile* file, CFile* stream, int selectionOnly, int groupBase) const;

    // Answers the layer; -1 (unselected) for a background figure.
    int SetSelected(int select);
    bool IsActive() const;
    bool IsEmptyOrRemoved() const { return m_nInitCount == 0 || m_bExists == 0; }
    bool HoldsRecord() const { return m_nInitCount > 0; }
    void Restore(int select);
    void Remove();
    // layerMode 0 not background figures, 1 only those, 2 all. 1 when removed.
    int RemoveIfMatching(int stamp, HDC dc, int clearMarksOnly, int layerMode, int layerFilter, int selectedOnly);
    void SetExistsByStamp(int stamp, int exists);
    // mode 0 zoomed, 1 at 100 %; other modes leave rect.
    void GetBounds(RECT& rect, int mode) const;
    // mode 1 only when selected. 1 when the figure widened the box.
    int AddToExtent(int& left, int& top, int& right, int& bottom, int margin, int mode) const;
    uint16_t GetTag() const { return m_record.GetTag(); }
    uint16_t GetTagIfActiveLayer() const;
    uint16_t GetSelectedTag() const;
    int GetShapeKey() const;
    // Zoomed; (-1000, -1000) without a leader line.
    void GetLeaderEnd(POINT& point) const;
    int GetRotation(int& width, int& height) const;
    void SetLeaderPicture(int calloutId);
    // Sticky-note questions of a text box (0 for every other figure).
    int QueryStickyNote(int query);
    // The figure's sticky context: the board's must match for it to be touched.
    int GetStickyContext() const;

    // Draws the figure (FigureDrawing.cpp). preview: XOR feedback of a drag
    // in feedbackMode; mapFrom and mapTo, both given, map the page onto
    // another rectangle.
    void Draw(HDC dc, int preview, int normalPass, const RECT* mapFrom, const RECT* mapTo, int feedbackMode);
    // Path shape drawing, or with hitTest whether (x, y) lies inside it.
    int DrawPath(HDC dc, int hitTest, int x, int y);

    void DrawSelectionMark(HDC dc);
    void EraseSelectionMark(HDC dc, int erase);
    void Deselect(HDC dc);
    void ClearSelectionFlags();
    void SetDirty() { m_nDirty1 = m_nDirty2 = m_nDirty3 = 1; }

    // The figure is touched at point (window units at the current zoom); out
    // takes the point reported. Positive for a hit.
    int HitTest(POINT& point, POINT& out, int selectedOnly);

    // Geometry edits (FigureGeometry.cpp). Coordinates are window units at
    // the current zoom unless atHundred.
    void SetRect(int left, int top, int right, int bottom, int selectedOnly, int angle, int atHundred);
    // A selected figure mapped from one rectangle onto another (board pixels;
    // SelectionMove.cpp).
    void MoveToRect(const RECT& oldRect, const RECT& newRect, int index, int mode);
    // Text boxes: the font height for the box and, in size, the box it needs.
    int FitTextToBox(int left, int top, int right, int bottom, SIZE& size);
    // mode 2 places the figure centred at (x, y) as a drop preview.
    void PlaceAt(HDC dc, int x, int y, int w, int h, int selectedOnly, int angle, int mode);
    // rect: left, top, right, bottom; sizes: angle, frame width and height, line width.
    void SetGeometry(const int rect[4], const int sizes[4]);
    void SetTextHeight(int height);
    void SetLeaderEnd(POINT point);
    int SetLeaderEndIfSelected(POINT point);
    int SetHandleStyle(int style);
    void FollowPicture(int calloutId, const RECT& oldRect, const RECT& newRect);
    int EditShape(RECT& pointRecord, int& index, int mode, HDC dc, int keepOld);

    // Polyline vertices (PolylineFigure.cpp).
    bool CreateVertexBlock(const void* source, uint32_t sourceSize, bool fromRecord, int zoom, bool shiftPasted);
    int VertexToScreen(int v, bool isX) const;
    int ScreenToVertex(int s, bool isX, int zoom) const;
    void SetPolylineTransform(double offsetX, double offsetY, double scaleX, double scaleY);
    void UpdatePolylineBounds();
    // Fills the tool's vertex list from the block; answers its count.
    int LoadVertexList(bool raw) const;
    void DrawVertexMarks(HDC dc) const;
    bool HitTestPolylineNear(POINT point) const;
    bool PolylineTouchesRegion(HRGN region) const;
    int EditVertex(RECT& points, int& index, int mode, int keepOld);
    void MovePolyline(const RECT& oldRect, const RECT& newRect, int figureNumber);
    void DrawPolyline(HDC dc, int xorMode);

    // The NUL-terminated text of a text kind (empty for other kinds).
    const char* LockText() const;
    void UnlockText() const;
    // Path shapes only (0 / false for other kinds). The words come from a
    // record's payload of sourceBytes bytes (fromRecord), else from the
    // figure path recorder; the record's word count follows. Answers the
    // count, 0 on failure, which leaves the shape without a path.
    int LoadPathWords(const void* source, bool fromRecord, int count, int sourceBytes);
    // The shape's words into the figure path recorder, for editing its outline.
    bool CopyPathToRecorder() const;
    const CPathWordBlock& GetPathWords() const { return m_pathBlock; }
    const PageRecord& GetRecord() const { return m_record; }
    // Measuring (Measuring.cpp): the length of a measurable figure of that
    // measure kind, raw pixels for the base (100), else in the base's unit;
    // and its label, from its end points at 100 %.
    double GetMeasureLength(int kind) const;
    void DrawMeasureLabel(HDC hdc, int x1, int y1, int x2, int y2) const;
    HGLOBAL GetPayload() const { return m_hPayload; }

    CCanvasFigure* m_pNext;
    int m_nInitCount;
    int m_nZOrder;
    PageRecord m_record;
    uint8_t m_recordExtra; // the stored record's byte after its 128
    int m_bExists;
    int m_nRemovalStamp; // -1 new, 0 after a record was applied, else the removal's stamp
    int m_nLayer;        // -1 background
    HGLOBAL m_hPayload;  // text or polyline vertex slots
    int m_nBounds[4];    // left, top, right, bottom at 100 %; lines: the end points
    uint8_t m_bMarkDrawn;
    uint8_t m_bGroupSelected;
    uint8_t m_bGroupMarked;
    CFont m_font;
    int m_bTextBoxReset;
    int m_nSequence;
    int m_nGroupNumber;
    double m_dBoundsF[4];
    double m_dFrameWidthF, m_dFrameHeightF;
    double m_dWidthF;
    double m_dPolyOffsetXF, m_dPolyOffsetYF, m_dPolyScaleXF, m_dPolyScaleYF;
    int m_nMeasureRole;
    int m_bMeasureBase;
    uint8_t m_bLocked;
    int m_nDirty1, m_nDirty2, m_nDirty3; // redraw flags: set by every change, cleared by the drawing side
    int m_nStickyInkGroupNew;
    uint8_t m_bSelected;
    int m_nLastFontHeight = 0; // the text box's font height at its last drawing

private:
    void DrawText(HDC dc, const RECT* mapFrom, const RECT* mapTo);
    void DrawTextBox(HDC dc, const RECT* mapFrom, const RECT* mapTo);
    bool PassesLayerMasks() const;
    bool TakeText(const FigureApplyArgs& args, HGLOBAL& block, uint32_t& blockSize) const;
    bool MeasureText(const char* text, int& width, int& height) const;
    void ApplyCorners(const FigureApplyArgs& args, int divisor, int x1Field, int y1Field, int x2Field, int y2Field,
                      int widthField);
    void ApplyLine(const FigureApplyArgs& args, int divisor);
    void ApplyEllipse(const FigureApplyArgs& args, int divisor);
    void ApplyRectangle(const FigureApplyArgs& args, int divisor);
    int ApplyText(const FigureApplyArgs& args, int divisor);
    void DrawMark(HDC dc) const;
    void SetLineWidth();

    CPathWordBlock m_pathBlock; // path shape only
};

// The program-wide creation counter's next value.
int NextFigureSequence();
