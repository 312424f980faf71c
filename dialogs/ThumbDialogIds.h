// Ids of the picture open dialog, the simple picture dialog and the
// picture-stamp browser, shared by their templates and their code. The
// grid's own controls are in ThumbnailGridIds.h.
#pragma once

#include "ThumbnailGridIds.h"

#define IDD_THUMB_OPEN 446     // picture open dialog
#define IDD_THUMB_SIMPLE 494   // simple picture dialog
#define IDD_STAMP_GRAPHIC 455  // picture-stamp browser

#define IDC_THUMB_TREE 1020         // folder tree
#define IDC_THUMB_FAVOURITES 1052   // favourite titles
#define IDC_THUMB_DIR_LIST 1055     // list-box mode: folder list
#define IDC_THUMB_MULTIPLE 1056     // multiple selection
#define IDC_THUMB_FAV_ADD 1057
#define IDC_THUMB_FAV_REMOVE 1058
#define IDC_THUMB_FAV_UP 1059
#define IDC_THUMB_FAV_DOWN 1060
#define IDC_THUMB_FAV_EDIT 1061
#define IDC_THUMB_FIT 1062          // fit the picture to the screen
#define IDC_THUMB_FINE 1063         // draw thumbnails from the picture files
#define IDC_THUMB_MAJOR_LIST 1107   // never shown
#define IDC_THUMB_MINOR_LIST 1108   // never shown
#define IDC_THUMB_MAJOR_LABEL 1109  // never shown
#define IDC_THUMB_MINOR_LABEL 1110  // never shown
#define IDC_THUMB_FAV_GROUP 1111
#define IDC_THUMB_GRID_GROUP 1138
#define IDC_THUMB_STAMP_SETUP 1156  // browser: to the set-up face
#define IDC_THUMB_ROTATE 1179       // never shown
#define IDC_THUMB_LOAD 1350         // simple dialog: stamp the selected pictures
#define IDC_THUMB_CLEAR 1351        // simple dialog: deselect every picture
#define IDC_THUMB_PLACE_GROUP 1352  // simple dialog: never shown
#define IDC_THUMB_DIR_GROUP 1363
#define IDC_THUMB_CHANGE_BASE 1365  // list-box mode: another base folder
#define IDC_THUMB_GO_BASE 1366      // list-box mode: back to the base folder
#define IDC_THUMB_COUNT_LABEL 1367
#define IDC_THUMB_GRID_SIZE 4000    // "2*2" .. "8*8"
#define IDC_THUMB_VIEW_MODE 4001    // folder tree or list box

// The folder tree's WM_COMMAND on a selection change.
#define IDC_THUMB_TREE_CHANGED 1000
