// The board window's role: what the model and core ask of the board. The
// class implements the whole role itself, so a method it lacks is a compile
// error rather than a missing link found at run time.
#pragma once

#include "Roles.h"

class CBoardRole : public IBoardWindow
{
public:
    HWND GetBoardWindow() override;
    int SendAnnCommand(int command, int notifyCode, int value) override;
    void ShowBoardWindow() override;
    void GetBoardSize(int& width, int& height) override;
    int GetTrackedFrameSize(bool wantWidth) override;
    void RunOnBoardThread(void (*job)(void* arg), void* arg) override;
    void SetSavingAllPages(int busy) override;
    void SetAnnotationWindowRect(int x, int y, int width, int height) override;

    // Dialogs over the board, the large cursor and the tool cursors.
    void EnterModalDialogState(HWND window) override;
    void LeaveModalDialogState() override;
    bool IsModalDialogActive() override;
    void SetStandardCursor() override;
    void HideLargeCursorImage() override;
    void SetFileDialogShown(int shown) override;

    // Layers and painting.
    void RedrawBoard(int withSelection) override;
    void PaintWhiteboardBackground(HDC dc) override;
    void CopyDesktopSnapshot(HDC dc) override;
    void KeepPageDrawing(HDC dc) override;
    bool CopyKeptPageDrawing(HDC dc) override;
    void FillBoardBackground(HDC dc, int width, int height) override;
    COLORREF GetBoardBackgroundColor() override;
    void DrawRopRectangle(HDC dc, int rop2, int left, int top, int right, int bottom, int width,
                          COLORREF color) override;
    HDC BorrowLayerDC() override;
    HDC GetDrawingDC() override;
    void BeginFeedback() override;
    void EndFeedback(int page) override;
    int IsPreviewMode() override;
    void SetBoardPainting(int enabled) override;
    void SetPendingRedrawRect(BYTE flag, int left, int top, int right, int bottom) override;
    void SetSmoothingTimer(bool start) override;
    void RepaintGlassBoard() override;
    void SetDesktopSnapshotAllowed(int allowed) override;
    void CaptureDesktopSnapshot(int delayMs) override;
    void CreateLayerBuffers() override;

    // The eraser tools.
    int SegmentTouchesRegion(HRGN region, int x1, int y1, int x2, int y2, int step) override;

    // The spotlight and the curtain.
    HWND GetCoverWindow(int cover) override;
    bool IsCoverShown(int cover) override;
    void HideCover(int cover) override;
    void SetCoverPageLinked(int cover, int linked) override;
    void ShowSpotlight(HWND insertAfter, int x, int y, int width, int height, UINT flags, const RECT& hole) override;
    void ShowCurtain(HWND insertAfter, int x, int y, int width, int height, UINT flags) override;

    // The area magnifier.
    bool IsAreaGlassShown() override;
    void CloseAreaGlass() override;

    // Screen capture.
    void ClearClipboard() override;

    // The laser pointer.
    void StartLaserPointer(HWND window) override;

    // The figure tool.
    void SetFigureToolState(int state) override;
    int GetFigureToolState() override;
    bool AddFigureFromAttributes(int page, HWND window, const FigureAttributeRecord& attributes,
                                 int recordUndo) override;
    void AddFigureFromSettings(int tag, int left, int top, int right, int bottom) override;

    // Selection of objects and its frame.
    void DeselectAllInWindow(int page) override;
    void DeselectPagesInWindow(CPageDataManager* board, int lastPage) override;
    int CountSelectedObjects(int page, int groupOption) override;
    void ClearSelectionObjects() override;
    int SelectionHasEdgeHandles() override;
    void DrawSelectionHandles(int page, HDC dc, int show, int mode) override;
    void DrawObjectHandles(HDC dc, const RECT& unit, int mode) override;
    void DrawGroupFrame(HDC dc, const RECT& unit, int mode) override;

    // Moving a selection.
    void RestoreSelectionPosition(int group, const RECT& from, const RECT& to) override;

    // z order and object groups (ZOrderGroups.cpp).
    int NewGroupNumber(int page) override;
    bool TakesPartInGroup(uint16_t tag) override;

    // The paste under way (ShapesClipboard.cpp).
    int AdjustPasteOffset(int offset, int axis) override;
    void OffsetPastedRect(int16_t* x1, int16_t* y1, int16_t* x2, int16_t* y2, int mode) override;
    int RemapStickyGroup(int group, int pasted, int reset) override;
};

// Pages are being exported as pictures: the periodic save waits meanwhile
// (it reads the mark from its own thread).
extern volatile int gbSavingAllPages;

// The one board role object, registered while the board window exists.
CBoardRole& TheBoardRole();
