// The pen settings dialogs and the eraser dialog, and the seam through which
// the main dialog runs them (tests answer it with their own choices).
//
// So far the pen dialogs are least forms: they keep the values they are
// given and hand them back on OK; their buttons come with the pen type tables.
#pragma once

#include "VxFramework.h"

// What a pen dialog is given and hands back: the slot, its values and, for
// the dialogs that can switch slots, the main dialog's per-slot arrays.
struct PenDialogValues
{
    int slot = 0; // 0-based
    COLORREF color = 0;
    int kind = 0;
    int width = 1;
    COLORREF backColor = 0;
    int* kinds = nullptr;
    int* colors = nullptr;
    int* widths = nullptr;
};

enum PenDialogKind
{
    PenDialogSet2,   // one slot
    PenDialogSet3,   // common settings, switches slots
    PenDialogQe,     // common settings of the quick edition, switches slots
    PenDialogDouble, // two-colour pens, switches slots
    PenDialogFigure  // figure pens, one slot
};

class IPenDialogs
{
public:
    virtual ~IPenDialogs() = default;
    // Runs the dialog modally over values; IDOK or IDCANCEL.
    virtual INT_PTR RunPenDialog(PenDialogKind which, PenDialogValues& values) = 0;
    virtual INT_PTR RunEraserDialog() = 0;
};

// The real dialogs.
IPenDialogs& RealPenDialogs();

// A pen dialog's values: the Set operations before it runs, the Get
// operations after OK.
class CPenDialogBase : public CDialog
{
public:
    CPenDialogBase(UINT idd, CWnd* pParent) : CDialog(idd, pParent) {}
    void SetPen(COLORREF color, int kind)
    {
        m_color = color;
        m_kind = kind;
    }
    void GetPen(COLORREF& color, int& kind) const
    {
        color = m_color;
        kind = m_kind;
    }
    void SetWidth(int width) { m_width = width; }
    int GetWidth() const { return m_width; }

protected:
    COLORREF m_color = 0;
    int m_kind = 0;
    int m_width = 1;
};

// The dialogs that can switch to another slot.
class CPenSwitchDialogBase : public CPenDialogBase
{
public:
    using CPenDialogBase::CPenDialogBase;
    int m_nPenIndex = 0;
    int* m_pKinds = nullptr;
    int* m_pColors = nullptr;
    int* m_pWidths = nullptr;
};

class CPenSet2Dlg : public CPenDialogBase
{
public:
    enum
    {
        IDD = 466
    };
    explicit CPenSet2Dlg(CWnd* pParent = NULL) : CPenDialogBase(IDD, pParent) {}
};

class CPenSet3Dlg : public CPenSwitchDialogBase
{
public:
    enum
    {
        IDD = 477
    };
    explicit CPenSet3Dlg(CWnd* pParent = NULL) : CPenSwitchDialogBase(IDD, pParent) {}
};

class CPenSetQeDlg : public CPenSwitchDialogBase
{
public:
    enum
    {
        IDD = 488
    };
    explicit CPenSetQeDlg(CWnd* pParent = NULL) : CPenSwitchDialogBase(IDD, pParent) {}
};

class CPenSetDoDlg : public CPenSwitchDialogBase
{
public:
    enum
    {
        IDD = 478
    };
    explicit CPenSetDoDlg(CWnd* pParent = NULL) : CPenSwitchDialogBase(IDD, pParent) {}
    void SetFaceColor(COLORREF color, int kind)
    {
        m_color = color;
        m_kind = kind;
    }
    void GetFaceColor(COLORREF& color) const { color = m_color; }
    void SetBackColor(COLORREF color, int kind)
    {
        m_backColor = color;
        m_kind = kind;
    }
    void GetBackColor(COLORREF& color) const { color = m_backColor; }
    // The two-colour kind (9 or 10), set before and read after the dialog.
    int m_nKind = 9;

private:
    COLORREF m_backColor = 0;
};

class CPenSetFgDlg : public CPenDialogBase
{
public:
    enum
    {
        IDD = 491
    };
    explicit CPenSetFgDlg(CWnd* pParent = NULL) : CPenDialogBase(IDD, pParent) {}
};
