#include "PenWidth.h"

int CalcBackStrokeWidth(int w)
{
    return w / 2 + w % 2 + w + 1;
}
