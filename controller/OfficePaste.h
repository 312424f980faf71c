// The page pasted into a running office program: the objects drawn into an
// enhanced metafile (EMF+ with its GDI copy) on the clipboard, then the
// bridge of the program under them (or of the one the user picks) told the
// rectangle to paste at. Also the executor's office commands.
#pragma once

#include "VxFramework.h"

// What the bridges are given to paste, by kind: 1 ink, 2 pictures,
// 3 figures, 10 every object of the page.
enum OfficePasteKind
{
    OfficePasteInk = 1,
    OfficePastePictures = 2,
    OfficePasteFigures = 3,
    OfficePasteAll = 10
};

// The chooser's text when no office window lies under the objects.
extern const char kOfficeChooserText[];

// Command 308's paste: every object of the current page, and the page
// cleared when the program took it; the clipboard is emptied afterwards.
void PasteAnnotationIntoOffice(BYTE silent);
// The paste itself; picked 1 sends the bridge the flag that the user chose
// the program.
void PasteBoardIntoOffice(int kind, BYTE picked);
// The last paste reached the program (set once the metafile is on the
// clipboard, cleared when the bridge reports failure).
bool OfficePasteReached();
// The rectangle (screen pixels) the last paste sent to the bridge.
RECT OfficeLastPasteRect();

// Command 308: nothing in mouse mode; a page with data is pasted, then
// mouse mode; a blank page tells so unless code is 1.
void RunAnnotationCommand(HWND board, int code);
// Commands 353 to 358: the page pasted silently into the front office
// program, then its zoom or scroll step.
void RunOfficeZoomScrollCommand(HWND board, int id);
