#include "CommandExecutor.h"

#include "AutoSaveSettings.h"
#include "BoardGlass.h"
#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardPictureSave.h"
#include "BoardStartup.h"
#include "BoardTimers.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "CaptureCommands.h"
#include "CaptureSeries.h"
#include "CaptureSettingDlg.h"
#include "ClearCommands.h"
#include "CoverState.h"
#include "DisplaySelection.h"
#include "DesignToolbarDlg.h"
#include "DocumentCommands.h"
#include "EraserTool.h"
#include "ErrorReport.h"
#include "StrokeReplay.h"
#include "Thread.h"
#include "FigureCommands.h"
#include "FigureTool.h"
#include "FileCommands.h"
#include "FileHelpers.h"
#include "FrozenCapture.h"
#include "GalleryPlacement.h"
#include "GlobalState.h"
#include "HookLibraries.h"
#include "ImageProcess.h"
#include "KeySimulation.h"
#include "LargeCursor.h"
#include "LaserPointer.h"
#include "Magnifier.h"
#include "MainDialogToolbar.h"
#include "MainToolbar.h"
#include "MessageDialogs.h"
#include "ModalDialog.h"
#include "MouseWnd.h"
#include "ProgramLaunchers.h"
#include "MailPaste.h"
#include "OfficeBridges.h"
#include "OfficePaste.h"
#include "OfficeWindows.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageTurning.h"
#include "PenKinds.h"
#include "PdfExport.h"
#include "PdfFigureExport.h"
#include "PenWidth.h"
#include "PrintCommands.h"
#include "ProductFileSet.h"
#include "Roles.h"
#include "ScreenAreaTools.h"
#include "SelectTools.h"
#include "SettingSheet.h"
#include "ShapesClipboard.h"
#include "SlideShowCommands.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "StampTools.h"
#include "StickyNoteMemo.h"
#include "StickyNotes.h"
#include "TbDlg.h"
#include "ThumbSpDlg.h"
#include "TextTool.h"
#include "ToolCursors.h"
#include "Trackers.h"
#include "UndoHistory.h"
#include "VextrumDlg.h"
#include "WebLinkDlg.h"

#include <shellapi.h>

volatile int gbCommandBusy = 0;
bool gbBoardModeEntered = false;
CThread* gpAutoSaveThread = nullptr;
CThread* gpStrokePlayThread = nullptr;

namespace {

// Commands running now, the outer ones waiting in a dialog or in a command
// they sent. Only the GUI thread runs commands.
int gnCommandDepth = 0;

// The select tool's ToolType.
const int kToolSelect = 209;
// The InkChg tool's ToolType (its command id + 1, as the line erasers').
const int kToolInkChange = 427;
// The title of the screen-division program's window.
const char kScreenSlicerTitle[] = "分割パターン設定";

// Command 431: a running note edit is committed, else the sticky-note tool.
void ExecStickyNoteCommand(HWND board)
{
    if (IsStickyNoteInkEditing())
    {
        gnStickyEditRequested = 0;
        EndStickyNoteInkEdit(StickyEndCommit);
        Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
        return;
    }
    if (EnterStickyNoteTool(board))
        PrepareOverlayWindow(board, 0);
}

// A command whose step belongs to a piece that is not there yet: the command
// still reaches its case and says so in the error log, each time it runs.
void ExecMissingLink(int id, const char* what)
{
    CString line;
    line.Format("not built yet: command %d, %s", id, what);
    WriteErrorLogLine(line);
}

// The slide show draws with its own pointer when [PowerPointSlide]
// ShideShowType is set: the pen, eraser and mouse commands only switch it.
bool ExecSlideShowOwnsPointer()
{
    return Roles::Controller().IsSlideShowActive() && IniGetInt("PowerPointSlide", "ShideShowType", 0) != 0;
}

void ExecSetSlideShowPointer(int id, int option)
{
    if (lpfnPpSetPointerOption != NULL)
        lpfnPpSetPointerOption(option, 0);
    else
        ExecMissingLink(id, "the presentation bridge's pointer option");
}

void ExecShowToolbarButton(const char* keyword, int show)
{
    if (CTbDlg* tb = Toolbar())
        tb->ShowButtonByName(keyword, show);
}

void ExecSetExStyle(HWND board, DWORD set, DWORD clear)
{
    const LONG_PTR style = ::GetWindowLongPtrA(board, GWL_EXSTYLE);
    ::SetWindowLongPtrA(board, GWL_EXSTYLE, (style | set) & ~static_cast<LONG_PTR>(clear));
}

// The transparent boards show page 0; the whiteboard's page in force is
// written to its page file and remembered.
void ExecGoToPageZero()
{
    if (GetPageNumber() <= 0 || gpPageDataManager == nullptr)
        return;
    SetSavedPageNumber(GetPageNumber());
    gpPageDataManager->SaveSelectionPage(GetPageNumber(), "", 0);
    SetPageNumber(0);
    gpPageDataManager->LoadSelectionPage(0, "", nullptr, 0, 0, 0);
}

// Leaving the whiteboard: whether the next capture opens a page of its own.
void ExecNoteCapturePage(int previousMode)
{
    if (previousMode != WhiteBoard)
        return;
    const bool holdsSomething = gpPageDataManager != nullptr && !gpPageDataManager->IsPageEmpty(GetPageCount(), 0);
    SetCapturePageState(holdsSomething ? 1 : 0);
}

// Out of the transparent capture: the hooks back as the board wants them.
void ExecLeaveTransCapture(int current)
{
    if (current != TransCapture)
        return;
    ResetInputHooks(0);
    if (gnFunctionKeyHook)
        InstallFunctionKeyWatch();
}

// The steps of 324 per target mode; false when the mode was in force already
// and nothing was done.
bool ExecEnterTransBoard(HWND board)
{
    const int current = GetBoardMode();
    ExecLeaveTransCapture(current);
    if (current == TransBoard && gbBoardModeEntered)
        return false;
    if (!gbMovieSheet)
    {
        ExecShowToolbarButton("TransBoard", SW_HIDE);
        ExecShowToolbarButton("WhiteBoard", SW_SHOW);
    }
    gbBoardModeEntered = true;
    ResetUndoHistory();
    SetPrevBoardMode(current);
    SetBoardMode(TransBoard);
    gbBoardVisible = 1;
    ExecNoteCapturePage(current);
    ExecGoToPageZero();
    ApplyToolbarBoardLayout(gbMovieSheet ? WhiteTransBoard : TransBoard);
    PrepareOverlayWindow(board, 1);
    if (gbAeroGlassUsed && Roles::Controller().IsSlideShowActive())
        Roles::Board().RepaintGlassBoard();
    return true;
}

bool ExecEnterWhiteBoard(HWND board)
{
    const int current = GetBoardMode();
    ExecLeaveTransCapture(current);
    ExecShowToolbarButton("WhiteBoard", SW_HIDE);
    ExecShowToolbarButton("TransBoard", SW_SHOW);
    // Page 0 goes to its file and the whiteboard's remembered page comes back.
    if (GetPageNumber() == 0 && current != TransCapture && gpPageDataManager != nullptr)
    {
        gpPageDataManager->SaveSelectionPage(0, "", 0);
        ClearCoverState();
        SetPageNumber(GetSavedPageNumber());
        gpPageDataManager->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);
        CoverRecord record = {gnCoverFlags, grcCoverRect};
        ApplyCoverState(record);
    }
    if (current == WhiteBoard && gbBoardModeEntered)
        return false;
    ResetUndoHistory();
    SetPrevBoardMode(current);
    SetBoardMode(WhiteBoard);
    gbBoardVisible = 1;
    gbBoardModeEntered = true;
    ApplyToolbarBoardLayout(WhiteBoard);
    EnterWhiteboardWindowStyle();
    ::SetTimer(board, TIMER_ANN_RAISE_SIBLINGS, 100, NULL);
    return true;
}

bool ExecEnterTransCapture(HWND board)
{
    const int current = GetBoardMode();
    if (current == TransCapture)
        return false;
    if (gpPageDataManager != nullptr)
        gpPageDataManager->SaveSelectionPage(GetPageNumber(), "", 0);
    SetPrevBoardMode(current);
    SetBoardMode(TransCapture);
    if (board != NULL)
        ::ShowWindow(board, SW_HIDE);
    gbBoardVisible = 0;
    ApplyToolbarBoardLayout(TransCapture);
    if (CTbDlg* tb = Toolbar())
    {
        tb->StartCutWindowWatch();
        tb->ReleaseAllButtons();
    }
    ResetInputHooks(1);
    return true;
}

bool ExecEnterMovieBoard(HWND board)
{
    const int current = GetBoardMode();
    if (current == MovieBoard && gbBoardModeEntered)
        return false;
    SetPrevBoardMode(current);
    SetBoardMode(MovieBoard);
    gbBoardModeEntered = true;
    ExecNoteCapturePage(current);
    ExecGoToPageZero();
    ApplyToolbarBoardLayout(WhiteTransBoard);
    // The movie sheet's window: layered with its colour key and click-through
    // (the overlay preparation leaves this mode alone).
    if (board != NULL)
    {
        ExecSetExStyle(board, WS_EX_LAYERED | WS_EX_TRANSPARENT, 0);
        ::SetLayeredWindowAttributes(board, RGB(16, 16, 16), 0, LWA_COLORKEY);
        ::ShowWindow(board, SW_HIDE);
        ::SetWindowPos(board, HWND_TOPMOST, gnBoardLeft, gnBoardTop, gnBoardWidth, gnBoardHeight,
                       SWP_NOACTIVATE | SWP_NOREDRAW);
        ::ShowWindow(board, SW_SHOWNOACTIVATE);
        ::UpdateWindow(board);
    }
    gbBoardVisible = 1;
    return true;
}

// Whether entering mode code puts another page on the board: the transparent
// boards show page 0, the whiteboard its remembered page.
bool ExecSwitchLeavesPage(int code)
{
    const int page = GetPageNumber();
    const int mode = GetBoardMode();
    switch (code)
    {
    case TransBoard:
    case MovieBoard:
        return page > 0 && !(mode == code && gbBoardModeEntered);
    case WhiteBoard:
        return page == 0 && mode != TransCapture;
    default:
        return false;
    }
}

// 324: the board mode of code.
void ExecSwitchBoardMode(HWND board, int code)
{
    // The page on the board is written before another replaces it; one that
    // could not be written keeps the board as it is (the user was told).
    if (gpPageDataManager != nullptr && ExecSwitchLeavesPage(code) &&
        !gpPageDataManager->SaveBeforeLeaving(GetPageNumber()))
        return;
    // The tool windows shown now are remembered for the mode left.
    Roles::Controller().SwapCompanionWindowState(GetBoardMode(), true);
    StopLargeCursor();
    bool entered = true;
    switch (code)
    {
    case TransBoard:
        entered = ExecEnterTransBoard(board);
        break;
    case WhiteBoard:
        entered = ExecEnterWhiteBoard(board);
        break;
    case TransCapture:
        entered = ExecEnterTransCapture(board);
        break;
    case MovieBoard:
        entered = ExecEnterMovieBoard(board);
        break;
    default:
        break;
    }
    // Those remembered for the mode asked for come back once its tool-bar
    // layout, which hides the tool bar's companions, is done.
    Roles::Controller().SwapCompanionWindowState(code, false);
    // A mode already in force leaves the large cursor stopped.
    if (entered)
        RestartLargeCursorTimer(300);
}

// 325: no tool on the board; the temporary ink goes and the page's ink stays
// in view over the desktop when the mouse-mode window exists.
void ExecMouseMode(int id)
{
    if (ExecSlideShowOwnsPointer())
    {
        ExecSetSlideShowPointer(id, 1);
        return;
    }
    // Whether the gallery is shown is asked before the companions are hidden.
    Roles::Controller().CloseShownGallery();
    Roles::Toolbar().ShowCompanions(SW_HIDE);
    gbBoardModeEntered = false;
    SetToolType(ToolMouseMode);
    if (gpTempInkPage != nullptr)
        gpTempInkPage->DropPageStrokes(GetPageNumber());
    ShowMouseModeWindow();
}

// 310: the pen tool with width code and colour value.
void ExecPen(HWND board, int code, LPARAM value)
{
    if (ExecSlideShowOwnsPointer())
    {
        // The show's own pen (a marker otherwise) through its context menu.
        if (BoardCurrentPen.rop == R2_COPYPEN)
            SendSlideShowPointerKeysF();
        else
            SendSlideShowPointerKeysH();
        return;
    }
    // A cell being edited in the spreadsheet ends before drawing starts.
    HWND sheet = ::FindWindowA("XLMAIN", NULL);
    if (sheet != NULL && !::IsIconic(sheet) && GetToolType() == ToolMouseMode)
        PostKeyWord(sheet, "{Enter}");
    SetToolType(ToolPen);
    BoardCurrentPen.width = code;
    BoardCurrentPen.color = static_cast<COLORREF>(value);
    BoardCurrentPen.pressure = 255;
    if (gnCursorBitmap == 1)
    {
        gBoardStart.cursorKind = 10;
        CreateColoredPenCursor(BoardCurrentPen.color, BoardCurrentPen.width);
        SetToolCursor(gpMainDlg != NULL ? gpMainDlg->m_nCurrentPenIndex : 0, 1);
    }
    else
        gBoardStart.cursorKind = 0;
    // Entering the board mode again shows the board for the pen.
    ::SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_BOARD_MODE, GetBoardMode() & 0xFFFF), 0);
}

// 316: the eraser, its reference layers made again.
void ExecEraser(HWND board, int id)
{
    if (ExecSlideShowOwnsPointer())
    {
        ExecSetSlideShowPointer(id, 5);
        return;
    }
    PrepareOverlayWindow(board, 0);
    EnterEraserTool();
}

// 347 and 369: the select tool is set up underneath the floating stamp or
// text; a failed start goes back to mouse mode when it came from there.
LRESULT ExecStartFromSelect(HWND board, bool text)
{
    const int before = GetToolType();
    PrepareOverlayWindow(board, 0);
    if (Roles::Toolbar().PressButtonByName("Select") >= 0)
        ::SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_SELECT, 0), 0);
    const LRESULT result = text ? StartTextTool(board) : StartTextStamp();
    if (result == 0 && before == ToolMouseMode)
        Roles::Controller().SwitchToMouseMode();
    return result;
}

// 435: the whiteboard's colour, in the settings and in the page's record.
void ExecWhiteboardColour(HWND board, LPARAM value)
{
    const COLORREF colour = static_cast<COLORREF>(value);
    gWhiteboardColorDefault = colour;
    IniWriteInt("Background", "Color", static_cast<int>(colour));
    SetBoardBackgroundColor(colour);
    if (gpPageDataManager != nullptr && gpPageDataManager->m_pCanvas != nullptr)
        gpPageDataManager->m_pCanvas->SetPageInfo(GetPageNumber(), gnGridHori, gnGridVert, gnGridHoriSpace,
                                                  gnGridVertSpace, colour);
    if (board != NULL)
        RedrawBoard(board, false);
}

// 321 and 322: Delete, or Ctrl+Z, typed into the office window that was
// last in front (the spreadsheet before the word processor before the
// presentation program); nothing without one.
void ExecOfficeKey(int id)
{
    const BoardWatchState& w = gBoardWatch;
    HWND target = w.spreadsheetTarget != NULL     ? w.spreadsheetTarget
                  : w.wordProcessorTarget != NULL ? w.wordProcessorTarget
                                                  : w.presentationTarget;
    if (target == NULL)
        return;
    ::SetForegroundWindow(target);
    if (id == ID_FN_OFFICE_DELETE)
        SendKeysText("{Del}");
    else
        SendKeysWithModifier(VK_CONTROL, "Z");
}

// 361: the screen with the page into the pictures folder, through the
// clipboard, which is left empty.
void ExecSaveScreenToFolder(HWND board)
{
    if (gpImageProcess == nullptr)
        return;
    HWND desktop = ::GetDesktopWindow();
    RECT rect;
    ::GetWindowRect(desktop, &rect);
    if (gpImageProcess->CaptureToClipboard(desktop, rect, 0, 1) != 0)
        SaveClipboardToFolder(board, IniGetString("Thumb", "GraphicsFolder", ""));
    gpImageProcess->ClearClipboard();
}

// 392: the capture trigger armed from the saved [Capture] settings.
void ExecArmCaptureTrigger()
{
    CCaptureSettingDlg trigger;
    trigger.LoadSettings();
    trigger.StartCapture();
}

// 442: the screen-division program's window, when one is open. This program
// starts none itself: no setting or outside program chooses a program here.
void ExecScreenSlicer(int id)
{
    Roles::Controller().SwitchToMouseMode();
    if (::FindWindowA(NULL, kScreenSlicerTitle) == NULL)
        ExecMissingLink(id, "no screen-division program is installed with this program");
    for (int i = 0; i < 10; ++i)
    {
        if (HWND slicer = ::FindWindowA(NULL, kScreenSlicerTitle))
        {
            ::ShowWindow(slicer, SW_SHOW);
            ::Sleep(300);
            break;
        }
    }
}

// 444: the tool bar file's name with "W" before its extension.
CString ExecSlideShowToolbarFile(const CString& file)
{
    const int dot = file.ReverseFind('.');
    CString name = dot < 0 ? file + "W" : file.Left(dot) + "W" + file.Mid(dot);
    return name.GetLength() > MAX_PATH ? name.Left(MAX_PATH) : name;
}

void ExecRunToolKeyword(int id, const char* keyword)
{
    if (gpMainDlg != NULL)
        gpMainDlg->RunToolKeyword(keyword);
    else
        ExecMissingLink(id, "the main dialog");
}

// The ids in the command range that have no action.
bool ExecHasNoAction(int id)
{
    switch (id)
    {
    case 309:
    case 328:
    case 330:
    case 341:
    case 381:
    case 385:
    case 386:
    case 397:
    case 419:
    case 421:
    case 423:
    case 425:
    case 427:
    case 428:
    case 434:
        return true;
    default:
        return false;
    }
}

LRESULT ExecRun(HWND board, int id, LPARAM value, int code)
{
    const int page = GetPageNumber();
    CInkStrokePage* ink = gpPageDataManager != nullptr ? gpPageDataManager->m_pInk : nullptr;
    switch (id)
    {
    case ID_FN_SET_STROKE_TYPE:
        if (ink != nullptr)
            ink->SetCurrentStrokeStyle(page, code);
        break;
    case ID_FN_SET_STROKE_WIDTH:
        if (ink != nullptr)
            ink->SetCurrentStrokeWidth(page, code);
        break;
    case ID_FN_SET_STROKE_COLOR:
        if (ink != nullptr)
            ink->SetCurrentStrokeColor(page, static_cast<COLORREF>(code));
        break;
    case ID_FN_SET_STROKE_ROP:
        if (ink != nullptr)
            ink->SetCurrentStrokeRop(page, code);
        if (board != NULL)
        {
            ::ShowWindow(board, SW_SHOWNOACTIVATE);
            ::UpdateWindow(board);
        }
        break;
    case ID_FN_CLEAR_INK:
        PrepareOverlayWindow(board, 0);
        ClearInk(page, board, 0);
        break;
    case ID_FN_ANNOTATION:
        RunAnnotationCommand(board, code);
        break;
    case ID_FN_PEN:
        ExecPen(board, code, value);
        break;
    case ID_FN_PEN_KIND:
        // A pen index from outside the slots leaves the current pen.
        if (gpMainDlg != NULL && code < CVextrumDlg::PEN_SLOT_COUNT)
            gpMainDlg->m_nCurrentPenIndex = code;
        BoardCurrentPen.type = static_cast<int>(value);
        // Markers draw through the screen; every other pen covers it.
        BoardCurrentPen.rop = PenKindRop(static_cast<int>(value));
        break;
    case ID_FN_REPAINT:
        PrepareOverlayWindow(board, 0);
        // The rectangle is an address in this process: one sent from another
        // thread or program is not taken.
        RepaintPageInWindow(board, ::InSendMessage() ? nullptr : reinterpret_cast<const RECT*>(value), code);
        break;
    case ID_FN_UNDO:
    case ID_FN_REDO:
        if (board != NULL && ::IsWindowVisible(board))
        {
            PrepareOverlayWindow(board, 0);
            if (id == ID_FN_UNDO)
                UndoGroup();
            else
                RedoGroup();
            // The area view draws the page's ink itself.
            if (IsAreaGlassVisible())
                ::InvalidateRect(AreaGlass()->GetSafeHwnd(), NULL, FALSE);
        }
        break;
    case ID_FN_ERASER:
        ExecEraser(board, id);
        break;
    case ID_FN_RESET_INK:
        if (ink != nullptr)
            ink->RemoveAllStrokes();
        if (gpSlidePageDataManager != nullptr && gpSlidePageDataManager->m_pInk != nullptr)
            gpSlidePageDataManager->m_pInk->RemoveAllStrokes();
        break;
    case ID_FN_PPT_NEXT_PAGE:
    case ID_FN_PPT_PREVIOUS_PAGE:
    case ID_FN_NEXT_PAGE:
    case ID_FN_PREVIOUS_PAGE:
    case ID_FN_PPT_CURRENT_PAGE:
        PageTurnCommand(id, board);
        break;
    case ID_FN_CAPTURE_ALL_PPT:
        SaveSlideShowAsDocument(board);
        break;
    case ID_FN_OFFICE_DELETE:
    case ID_FN_OFFICE_UNDO:
        ExecOfficeKey(id);
        break;
    case ID_FN_END_SLIDESHOW:
        EndSlideShowCommand();
        break;
    case ID_FN_BOARD_MODE:
        ExecSwitchBoardMode(board, code);
        break;
    case ID_FN_MOUSE_MODE:
        ExecMouseMode(id);
        break;
    case ID_FN_CAPTURE_AREA:
    case ID_FN_CAPTURE_ALL:
        BeginFrozenCapture(board, id == ID_FN_CAPTURE_ALL, code, static_cast<int>(value));
        break;
    case ID_FN_PRINT:
        PrintCommand(board);
        break;
    case ID_FN_AREA_ERASER:
    case ID_FN_MAGNIFY_GLASS:
    case ID_FN_MAGNIFY_AREA:
    case ID_FN_MOVE:
    case ID_FN_CUT_MAIL:
    case ID_FN_GLASS_SETTING:
    case ID_FN_ZOOM_IN:
        RunScreenAreaCommand(board, id);
        break;
    case ID_FN_SELECT:
        PrepareOverlayWindow(board, 0);
        SetToolType(kToolSelect);
        SetFigureToolState(FigurePhaseIdle);
        break;
    case ID_FN_PASTING_MAIL:
        PasteIntoMail(board);
        break;
    case ID_FN_FILES:
        if (gbAeroGlassUsed && GetToolType() != ToolMouseMode)
            PrepareOverlayWindow(board, 0);
        RunFileMenu(board);
        break;
    case ID_FN_CLEAR:
        PrepareOverlayWindow(board, 0);
        ClearChoiceDialog(board);
        break;
    case ID_FN_LABEL:
        if (board != NULL && ::IsWindowVisible(board))
            SendInkToStickyNote(board);
        break;
    case ID_FN_ATTACHED_MAIL:
        PressMouseButtonsAndEnterMouseMode();
        break;
    case ID_FN_PASTE:
        if (GetToolType() == ToolMouseMode)
            Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
        PrepareOverlayWindow(board, 0);
        PasteClipboardToPage(board, id, value, code);
        break;
    case ID_FN_DELETE:
        if (GetBoardMode() == WhiteBoard ||
            (gpPageDataManager != nullptr && gpPageDataManager->GetSelectedCount(page) > 0))
            ClearSelectionObjects(page, board);
        else
            ClearAllData(page, board, 0, 0, 1, 1);
        break;
    case ID_FN_KEY_PASTE:
        ExecRunToolKeyword(id, "Paste");
        break;
    case ID_FN_KEY_COPY:
        ExecRunToolKeyword(id, "Copy");
        break;
    case ID_FN_KEY_UNDO:
        ExecRunToolKeyword(id, "Undo");
        break;
    case ID_FN_KEY_REDO:
        ExecRunToolKeyword(id, "Redo");
        break;
    case ID_FN_FIGURE:
        return RunFigureToolCommand(board, id, code, value);
    case ID_FN_STAMP:
        return ExecStartFromSelect(board, false);
    case ID_FN_TEXT:
        return ExecStartFromSelect(board, true);
    case ID_FN_CAPTURE_WINDOW:
    case ID_FN_CAPTURE_CLIENT:
        CaptureChosenWindowCommand(board, id, value);
        break;
    case ID_FN_FIGURE_SET:
        return RunFigureToolCommand(board, id, code, value);
    case ID_FN_FILE_LOAD:
    case ID_FN_OPEN:
        OpenDocumentCommand();
        break;
    case ID_FN_PASTE_ACROBAT:
        PrepareOverlayWindow(board, 0);
        OpenPdfViewer();
        break;
    case ID_FN_INCREASE_SIZE:
    case ID_FN_REDUCE_SIZE:
    case ID_FN_SCROLL_UP:
    case ID_FN_SCROLL_DOWN:
    case ID_FN_SCROLL_LEFT:
    case ID_FN_SCROLL_RIGHT:
        RunOfficeZoomScrollCommand(board, id);
        break;
    case ID_FN_CAPTURE_LOAD:
        EnterModalDialogState(NULL);
        Roles::Controller().ShowPictureGallery(1, 0, 0, 1);
        LeaveModalDialogState();
        if (gbAeroGlassUsed && board != NULL)
            RedrawBoard(board, false);
        break;
    case ID_FN_CAPTURE_SAVE:
        ExecSaveScreenToFolder(board);
        break;
    case ID_FN_CAPTURE_SAVE_JPG:
        CaptureSeriesSaveCommand(board);
        break;
    case ID_FN_CAPTURE_START:
        CaptureSeriesStartCommand();
        break;
    case ID_FN_CAPTURE_END:
        CaptureSeriesEndCommand();
        break;
    case ID_FN_CLEAR_SET:
        PrepareOverlayWindow(board, 0);
        ClearSetDialog();
        break;
    case ID_FN_CLEAR_TYPE:
        ClearByType(board);
        break;
    case ID_FN_STAMP_FILE:
        PrepareOverlayWindow(board, 0);
        SetToolType(ToolStampFile);
        break;
    case ID_FN_STAMP_FILE_SET:
        ChooseStampFile();
        break;
    case ID_FN_STAMP_PICTURE: {
        const LRESULT result = StartPictureStamp();
        if (result != 0)
            PrepareOverlayWindow(board, 0);
        return result;
    }
    case ID_FN_ARROW_LEFT:
    case ID_FN_ARROW_RIGHT:
    case ID_FN_ARROW_3:
    case ID_FN_ARROW_4:
        HandleArrowKey(board, id);
        break;
    case ID_FN_FIGURE_SETTING:
        if (GetToolType() == ToolFigure && gpMainDlg != NULL)
            gpMainDlg->EditFigureAttributes();
        break;
    case ID_FN_TOOLBAR_LAYOUT:
        ToolbarLayoutCommand(code);
        break;
    case ID_FN_CAPTURE_SETTING:
        CaptureSettingsCommand(board);
        break;
    case ID_FN_PPT_WHITE_BOARD:
        SlideWhiteboardCommand();
        break;
    case ID_FN_PPT_TRANS_BOARD:
        SlideTransparentCommand(board);
        break;
    case ID_FN_PEN_OUTLINE:
        BoardCurrentPen.outlineWidth = CalcBackStrokeWidth(code);
        BoardCurrentPen.outlineColor = static_cast<COLORREF>(value);
        BoardCurrentPen.outlineRop = R2_COPYPEN;
        break;
    case ANN_CMD_KEEP_SLIDE_AS_PAGE:
        CaptureSlideCommand(board);
        break;
    case ID_FN_SAVE_AS:
        SaveDocumentCommand();
        break;
    case ID_FN_COPY:
        CopySelectionToClipboard();
        break;
    case ID_FN_CAPTURE:
        ExecArmCaptureTrigger();
        break;
    case ID_FN_CAPTURE_STOP: {
        Roles::Toolbar().PressButtonByName("CaptureStop");
        ResetInputHooks(1);
        if (HWND toolbar = Roles::Toolbar().GetToolbarWindow())
            ::KillTimer(toolbar, 110);
        if (gbAeroGlassUsed && GetBoardMode() == TransCapture)
        {
            if (board != NULL)
                ::ShowWindow(board, SW_HIDE);
            SetToolType(ToolMouseMode);
        }
        break;
    }
    case ID_FN_MINIMIZE:
        if (gpMainDlg != NULL)
            gpMainDlg->m_bMinimised = 1;
        if (CTbDlg* tb = Toolbar())
            tb->ShowCompanions(SW_HIDE);
        if (gpMainDlg != NULL)
            gpMainDlg->m_bMinimiseCommand = 1;
        if (gpMainDlg != NULL && gpMainDlg->GetSafeHwnd() != NULL)
            ::ShowWindow(gpMainDlg->GetSafeHwnd(), SW_MINIMIZE);
        if (HWND toolbar = Roles::Toolbar().GetToolbarWindow())
            ::ShowWindow(toolbar, SW_HIDE);
        Roles::Controller().SwitchToMouseMode();
        break;
    case ID_FN_CAPTURE_HELP: {
        char help[MAX_PATH];
        GetExeFolderFile(help, "Help\\home-cutpaste.htm", MAX_PATH);
        ShellStartOrTell(NULL, "open", help, NULL, NULL, SW_SHOWNORMAL);
        break;
    }
    case ID_FN_PDF_WRITE:
        ExportPdfWithDialog();
        break;
    case ID_FN_WEB_LINK:
        RunWebLinkCommand(board);
        break;
    case ID_FN_CAPTURE_QE_SAVE:
        SaveDesktopForSignatureCommand(board);
        break;
    case ID_FN_SIGN:
        StartSignatureProgramCommand();
        break;
    case ID_FN_NEW_DOC:
        NewSignatureDocumentCommand();
        break;
    case ID_FN_PRINT_QE:
        PrintDesktopWithSignatureCommand(board);
        break;
    case ID_FN_CAPTURE_PRINT:
        CaptureSaveAndPrintCommand(board);
        break;
    case ID_FN_ANNOTATION_ACROBAT:
        PrepareOverlayWindow(board, 0);
        PasteIntoPdfReader();
        break;
    case ID_FN_START_PAGE_TO_IMAGE:
        if (gpAutoSaveThread == nullptr)
        {
            LoadAutoSaveSettings();
            gpAutoSaveThread = new CThread(board, code, CThread::ModeAutoSave);
        }
        break;
    case ID_FN_STOP_PAGE_TO_IMAGE:
        delete gpAutoSaveThread;
        gpAutoSaveThread = nullptr;
        break;
    case ID_FN_KEY_CUT:
        ExecRunToolKeyword(id, "Copy");
        ClearSelectionObjects(page, board);
        break;
    case ID_FN_FILE_BACKGROUND:
        CThumbSpDlg::RunBackgrounds(NULL);
        break;
    case ID_FN_FILE_IMAGE:
        CThumbSpDlg::RunPictures(NULL);
        break;
    case ID_FN_LOAD_WHITEBOARD:
        LoadWhiteboardCommand(board);
        break;
    case ID_FN_SAVE_WHITEBOARD:
        SaveWhiteboardCommand();
        break;
    case ID_FN_SELECT_PEN:
        PrepareOverlayWindow(board, 0);
        EnterSelectPenTool();
        break;
    case ID_FN_SHAPE_SETTING:
        return RunFigureToolCommand(board, id, code, value);
    case ID_FN_LOAD_BACKGROUND:
        if (GetBoardMode() == WhiteBoard)
            Roles::Controller().ShowPictureGallery(0, -1, 0, 0);
        else
            ShowOkMessage("透明シートモードでは、背景イメージの読み込みはできません。\n\n"
                          "ホワイトボードモードで読み込んでください。",
                          "");
        break;
    case ID_FN_SELECT_APP:
        RunToolbarDesignerForFunction(board);
        break;
    case ID_FN_LOAD_IMAGE_THUMB:
        Roles::Controller().ShowPictureGallery(0, 0, 1, 0);
        break;
    case ID_FN_LOAD_IMAGE:
        LoadImageCommand();
        break;
    case ID_FN_SAVE_IMAGE:
        SaveImageWithDialog(board, 0);
        break;
    case ID_FN_ERASE_LINE:
    case ID_FN_ERASE_SELECT:
    case ID_FN_ERASE_ALL:
    case ID_FN_INK_CHG:
        // These tools' ToolTypes are their command ids + 1.
        static_assert(ID_FN_INK_CHG + 1 == kToolInkChange, "InkChg's tool follows its id");
        SetToolType(id + 1);
        PrepareOverlayWindow(board, 0);
        break;
    case ID_FN_ZOOM_OUT:
        if (GetBoardMode() == WhiteBoard && gpPageDataManager != nullptr)
        {
            gpPageDataManager->ResetZoom();
            if (ink != nullptr)
                ink->SetStrokesChanged(page, 1);
        }
        break;
    case ID_FN_FUSEN:
        ExecStickyNoteCommand(board);
        break;
    case ID_FN_GALLERY_ACTION:
        if (!RunGalleryDropAction(board))
            return 0;
        PrepareOverlayWindow(board, 0);
        return 1;
    case ID_FN_WB_COLOR:
        ExecWhiteboardColour(board, value);
        break;
    case ID_FN_LASER_POINTER:
        PrepareOverlayWindow(board, 0);
        return StartLaserPointer(board);
    case ID_FN_STROKE_PLAY:
        StartStrokeReplay(board);
        break;
    case ID_FN_STROKE_STOP:
        EndStrokeReplay(board);
        break;
    case ID_FN_STROKE_PAUSE:
        SetPlaybackState(2);
        break;
    case ID_FN_SETTING:
        RunSettingsSheet();
        if (GetToolType() == ToolEraser)
            ::SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_ERASER, 0), 0);
        break;
    case ID_FN_SHEET_SLICER:
        SheetSlicerCommand(board);
        break;
    case ID_FN_SCREEN_SLICER:
        ExecScreenSlicer(id);
        break;
    case ID_FN_ZOOM_100:
        if (GetBoardMode() == WhiteBoard && gpPageDataManager != nullptr)
        {
            gpPageDataManager->ResetZoom();
            Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
            if (ink != nullptr)
                ink->SetStrokesChanged(page, 1);
        }
        break;
    case ID_FN_SLIDE_SHOW_MODE:
    case ID_FN_NORMAL_MODE: {
        ProductFileSet files;
        FillProductFileSet(files);
        const CString file = id == ID_FN_NORMAL_MODE ? files.ToolbarFile : ExecSlideShowToolbarFile(files.ToolbarFile);
        if (CTbDlg* tb = Toolbar())
            tb->ReloadLayout(GetDataFolderPath(file));
        break;
    }
    case ID_FN_TOOLBAR_ROLL:
        ToggleToolbarLevel();
        break;
    default:
        // Ids outside 303..446 and the ids without an action do nothing.
        break;
    }
    return 0;
}

} // namespace

CommandBusyScope::CommandBusyScope()
{
    ++gnCommandDepth;
    gbCommandBusy = 1;
}

CommandBusyScope::~CommandBusyScope()
{
    if (--gnCommandDepth <= 0)
    {
        gnCommandDepth = 0;
        gbCommandBusy = 0;
    }
}

LRESULT ExecuteFunction(HWND board, int id, LPARAM value, int code)
{
    if (id < ID_FN_SET_STROKE_TYPE || id > ID_FN_TOOLBAR_ROLL || ExecHasNoAction(id))
        return 0;
    CommandBusyScope busy;
    return ExecRun(board, id, value, code & 0xFFFF);
}
