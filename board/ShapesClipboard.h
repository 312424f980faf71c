// The private clipboard format "Vextrum 2.0 Shapes" that carries figures and
// ink between boards and to the sticky-note program.
#pragma once

#include "StartupPieces.h"

#include <windows.h>

// Its number, 0 until registered (RegisterShapesClipboardFormat, declared
// in StartupPieces.h).
extern UINT gnShapesClipboardFormat;
