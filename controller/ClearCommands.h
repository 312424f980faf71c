// The operations that remove content from the main board: every page, one
// page, its ink, its pictures, its selected objects, its background picture;
// the clear choice, the clear settings and the clear by the configured type.
// Each clear of page content records one undo step (operation 230) under the
// current erase stamp and moves the stamp on, redraws the board and lets the
// page thumbnails follow.
#pragma once

#include "VxFramework.h"

// The undo operation of every clear, and the names its steps carry.
const int kClearUndoOp = 230;
extern const char kClearInkUndoName[];
extern const char kClearPicturesUndoName[];
extern const char kClearAllDataUndoName[];
extern const char kClearBackgroundUndoName[];

// The clear choices, shared by the clear type ([Clear] Type) and the clear
// choice dialog.
enum ClearChoice
{
    ClearChoiceAllPages = 1,
    ClearChoicePage = 2,
    ClearChoiceInk = 3,
    ClearChoiceSelection = 4,
    ClearChoiceBackground = 5
};

// Every page of the main board emptied, its page files and the temporary
// ink deleted, page 1 of 1 and an empty undo history. A sticky note's ink
// edit is cancelled first.
void ClearAllPages(HWND window);
// The document forgotten before its pages go: with ask, the save question
// for unsaved work first (false when the user cancelled it); then no
// document name, no change marks and no page files of pages 1 to the count.
bool ResetDocumentState(BYTE ask);
// The page's ink (one undo step when it had any); unless keepTemporary, the
// temporary ink on the page too (no undo step).
void ClearInk(int page, HWND window, int keepTemporary);
// The page's pictures (not its background picture).
void ClearPictures(int page, HWND window);
// The page's ink, pictures and figures that pass the layer filter (only the
// selected ones with selectedOnly) as one undo step; with background, on the
// whiteboard and not for a selection, its background picture too; with
// temporary, the temporary ink on the page. True when the page held
// objects, false for a blank page (nothing recorded then).
bool ClearAllData(int page, HWND window, int layer, BYTE selectedOnly, BYTE temporary, BYTE background);
// The selected objects of the page (with the ink and pictures of every
// selected sticky note); false when nothing is selected.
bool ClearSelectionObjects(int page, HWND window);
// The page's background picture.
void ClearBackgroundImage(int page, HWND window);

// Command 338: the clear choice; a choice runs ClearByChoice, cancel runs
// the pressed tool-bar button's keyword again.
void ClearChoiceDialog(HWND window);
// One clear choice on the current page, an open text editor hidden first.
void ClearByChoice(HWND window, int choice);
// Command 365: the clear settings; a choice becomes the clear type.
void ClearSetDialog();
// Command 366: the clear of the configured type; nothing for a type outside
// the choices.
void ClearByType(HWND window);
