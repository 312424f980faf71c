// Ids of the page jump strip, shared by its template and its code.
#pragma once

#define IDD_JUMP_DLG 484

#define IDC_JUMP_SCROLL 1112
#define IDC_JUMP_STRIP 1113

// The strip's cell worker has finished pictures for it (wParam, lParam 0).
#define WM_JUMP_CELLS_READY (WM_APP + 0x2B2)
