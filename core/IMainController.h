// What the model and core ask of the main controller: the hidden main dialog
// with the function executor, the slide-show link, the document and the tool
// windows it owns (page list, pan window, galleries). The main dialog
// implements this role and registers itself with Roles::SetController; until
// then the null object answers with the defaults noted here.
#pragma once

#include "VxFramework.h"

#include <vector>

struct CurrentTextSettings;

// A page picture drawn a part at a time (DrawPageToDCStep): the picture's DC
// and size, and what the drawing keeps between its parts (zero at first).
struct PageDrawingSteps
{
    HDC dc;
    int page;
    int width;
    int height;
    unsigned long long viewKey;
    unsigned long long drawnKey;
    int nextObject;
    int started;
};

// What the presentation answers when a slide-show action failed.
enum
{
    PPT_NOT_CONTROLLABLE = -110,
    PPT_DISPATCH_FAILED = -300
};

class IMainController
{
public:
    virtual ~IMainController() = default;

    // Runs the function of a tool-bar keyword; nothing.
    virtual void ExecuteFunctionByName(const char* keyword) = 0;
    virtual void SwitchToMouseMode() = 0;
    // The whole board cleared from a page command; the null object clears the
    // main board's data without drawing.
    virtual void ClearWholeBoard(HWND window) = 0;
    // Every object of every page deleted (the shape recogniser's clear
    // gesture); nothing.
    virtual void ClearAllData() = 0;

    // The slide show: presentation control on, a show running; false.
    virtual bool IsPresentationControlOn() = 0;
    virtual bool IsSlideShowActive() = 0;
    // The message that a slide-show action could not be carried out.
    virtual void ShowPresentationControlError(const char* action) = 0;
    // The slide shown by the running show, with the presentation's status:
    // 0 or more when it answered, else PPT_NOT_CONTROLLABLE or
    // PPT_DISPATCH_FAILED; the null object answers slide 0,
    // PPT_NOT_CONTROLLABLE.
    virtual int GetSlideNumber(int* slide) = 0;
    // The running show turns one slide on or back; nothing.
    virtual void NextSlide() = 0;
    virtual void PreviousSlide() = 0;
    // The presentation's design view goes to the slide of index; answers the
    // index it went to, or 0 or less (the null object's 0) when it did not.
    virtual int SetDesignViewSlide(int index) = 0;
    // The automation interface reports this screen rectangle as the page's
    // ink from then on.
    virtual void SetAutomationPageRect(const RECT& rect) = 0;

    // The document's path; empty.
    virtual CString GetDocumentPath() = 0;
    virtual void SetDocumentPath(const char* path) = 0;
    // The session is ending (no questions then); false.
    virtual bool IsSessionEnding() = 0;
    virtual void SetOleFilterTimeout(int milliseconds, BOOL notRespondingDialog) = 0;

    // The figure tool's settings: kind tag, colour, width and line style;
    // the null object leaves the values as they are.
    virtual void GetFigureSettings(int& tag, int& colour, int& width, int& lineType) = 0;
    // The page scaled into the rectangle of the DC; nothing.
    virtual void DrawPageToDC(HDC dc, int page, int left, int top, int width, int height, int scaled, int a, int b,
                              int c, int drawOption) = 0;
    // The page as DrawPageToDC(dc, page, 0, 0, width, height, 1, 0, 0, 0, 0)
    // draws it, one part per call: a part draws for about budgetMs (at least
    // one object) and returns, so that the board's thread handles its input
    // between the parts. A page changed since the last part is drawn again
    // from its start, one only added to (a stroke on top) goes on where it
    // was. 1 when the picture is whole, 0 while parts remain, -1 when the
    // pointer is down: the page is changing and the board's time is the
    // pen's, so nothing is drawn. The null object draws nothing and answers 1.
    virtual int DrawPageToDCStep(PageDrawingSteps& steps, int budgetMs) = 0;
    virtual void ShowPictureGallery(int fromFolder, int folder, int option, int value) = 0;
    virtual void ExportPagesToPdf(HWND window, int width, int height, const char* path) = 0;

    // The tool windows that show pages: the side panel's page list, its
    // thumbnails and the pan window's overview.
    virtual bool IsSidePanelPageList() = 0;
    virtual void RefreshPageThumbnail(int page, int flag) = 0;
    virtual void RefreshAllPageThumbnails() = 0;
    // The pages were rearranged: new page i + 1 is old page sources[i] (0
    // for a new one); only the thumbnails of pages that changed are redone.
    // The files first, touching no window (so any thread may call it), giving
    // the thumbnails whose pictures changed; then, on the window's thread,
    // the shown lists forget those pictures.
    virtual std::vector<CString> MovePageThumbnailFiles(const std::vector<int>& sources, int oldCount) = 0;
    virtual void ForgetPageThumbnails(const std::vector<CString>& paths) = 0;
    virtual void RenderPanOverview() = 0;
    // The pan window draws its overview again soon.
    virtual void RequestPanRefresh() = 0;
    // The tool windows beside the board (pan window, gallery and its
    // settings, measuring and property dialogs, selection menu button):
    // which are shown remembered for board mode 1, 2 or 8, or shown and
    // hidden again as remembered; all of them hidden with their open flags
    // cleared; the gallery, when shown, closed as by its close box. The null
    // object does nothing.
    virtual void SwapCompanionWindowState(int mode, bool remember) = 0;
    virtual void HideDialogCompanions() = 0;
    virtual void CloseShownGallery() = 0;

    // The selection menu button: placed beside the current page's selection
    // (a new selection arms it unless keep), parked off screen and disarmed,
    // its lock icon matched to the selection; nothing.
    virtual void ShowSelectionMenuButton(bool keep) = 0;
    virtual void ParkSelectionMenuButton() = 0;
    virtual void UpdateSelectionMenuLock() = 0;
    // The open property dialogs follow the selection (shape, then ink line);
    // true when one took it up, the null object's false.
    virtual bool PlacePropertyDialogsAtSelection() = 0;

    // The gallery's text for the text placement tool: the line chosen in the
    // gallery with the text property dialog's attributes (text field and
    // font, colours, background, frame, leader line). False, text untouched,
    // while there is no text property dialog or no line; the null object's
    // false.
    virtual bool GetGalleryText(CurrentTextSettings& text) = 0;
};
