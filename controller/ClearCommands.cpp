#include "ClearCommands.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "Confirm6Dlg.h"
#include "ConfirmRadioDlg.h"
#include "CurrentPage.h"
#include "DocumentCommands.h"
#include "EraseStamp.h"
#include "GlobalState.h"
#include "Magnifier.h"
#include "MainDialogToolbar.h"
#include "MainToolbar.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageFile.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "StickyNotes.h"
#include "TextEditor.h"
#include "UndoHistory.h"
#include "VextrumDlg.h"
#include "WorkFolders.h"
#include "WorkPages.h"

const char kClearInkUndoName[] = "インククリア";
const char kClearPicturesUndoName[] = "画像のクリア";
const char kClearAllDataUndoName[] = "全てのデータのクリア";
const char kClearBackgroundUndoName[] = "背景画像クリア";

namespace {

const char kClearMessage[] = "データをクリアします。";

// The window's DC for as long as a clear needs it; none without a window.
class ClearWindowDC
{
public:
    explicit ClearWindowDC(HWND window) : m_window(window), m_dc(window != NULL ? ::GetDC(window) : NULL) {}
    ~ClearWindowDC()
    {
        if (m_dc != NULL)
            ::ReleaseDC(m_window, m_dc);
    }
    ClearWindowDC(const ClearWindowDC&) = delete;
    ClearWindowDC& operator=(const ClearWindowDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

// The step of a clear under the current stamp, which then moves on.
void ClearRecordStep(const char* name)
{
    RecordUndo(kClearUndoOp, name, gnEraseStamp);
    AdvanceEraseStamp();
}

// The objects are gone, so is the frame around a selection of them.
void ClearForgetSelectionFrame(HDC dc)
{
    Roles::Board().DrawSelectionHandles(GetPageNumber(), dc, 0, 2);
}

void ClearRedraw(HWND window)
{
    if (window != NULL)
        RedrawBoard(window, false);
    else
        Roles::Board().RedrawBoard(0);
}

void ClearRefreshAreaGlass()
{
    if (IsAreaGlassVisible() && AreaGlass() != nullptr)
        ::InvalidateRect(AreaGlass()->GetSafeHwnd(), NULL, FALSE);
}

CString ClearPressedKeyword()
{
    return Roles::Toolbar().GetPressedButtonName();
}

void ClearRunKeyword(const CString& keyword)
{
    if (!keyword.IsEmpty())
        Roles::Controller().ExecuteFunctionByName(keyword);
}

int ClearType()
{
    return gpMainDlg != NULL ? gpMainDlg->m_nClearType : IniGetInt("Clear", "Type", ClearChoiceAllPages);
}

// The clear of one choice on the current page and what follows it.
void ClearRunChoice(HWND window, int choice)
{
    const int page = GetPageNumber();
    switch (choice)
    {
    case ClearChoiceAllPages:
        if (ResetDocumentState(1))
            ClearAllPages(window);
        Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
        break;
    case ClearChoicePage:
        ClearAllData(page, window, 0, 0, 1, 1);
        Roles::Toolbar().ReselectCurrentPen(1, 0, 0);
        break;
    case ClearChoiceInk: {
        const CString pressed = ClearPressedKeyword();
        ClearInk(page, window, 0);
        ClearRunKeyword(pressed);
        break;
    }
    case ClearChoiceSelection: {
        const CString pressed = ClearPressedKeyword();
        ClearSelectionObjects(page, window);
        ClearRunKeyword(pressed);
        break;
    }
    case ClearChoiceBackground:
        ClearBackgroundImage(page, window);
        break;
    default:
        break;
    }
}

} // namespace

void ClearAllPages(HWND window)
{
    EndStickyNoteInkEdit(StickyEndCancel);
    if (gpPageDataManager != nullptr)
        gpPageDataManager->ClearAll();
    DeleteAllPageFilePatterns();
    if (gpTempInkPage != nullptr)
        gpTempInkPage->RemoveAllStrokes();
    SetPageNumber(1);
    SetPageCount(1);
    UpdateToolbarPageNumber();
    ResetUndoHistory();
    ClearRedraw(window);
    Roles::Controller().RefreshAllPageThumbnails();
}

bool ResetDocumentState(BYTE ask)
{
    if (ghAnnWnd != NULL)
        ::KillTimer(ghAnnWnd, TIMER_ANN_RAISE_TOOLBAR);
    if (ask && !ConfirmSaveOnExit(true, false, false))
        return false;
    Roles::Controller().SetDocumentPath("");
    if (gpPageDataManager != nullptr)
        gpPageDataManager->ResetModified();
    DeletePageFilesUpToCount();
    ClearSomeActionFlag();
    Roles::Controller().RefreshAllPageThumbnails();
    return true;
}

void ClearInk(int page, HWND window, int keepTemporary)
{
    CInkStrokePage* ink = MainInk();
    if (ink != nullptr && !ink->IsEmpty(page))
    {
        ink->RemoveStrokes(page, gnEraseStamp, 0, -1, 0);
        ClearForgetSelectionFrame(NULL);
        ClearRecordStep(kClearInkUndoName);
        ClearRedraw(window);
        ClearRefreshAreaGlass();
    }
    if (!keepTemporary && gpTempInkPage != nullptr && !gpTempInkPage->IsEmpty(page))
    {
        gpTempInkPage->RemoveStrokes(page, gnEraseStamp, 0, -1, 0);
        ClearRedraw(window);
        ClearRefreshAreaGlass();
    }
    Roles::Controller().RefreshPageThumbnail(page, 1);
}

void ClearPictures(int page, HWND window)
{
    CCanvasImagePage* images = MainImages();
    if (images == nullptr || images->IsEmpty(page))
        return;
    ClearWindowDC dc(window);
    // A background picture alone is no picture to clear: no empty step.
    if (images->RemoveImages(page, gnEraseStamp, dc.Get(), 1, 0, 0) == 0)
        return;
    ClearForgetSelectionFrame(dc.Get());
    ClearRecordStep(kClearPicturesUndoName);
    ClearRedraw(window);
}

bool ClearAllData(int page, HWND window, int layer, BYTE selectedOnly, BYTE temporary, BYTE background)
{
    if (!selectedOnly)
        EndStickyNoteInkEdit(StickyEndCancel);
    const bool temporaryInk = gpTempInkPage != nullptr && !gpTempInkPage->IsEmpty(page);
    bool cleared = false;
    if (gpPageDataManager != nullptr && !gpPageDataManager->IsPageBlank(page))
    {
        ClearWindowDC dc(window);
        const int stamp = gnEraseStamp;
        gpPageDataManager->m_pInk->RemoveStrokes(page, stamp, layer, -1, selectedOnly);
        gpPageDataManager->m_pImages->RemoveImages(page, stamp, dc.Get(), 1, layer, selectedOnly);
        gpPageDataManager->m_pFigures->RemoveFigures(page, stamp, dc.Get(), 1, layer, selectedOnly);
        // The transparent board shows no background picture; it stays for
        // when the whiteboard comes back.
        if (background && !selectedOnly && GetBoardMode() == WhiteBoard)
            gpPageDataManager->m_pImages->RemoveBackgroundImage(page, stamp, dc.Get(), 1);
        ClearForgetSelectionFrame(dc.Get());
        if (!IsStickyNoteInkEditing())
            gpPageDataManager->StickyMembersOp(GetPageNumber(), 4, 0);
        ClearRecordStep(kClearAllDataUndoName);
        cleared = true;
    }
    if (temporary && temporaryInk)
        ClearInk(page, window, 0);
    ClearRedraw(window);
    Roles::Controller().RefreshPageThumbnail(page, 1);
    return cleared;
}

bool ClearSelectionObjects(int page, HWND window)
{
    if (gpPageDataManager == nullptr || gpPageDataManager->GetSelectionKind(page, 1) == 0)
        return false;
    // A selected note goes with what is written on it.
    if (!IsStickyNoteInkEditing())
        gpPageDataManager->m_pFigures->StickyNoteOp(GetPageNumber(), 6, 0, 0);
    return ClearAllData(page, window, 0, 1, 0, 1);
}

void ClearBackgroundImage(int page, HWND window)
{
    CCanvasImagePage* images = MainImages();
    if (images == nullptr)
        return;
    int removed;
    {
        ClearWindowDC dc(window);
        removed = images->RemoveBackgroundImage(page, gnEraseStamp, dc.Get(), 1);
    }
    // A page without a background picture gets no empty step.
    if (removed < 0)
        return;
    ClearRedraw(window);
    Roles::Controller().RefreshPageThumbnail(page, 1);
    ClearRecordStep(kClearBackgroundUndoName);
}

void ClearChoiceDialog(HWND window)
{
    CConfirm6Dlg dlg;
    dlg.m_strCaption = "クリア";
    dlg.m_strMessage = kClearMessage;
    static const char* const texts[CConfirm6Dlg::CHOICE_COUNT] = {"すべてのページをクリア", "現在のページをクリア",
                                                                  "手書き線をクリア", "選択されているものをクリア",
                                                                  "背景イメージをクリア"};
    static const int icons[CConfirm6Dlg::CHOICE_COUNT] = {580, 581, 578, 579, 618};
    for (int i = 0; i < CConfirm6Dlg::CHOICE_COUNT; ++i)
    {
        dlg.m_strChoice[i] = texts[i];
        dlg.m_nIcon[i] = icons[i];
    }
    dlg.m_strCancel = "キャンセル";
    dlg.m_nCancelIcon = 148;
    dlg.DoModal();
    if (dlg.m_nResult >= ClearChoiceAllPages && dlg.m_nResult <= ClearChoiceBackground)
        ClearByChoice(window, dlg.m_nResult);
    else
        ClearRunKeyword(ClearPressedKeyword());
}

void ClearByChoice(HWND window, int choice)
{
    TextEditorState(0);
    ClearRunChoice(window, choice);
}

void ClearSetDialog()
{
    CConfirmRadioDlg dlg;
    dlg.m_strMessage = kClearMessage;
    static const char* const texts[CConfirmRadioDlg::CHOICE_COUNT] = {"すべてのページをクリア", "現在のページをクリア",
                                                                      "手書き線をクリア", "選択されているものをクリア"};
    static const int icons[CConfirmRadioDlg::CHOICE_COUNT] = {151, 158, 578, 521};
    for (int i = 0; i < CConfirmRadioDlg::CHOICE_COUNT; ++i)
    {
        dlg.m_strChoice[i] = texts[i];
        dlg.m_nIcon[i] = icons[i];
    }
    dlg.m_nChoice = ClearType();
    dlg.DoModal();
    if (dlg.m_nChoice <= 0)
        return;
    if (gpMainDlg != NULL)
        gpMainDlg->m_nClearType = dlg.m_nChoice;
    IniWriteInt("Clear", "Type", dlg.m_nChoice);
    if (CTbDlg* toolbar = Toolbar())
        toolbar->UpdateClearTypeIcon();
}

void ClearByType(HWND window)
{
    ClearRunChoice(window, ClearType());
}

// The hand-offs of the page commands and the shape recogniser.
void CVextrumDlg::ClearWholeBoard(HWND window)
{
    ClearAllPages(window);
}

void CVextrumDlg::ClearAllData()
{
    ::ClearAllData(GetPageNumber(), ghAnnWnd, 0, 0, 1, 1);
}
