// Dorvane.dll: drives the running presentation program over OLE automation.
// The main program loads it by name and binds the exports below with
// GetProcAddress; every export answers an integer BridgeStatus.
#pragma once
#include <windows.h>
#include <cstdint>

// Result of every export: 0 on success (PptDesignSetSlide: the slide number),
// one of the negative codes below on failure.
enum BridgeStatus : int
{
    kBridgeOk = 0,
    kBridgeNoPointerColor = -81,
    kBridgeNoSelection = -82,
    kBridgeNoSlide = -84,
    kBridgeNoProbeShape = -85,
    kBridgeProbeTimeout = -86,
    kBridgeNoPollLine = -87,
    kBridgeNoRectangleTool = -88,
    kBridgeNoCommandBars = -89,
    kBridgeNoPastedShape = -90,
    kBridgeNoFirstLine = -91,
    kBridgeNoShapes = -92,
    kBridgeNoView = -93,
    kBridgeNoSlides = -94,
    kBridgeNoSlideShowWindow = -95,
    kBridgeNoPresentation = -96,
    kBridgeNoActiveWindow = -97,
    kBridgeNoAutomationObject = -98,
    kBridgeComInitFailed = -99,
    kBridgeNotRunning = -110,
    kBridgeOleException = -200,
    kBridgeDispatchException = -300,
    kBridgeFrameMinimised = -398,
    kBridgeFrameHidden = -399,
    kBridgeNoSlideShow = -400,
    kBridgeSlideSorterView = -504,
    kBridgeNotesPageView = -508,
    kBridgeNoDispatch = -700,
    kBridgeUnsupportedVersion = -800,
};

// Argument of PowerPointOleCtrl, passed by value: the target rectangle in
// screen pixels and whether to move it to the slide pane's corner.
struct PasteRectArg
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    int32_t bMoveToPane;
};
static_assert(sizeof(PasteRectArg) == 20, "PasteRectArg is five 32-bit integers");

// Arguments of PpSetSlide (and GotoSlide) that are not slide numbers.
enum SlideShowMove : int
{
    kSlideLast = -1,
    kSlidePrevious = -2,
    kSlideNext = -3,
    kSlideShowExit = -4,
};

// Options of PpSetPointerOption beside the pointer types 0 to 5.
enum PointerOption : int
{
    kPointerPen = 2,
    kPointerEraseDrawing = 100,
    kPointerPenColorOnly = 101,
};

extern "C" {
int WINAPI PowerPointOleCtrl(PasteRectArg rect);
int WINAPI PptDesignSetSlide(int slide);
int WINAPI PpGetSlideShowRect(RECT* rect);
int WINAPI PpGetOriantation(int* orientation);
int WINAPI PpGetSlideNumber(int* number);
int WINAPI PpGetFullName(char* buffer, int size);
int WINAPI PpGettSlideCount(int* count);
int WINAPI PpSetSlide(int slide);
int WINAPI PpSetLastSlide();
int WINAPI SlideFoward();
int WINAPI SlideBackward();
int WINAPI GotoSlide(int slide);
int WINAPI PresentationClose();
int WINAPI PpSetPointerOption(int option, int value);
// Exported as "_PowerPointOleServerBusy@4" on both targets.
void* WINAPI PowerPointOleServerBusy(void* marker);
}
