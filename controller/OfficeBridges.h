// The bridge libraries to the spreadsheet program (Mavrolt), the word
// processor (Hestrik), the presentation program (Dorvane, the suite's own)
// and the PDF reader (Zintaro), and the icon library Mistrel: all bound by
// name once at start-up, which ends when one of them or an export is missing.
#pragma once


#include <windows.h>

#include <cstdint>

// The area pasted into a slide, passed by value: screen pixels, and whether
// the picture goes to the slide pane's corner.
struct PasteRectArg
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    int32_t bMoveToPane;
};
static_assert(sizeof(PasteRectArg) == 20, "PasteRectArg is five 32-bit integers");

// Spreadsheet and word-processor bridges: 0 or more success, negative failure.
typedef int(WINAPI* PFN_OfficeOleCtrl)(int left, int top, int right, int bottom, int flag);
typedef void(WINAPI* PFN_OfficeOleServerBusy)(int busy);
typedef void(WINAPI* PFN_ExcelOleCtrlScroll)(int, int, int);
typedef void(WINAPI* PFN_WordOleCtrlScroll)(int, int);
typedef void(WINAPI* PFN_OfficeOleCtrlZoom)(int step);
typedef int(WINAPI* PFN_AcrobatExist)(void);
// Presentation bridge: 0 (or the asked value) on success, a negative status
// on failure.
typedef int(WINAPI* PFN_PowerPointOleCtrl)(PasteRectArg rect);
typedef int(WINAPI* PFN_PpNoArgs)(void);
typedef int(WINAPI* PFN_PpIntOut)(int* value);
typedef int(WINAPI* PFN_PpIntIn)(int value);
typedef int(WINAPI* PFN_PpGetFullName)(char* buffer, int size);
typedef int(WINAPI* PFN_PpGetSlideShowRect)(RECT* rect);
typedef int(WINAPI* PFN_PpSetPointerOption)(int option, int value);
// PDF reader bridge and icon library.
typedef int(WINAPI* PFN_AcrPageCopyToClipboard)(int page);
typedef int(WINAPI* PFN_VextrumIcon)(HWND target, int x, int y);
typedef void(WINAPI* PFN_VextrumIconShow)(int show);

extern PFN_OfficeOleCtrl lpfnExcelOleCtrl;
extern PFN_OfficeOleServerBusy lpfnExcelOleServerBusy;
extern PFN_ExcelOleCtrlScroll lpfnExcelOleCtrlScroll;
extern PFN_OfficeOleCtrlZoom lpfnExcelOleCtrlZoom;
extern PFN_AcrobatExist lpfnAcrobatExist;

extern PFN_OfficeOleCtrl lpfnWordOleCtrl;
extern PFN_OfficeOleServerBusy lpfnWordOleServerBusy;
extern PFN_WordOleCtrlScroll lpfnWordOleCtrlScroll;
extern PFN_OfficeOleCtrlZoom lpfnWordOleCtrlZoom;

extern PFN_PowerPointOleCtrl lpfnPowerPointOleCtrl;
extern PFN_PpNoArgs lpfnSlideBackward;
extern PFN_PpNoArgs lpfnSlideFoward;
extern PFN_PpGetFullName lpfnPpGetFullName;
extern PFN_PpIntOut lpfnPpGetSlideNumber;
extern PFN_PpNoArgs lpfnPpSetLastSlide;
extern PFN_PpIntIn lpfnGotoSlide;
extern PFN_PpIntOut lpfnPpGettSlideCount;
extern PFN_PpNoArgs lpfnPresentationClose;
extern PFN_PpIntIn lpfnPptDesignSetSlide;
extern PFN_PpIntOut lpfnPpGetOriantation;
extern PFN_PpGetSlideShowRect lpfnPpGetSlideShowRect;
extern PFN_PpSetPointerOption lpfnPpSetPointerOption;

extern PFN_AcrPageCopyToClipboard lpfnAcrPageCopyToClipboard;
extern PFN_VextrumIcon lpfnVextrumIcon;
extern PFN_VextrumIconShow lpfnVextrumIconShow;

extern HMODULE ghExcelBridge;
extern HMODULE ghWordBridge;
extern HMODULE ghPowerPointBridge;
extern HMODULE ghPdfReaderBridge;
extern HMODULE ghIconLibrary;

// 1 when every bridge library and export is bound; 0 after a message naming
// the first one missing (what was bound so far stays).
int LoadOfficeBridges();
// Frees the spreadsheet, word-processor and presentation bridges; the PDF
// reader bridge and the icon library stay until the process ends.
void FreeOfficeBridges();
