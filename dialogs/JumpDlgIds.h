// Ids of the page jump strip, shared by its template and its code.
#pragma once

#define IDD_JUMP_DLG 484

#define IDC_JUMP_SCROLL 1112
#define IDC_JUMP_STRIP 1113
