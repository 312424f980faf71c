#include "IconButtons.h"

void SetButtonIcon(HWND dialog, int controlId, int iconId)
{
    HWND button = ::GetDlgItem(dialog, controlId);
    if (button == NULL)
        return;
    HANDLE icon =
        ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(iconId), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
    ::SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
}
