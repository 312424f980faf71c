// Text on the board: text boxes (tag 0x0DFF) measured and added, the text
// tool that lets a new text float under the pointer until a click fixes it,
// the commit of the in-place editor, the current settings re-applied to a
// selected text, and the text placed by a dragged rectangle.
#pragma once

#include "PageRecord.h"
#include "VxFramework.h"

struct CurrentTextSettings;

enum
{
    ToolText = 223,
    ToolTextPlace = 243
};

// What AddTextFigure makes. Positions and sizes are at 100 % zoom; a width
// below 1 (or 1, the automatic width limit) and a height below 1 are
// measured.
struct TextFigureSpec
{
    int x = 0, y = 0;
    COLORREF colour = RGB(0, 0, 0);
    const char* text = nullptr;
    const char* faceName = nullptr;
    int fontHeight = 12, weight = FW_NORMAL, italic = 0, strikeOut = 0, underline = 0;
    int layerBits = 0;
    int rebuild = 0; // an existing figure is built again
    int width = 0, height = 0;
    COLORREF backColour = RGB(255, 255, 255);
    int backTransparent = 0;
    int frameSize = 0;
    int replacedIndex = -1; // the figure this one replaces, -1 for none
    int leaderX = 0, leaderY = 0;
    COLORREF leaderColour = RGB(255, 0, 0);
    int leaderWidth = 0, leaderState = 0;
    int stickyState = 0;
    int typeValue = 0;
    int id = -1; // the figure id, -1 for a new one
    int draw = 0;
    int autoSize = 0;
    int stickyId = 0;
    int fitted = 0;
};

// mode 0 measures the box for the text and answers its width (the height is
// kept); mode 1 answers the height the last measure kept.
int MeasureTextBox(HWND window, const PageRecord& record, const char* text, int autoWidth, int fitted, int width,
                   int height, int mode);
// 1 when the text box was added to the current page of the main board (with
// its undo step and drawing unless the tool's silent add runs), 0 for an empty
// text, during a sticky-note ink edit, or when the page took no figure.
int AddTextFigure(HWND window, const TextFigureSpec& spec);
// The same with the face and style of a font; no sticky-note id.
int AddTextFigureFromFont(HWND window, TextFigureSpec spec, const LOGFONTA& font);
// The attributes of the current text settings with the given text.
TextFigureSpec TextSpecFromSettings(const char* text);
// The text and attributes of a set of text settings (the spec points into
// them: they outlive it).
TextFigureSpec TextSpecFromValues(const CurrentTextSettings& values);

// The in-place editor's text replaces the selected text box; 1 when it did.
// An unchanged text only hides the editor.
int CommitTextEditor();
// The text dialog over the current text settings; true when a new text is to
// be placed (an edited selected text is replaced here).
bool OpenTextDialog(HWND window);
// Command 369: 1 when the dialog was confirmed; a new text then floats.
int StartTextTool(HWND window);
// ToolType 223: event 7 a move, event 1 the release.
int TextTool(int page, HWND window, int x, int y, int button, int event);
// The select tools: mode 0 selects the figure of typeValue first, mode 1
// takes the selected figure's and the current text. Answers the type value,
// -1 when no text box was re-applied.
int ReapplyTextFigure(int mode, const char* text, int typeValue);

// ToolType 243: button 1 event 1 a press, event 7 a move, button 0 event 1
// the release. The text and its attributes come from the gallery through the
// main controller (IMainController::GetGalleryText).
int TextPlaceTool(int page, HWND window, int x, int y, int button, int event);
// Whether the drag from the band's start to (x, y) is at least minimumSize
// both ways; the placed rectangle (100 % zoom) follows, with keepAspect the
// placed text's fitted proportions.
bool TextPlaceDragGeometry(int minimumSize, int x, int y, bool keepAspect);
extern RECT grcTextPlace;

// The floating text's index, -1 while none floats; the placed text's.
int GetFloatingText();
int GetPlacedText();
