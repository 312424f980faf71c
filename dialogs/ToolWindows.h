// The tool windows that accompany the board: the pan window, the gallery
// panel and its settings dialog, the measuring dialog, the ink, shape and
// text property dialogs and the selection-menu button. They are closed
// together when the program closes, and each whiteboard or transparent board
// mode remembers which of them were shown.
#pragma once

class CPanWinDlg;
class CSideDlg;
class CSetSideDlg;
class CMeasDlg;
class CInkPropDlg;
class CShapePropDlg;
class CTextPropDlg;
class CMenuBtn;

// The windows of the main dialog; any may be missing.
struct ToolWindowSet
{
    CPanWinDlg* pan = nullptr;
    CSideDlg* gallery = nullptr;
    CSetSideDlg* gallerySettings = nullptr;
    CMeasDlg* measure = nullptr;
    CInkPropDlg* ink = nullptr;
    CShapePropDlg* shape = nullptr;
    CTextPropDlg* text = nullptr;
    CMenuBtn* menuButton = nullptr;
};

// Each window hidden with its open (or shown) flag cleared.
void CloseToolWindows(const ToolWindowSet& windows);

// Board modes 1, 2 and 8 each keep which windows were visible. save records
// them for the mode; otherwise they are shown or hidden as recorded, the
// settings dialog always closed and the selection-menu button hidden and
// disarmed. Any other mode does nothing.
void SaveOrRestoreToolWindows(const ToolWindowSet& windows, int boardMode, bool save);
// The record of every mode forgotten (a new run's).
void ForgetToolWindowRecord();
