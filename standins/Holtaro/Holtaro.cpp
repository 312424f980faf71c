// Ink annotations for the PDF application. No PDF application exists on this
// platform: a valid call answers an error code, which the caller shows.
#include "StandinExports.h"
#include "StandinLog.h"

int VX_STANDIN_API AddAcrobatInkAnnotation(const char* author, int penStyle, int penWidth, int opacityPercent,
                                           COLORREF color, const PdfInkPoint* points, int pointCount,
                                           const char* userName)
{
    int answer = VX_INK_NO_PDF_APPLICATION;
    if (pointCount < 0 || (pointCount > 0 && !points) || opacityPercent < 0 || opacityPercent > 100)
        answer = VX_INK_BAD_ARGUMENT;
    vxstandin::ForcedAnswer("AddAcrobatInkAnnotation", &answer);
    vxstandin::LogCall("Holtaro", "AddAcrobatInkAnnotation(%s, %d, %d, %d, 0x%06lX, %d points, %s) = %d",
                       vxstandin::Quote(author).c_str(), penStyle, penWidth, opacityPercent, (unsigned long)color,
                       pointCount, vxstandin::Quote(userName).c_str(), answer);
    return answer;
}
