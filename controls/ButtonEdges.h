// Four-line bevels shared by the owner-drawn button faces.
#pragma once

#include "VxFramework.h"

// Outer and inner lines along the top and left, then along the bottom and right.
void DrawButtonBevel(CDC* pDC, const CRect& rect, COLORREF outerTopLeft, COLORREF innerTopLeft,
                     COLORREF outerBottomRight, COLORREF innerBottomRight);

// Highlight and 3D light on the top-left, dark shadow and shadow on the bottom-right.
void DrawRaisedBevel(CDC* pDC, const CRect& rect);
// Dark shadow and shadow on the top-left, highlight and 3D light on the bottom-right.
void DrawSunkenBevel(CDC* pDC, const CRect& rect);

// Loads an icon of the program's resources; 0 and 0 give its natural size.
HICON LoadResourceIcon(int nId, int cx, int cy);
// The size of an icon: twice its hot spot, which sits in an icon's centre.
// FALSE when the icon cannot be read.
BOOL GetIconSizeFromHotSpot(HICON hIcon, int* pcx, int* pcy);
