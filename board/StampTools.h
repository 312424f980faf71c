// The stamp tools: the text stamp and the picture stamp float under the
// pointer until a click fixes them; the stamp file puts its picture at every
// click. Also the stamp settings and the dialogs that choose them.
#pragma once

#include "VxFramework.h"

enum
{
    ToolStamp = 221,
    ToolStampFile = 222,
    ToolPictureStamp = 224
};

// The stamp settings: colour and marker setting ([Stamp] Color, Maker, read
// the first time they are needed), the font and the text.
struct StampSettings
{
    COLORREF colour;
    int marker;
    LOGFONTA font;
    CString text;
    bool loaded;
};
extern StampSettings gStampSettings;

// Messages of the stamp tools.
extern const char kNoStampText[];    // "スタンプする文字がありません。"
extern const char kNoStampPicture[]; // "スタンプする絵がありません。"

// The stamp dialog preset with the stamp settings; on OK they are taken back
// and colour and marker setting written. Whether OK was chosen.
bool OpenStampDialog();
// Command 347: the stamp dialog, then the text stamp floats under the
// pointer (ToolType 221). 1 when it does.
int StartTextStamp();
// Command 368: the stamp file chosen in the stamp file dialog.
void ChooseStampFile();
// Command 370: the picture chosen in the picture open dialog floats under
// the pointer (ToolType 224). 1 when it does.
int StartPictureStamp();
bool ChooseStampPicture();
bool LoadStampPicture();

// A text stamp figure at (x, y) of the window, centred there: 1 when added,
// 0 (with its message) for an empty text.
int AddTextStampFigure(HWND window, int x, int y, COLORREF colour, int markerFlag, const char* text,
                       const char* faceName, int fontHeight, int weight, int italic, int strikeOut, int underline,
                       int word12, int reserved);
int AddTextStampFromFont(HWND window, int x, int y, COLORREF colour, const char* text, const LOGFONTA& font);

// ToolType 221 and 224: event 7 a move without button, event 1 the release.
void StampTool(int page, HWND window, int x, int y, int button, int event);
void PictureStampTool(int page, HWND window, int x, int y, int button, int event, int reserved);
// ToolType 222 at the release.
void StampFileTool(HWND window, int x, int y);
// The stamp file tool's cursor (resource 314).
void SetStampFileCursor();

// The floating stamp's index on the current page: the text figure's or the
// picture's, -1 while none floats.
int GetFloatingTextStamp();
int GetFloatingPictureStamp();
