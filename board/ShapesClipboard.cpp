#include "ShapesClipboard.h"

UINT gnShapesClipboardFormat = 0;

UINT RegisterShapesClipboardFormat()
{
    gnShapesClipboardFormat = ::RegisterClipboardFormatA("Vextrum 2.0 Shapes");
    return gnShapesClipboardFormat;
}
