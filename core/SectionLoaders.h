// Section loaders: each copies one group of keys of the settings file into
// the values that its users read (the main dialog's settings array, the tool
// bar's fields and program-wide values of the board). The first run of a
// loader reads the in-memory copy made at start-up; every later run (after a
// reset to factory values) reads the file as it is then.
#pragma once

#include <windows.h>

// Pens, eraser, tool bar and board appearance.
void LoadPenSettings();
void LoadEraserSettings();
void LoadToolbarSettings();
void LoadTransSheetSettings();
void LoadCaptureSettings();
void LoadBackgroundSettings();
void LoadCursorSettings();
void LoadMenuSettings();

// Shapes, figures, frames and the rest.
void LoadShapeSettings();
void LoadFigureSettings();
void LoadWhiteBoardFrameSettings();
void LoadWhiteBoardFrame2Settings();
void LoadTranceBoardFrameSettings();
void LoadGlassSettings();
void LoadModeSettings();
void LoadHistorySettings();
void LoadHookSettings();
void LoadSlideShowSettings();
void LoadTabletSettings();
void LoadSelectorSettings();

// Puts every loader back to its start-of-run state, so that its next run
// reads the in-memory copy again (tests).
void ResetSectionLoaders();

// Aero-glass board, switched on for the run by LoadCaptureSettings.
extern int gbAeroGlassWatch;
extern int gbAeroGlassUsed;
extern int gbAeroGlassWanted;
extern int gnAeroGlassType;

// [Eraser]
extern int gnEraserFixedMode;
extern int gnEraserZoom;
extern int gnEraserFixedWidth;
extern int gnEraserFixedHeight;
extern int gnEraserJudgeWidth;
extern int gnEraserJudgeHeight;
extern int gnEraserMaxWidth;
extern int gnEraserMaxHeight;
extern int gnAreaEraser;

// [Background]: the value for new pages and the value of the current page
// (pages keep their own in their canvas settings).
extern int gnGridHoriDefault, gnGridHori;
extern int gnGridVertDefault, gnGridVert;
extern int gnGridHoriSpaceDefault, gnGridHoriSpace;
extern int gnGridVertSpaceDefault, gnGridVertSpace;
extern int gnGraphPaper;
extern int gnGraphPaperAttach;
extern COLORREF gWhiteboardColorDefault, gWhiteboardColor;

// [Cursor]
extern int gnCursorHide;
extern int gnCursorBig;
extern int gnCursorNormal;
extern int gnCursorShowAlways;
extern int gnCursorDirection;
extern int gnCursorBitmap;

// [Menu]
extern int gnHidePenMenu;
extern int gnHideSelectMenu;
extern int gnHideBtnMenu;

// A frame drawn around the board. DrawStyle is the raster operation:
// R2_COPYPEN (13) or R2_MASKPEN (9).
struct BoardFrameSettings
{
    int Used;
    COLORREF Color;
    int Size;
    int DrawStyle;
};
extern BoardFrameSettings gWhiteBoardFrame;
extern BoardFrameSettings gWhiteBoardFrame2;
extern BoardFrameSettings gTranceBoardFrame;

// [Hook] FunctionKey: the function-key hook is in use.
extern int gnFunctionKeyHook;

// [PowerPointSlide]
extern int gnSlideShowType;
extern int gnSlideShowToolbar;
extern int gnSlideWhiteBoardUsed;

// [Tablet] InputDeviceType: 0 none, 1 WinTab, 2 the real-time stylus.
extern int gnInputDeviceType;

// [Selector]
extern int gnSelectorSquare;
extern int gnSelectorRotation;
extern int gnSelectorHandwrite;
