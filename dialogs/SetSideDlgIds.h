// Resource ids of the gallery's settings dialog, shared by its template and
// its code. Several controls stand at the same spots; only those of the
// panel's tab are shown.
#pragma once

#define IDD_SET_SIDE_DLG 673

#define IDC_SET_SIDE_CHOOSER_LABEL 1392 // "フォルダの選択形式"
#define IDC_SET_SIDE_CHOOSER 1384       // folder tree or list box
#define IDC_SET_SIDE_FOLDER 1365        // "フォルダ設定" / "お気に入り設定"
#define IDC_SET_SIDE_BASE_FOLDER 1366   // "基本フォルダ表示"
#define IDC_SET_SIDE_CELL_LABEL 1393    // "表示サイズ"
#define IDC_SET_SIDE_CELL 1381          // cell size 50..200
#define IDC_SET_SIDE_PASTE_LABEL 1394   // "貼付サイズ", shared by both paste sizes
#define IDC_SET_SIDE_PASTE 1382         // paste size in pixels
#define IDC_SET_SIDE_PASTE_BACK 1385    // the background's paste size, same spot
#define IDC_SET_SIDE_SMALL_ACTUAL 1429  // "小さい画像は元サイズで貼付"
#define IDC_SET_SIDE_GRAPH_LABEL 1395   // "方眼紙サイズ", never shown
#define IDC_SET_SIDE_GRAPH 1383         // graph-paper size, never shown
#define IDC_SET_SIDE_STAMP 1449         // "スタンプ編集", never shown
