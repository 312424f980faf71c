// Resource ids of the shape picker.
#pragma once

#define IDD_SHAPE_DLG 451
#define IDC_SHAPE_LIST 1270  // list box: the figure kinds
#define IDC_SHAPE_WIDTH 1274 // edit: the line width
