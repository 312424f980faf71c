// What page turning, page insertion and the document commands ask of the
// board, the tool bar, the main dialog and the dialogs. The owners fill the
// entries in when they start; an empty entry is skipped (nothing shown,
// nothing redrawn), and a question without its dialog answers "cancel".
#pragma once

#include "VxFramework.h"

#include <windows.h>

struct PageCommandServices
{
    // Board.
    int (*SendAnnCommand)(int command, int notifyCode, int value);
    void (*RedrawBoard)(HWND window, int withSelection);
    void (*UpdateToolbarPageNumber)();
    void (*ShowBoardWindow)(HWND window);
    void (*EnterModalDialogState)(HWND window);
    void (*LeaveModalDialogState)();
    void (*SwitchToMouseMode)();
    void (*StartLaserPointer)(HWND window);
    // The enlarged-area magnifier: shown, and its close.
    int (*IsAreaGlassShown)();
    void (*CloseAreaGlass)();
    void (*SetStandardCursor)();
    void (*ClearSlideChangeMarker)();
    // Deselects every object of the page with the marks erased in window;
    // without it the page is deselected without drawing.
    void (*DeselectAllInWindow)(int page, HWND window);
    int (*IsPresentationControlOn)();
    int (*IsSlideShowActive)();
    void (*ShowPowerPointControlError)(const char* action);
    void (*ToggleToolbar)();

    // Tool bar.
    void (*GetPressedButtonName)(CString* name);
    void (*ReselectCurrentPen)(int force, int keep, int always);
    int (*PressButtonByName)(const char* keyword);

    // Main dialog.
    void (*ExecuteFunctionByName)(const char* keyword);
    void (*ClearWholeBoard)(HWND window);
    const char* (*GetDocumentPath)();
    int (*IsSessionEnding)();
    // CVextrumApp::SetOleFilterTimeout.
    void (*SetOleFilterTimeout)(int milliseconds, BOOL notRespondingDialog);
    void (*ShowPictureGallery)(int fromFolder, int folder, int option, int value);
    void (*ExportPagesToPdf)(HWND window, int width, int height, const char* path);

    // Dialogs and galleries.
    int (*IsSidePanelPageList)();
    void (*RefreshPageThumbnail)(int page, int flag);
    void (*RefreshAllPageThumbnails)();
    void (*RenderPanOverview)();
    // The save-confirmation choice (caption empty = the dialog's own): 1, 2 or 3.
    int (*ChooseSave)(const char* caption, const char* const choices[3], const int icons[3]);
    // The file menu: 1..10, 0 when closed without a choice.
    int (*RunFileMenuDialog)();
    // Pictures pasted one per page: IDOK or IDCANCEL.
    int (*RunLoadImagesDialog)();
    // Replaces the system's file dialog (tests); empty entry: CCenterFileDlg.
    bool (*FileDialog)(bool open, const char* defExt, const char* defName, const char* filter, const char* title,
                       CString* path);
};
extern PageCommandServices gPageCommandServices;

// Shorthands that skip an empty entry.
int PageCmdSendAnnCommand(int command);
void PageCmdRedrawBoard(HWND window, int withSelection);
void PageCmdUpdateToolbarPageNumber();
void PageCmdEnterModal(HWND window);
void PageCmdLeaveModal();
void PageCmdDeselectAllInWindow(int page, HWND window);
void PageCmdRefreshAllThumbnails();
CString PageCmdPressedButtonName();
