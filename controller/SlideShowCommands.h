// The commands that act on a running slide show: its end (323), the
// whiteboard over it and back (383, 384), the slide captured onto a
// whiteboard page (388), and the whole show saved as a document (320).
#pragma once

#include "VxFramework.h"

void EndSlideShowCommand();
void SlideWhiteboardCommand();
void SlideTransparentCommand(HWND board);
void CaptureSlideCommand(HWND board);

// The part of the screen a slide fills: the show's rectangle when the
// presentation gave one (haveShowRect), else the screen; a portrait slide
// (orientation 2) is the centred strip 0.69 times the height wide.
RECT SlideCaptureRect(const RECT& screen, bool haveShowRect, const RECT& showRect, int orientation);
// Command 320: one picture per slide, captured through the presentation
// bridge, on the slide-show board's page of that slide, joined into a
// document the user names. The pages are written in a work folder of the
// save's own, which is removed afterwards; the whiteboard's work files are
// not touched.
void SaveSlideShowAsDocument(HWND board);
// The folder the slide-show save writes its pages into.
CString SlideShowSaveFolder();
