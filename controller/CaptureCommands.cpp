#include "CaptureCommands.h"

#include "AppGlobals.h"
#include "BoardMessages.h"
#include "BoardPictureSave.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "CaptureSeries.h"
#include "CaptureTarget.h"
#include "CapturedImageAction.h"
#include "CommandExecutor.h"
#include "Countdown.h"
#include "DisplayArea.h"
#include "DisplaySelection.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "ImageProcess.h"
#include "MainDialogToolbar.h"
#include "MainToolbar.h"
#include "MessageDialogs.h"
#include "PageDrawing.h"
#include "PathHelpers.h"
#include "ProgramLaunchers.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "TbDlg.h"
#include "TimeStamps.h"

namespace {

// The colour the "NewDoc" button shows while a signature document runs.
const COLORREF kNewDocColour = 16711935;

CString CaptureGraphicsFolder()
{
    return IniGetString("Thumb", "GraphicsFolder", "");
}

// No window to capture: the capture stops first when the tool bar asked.
void CaptureWindowRefused(LPARAM value, const char* text)
{
    if (value == 1)
        SendAnnCommand(ID_FN_CAPTURE_STOP, 0, 0);
    PromptMessage(text, MB_OK);
}

} // namespace

HWND GetCaptureTargetWindow()
{
    CTbDlg* tb = Toolbar();
    return tb != nullptr ? tb->m_hCutTarget : NULL;
}

void SetCaptureTargetWindow(HWND window)
{
    if (CTbDlg* tb = Toolbar())
        tb->m_hCutTarget = window;
}

void CaptureChosenWindowCommand(HWND board, int id, LPARAM value)
{
    const bool transCapture = GetBoardMode() == TransCapture;
    if (!transCapture)
        PrepareOverlayWindow(board, 0);
    HWND target = GetCaptureTargetWindow();
    if (target == NULL)
    {
        CaptureWindowRefused(value, "キャプチャしたいウィンドウを選択してください。");
        return;
    }
    RECT rect;
    if (!::GetWindowRect(target, &rect))
    {
        CaptureWindowRefused(value, "画面取込に失敗しました。キャプチャしたいウィンドウをもう一度選択してください。");
        return;
    }
    if (id == ID_FN_CAPTURE_CLIENT)
    {
        ::GetClientRect(target, &rect);
        ::MapWindowPoints(target, NULL, reinterpret_cast<POINT*>(&rect), 2);
    }
    HWND source = transCapture ? ::GetDesktopWindow() : board;
    // The rectangle is on the screen; the capture reads it in the source's
    // client coordinates.
    ::MapWindowPoints(NULL, source, reinterpret_cast<POINT*>(&rect), 2);
    const bool captured = gpImageProcess != nullptr && gpImageProcess->CaptureToClipboard(source, rect, 0, 1) != 0;
    // A failed capture left the clipboard as it was: nothing to choose for.
    if (captured)
        ChooseCapturedImageAction();
    SetCaptureTargetWindow(target);
    if (transCapture)
        SendAnnCommand(ID_FN_CAPTURE_STOP, 0, 0);
    if (InSlideShowState() && GetToolType() == ToolMouseMode)
        Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
}

void CaptureSettingsCommand(HWND board)
{
    SendAnnCommand(ID_FN_CAPTURE_STOP, 0, 0);
    if (board != NULL)
        ::ShowWindow(board, SW_HIDE);
    const CString pressed = Roles::Toolbar().GetPressedButtonName();
    if (Roles::Prompts().RunCaptureSettings(pressed == "Capture") == 1)
        Roles::Toolbar().PressButtonByName("Capture");
}

void CaptureSeriesStartCommand()
{
    // Without a folder there is no log: nothing to ask or delete (the log's
    // path would name the drive's root).
    const CString folder = CaptureGraphicsFolder();
    if (folder.IsEmpty())
        return;
    const CString question = CaptureSeriesLogPath(folder) + "ファイルを初期化してよろしいですか？";
    if (AskMessage(question, "", 0) == 1)
        StartCaptureSeriesAfresh(folder);
}

void CaptureSeriesSaveCommand(HWND board)
{
    IBoardWindow& boardRole = Roles::Board();
    boardRole.EnterModalDialogState(NULL);
    SetRenderScreenOnly(1);
    SaveScreenJpegToFolder(board, CaptureGraphicsFolder());
    boardRole.LeaveModalDialogState();
}

void CaptureSeriesEndCommand()
{
    if (AskMessage("キャプチャを終了してもよろしいですか?", "", 0) != 1)
        return;
    EndCaptureSeries(CaptureGraphicsFolder(), MakeTimeStampYYYYMDHMS());
}

void SaveDesktopForSignatureCommand(HWND board)
{
    static const char* const labels[3] = {"サインあり", "サインなし", "キャンセル"};
    if (Roles::Prompts().RunChoice("デスクトップ画面の保存", "デスクトップ画面をイメージファイルとして保存", labels) ==
        3)
        return;
    CString folder(GetDesktopFolder());
    while (!folder.IsEmpty() && folder.Right(1) == "\\")
        folder = folder.Left(folder.GetLength() - 1);
    folder += "\\Qelt画像";
    CreateFolderTree(folder);
    SaveClipboardToFolder(board, folder);
}

void StartSignatureProgramCommand()
{
    Roles::Controller().SwitchToMouseMode();
    char program[MAX_PATH];
    GetExeFolderFile(program, "Wembrit.exe", MAX_PATH);
    CString parameters;
    parameters.Format("%d \"%s\"", gnBoardWidth / 2, static_cast<const char*>(gstrSignFolder));
    ShellStartOrTell(NULL, "open", program, parameters, NULL, SW_SHOWNORMAL);
}

void NewSignatureDocumentCommand()
{
    if (CTbDlg* tb = Toolbar())
        tb->SetButtonColours("NewDoc", kNewDocColour, kNewDocColour != 0, 1, 1, FALSE);
    DeleteFilesByPattern(gstrSignFolder, "*.png");
    Roles::Controller().ExecuteFunctionByName("ClearInk");
    const int minutes = IniGetInt("Qelt", "TimeOut", 5);
    StopCountdown();
    StartCountdown(minutes * 60);
}

void SheetSlicerCommand(HWND board)
{
    const SheetSlicerChoice choice = Roles::Prompts().RunSheetSlicer();
    if (choice == SheetSlicerArea)
    {
        if (board != NULL)
            ::SetTimer(board, TIMER_ANN_SHOW_REGION, 100, NULL);
        return;
    }
    if (choice != SheetSlicerDisplay1 && choice != SheetSlicerDisplay2)
        return;
    const CString pressed = Roles::Toolbar().GetPressedButtonName();
    const bool mouseMode = pressed == "MouseMode";
    if (!mouseMode)
        Roles::Controller().SwitchToMouseMode();
    SelectDisplayMonitor(choice == SheetSlicerDisplay1 ? 1 : 2);
    ApplyDisplaySelection();
    if (mouseMode)
        Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
    else if (!pressed.IsEmpty())
        Roles::Controller().ExecuteFunctionByName(pressed);
}
