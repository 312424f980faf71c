// Resource ids of the stamp dialogs and of the picture open dialog.
#pragma once

#define IDD_THUMB_DLG 446         // picture open dialog
#define IDD_STAMP_DLG 450         // text stamp
#define IDD_STAMP_GRAPHIC_DLG 455 // stamp file choice

#define IDC_STAMP_TEXT 1256     // edit: the stamp text
#define IDC_STAMP_MARKER 1257   // check box: fluorescent (marker) stamp
#define IDC_PICTURE_FOLDER 1258 // edit: the folder listed
#define IDC_PICTURE_FILES 1259  // list box: the folder's pictures
#define IDC_PICTURE_ROTATE 1260 // button: turns the pictures by 90 degrees
