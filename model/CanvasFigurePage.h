// Figures of every page of a board: the collection, a chain of per-page lists,
// each a chain of figures that ends with the empty node the next figure fills.
// Figures are addressed by position in their chain (0-based, removed ones and
// the end node counted), which is what undo steps store.
#pragma once

#include "CanvasFigure.h"
#include "PageCollection.h"

#include <windows.h>

class CPageDataManager;

class CCanvasFigureList : public CPageList<CCanvasFigureList>
{
public:
    // Applies the record to the end node; on success the figure gets
    // highestZ + 1 when it has no z of its own and a new end node follows.
    // Answers the new figure, null when the record could not be applied.
    CCanvasFigure* Add(const PageRecord& record, const FigureApplyArgs& args, int highestZ);

    CCanvasFigure* GetHead() const { return m_figures.GetHead(); }
    CCanvasFigure* GetAt(int n) const { return m_figures.GetAt(n); }
    int GetPosition(const CCanvasFigure* figure) const { return m_figures.GetPosition(figure); }
    // Figures added, removed ones included.
    int GetCount() const { return m_figures.GetCount(); }

    // With preview every figure in list order; with a zLevel of 0 or more
    // those at that level in list order; with a negative zLevel every figure
    // in ascending z (layer 0 or more with foreground, the background figures
    // without it), and nothing from MAX_FIGURES_PER_PAGE figures on.
    void DrawFigures(HDC dc, int preview, int foreground, int zLevel);
    int HitTest(int x, int y, int selectedOnly, int action, int zLevel, int zOnly, int mode);
    // The highest z value of the figures (0 for none); low takes the lowest
    // (999999 for none).
    int GetZRange(int& low) const;

private:
    CPageObjectChain<CCanvasFigure> m_figures;
    bool m_bLimitReported = false;
};

class CCanvasFigurePage : public CPageCollection<CCanvasFigureList, true>
{
public:
    // The page data manager whose z range a new figure is put on top of.
    void SetOwner(CPageDataManager* owner) { m_pOwner = owner; }

    // Makes the lists up to the page and adds the figure. Answers its
    // position, -1 when none was added.
    int AddFigure(int page, const PageRecord& record, const FigureApplyArgs& args);
    // The n-th node of the page (end node included), or null.
    CCanvasFigure* GetFigure(int page, int n) const;
    int GetCount(int page) const;

    // Nothing while a sticky note is edited.
    void DrawFigure(int page, HDC dc, int preview, int foreground, int zLevel);
    // zOnly: only figures at zLevel. 0 while a sticky note is edited; with no
    // hit -1 when mode is 10, else 0.
    int HitTest(int page, int x, int y, int selectedOnly, int action, int zLevel, int zOnly, int mode);
    void ClickSelect(int page, HDC dc, int x0, int y0, int x1, int y1);
    void SelectFigure(int page, int n);
    void DeselectAll(int page, HDC dc);
    // Clears the selection of every figure of the page without drawing.
    void ClearSelectionFlags(int page);
    void DrawSelectionMarks(int page, HDC dc);
    void EraseSelectionMarks(int page, HDC dc, int erase);
    int CountSelected(int page) const;
    // -1 when none at or after start; 0 for a page without figures.
    int FindSelected(int page, int start) const;
    int GetSelectionTag(int page, int zLevel, int zOnly) const;
    int GetSelectedFlagState(int page) const;
    bool GetSelectedBounds(int page, RECT& rect, POINT& leaderEnd) const;
    // Union of the zoomed bounds of the page's active figures; false, rect
    // untouched, when there is none.
    bool GetBounds(int page, RECT& rect) const;
    bool GetExtent(int page, int& left, int& top, int& right, int& bottom, int margin, int mode) const;
    int GetSelectedRotation(int page, int& width, int& height) const;
    int GetSelectedTypeValue(int page) const;
    int SelectByShapeKey(int page, int key);
    int GetSelectedPathFlag(int page) const;
    // The id of the first selected sticky note that is shown (state 2); 0
    // for none.
    int GetSelectedStickyNoteId(int page) const;
    // Sticky notes of the page (StickyNotes.cpp). op 6: the members of every
    // shown note (state 2) selected when the note is, deselected when not;
    // the id of the last selected note. op 7: the id of the first selected
    // shown note, else 0. Ops 1..5 on the shown note with that id: 1 its
    // left, 2 its top, 3 right = left + value, 4 bottom = top + value,
    // 5 select it. 0 while SelectMode is 0.
    int StickyNoteOp(int page, int op, int id, int value);
    int GetSelectedSequence(int page) const;
    // The page's changed-since-saved mark on every figure / whether one has it.
    void SetDirtyAll(int page, int value);
    bool IsAnyDirty(int page) const;
    // The first selected text box of the page (kind 0x0DFF; mode 1 only one
    // that is no sticky note and not fitted, modes other than 0 only one that
    // is not fitted) into the text editor's settings (gCurrentText): its text
    // and attributes, marker setting 0. 0, settings untouched, when there is
    // none. Defined with the text settings (TextSettings.cpp).
    int LoadSelectedTextToEditor(int page, int kind, int mode) const;
    // Answers the number written.
    int WriteRecords(int page, CFile* file, CFile* stream, int selectionOnly, int groupBase) const;
    int RemoveFigures(int page, int stamp, HDC dc, int clearMarksOnly, int layerFilter, int selectedOnly);
    int RemoveFigureAt(int page, int stamp, int n, HDC dc);
    int RestoreFigure(int page, int n, int select);
    int RemoveFigure(int page, int n);
    void SetExistsByStamp(int page, int stamp, int exists);
    void SetFigureZOrder(int page, int n, int z);
    // The highest z of the page's figures (0 for none); low the lowest.
    int GetZRange(int page, int& low) const;
    // Every figure of the page is the end node or removed (also without a list).
    bool IsPageEmpty(int page) const;
    bool AreAllPagesEmpty() const;
    // The position of the page's measuring base figure (measure role 100, not
    // removed, of some length); the last one wins; -1 for none.
    int FindMeasureBase(int page) const;
    // Geometry edits (FigureGeometry.cpp); positions past the end do nothing.
    void MoveSelectedFigures(int page, int l, int t, int r, int b, int selectedOnly, int angle, int atHundred);
    // n = -1: the first figure.
    void PlaceFigure(int page, int n, HDC dc, int x, int y, int w, int h, int selectedOnly, int angle, int mode);
    int FitTextToBox(int page, int l, int t, int r, int b, SIZE& size, int n);
    void SetFigureGeometry(int page, int n, const int rect[4], const int sizes[4]);
    void SetTextHeight(int page, int n, int height);
    // n < 0: the first selected figure.
    int SetShapeGeometry(int page, int n, RECT& pointRecord, int& index, int mode, HDC dc, int keepOld);
    void SetLeaderLineEnd(int page, POINT point);
    void SetLeaderLineEndAt(int page, int n, POINT point);
    int SetSelectedHandleStyle(int page, int style);
    void MoveLeadersWithPicture(int page, int calloutId, const RECT& oldRect, const RECT& newRect);
    bool GetFirstSelectedBounds(int page, RECT& out, int mode) const;
    // n < 0: the last figure of the list.
    void SetPolylineTransform(int page, int n, double offsetX, double offsetY, double scaleX, double scaleY);

    // The attribute record of a figure of the page, at position index or,
    // with index -1, of the figures in list order until the operation
    // succeeds on one. record holds 129 bytes (the record and the byte after
    // it). Operations: 0 the path shape's words into the figure path
    // recorder, 1 the recorder's words into the path shape, 2 the record into
    // the figure (a text box also takes its box from it), 3 the figure's
    // record out when it is selected or a position was given, 5 whether it is
    // selected. 0, 1 and 2 mark the figure's drawing stale. False for a page
    // without figures (FigureAttributeAccess.cpp).
    bool AccessAttributes(int page, int index, uint8_t* record, int operation);

    // Deletes every list and starts again with one empty list.
    void Clear() { Reset(); }

private:
    CPageDataManager* m_pOwner = nullptr;
};
