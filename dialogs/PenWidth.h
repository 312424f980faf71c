// Pen widths shared by the pen dialogs and the board.
#pragma once

// The width of the back stroke drawn under a two-colour line of width w.
int CalcBackStrokeWidth(int w);
