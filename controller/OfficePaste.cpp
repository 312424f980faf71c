#include "OfficePaste.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardTimers.h"
#include "ClearCommands.h"
#include "CurrentPage.h"
#include "DisplaySelection.h"
#include "ErrorReport.h"
#include "GlobalState.h"
#include "MainDialogAutomation.h"
#include "MessageDialogs.h"
#include "OfficeBridges.h"
#include "OfficeWindows.h"
#include "PageDrawing.h"
#include "Roles.h"
#include "SelApp.h"
#include "ToolCursors.h"

#include <gdiplus.h>

const char kOfficeChooserText[] =
    "アプリケーションが特定できませんでした。\n貼り付けを行うアプリケーションを選択してください。";

namespace {

int gOfficePasted = 0;
RECT gOfficePasteRect = {0, 0, 0, 0};

bool OfficeKindBounds(int page, int kind, RECT& r)
{
    switch (kind)
    {
    case OfficePasteInk:
        return MainInk() != nullptr && MainInk()->GetBounds(page, r, 0);
    case OfficePastePictures:
        return MainImages() != nullptr && MainImages()->GetBounds(page, r);
    case OfficePasteFigures:
        return MainFigures() != nullptr && MainFigures()->GetBounds(page, r);
    default:
        return OfficeKindBounds(page, OfficePasteInk, r) || OfficeKindBounds(page, OfficePasteFigures, r) ||
               OfficeKindBounds(page, OfficePastePictures, r);
    }
}

void OfficeDrawKind(int page, HDC dc, int kind)
{
    CPageDataManager* pages = gpPageDataManager;
    if (kind == OfficePasteAll)
    {
        pages->DrawPageObjects(page, dc, 1, 0, 0);
        return;
    }
    if (kind == OfficePasteFigures)
    {
        pages->m_pFigures->DrawFigure(page, dc, 0, 1, -1);
        return;
    }
    const int high = pages->GetZRange(page, 0);
    const int low = pages->GetZRange(page, 1);
    for (int level = low; level <= high; ++level)
    {
        if (kind == OfficePasteInk)
            pages->m_pInk->DrawStrokes(page, dc, 0, 0, 0, 0, level);
        else
        {
            pages->m_pImages->DrawImage(page, dc, 0, 1, level);
            pages->m_pImages->DrawImage(page, dc, 0, 0, level);
        }
    }
}

// The objects recorded into an EMF+ dual metafile; the bounds its header
// reports, in board pixels. NULL when it could not be made.
HENHMETAFILE OfficeRecordMetafile(HWND board, int page, int kind, RECT& bounds)
{
    HDC refDc = ::GetDC(board);
    HENHMETAFILE emf = NULL;
    {
        Gdiplus::Metafile metafile(refDc, Gdiplus::EmfTypeEmfPlusDual);
        if (metafile.GetLastStatus() == Gdiplus::Ok)
        {
            Gdiplus::Graphics* graphics = Gdiplus::Graphics::FromImage(&metafile);
            if (graphics != nullptr)
            {
                if (HDC dc = graphics->GetHDC())
                {
                    OfficeDrawKind(page, dc, kind);
                    graphics->ReleaseHDC(dc);
                }
                delete graphics; // ends the recording
            }
            emf = metafile.GetHENHMETAFILE();
        }
    }
    if (refDc != NULL)
        ::ReleaseDC(board, refDc);
    ENHMETAHEADER header;
    if (emf == NULL || ::GetEnhMetaFileHeader(emf, sizeof header, &header) == 0)
    {
        if (emf != NULL)
            ::DeleteEnhMetaFile(emf);
        return NULL;
    }
    const RECTL& b = header.rclBounds;
    bounds = RECT{b.left, b.top, b.left + (b.right - b.left), b.top + (b.bottom - b.top)};
    return emf;
}

const char* OfficeFailureText(int target, int result)
{
    switch (target)
    {
    case OfficeSpreadsheet:
        return "エクセルが貼り付けられる状態にありません。";
    case OfficeWordProcessor:
        if (result == -700)
            return "このｺﾝﾋﾟｭｰﾀでのWindows2000の環境では、Word97への貼り付けはできません。\nWord98以上をご利用ください"
                   "。";
        if (result == -800)
            return "Word 2003以降では、貼り付けはサポートされていません。";
        if (result < -500)
            return "Word97、98 ではページレイアウトモード、Word2000、2002、2003 "
                   "では印刷レイアウトモードでご利用ください。"
                   "\nそれ以外のモードでは、貼り付けられません。";
        return "ワードが貼り付けられる状態にありません。";
    default:
        if (result == -504)
            return "スライド一覧モードでは、貼り付けられません。";
        if (result == -508)
            return "ノートモードでは、貼り付けられません。";
        if (result == -800)
            return "PowerPoint2002以降では、貼り付け機能はサポートされていません。";
        return "パワーポイントが貼り付けられる状態にありません。";
    }
}

int OfficeCallBridge(int target, const RECT& r, int picked)
{
    switch (target)
    {
    case OfficeSpreadsheet:
        if (lpfnExcelOleCtrl != NULL)
            return lpfnExcelOleCtrl(r.left, r.top, r.right, r.bottom, picked);
        break;
    case OfficeWordProcessor:
        if (lpfnWordOleCtrl != NULL)
            return lpfnWordOleCtrl(r.left, r.top, r.right, r.bottom, picked);
        break;
    default:
        if (lpfnPowerPointOleCtrl != NULL)
            return lpfnPowerPointOleCtrl(PasteRectArg{r.left, r.top, r.right, r.bottom, picked});
        break;
    }
    WriteErrorLogLine("office paste: the program's bridge is not bound");
    return -1;
}

// The program chooser: the target, or OfficeNone when the user cancelled.
int OfficeChooseTarget()
{
    CSelApp chooser(NULL);
    chooser.m_strMessage = kOfficeChooserText;
    chooser.DoModal();
    switch (chooser.m_nResult)
    {
    case CSelApp::ResultWordProcessor:
        return OfficeWordProcessor;
    case CSelApp::ResultSpreadsheet:
        return OfficeSpreadsheet;
    case CSelApp::ResultPresentation:
        return OfficePresentation;
    default:
        return OfficeNone;
    }
}

} // namespace

bool OfficePasteReached()
{
    return gOfficePasted != 0;
}

RECT OfficeLastPasteRect()
{
    return gOfficePasteRect;
}

void PasteBoardIntoOffice(int kind, BYTE picked)
{
    gOfficePasted = 0;
    HWND board = ghAnnWnd;
    const int page = GetPageNumber();
    RECT bounds;
    if (gpPageDataManager == nullptr || !OfficeKindBounds(page, kind, bounds))
        return;
    ::OffsetRect(&bounds, gnBoardLeft, gnBoardTop);
    gOfficePasteRect = RECT{0, 0, 0, 0};

    int target = FindOfficeWindowUnderRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
    if (target == OfficeNone)
    {
        target = OfficeChooseTarget();
        if (target == OfficeNone)
            return;
        picked = 1;
    }
    if (target == OfficeSpreadsheet && HasSeveralExcelWindows())
    {
        ShowOkMessage("複数の Excel が起動中です。\nマウスアイコンが押された状態を確認し、貼り付けを行う１つの Excel "
                      "だけを残して、他の Excel は終了してください。",
                      "");
        return;
    }
    if (target == OfficeWordProcessor && HasSeveralWordWindows())
    {
        ShowOkMessage("複数の Word が起動中です。\nマウスアイコンが押された状態を確認し、貼り付けを行う１つの Word "
                      "だけを残して、他の Word は終了してください。",
                      "");
        return;
    }

    if (!::OpenClipboard(NULL))
        return;
    ::EmptyClipboard();
    RECT rect;
    HENHMETAFILE emf = OfficeRecordMetafile(board, page, kind, rect);
    if (emf == NULL)
    {
        ::CloseClipboard();
        return;
    }
    ::OffsetRect(&rect, gnBoardLeft, gnBoardTop);
    // The clipboard owns the metafile once it took it.
    if (::SetClipboardData(CF_ENHMETAFILE, emf) == NULL)
    {
        ::CloseClipboard();
        ::DeleteEnhMetaFile(emf);
        return;
    }
    if (!::CloseClipboard())
        return;
    if (board != NULL)
        ::SetTimer(board, TIMER_ANN_SERVER_BUSY, 1000, NULL);
    Roles::Controller().SetOleFilterTimeout(1000, FALSE);
    gOfficePasted = 1;
    gOfficePasteRect = rect;

    gBoardWatch.pasteTargetKind = target;
    const int result = OfficeCallBridge(target, rect, picked ? 1 : 0);
    if (result < 0)
    {
        gOfficePasted = 0;
        ShowOkMessage(OfficeFailureText(target, result), "");
    }
    gBoardWatch.pasteTargetKind = 0;
    Roles::Controller().SetOleFilterTimeout(5000, TRUE);
    if (board != NULL)
        ::KillTimer(board, TIMER_ANN_SERVER_BUSY);
    Roles::Controller().ParkSelectionMenuButton();
}

void PasteAnnotationIntoOffice(BYTE silent)
{
    (void)silent;
    int left = 32767, top = 32767, right = -32768, bottom = -32768;
    const int page = GetPageNumber();
    if (gpPageDataManager == nullptr || !gpPageDataManager->GetPageExtents(page, left, top, right, bottom, 0, 0, 0))
        return;
    PasteBoardIntoOffice(OfficePasteAll, 0);
    if (OfficePasteReached())
        ClearAllData(page, ghAnnWnd, 0, 0, 1, 1);
    if (::OpenClipboard(NULL))
    {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    if (ghAnnWnd != NULL)
        RedrawBoard(ghAnnWnd, false);
}

void RunAnnotationCommand(HWND board, int code)
{
    (void)board;
    if (GetToolType() == ToolMouseMode)
        return;
    if (gpPageDataManager != nullptr && !gpPageDataManager->IsPageBlank(GetPageNumber()))
    {
        PasteAnnotationIntoOffice(0);
        Roles::Controller().SwitchToMouseMode();
        return;
    }
    if (code == 0)
        ShowOkMessage("貼り付けるデータがありません。", "");
}

void RunOfficeZoomScrollCommand(HWND board, int id)
{
    const int front = RankOfficeWindows();
    if (front == OfficeNone)
        return;
    if (board != NULL)
        Roles::Board().SendAnnCommand(ID_FN_ANNOTATION, 1, 0);
    const int step = id - ID_FN_INCREASE_SIZE; // 0 zoom in .. 5 scroll right
    if (front == OfficeWordProcessor)
    {
        ::Sleep(300);
        static const int kWordScroll[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
        if (step < 2 && lpfnWordOleCtrlZoom != NULL)
            lpfnWordOleCtrlZoom(step == 0 ? 10 : -10);
        else if (step >= 2 && lpfnWordOleCtrlScroll != NULL)
            lpfnWordOleCtrlScroll(kWordScroll[step - 2][0], kWordScroll[step - 2][1]);
    }
    else if (front == OfficeSpreadsheet)
    {
        ::Sleep(300);
        static const int kSheetScroll[4][3] = {{0, 1, 1}, {0, -1, 1}, {-1, 0, 0}, {1, 0, 0}};
        if (step < 2 && lpfnExcelOleCtrlZoom != NULL)
            lpfnExcelOleCtrlZoom(step == 0 ? 30 : -30);
        else if (step >= 2 && lpfnExcelOleCtrlScroll != NULL)
            lpfnExcelOleCtrlScroll(kSheetScroll[step - 2][0], kSheetScroll[step - 2][1], kSheetScroll[step - 2][2]);
    }
}
