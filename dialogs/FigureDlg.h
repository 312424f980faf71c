// The figure dialogs: CFigureSetDlg chooses the kind, colour, width and
// fluorescent flag of new figures, CFigureDlg only colour, width and the
// flag. The caller presets them with the Set operations and m_nMarker and
// reads them back after OK.
#pragma once

#include "VxFramework.h"

// Icon of the figure kind with that record tag; the ellipse's (189) for a
// tag without a kind button.
int GetFigureKindIconId(int tag);
// n - 1, not below 0: a one-based setting as a list position.
int ToZeroBasedIndex(int n);

// Colour, width and the fluorescent rule, which both dialogs share.
class CFigureAttributesDlg : public CDialog
{
public:
    CFigureAttributesDlg(UINT idd, CWnd* pParent) : CDialog(idd, pParent) {}

    // The colour's button (-1 when no button has it) / the chosen colour,
    // 0 when none.
    void SetColor(COLORREF color);
    COLORREF GetColor() const;
    // The width's button (-1) / the chosen width, 1 when none.
    void SetWidth(int width);
    int GetWidth() const;

    // Radio indexes, -1 for none.
    int m_nColor = -1;
    int m_nWidth = -1;
    // "蛍光色": drawn as a translucent marker.
    int m_nMarker = 0;

    BOOL OnInitDialog() override;
    afx_msg void OnDestroy() override;
    // While the box is checked white and black are hidden, and a white or
    // black choice becomes red as the box gets checked.
    afx_msg void OnFluorescentClicked();
    // A hidden white or black choice keeps its check when another colour is
    // clicked (hidden radio buttons are left out of the automatic
    // unchecking), so the click clears every other colour.
    afx_msg void OnColorClicked(UINT id);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ShowWhiteAndBlack();
    DECLARE_MESSAGE_MAP()
};

class CFigureSetDlg : public CFigureAttributesDlg
{
public:
    enum
    {
        IDD = 449
    };
    explicit CFigureSetDlg(CWnd* pParent = NULL);

    // The kind's button by record tag (-1 when none) / the chosen kind's
    // tag, the ellipse (0x04FF) when none.
    void SetFigureKind(int tag);
    int GetFigureKind() const;

    int m_nKind = -1;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CFigureDlg : public CFigureAttributesDlg
{
public:
    enum
    {
        IDD = 460
    };
    explicit CFigureDlg(CWnd* pParent = NULL);

    BOOL OnInitDialog() override;
};
