// Every export of the stand-in libraries, as the main program binds them by
// name. A caller declares its function pointers with decltype(&Name).
#pragma once

#include "StandinApi.h"
#include "PdfElement.h"

#include <cstdint>

// ---- Glarvin.dll: anti-aliased lines --------------------------------------
// Draws a line of the given width (device pixels, at least 1) from (x1, y1) to
// (x2, y2) into hdc (MM_TEXT), blended by coverage; round ends.
// 0 drawn, VX_AA_BAD_ARGUMENT, VX_AA_GDI_FAILED.
enum
{
    VX_AA_BAD_ARGUMENT = -1,
    VX_AA_GDI_FAILED = -2
};
VX_STANDIN_EXPORT int VX_STANDIN_API AntiAliasLine(HDC hdc, int x1, int y1, int x2, int y2, int width, COLORREF color);

// ---- Holtaro.dll: ink annotations in the PDF application -----------------
// One point handed over, 14 bytes.
#pragma pack(push, 2)
struct PdfInkPoint
{
    int16_t x;
    int16_t y;
    int16_t newRun;      // 1 on the first point of a run of visible points
    uint8_t reserved[8]; // 0
};
#pragma pack(pop)
static_assert(sizeof(PdfInkPoint) == 14, "PdfInkPoint is 14 bytes");
// No PDF application can be driven here: every valid call answers
// VX_INK_NO_PDF_APPLICATION, which the caller reports as an error code.
enum
{
    VX_INK_BAD_ARGUMENT = -1,
    VX_INK_NO_PDF_APPLICATION = -2
};
VX_STANDIN_EXPORT int VX_STANDIN_API AddAcrobatInkAnnotation(const char* author, int penStyle, int penWidth,
                                                             int opacityPercent, COLORREF color,
                                                             const PdfInkPoint* points, int pointCount,
                                                             const char* userName);

// ---- VextrumPdf.dll: PDF document writer ---------------------------------
// Every call answers 0 (PDF_set_Page: the new page's number; the getters: the
// text's length) or one of these error numbers.
enum
{
    VX_PDF_NOT_OPEN = -1,     // no document open for writing
    VX_PDF_BAD_ARGUMENT = -2, // null pointer, bad mode, size or element field
    VX_PDF_IO_ERROR = -3,     // the file could not be created, written or read
    VX_PDF_ALREADY_OPEN = -4, // PDF_open while a document is open
    VX_PDF_UNKNOWN_KIND = -5, // an element kind the writer does not draw
    VX_PDF_NO_SUCH_PAGE = -6, // the element's page was not created
    VX_PDF_NO_MEMORY = -7,
    VX_PDF_NOT_A_PDF = -8, // PDF_read found no document structure it understands
};
VX_STANDIN_EXPORT int VX_STANDIN_API PDF_open(const char* path, const char* mode);
VX_STANDIN_EXPORT int VX_STANDIN_API PDF_close(void);
VX_STANDIN_EXPORT int VX_STANDIN_API PDF_set_Page(int width, int height, int reserved1, int reserved2, int reserved3,
                                                  int reserved4);
VX_STANDIN_EXPORT int VX_STANDIN_API PDF_get_Page(void);
VX_STANDIN_EXPORT int VX_STANDIN_API PDF_get_PageCount(void);
VX_STANDIN_EXPORT int VX_STANDIN_API PDF_set_title(const char* text);
VX_STANDIN_EXPORT int VX_STANDIN_API PDF_get_title(char* buffer, int size);
VX_STANDIN_EXPORT int VX_STANDIN_API PDF_set_subtitle(const char* text);
VX_STANDIN_EXPORT int VX_STANDIN_API PDF_get_subtitle(char* buffer, int size);
VX_STANDIN_EXPORT int VX_STANDIN_API PDF_set_creator(const char* text);
VX_STANDIN_EXPORT int VX_STANDIN_API PDF_get_creator(char* buffer, int size);
VX_STANDIN_EXPORT int VX_STANDIN_API PDF_write(const PdfElement* element, int reserved1, int reserved2);
VX_STANDIN_EXPORT int VX_STANDIN_API PDF_read(const char* path);

// ---- Quenmar.dll: JPEG pictures to PDF ------------------------------------
// One page per picture, the JPEG data embedded unchanged; null and empty
// slots are skipped. 0 when every named picture became a page,
// VX_PDF_SKIPPED_PICTURE when some could not be read (the others are written),
// VX_PDF_NO_PICTURE when none could, or an error number of VextrumPdf; no file
// is written after an error other than VX_PDF_SKIPPED_PICTURE.
enum
{
    VX_PDF_SKIPPED_PICTURE = -9,
    VX_PDF_NO_PICTURE = -10
};
VX_STANDIN_EXPORT int VX_STANDIN_API JpegToPDF(const char* const* paths, int count, const char* outputPath);

// ---- Office bridges: Mavrolt.dll, Hestrik.dll, Zintaro.dll ---------------
// No office program exists here: the paste calls answer
// VX_OFFICE_NOT_AVAILABLE, AcrobatExist answers 0.
enum
{
    VX_OFFICE_NOT_AVAILABLE = -1
};
VX_STANDIN_EXPORT int VX_STANDIN_API ExcelOleCtrl(int left, int top, int right, int bottom, int picked);
VX_STANDIN_EXPORT void VX_STANDIN_API ExcelOleServerBusy(int busy);
VX_STANDIN_EXPORT void VX_STANDIN_API ExcelOleCtrlScroll(int dx, int dy, int mode);
VX_STANDIN_EXPORT void VX_STANDIN_API ExcelOleCtrlZoom(int step);
VX_STANDIN_EXPORT int VX_STANDIN_API AcrobatExist(void);
VX_STANDIN_EXPORT int VX_STANDIN_API WordOleCtrl(int left, int top, int right, int bottom, int picked);
VX_STANDIN_EXPORT void VX_STANDIN_API WordOleServerBusy(int busy);
VX_STANDIN_EXPORT void VX_STANDIN_API WordOleCtrlScroll(int dx, int dy);
VX_STANDIN_EXPORT void VX_STANDIN_API WordOleCtrlZoom(int step);
VX_STANDIN_EXPORT int VX_STANDIN_API AcrPageCopyToClipboard(int page);

// ---- Mistrel.dll: the icon window -----------------------------------------
// The icon window (class "VextrumIcoWClass") stands for the hidden tool bar;
// a click on it posts VX_WM_TB_RESTORE to the target window.
#define VX_ICON_WINDOW_CLASS "VextrumIcoWClass"
#define VX_WM_TB_RESTORE (WM_USER + 1001)
// Creates the icon window on the calling thread (or moves it) at (x, y) and
// shows it; 1 done, 0 failed.
VX_STANDIN_EXPORT int VX_STANDIN_API VextrumIcon(HWND target, int x, int y);
// 0 hides the icon window, anything else shows it without activating it.
VX_STANDIN_EXPORT void VX_STANDIN_API VextrumIconShow(int show);

// ---- Brasket.dll: keyboard hook -------------------------------------------
// After SetKeyHook or SetFunctionKeyHook every key (after SetKeySelectHook
// only the chosen one) is posted to the window given to InitKeyHook as
// VX_WM_ANN_HOTKEY, wParam the virtual key (left and right modifiers as
// VK_SHIFT, VK_CONTROL, VK_MENU), lParam WM_KEYDOWN or WM_KEYUP; keys are never
// swallowed. ReSetKeyHook stops the posting.
#define VX_WM_ANN_HOTKEY 0x7FD
VX_STANDIN_EXPORT BOOL VX_STANDIN_API InitKeyHook(HWND target, HINSTANCE instance);
VX_STANDIN_EXPORT void VX_STANDIN_API ExitKeyHook(void);
VX_STANDIN_EXPORT BOOL VX_STANDIN_API SetKeyHook(void);
VX_STANDIN_EXPORT BOOL VX_STANDIN_API SetKeySelectHook(int virtualKey);
VX_STANDIN_EXPORT BOOL VX_STANDIN_API SetFunctionKeyHook(void);
VX_STANDIN_EXPORT BOOL VX_STANDIN_API ReSetKeyHook(int reason);
VX_STANDIN_EXPORT BOOL VX_STANDIN_API LoadKeyInfo(const char* path);
VX_STANDIN_EXPORT void VX_STANDIN_API SetKeyCodeFlg(int flag);
VX_STANDIN_EXPORT int VX_STANDIN_API GetKeyCodeFlg(void);

// ---- Clemmor.dll: mouse hook ----------------------------------------------
// The program relies on nothing the mouse hook would report: the library
// keeps its state (target window, active or not) and answers the calls.
VX_STANDIN_EXPORT BOOL VX_STANDIN_API InitMouseHook(HWND target, HINSTANCE instance);
VX_STANDIN_EXPORT void VX_STANDIN_API ExitMouseHook(void);
VX_STANDIN_EXPORT BOOL VX_STANDIN_API SetMouseHook(void);
VX_STANDIN_EXPORT BOOL VX_STANDIN_API SetMouseSelectHook(int mode);
VX_STANDIN_EXPORT BOOL VX_STANDIN_API ReSetMouseHook(void);

// ---- wintab32.dll: the tablet driver interface ----------------------------
// Without a script the library answers as a machine without a tablet: no
// WinTab service, no device. A test scripts devices and their packets; the
// packets are handed out by WTPacketsGet in order, each to the context of
// its device. The script can also come from the file that the environment
// variable VX_WINTAB_SCRIPT names (read when the first context opens); each
// packet then also moves the system pointer, as a driver in system mode does.
#include "WinTabTypes.h"
struct VxTabletDevice
{
    LONG maxX, maxY;               // 0: no such device
    LONG minPressure, maxPressure; // the normal-pressure axis
    BYTE pressButton;              // the cursors' pressure button
    BYTE buttonMap[32];            // logical button of each physical one
    UINT pressMarks[2];            // release and press marks
};
struct VxTabletPacket
{
    int device;
    WT_PACKET packet;
};
VX_STANDIN_EXPORT int VX_STANDIN_API VxWinTabScript(const VxTabletDevice* devices, int deviceCount,
                                                    const VxTabletPacket* packets, int packetCount);
// The context record the board opened for a device; 0 when none is open.
VX_STANDIN_EXPORT int VX_STANDIN_API VxWinTabOpened(int device, WT_LOGCONTEXTA* context);
VX_STANDIN_EXPORT UINT VX_STANDIN_API WTInfoA(UINT category, UINT index, LPVOID output);
VX_STANDIN_EXPORT HCTX_WT VX_STANDIN_API WTOpenA(HWND window, LPVOID logContext, BOOL enable);
VX_STANDIN_EXPORT BOOL VX_STANDIN_API WTClose(HCTX_WT context);
VX_STANDIN_EXPORT BOOL VX_STANDIN_API WTPacket(HCTX_WT context, UINT serial, LPVOID packet);
VX_STANDIN_EXPORT BOOL VX_STANDIN_API WTEnable(HCTX_WT context, BOOL enable);
VX_STANDIN_EXPORT BOOL VX_STANDIN_API WTOverlap(HCTX_WT context, BOOL toTop);
VX_STANDIN_EXPORT int VX_STANDIN_API WTPacketsGet(HCTX_WT context, int maxPackets, LPVOID packets);
VX_STANDIN_EXPORT BOOL VX_STANDIN_API WTGetA(HCTX_WT context, LPVOID logContext);
VX_STANDIN_EXPORT BOOL VX_STANDIN_API WTQueueSizeSet(HCTX_WT context, int size);

// ---- Strelkin.dll: the real-time stylus library ----------------------------
// rts_open remembers the window and message; without a script no packet
// comes. VxRtsScript queues packets (eight ints each: kind, x, y, pressure,
// pressure range, 0, 0, inverted; x and y in HIMETRIC from the window's client
// origin) and posts the message once per packet, wParam the packet's kind.
VX_STANDIN_EXPORT int VX_STANDIN_API VxRtsScript(const int* packets, int packetCount, int sideSwitch);
VX_STANDIN_EXPORT int VX_STANDIN_API rts_open(HWND window, UINT notifyMessage);
VX_STANDIN_EXPORT int VX_STANDIN_API rts_close(void);
VX_STANDIN_EXPORT int VX_STANDIN_API rts_get_packet(int* packet);
VX_STANDIN_EXPORT int VX_STANDIN_API rts_tablet_name(char* buffer, int size);
VX_STANDIN_EXPORT int VX_STANDIN_API rts_get_info(void* info);
