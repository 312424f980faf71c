// Ids of the favourite folder dialog, shared by its template and its code.
#pragma once

#define IDD_THUMB_LIKE_DLG 186
#define IDC_LIKE_TITLE 1059
#define IDC_LIKE_FOLDER 1105
