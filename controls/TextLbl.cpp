#include "TextLbl.h"

#include "Roles.h"

BEGIN_MESSAGE_MAP(CTextLbl, CStatic)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CTextLbl::OnMouseMove(UINT nFlags, CPoint point)
{
    Roles::Board().HideLargeCursorImage();
    CStatic::OnMouseMove(nFlags, point);
}
