// The pen settings dialogs and the eraser dialog. The main dialog runs them
// through the prompts role (IPrompts.h), which tests answer with their own
// choices.
//
// Every pen dialog is used the same way: the caller presets it with the Set
// operations from a pen slot, runs it modally and after OK reads the choice
// back with the Get operations. The dialogs translate between their buttons
// and (kind, colour, width) through the pen type tables alone; the free
// colour is the one value they keep themselves.
#pragma once

#include "ColorButton.h"
#include "DrawWnd.h"
#include "IPrompts.h"
#include "VxFramework.h"

class IToolbarWindow;

// Runs the dialog modally over values; IDOK or IDCANCEL.
INT_PTR RunPenDialog(PenDialogKind which, PenDialogValues& values);
INT_PTR RunEraserDialog();

// The open pen dialog that showing or hiding the board or the tool bar closes
// (WM_CLOSE, which cancels it); NULL while none is open.
HWND OpenPenDialogWindow();

// The width buttons, the table check and the modal state every pen dialog
// shares. Button indexes are -1 while no button is chosen.
class CPenDialogBase : public CDialog
{
public:
    CPenDialogBase(UINT idd, CWnd* pParent) : CDialog(idd, pParent) {}

    // The width's button (none for a width without a row) / the chosen
    // width, 1 when none is chosen.
    void SetWidth(int width);
    int GetWidth() const;

    int m_nWidth = -1;

    BOOL OnInitDialog() override;
    afx_msg void OnDestroy() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // A message box naming the dialog when the tables are not the size its
    // buttons were made for; the dialog goes on.
    static void CheckTableSize(int actual, int expected, const char* text);
    DECLARE_MESSAGE_MAP()
};

// A button of a choice group and the table row it stands for.
struct PenChoiceButton
{
    int id;
    int row;
};

// The dialogs with a pen group over one pen table: the main table's pens and
// markers, or the figure pens.
class CPenChoiceDialog : public CPenDialogBase
{
public:
    CPenChoiceDialog(UINT idd, CWnd* pParent) : CPenDialogBase(idd, pParent) {}

    // The pen's row (a kind-0 colour that no fixed pen has becomes the free
    // colour) / the chosen row's colour and kind. Without a chosen row the
    // preset colour and kind come back as they were given.
    void SetPen(COLORREF color, int kind);
    void GetPen(COLORREF& color, int& kind) const;

    // The pen number of the chosen row, -1 for none.
    int m_nPen = -1;
    // The colour button of the free-colour pen (dialogs that have one).
    CColorButton m_btnColor;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // A pen button clicked clears every other one, also a hidden one (hidden
    // radio buttons are left out of their group's automatic unchecking).
    afx_msg void OnPenClicked(UINT id);
    // The colour pop-up closed: the free-colour pen becomes the choice.
    afx_msg LRESULT OnColourCloseUp(WPARAM wParam, LPARAM lParam);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // What OK does once the buttons are read: the free colour is stored.
    virtual void Accept();
    // The buttons of the pen group, in row order.
    virtual const PenChoiceButton* PenButtons(int& count) const;
    virtual int FindPenRow(int kind, COLORREF color) const;
    virtual bool PenOfRow(int row, int& kind, COLORREF& color) const;
    virtual int PenIconOfRow(int row) const;
    // The pen group is made for the main table's 16 rows.
    virtual bool UsesMainTable() const { return true; }
    // The dialog has the free-colour pen, its colour button and group.
    virtual bool HasFreeColour() const { return true; }
    // The table check's text.
    virtual const char* TableText() const { return "PenSet2DlgとPenTypeInfoのテーブルサイズが違っています"; }
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_crPreset = 0;
    int m_nPresetKind = 0;
};

class CPenSet2Dlg : public CPenChoiceDialog
{
public:
    enum
    {
        IDD = 466
    };
    explicit CPenSet2Dlg(CWnd* pParent = NULL) : CPenChoiceDialog(IDD, pParent) {}

    BOOL OnInitDialog() override;
};

// The common pen dialogs: the slot chosen from the tool bar's pen buttons,
// the eraser preset shared by every pen.
class CPenSwitchDialogBase : public CPenChoiceDialog
{
public:
    using CPenChoiceDialog::CPenChoiceDialog;

    int m_nPenIndex = 0;
    int* m_pKinds = nullptr;
    int* m_pColors = nullptr;
    int* m_pWidths = nullptr;
    // The tool bar whose pen buttons the slot combo lists and whose pen
    // button OK presses; none: the combo lists nothing and OK presses nothing.
    IToolbarWindow* m_pToolbar = nullptr;
    // Eraser preset 0 to 3, -1 for none.
    int m_nEraser = -1;

    BOOL OnInitDialog() override;
    afx_msg void OnDestroy() override;
    afx_msg void OnSlotChanged();
    void OnTimer(UINT_PTR nIDEvent) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void Accept() override;
    virtual int SlotEntries() const = 0;
    DECLARE_MESSAGE_MAP()
};

class CPenSet3Dlg : public CPenSwitchDialogBase
{
public:
    enum
    {
        IDD = 477
    };
    explicit CPenSet3Dlg(CWnd* pParent = NULL) : CPenSwitchDialogBase(IDD, pParent) {}

    BOOL OnInitDialog() override;

protected:
    const PenChoiceButton* PenButtons(int& count) const override;
    bool HasFreeColour() const override { return false; }
    const char* TableText() const override { return "PenSet3DlgとPenTypeInfoのテーブルサイズが違っています"; }
    int SlotEntries() const override { return 3; }
};

class CPenSetQeDlg : public CPenSwitchDialogBase
{
public:
    enum
    {
        IDD = 488
    };
    explicit CPenSetQeDlg(CWnd* pParent = NULL) : CPenSwitchDialogBase(IDD, pParent) {}

    BOOL OnInitDialog() override;

protected:
    int SlotEntries() const override { return 2; }
};

// The two-colour pens: a face and a back colour over the rows of the pen's
// kind (9 or 10), with a sample of the pen.
class CPenSetDoDlg : public CPenDialogBase
{
public:
    enum
    {
        IDD = 478
    };
    explicit CPenSetDoDlg(CWnd* pParent = NULL) : CPenDialogBase(IDD, pParent) {}

    // The colour's row of the kind's table / the chosen row's colour; the
    // colour is left as it is when no row is chosen.
    void SetFaceColor(COLORREF color, int kind);
    void GetFaceColor(COLORREF& color) const;
    void SetBackColor(COLORREF color, int kind);
    void GetBackColor(COLORREF& color) const;

    // The two-colour kind (9 or 10), set before and read after the dialog.
    int m_nKind = 9;
    int m_nFace = -1;
    int m_nBack = -1;
    // Handed through for the runner; the dialog keeps the slot.
    int m_nPenIndex = 0;
    int* m_pKinds = nullptr;
    int* m_pColors = nullptr;
    int* m_pWidths = nullptr;
    // The pen sample over the frame "色とサイズの確認".
    CDrawWnd m_wndSample;

    BOOL OnInitDialog() override;
    // A face, back or width button: the sample shows the choice.
    afx_msg void OnChoiceClicked(UINT id);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void UpdateSample();
    DECLARE_MESSAGE_MAP()

private:
    // The preset colours, which the sample shows while no row is chosen.
    COLORREF m_crFace = 0;
    COLORREF m_crBack = 0;
};

class CPenSetFgDlg : public CPenChoiceDialog
{
public:
    enum
    {
        IDD = 491
    };
    explicit CPenSetFgDlg(CWnd* pParent = NULL) : CPenChoiceDialog(IDD, pParent) {}

protected:
    const PenChoiceButton* PenButtons(int& count) const override;
    int FindPenRow(int kind, COLORREF color) const override;
    bool PenOfRow(int row, int& kind, COLORREF& color) const override;
    int PenIconOfRow(int row) const override;
    bool UsesMainTable() const override { return false; }
    bool HasFreeColour() const override { return false; }
    const char* TableText() const override { return "PenSetFgDlgとPenTypeInfoのテーブルサイズが違っています"; }
};
