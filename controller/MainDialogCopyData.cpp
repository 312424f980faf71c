// Requests of outside programs: WM_COPYDATA sent to the main dialog, or to
// the board, which hands on what it does not answer itself. Each request is
// checked, run on this thread while its sender waits, and answered with an
// int. No box can hold a sender: the work runs as quiet work.
#include "AnsweringWait.h"
#include "AutomationRecord.h"

#include "BoardGlass.h"
#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardPictureSave.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "ClearCommands.h"
#include "CurrentPage.h"
#include "DocumentFile.h"
#include "ErrorReport.h"
#include "FunctionCatalog.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "MainDialogAutomation.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PathHelpers.h"
#include "PictureLoaders.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "ShapesClipboard.h"
#include "SharedSettings.h"
#include "TbDlg.h"
#include "ToolCursors.h"
#include "VextrumDlg.h"
#include "WorkFolders.h"
#include "WorkPages.h"

#include <cstring>

const char kDeviceMenuRun[] = "";

namespace {

// The automation number of the current tool; 20 for tools without one.
int CopyDataToolNumber(int tool)
{
    switch (tool)
    {
    case 203:
        return 0;
    case 205:
        return 1;
    case 209:
        return 2;
    case 221:
        return 3;
    case 220:
        return 4;
    case 212:
        return 7;
    case 208:
        return 21;
    default:
        return 20;
    }
}

void CopyDataRefused(ULONG_PTR code, const char* why)
{
    CString text;
    text.Format("request %lu refused: %s", static_cast<unsigned long>(code), why);
    WriteErrorLogLine(text);
}

// A path that names a device, a pipe or a stream is refused before anything
// opens it: reading one can hold the board (and the sender) for good.
bool CopyDataPathRefused(ULONG_PTR code, const std::string& path)
{
    CString where;
    where.Format("request %lu", static_cast<unsigned long>(code));
    return RefuseDeviceOrStreamPath(path.c_str(), where);
}

// The data folder, ending in a backslash.
std::string CopyDataFolder()
{
    char folder[MAX_PATH] = "";
    GetDataFolderFile(folder, "", MAX_PATH, FALSE);
    return folder;
}

} // namespace

BOOL CVextrumDlg::OnCopyData(CWnd*, COPYDATASTRUCT* pCopyDataStruct)
{
    AutomationRequest request;
    if (!ReadAutomationRequest(pCopyDataStruct, request))
    {
        CopyDataRefused(pCopyDataStruct != NULL ? pCopyDataStruct->dwData : 0, "no full record or no text end");
        return kAutomationRefused;
    }
    // Long file work of the pages answers sent messages while it runs: a
    // request then could load or write pages under it.
    if (IsAnsweringWaitRunning())
    {
        CopyDataRefused(request.code, "the pages are being rewritten");
        return kAutomationRefused;
    }
    // The sender waits for the answer: nothing may ask the user meanwhile.
    QuietBoxScope quiet;
    const AutomationRecord& r = request.record;
    const char* text = request.text.c_str();
    const int page = GetPageNumber();
    switch (request.code)
    {
    case AC_INIT:
        AutomationSetBoard(0, r.x, r.y, r.colour);
        Roles::Toolbar().ShowWithCompanions(SW_HIDE);
        if (ghAnnWnd != NULL)
            ::ShowWindow(ghAnnWnd, SW_HIDE);
        gbToolbarEnabled = 0;
        // The program runs embedded: what outside programs defer stays
        // quiet too, while the user's own input keeps its questions.
        gbRemoteQuietMode = 1;
        return 1;
    case AC_EXIT:
        PostMessage(WM_DLG_REMOTE_CLOSE, 0, 0);
        return 1;
    case AC_SET_VALUE:
    case AC_HELP:
    case AC_HELP_NUMBER:
    case AC_NOP:
    case AC_PEN_EXTENT:
    case AC_PEN_POSITION:
        return 1;
    case AC_LOAD_FILE:
        if (CopyDataPathRefused(request.code, request.text))
            return kAutomationRefused;
        if (r.arg == 0)
            AnnFileLoad2(text);
        else if (r.arg >= 1 && r.arg <= 3)
        {
            LoadImageFileToPage(text, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            if (Roles::Toolbar().PressButtonByName("Select") >= 0)
                SendBoardCommand(ID_FN_SELECT, 0, 0);
            Roles::Board().RedrawBoard(0);
        }
        return 1;
    case AC_SAVE_FILE:
        if (r.arg != 5 && CopyDataPathRefused(request.code, request.text))
            return kAutomationRefused;
        if (r.arg == 0)
            return SaveDocument(text) ? 1 : kAutomationWriteFailed;
        else if (r.arg >= 1 && r.arg <= 3)
            SaveBoardAreaPicture(text, 0, 0, 0, 0, r.arg);
        else if (r.arg == 5 && MainInk() != nullptr)
            MainInk()->CopyStrokesAsEnhMetafile(page, ghAnnWnd);
        return 1;
    case AC_INSERT_IMAGE:
        if (CopyDataPathRefused(request.code, request.text))
            return kAutomationRefused;
        AddPictureFileAtRect(text, r.x, r.y, r.x + r.width, r.y + r.height, r.arg != 0 ? 1 : 0, 0);
        Roles::Board().RedrawBoard(0);
        Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
        return 1;
    case AC_SAVE_PAGE_IMAGE:
        if (CopyDataPathRefused(request.code, request.text))
            return kAutomationRefused;
        if (r.arg >= 1 && r.arg <= 3)
            SaveBoardAreaPicture(text, r.x, r.y, r.width, r.height, r.arg);
        return 1;
    case AC_COPY_METAFILE:
        if (MainInk() != nullptr && r.arg == 4)
            MainInk()->CopyStrokesAsMetafile(page, ghAnnWnd);
        else if (MainInk() != nullptr && r.arg == 5)
            MainInk()->CopyStrokesAsEnhMetafile(page, ghAnnWnd);
        return 1;
    case AC_SET_RECT:
        return SetAnnotationWindowRect(r.x, r.y, r.width, r.height);
    case AC_SHOW:
        return AutomationShowBoard(r.flagA != 0);
    case AC_GET_LEFT:
        return gnBoardLeft;
    case AC_GET_TOP:
        return gnBoardTop;
    case AC_GET_WIDTH:
        return gnBoardWidth;
    case AC_GET_HEIGHT:
        return gnBoardHeight;
    case AC_SET_BOARD:
        return AutomationSetBoard(r.arg, r.x, r.y, r.colour);
    case AC_GET_BOARD:
        return GetBoardMode() == TransBoard ? 0 : GetBoardMode() == WhiteBoard ? 1 : -1;
    case AC_MOVE_PAGE:
        // (A page beyond what the page files can name is refused there.) A
        // page that could not be written is not left.
        return VextrumMovePage(r.arg) != 0 ? 1 : kAutomationWriteFailed;
    case AC_GET_PAGE:
        return GetShownPageNumber();
    case AC_CLEAR:
        return AutomationClear(r.arg);
    case AC_TOOLBAR_TEXT: {
        if (CopyDataPathRefused(request.code, request.text))
            return kAutomationRefused;
        std::string path;
        if (!AutomationToolbarPath(request.text, CopyDataFolder(), path))
        {
            CopyDataRefused(request.code, "tool-bar file outside the data folder");
            return kAutomationRefused;
        }
        if (m_pTbDlg != NULL)
            m_pTbDlg->ReloadLayout(path.c_str());
        return 1;
    }
    case AC_TOOLBAR_POS:
        gToolbarSettings.PosX = r.x;
        gToolbarSettings.PosY = r.y;
        if (m_pTbDlg != NULL)
            m_pTbDlg->SetMiniLayout(0);
        else
            gToolbarSettings.Mini = 0;
        return 1;
    case AC_TOOLBAR_STATE:
        gToolbarSettings.Vertical = r.flagA;
        if (m_pTbDlg != NULL)
            m_pTbDlg->SetMiniLayout(r.flagB == 0 ? 1 : 0);
        else
            gToolbarSettings.Mini = r.flagB == 0 ? 1 : 0;
        return 1;
    case AC_SHOW_TOOLBAR:
        return ShowToolbar(r.flagA != 0);
    case AC_IS_TOOLBAR_VISIBLE: {
        HWND bar = Roles::Toolbar().GetToolbarWindow();
        return bar != NULL && ::IsWindowVisible(bar) ? 1 : 0;
    }
    case AC_FOCUS_TOOLBAR:
        if (HWND bar = Roles::Toolbar().GetToolbarWindow())
            ::SetFocus(bar);
        return 1;
    case AC_SET_PEN_COLOR:
        BoardCurrentPen.color = r.colour;
        return 1;
    case AC_SET_PEN_WIDTH:
        BoardCurrentPen.width = r.arg;
        return 1;
    case AC_SET_PEN_MARKER:
        BoardCurrentPen.rop = r.arg != 0 ? R2_MASKPEN : R2_COPYPEN;
        return 1;
    case AC_SET_PEN_CURSOR:
        if (r.arg < 0 || r.arg >= PEN_SLOT_COUNT)
        {
            CopyDataRefused(request.code, "no such pen");
            return kAutomationRefused;
        }
        m_nCurrentPenIndex = r.arg;
        return 1;
    case AC_SET_PEN_TYPE:
        // A negative type is as unknown as one of 15 or more.
        BoardCurrentPen.type = r.arg >= 0 && r.arg < 15 ? r.arg : 0;
        return 1;
    case AC_SET_ERASER_SIZE:
        if (r.arg < 0 || r.arg2 < 0)
        {
            CopyDataRefused(request.code, "negative eraser size");
            return kAutomationRefused;
        }
        gnEraserHalfWidth = r.arg / 2;
        gnEraserHalfHeight = r.arg2 / 2;
        return 1;
    case AC_RUN_PEN_BUTTON: {
        const CString name = m_pTbDlg != NULL && r.arg >= 1 ? m_pTbDlg->GetNameOfNthPenButton(r.arg) : CString();
        // Fewer buttons give the last one again: only a button of its own runs.
        if (name.IsEmpty() || (r.arg > 1 && name == m_pTbDlg->GetNameOfNthPenButton(r.arg - 1)))
        {
            CopyDataRefused(request.code, "no such pen button");
            return kAutomationRefused;
        }
        RunToolKeyword(name);
        return 1;
    }
    case AC_GET_PEN:
        return m_nCurrentPenIndex + 1;
    case AC_SELECT_TOOL:
        return AutomationSelectTool(r.arg);
    case AC_UNDO:
        SendBoardCommand(ID_FN_UNDO, 0, 0);
        return 1;
    case AC_REDO:
        SendBoardCommand(ID_FN_REDO, 0, 0);
        return 1;
    case AC_GET_TOOL:
        return CopyDataToolNumber(GetToolType());
    case AC_PEN_DIALOG:
        // The dialog waits for a user: the sender is answered first.
        if (::InSendMessage())
            ::ReplyMessage(1);
        return AutomationOpenPenDialog();
    case AC_IS_VISIBLE:
        return ghAnnWnd != NULL && ::IsWindowVisible(ghAnnWnd) ? 1 : 0;
    case AC_ZOOM_EFFECT:
        return AutomationZoomEffect(r.arg, r.arg2);
    case AC_IS_SLIDESHOW:
        return IsSlideShowActiveWrap();
    case AC_GET_SCRATCH:
        return m_nAutomationScratch;
    case AC_SET_SCRATCH:
        m_nAutomationScratch = r.arg;
        return 1;
    case AC_PAGE_RECT_LEFT:
    case AC_PAGE_RECT_TOP:
    case AC_PAGE_RECT_RIGHT:
    case AC_PAGE_RECT_BOTTOM:
        return AutomationPageRectValue(static_cast<int>(request.code));
    case AC_PASTE:
        return AutomationPaste();
    case AC_DEVICE_MENU:
        if (IsProgramStartKeyword(request.text))
        {
            CopyDataRefused(request.code, "a program start");
            return kAutomationRefused;
        }
        return AutomationDeviceMenu(text);
    default:
        return kAutomationRefused;
    }
}

int CVextrumDlg::AutomationClear(int kind)
{
    const int page = GetPageNumber();
    switch (kind)
    {
    case 0:
        m_strDocumentPath.Empty();
        if (gpPageDataManager != nullptr)
            gpPageDataManager->ResetModified();
        DeleteAllPageFilePatterns();
        ClearAllPages(ghAnnWnd);
        Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
        break;
    case 1:
        ::ClearAllData(page, ghAnnWnd, 0, 0, 1, 1);
        Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
        break;
    case 2:
        ClearInk(page, ghAnnWnd, 0);
        break;
    case 3:
        ClearSelectionObjects(page, ghAnnWnd);
        break;
    default:
        break;
    }
    return 1;
}

int CVextrumDlg::AutomationDeviceMenu(const char* keyword)
{
    if (keyword != kDeviceMenuRun)
    {
        // The sender is answered first: the function may open dialogs.
        m_strDeviceMenuKeyword = keyword != nullptr ? keyword : "";
        SetTimer(TIMER_DLG_DEVICE_MENU, 1, NULL);
        return 1;
    }
    CString name = m_strDeviceMenuKeyword;
    m_strDeviceMenuKeyword.Empty();
    bool known = false;
    for (int i = 0; i < GetFunctionCount() && !known; ++i)
        known = std::strcmp(FunctionCatalog[i].keyword, name) == 0;
    if (!known || IsProgramStartKeyword(static_cast<const char*>(name)))
        return 1;
    if (name == "MouseMode" && GetBoardMode() == WhiteBoard)
    {
        name = "Select";
        Roles::Toolbar().PressButtonByName("Select");
    }
    else if (name == "WhiteBoard" && GetBoardMode() == WhiteBoard)
        name = "TransBoard";
    if (gbRemoteQuietMode)
    {
        QuietBoxScope quiet;
        ExecuteFunctionByName(name);
    }
    else
        ExecuteFunctionByName(name);
    return 1;
}

LRESULT CVextrumDlg::OnRemoteClose(WPARAM, LPARAM)
{
    if (gbRemoteQuietMode)
    {
        QuietBoxScope quiet;
        SendMessage(WM_CLOSE, 0, 0);
    }
    else
        SendMessage(WM_CLOSE, 0, 0);
    return 0;
}

int CVextrumDlg::AutomationOpenPenDialog()
{
    const bool wasVisible = ghAnnWnd != NULL && ::IsWindowVisible(ghAnnWnd);
    if (wasVisible)
        AutomationShowBoard(false);
    OpenPenCommonDialog();
    if (!wasVisible)
        AutomationShowBoard(false);
    return 1;
}

int CVextrumDlg::AutomationZoomEffect(int mode, int enable)
{
    if (enable != 1 || (mode != 0 && mode != 1))
        return 1;
    const RECT area = {gnBoardLeft, gnBoardTop, gnBoardLeft + gnBoardWidth, gnBoardTop + gnBoardHeight};
    const RECT centre = GetCollapsedRect(area, 1);
    if (mode == 0)
        AnimateZoomRect(area, centre, 10, 40);
    else
        AnimateZoomRect(centre, area, 10, 40);
    return 1;
}

int CVextrumDlg::AutomationPaste()
{
    SendBoardCommand(ID_FN_PASTE, kPasteCodeHeadless, 0);
    return 0;
}

int CVextrumDlg::IsSlideShowActiveWrap()
{
    return Roles::Controller().IsSlideShowActive() ? 1 : 0;
}

void CVextrumDlg::SetAutomationPageRect(const RECT& rect)
{
    m_rcAutomationPage = rect;
    m_bAutomationPageRectSet = true;
}

int CVextrumDlg::AutomationPageRectValue(int code)
{
    if (m_bAutomationPageRectSet)
    {
        switch (code)
        {
        case AC_PAGE_RECT_LEFT:
            return m_rcAutomationPage.left;
        case AC_PAGE_RECT_TOP:
            return m_rcAutomationPage.top;
        case AC_PAGE_RECT_RIGHT:
            return m_rcAutomationPage.right - 1;
        default:
            return m_rcAutomationPage.bottom - 1;
        }
    }
    RECT bounds;
    if (MainInk() == nullptr || !MainInk()->GetBounds(GetPageNumber(), bounds, 0))
        return 0;
    switch (code)
    {
    case AC_PAGE_RECT_LEFT: {
        const int left = gnBoardLeft - BoardDrawState.marginLeft + bounds.left;
        return left < 0 ? 0 : left;
    }
    case AC_PAGE_RECT_TOP: {
        const int top = gnBoardTop - BoardDrawState.marginTop + bounds.top;
        return top < 0 ? 0 : top;
    }
    case AC_PAGE_RECT_RIGHT:
        return gnBoardLeft + BoardDrawState.marginRight + bounds.right;
    default:
        return gnBoardTop + BoardDrawState.marginBottom + bounds.bottom;
    }
}
