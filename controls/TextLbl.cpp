#include "TextLbl.h"

#include "ControlServices.h"

BEGIN_MESSAGE_MAP(CTextLbl, CStatic)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CTextLbl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (gControlServices.HideLargeCursorImage != nullptr)
        gControlServices.HideLargeCursorImage();
    CStatic::OnMouseMove(nFlags, point);
}
