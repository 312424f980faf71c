// What becomes of a picture a screen capture put on the clipboard: the user
// chooses to paste it onto a page or the transparent sheet, keep it on the
// clipboard, save it as a file, or drop it.
#pragma once

#include "VxFramework.h"

// Results of the choice.
enum CapturedImageChoice
{
    CAPTURED_PASTE_ON_PAGE = 1,
    CAPTURED_KEEP_ON_CLIPBOARD = 2,
    CAPTURED_CANCEL = 3,
    CAPTURED_PASTE_ON_NEW_PAGE = 4,
    CAPTURED_SAVE_TO_FILE = 5,
    CAPTURED_PASTE_ON_SHEET = 6
};

// The choice dialog: offerSheet adds the paste onto the transparent sheet;
// *clearSheet answers its check box (clear the sheet first). The program's
// is the choice dialog over the clipboard's picture; tests put their own
// answer in its place.
typedef int (*CapturedImageChooser)(bool offerSheet, bool* clearSheet);
extern CapturedImageChooser gpfnChooseCapturedImage;

// The paste onto the transparent sheet is offered only over the transparent
// board, outside the movie sheet and the slide show.
bool OffersPasteOnSheet();
// Asks and carries out the choice; false when the user cancelled (the
// clipboard is then emptied).
bool ChooseCapturedImageAction();
