// The figure commands of the executor, carried out with the main dialog's
// figure settings.
#pragma once

#include "VxFramework.h"

// 346 (the figure of code, value 1 the filled triangle), 350 (the figure
// defaults dialog first) and 413 (the shape preset editor first): the
// settings filled, the board prepared and the figure tool started. A code
// that names no figure leaves the tool as it was. Answers 0.
LRESULT RunFigureToolCommand(HWND board, int id, int code, LPARAM value);
