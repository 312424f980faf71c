// The window-settings dialog: the user drags the finder onto the window to
// record. The window found last is kept for the rest of the run, so the next
// opening shows it again.
#pragma once

#include "VxFramework.h"

class CSelectWindowDlg : public CDialog
{
public:
    explicit CSelectWindowDlg(CWnd* pParent = NULL);

    // After IDOK: the window found, or NULL when it was closed meanwhile.
    HWND m_result = NULL;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The window under a screen point as the finder picks it: the window at
    // the point, or its child there when it has one.
    static HWND WindowAt(POINT screenPoint);
    // Inverts a 3-pixel band along the window's outer edge; twice restores it.
    static void InvertEdge(HWND hWnd);
    // Forgets the window found (the start of a run).
    static void ResetFound();

private:
    static LRESULT CALLBACK FinderProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void ShowFound(HWND dialog, HWND found);
};
