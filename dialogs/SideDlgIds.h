// Resource ids of the gallery side panel, shared by its template and its code.
#pragma once

#define IDD_SIDE_DLG 656

// The six tab radios, in the order of their tab index (the text button
// stands between the fifth and the sixth and is no part of the group).
#define IDC_SIDE_TAB_PICTURE1 1386
#define IDC_SIDE_TAB_PICTURE2 1391
#define IDC_SIDE_TAB_BACKGROUND 1387
#define IDC_SIDE_TAB_SHAPE 1388
#define IDC_SIDE_TAB_TEXT 1389
#define IDC_SIDE_TAB_PAGES 1390
#define IDC_SIDE_TEXT_TOOL 1379 // "高貼": the text tool
#define IDC_SIDE_SETTINGS 1380  // "設定": the settings dialog
#define IDC_SIDE_PAGE_EDIT 1401
#define IDC_SIDE_PAGE_DELETE 1402
#define IDC_SIDE_PAGE_INSERT 1403
#define IDC_SIDE_LIST 1055         // folder list and favourites list
#define IDC_SIDE_FOLDER_TREE 1020  // the folder tree
#define IDC_SIDE_GALLERY_TREE 1460 // the gallery tree
#define IDC_SIDE_SCROLL 1370       // the grid's scroll bar
#define IDC_SIDE_CELL_AREA 1104    // hidden: only its rectangle is used
#define IDC_SIDE_MESSAGE 1127      // the grid's messages
