// The shape picker of the shape presets. It edits a block of eleven values
// (kind, shape id, line type, width, colour, start cap, end cap, fill colour,
// hatch, hatch colour, transparency): in this least form the shape comes
// from the list of the board's figure kinds and the width from its field;
// the other values are handed back as they were given.
#pragma once

#include "VxFramework.h"

class CShapeDlg : public CDialog
{
public:
    enum
    {
        IDD = 451
    };

    // The block is read when the dialog opens and written on OK only.
    explicit CShapeDlg(int (&block)[11], CWnd* pParent = NULL);

    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDestroy() override;

private:
    int (&m_block)[11];
    DECLARE_MESSAGE_MAP()
};
