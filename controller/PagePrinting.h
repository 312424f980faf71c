// Printing: the board's pages, 1 to 8 to a sheet, or the screen picture, and
// the captured desktop picture saved with its signatures and printed. The
// jobs run on the board's thread and write through the printer DC of the
// print dialog's choice.
#pragma once

#include "VxFramework.h"

// The four print options ([Print] "Date", "Frame", "Page", "Background").
struct PrintOptions
{
    int date, frame, pageNumber, background;
};

// One run on a printer DC: pages first..last (page 0 is the screen picture,
// or the picture file when picturePath is set) on sheets of the layout code.
struct PrintJobSpec
{
    int first, last;
    int layout;
    PrintOptions options;
    const char* picturePath;
    bool progress; // report each page's step to the progress window
};

// The document calls on the printer DC; a test puts a failing one in place.
class PrintDevice
{
public:
    virtual ~PrintDevice() = default;
    virtual int StartDoc(HDC dc, const DOCINFOA* info) { return ::StartDocA(dc, info); }
    virtual int StartPage(HDC dc) { return ::StartPage(dc); }
    virtual int EndPage(HDC dc) { return ::EndPage(dc); }
    virtual int EndDoc(HDC dc) { return ::EndDoc(dc); }
    virtual int AbortDoc(HDC dc) { return ::AbortDoc(dc); }
};
PrintDevice& CurrentPrintDevice();
// Puts device in place of the platform's calls while it lives.
class PrintDeviceScope
{
public:
    explicit PrintDeviceScope(PrintDevice* device);
    ~PrintDeviceScope();
    PrintDeviceScope(const PrintDeviceScope&) = delete;
    PrintDeviceScope& operator=(const PrintDeviceScope&) = delete;

private:
    PrintDevice* previous_;
};

// The message of a document the printer did not take.
extern const char kPrintFailedText[];

// The board's pages (screen off) or the screen picture (screen on), after
// the print dialog. True when the document went to the printer; false when
// nothing was printed or a page failed (then with a message).
bool PrintBoardPages(HWND owner, int screen);
// The picture file as the screen picture, after the dialog in its screen form.
bool PrintCapturedPicture(HWND owner, int screen, const char* path);
// Captures the screen into the folder "Qelt画像" on the desktop, adds the
// signature pictures when sign is set, prints the file when print is set and
// keeps it when keep is set.
bool CaptureSaveAndPrint(HWND owner, int sign, int print, int keep);
// The same into a folder that exists.
bool CaptureSaveAndPrintInFolder(HWND owner, const char* folder, int sign, int print, int keep);

// The pages a page print offers: the board's count, less an empty last page.
int CountPrintablePages();
// A DC of the printer with the orientation of the layout code set in a copy
// of its device mode (mode may be null: the printer's own).
HDC CreateLayoutPrinterDC(const char* driver, const char* device, const DEVMODEA* mode, int layout);
// The document on dc: StartDoc, one sheet per page group, EndDoc; a refused
// StartDoc, StartPage or EndPage aborts it and answers false.
bool RunPrintJob(HDC dc, const PrintJobSpec& spec);
// One sheet from page; answers the next page to print.
int PrintSheet(HDC dc, int page, int first, int last, int layout);
// The composite of a captured picture and up to two signature pictures, in
// memory; null when the capture cannot be read.
HGLOBAL ComposeSignedPicture(HGLOBAL capture, HGLOBAL sign1, HGLOBAL sign2);
// The signature pictures, "*.png" of folder, in name order.
void ListSignaturePictures(const char* folder, CStringArray& files);
