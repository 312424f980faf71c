// What the model and core ask of the board window (the annotation window and
// its tools, layers, magnifier and selection feedback). The board window class
// implements this role and registers itself with Roles::SetBoard when it is
// created; until then the null object answers with the defaults noted here.
#pragma once

#include "VxFramework.h"

#include <cstdint>

class CPageDataManager;
struct FigureAttributeRecord;

class IBoardWindow
{
public:
    virtual ~IBoardWindow() = default;

    // The annotation window; NULL while there is none.
    virtual HWND GetBoardWindow() = 0;
    // The board's command handler (WM_COMMAND of the annotation window); 0.
    virtual int SendAnnCommand(int command, int notifyCode, int value) = 0;
    // Repaints the board from the current page, with or without the
    // selection feedback; the null object redraws the current page through
    // the page data manager.
    virtual void RedrawBoard(int withSelection) = 0;
    virtual void ShowBoardWindow() = 0;
    // The board's state around a modal dialog of a page command.
    virtual void EnterModalDialogState(HWND window) = 0;
    virtual void LeaveModalDialogState() = 0;
    // Whether a dialog holds that state now; false.
    virtual bool IsModalDialogActive() = 0;
    virtual void StartLaserPointer(HWND window) = 0;
    virtual void SetStandardCursor() = 0;
    // Hides the large cursor image that follows the mouse.
    virtual void HideLargeCursorImage() = 0;
    // The flag that a file dialog was shown over the board.
    virtual void SetFileDialogShown(int shown) = 0;

    // The board's two cover windows. The null object has none: no window,
    // never shown, and nothing is hidden, linked or shown.
    enum Cover
    {
        Spotlight = 0,
        Curtain = 1
    };
    // The cover window, or NULL while it does not exist.
    virtual HWND GetCoverWindow(int cover) = 0;
    virtual bool IsCoverShown(int cover) = 0;
    // Hides the cover, clears its shown state and lets the board redraw.
    virtual void HideCover(int cover) = 0;
    // Whether the cover belongs to the page shown.
    virtual void SetCoverPageLinked(int cover, int linked) = 0;
    virtual void ShowSpotlight(HWND insertAfter, int x, int y, int width, int height, UINT flags, const RECT& hole) = 0;
    virtual void ShowCurtain(HWND insertAfter, int x, int y, int width, int height, UINT flags) = 0;

    // The enlarged-area magnifier: shown (false), and its close.
    virtual bool IsAreaGlassShown() = 0;
    virtual void CloseAreaGlass() = 0;

    // Deselects every object of the page with the marks erased in the board
    // window; the null object deselects the page without drawing.
    virtual void DeselectAllInWindow(int page) = 0;
    // Deselects every object of pages 0..lastPage of the board with the marks
    // erased; the null object deselects them without drawing.
    virtual void DeselectPagesInWindow(CPageDataManager* board, int lastPage) = 0;
    // Deletes the selected objects of the current page; nothing.
    virtual void ClearSelectionObjects() = 0;
    // HitTestObjects in counting mode: the selected objects of the page, with
    // or without its group option; 0.
    virtual int CountSelectedObjects(int page, int groupOption) = 0;
    // Whether the selection frame gets handles at its edge centres; 1.
    virtual int SelectionHasEdgeHandles() = 0;
    // A fresh object group number of the page, 0 when grouping is off; 0.
    virtual int NewGroupNumber(int page) = 0;
    // Undo and redo of a sticky note's ink move: the objects of the sticky
    // group selected, moved from one rectangle to the other and deselected
    // again; nothing.
    virtual void RestoreSelectionPosition(int group, const RECT& from, const RECT& to) = 0;

    // Paste: a pasted stroke's reference offset (1/100 units) moved by the
    // paste displacement of the axis (0 x, 1 y), unchanged by the null object;
    // a pasted object's rectangle moved in place, unchanged; the group that
    // replaces a pasted sticky ink group, the same group.
    virtual int AdjustPasteOffset(int offset, int axis) = 0;
    virtual void OffsetPastedRect(int16_t* x1, int16_t* y1, int16_t* x2, int16_t* y2, int mode) = 0;
    virtual int RemapStickyGroup(int group, int pasted, int reset) = 0;
    // Whether figures of this kind take part in the board's group selection;
    // true.
    virtual bool TakesPartInGroup(uint16_t tag) = 0;

    // Layers and painting.
    virtual void PaintWhiteboardBackground(HDC dc) = 0;
    virtual void CopyDesktopSnapshot(HDC dc) = 0;
    // dc (drawing-area size) holds the current page as the opaque board
    // shows it, background and objects, just drawn for a new view: the board
    // keeps it as its page picture instead of drawing the page again.
    virtual void KeepPageDrawing(HDC dc) = 0;
    // dc (drawing-area size) gets the current page as the opaque board shows
    // it for the view in force, from the board's kept pictures (a zoom back
    // to the view it had, nothing changed since); false, dc untouched, when
    // the board keeps no such picture and the page must be drawn.
    virtual bool CopyKeptPageDrawing(HDC dc) = 0;
    // The board background over a white bitmap of the given size; nothing.
    virtual void FillBoardBackground(HDC dc, int width, int height) = 0;
    // The colour the grid contrasts with; the whiteboard colour in force.
    virtual COLORREF GetBoardBackgroundColor() = 0;
    virtual void DrawRopRectangle(HDC dc, int rop2, int left, int top, int right, int bottom, int width,
                                  COLORREF color) = 0;
    virtual void DrawSelectionHandles(int page, HDC dc, int groupMode, int mode) = 0;
    virtual void DrawObjectHandles(HDC dc, const RECT& unit, int mode) = 0;
    virtual void DrawGroupFrame(HDC dc, const RECT& unit, int mode) = 0;
    // One of the off-screen layer DCs, lent as scratch; NULL.
    virtual HDC BorrowLayerDC() = 0;
    // The DC into which the selected objects are drawn while a drag is
    // previewed; NULL.
    virtual HDC GetDrawingDC() = 0;
    // The frame size while a resize handle is dragged (width or height); 0.
    virtual int GetTrackedFrameSize(bool wantWidth) = 0;
    // The board's own repainting (0 suspended).
    virtual void SetBoardPainting(int enabled) = 0;
    // The saved back buffer into the work buffer before a move's feedback,
    // and afterwards the page into the work buffer and that onto the window.
    virtual void BeginFeedback() = 0;
    virtual void EndFeedback(int page) = 0;
    // The board's preview mode: a move only shows the figure; 0.
    virtual int IsPreviewMode() = 0;
    // The area the smoothing redraw will draw again, and its timer (1000 ms).
    virtual void SetPendingRedrawRect(BYTE flag, int left, int top, int right, int bottom) = 0;
    virtual void SetSmoothingTimer(bool start) = 0;
    // Makes the off-screen layers again for the drawing area; nothing.
    virtual void CreateLayerBuffers() = 0;
    // Board size in pixels; the null object answers the screen's.
    virtual void GetBoardSize(int& width, int& height) = 0;
    // Makes the rectangle (screen coordinates) the drawing area and moves the
    // board window there, topmost and without activating it; the null object
    // only keeps the drawing area.
    virtual void SetAnnotationWindowRect(int x, int y, int width, int height) = 0;

    // Saving pictures of the board.
    virtual void SetSavingAllPages(int busy) = 0;
    virtual void RepaintGlassBoard() = 0;
    virtual void ClearClipboard() = 0;
    virtual void SetDesktopSnapshotAllowed(int allowed) = 0;
    virtual void CaptureDesktopSnapshot(int delayMs) = 0;
    // Runs job(arg) on the board window's thread and returns when it is
    // done; the null object runs it on the caller.
    virtual void RunOnBoardThread(void (*job)(void* arg), void* arg) = 0;

    // The figure tool: its state (1 idle, 2 a new figure being drawn; 0
    // from the null object), and figures added from attributes or from the
    // main dialog's figure settings, with their undo step.
    virtual void SetFigureToolState(int state) = 0;
    virtual int GetFigureToolState() = 0;
    virtual bool AddFigureFromAttributes(int page, HWND window, const FigureAttributeRecord& attributes,
                                         int recordUndo) = 0;
    virtual void AddFigureFromSettings(int tag, int left, int top, int right, int bottom) = 0;
    // 1 when the segment touches the region, tested every step pixels; 0.
    virtual int SegmentTouchesRegion(HRGN region, int x1, int y1, int x2, int y2, int step) = 0;
};
