// The text dialog of the text tool: the text typed (with its history), its
// font, size and style, text colour, background colour or transparency and
// frame width, with a preview of the box the text tool will place.
#pragma once

#include "StampFontLists.h"
#include "VxFramework.h"

#include <vector>

// The own-colour index of the dialog's two colour groups.
const int TEXTDLG_OWN_COLOR = 8;

class CTextDlg : public CTypedTextDlg
{
public:
    enum
    {
        IDD = 458
    };

    explicit CTextDlg(CWnd* pParent = NULL);

    // Preset by the text tool and taken back after OK. A colour that is not
    // one of the eight radios' becomes the group's own colour.
    COLORREF m_crTextColor = 0;
    COLORREF m_crBackColor = 0xFFFFFF;
    int m_nMarker = 0;
    int m_nBackTrans = 0;
    int m_nFrameSize = 1;
    CString m_strText;
    LOGFONTA m_logFont = {};

    int GetTextColorIndex() const { return m_nTextColorIndex; }
    int GetBackColorIndex() const { return m_nBackColorIndex; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnBack();
    afx_msg void OnForward();
    afx_msg void OnControlChanged();
    afx_msg void OnColorClicked(UINT nID);
    afx_msg void OnOwnTextColor();
    afx_msg void OnOwnBackColor();
    afx_msg void OnHandwriting();
    afx_msg void OnTimer(UINT_PTR nIDEvent) override;
    afx_msg void OnMove(int x, int y) override;
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    void ReadControls();
    void RebuildFont();
    void DrawPreview() override;
    void ChooseOwnColor(int ownId, const DialogColorRow* rows, int& index, COLORREF& own);
    void AttachPanel(bool attach);

    int m_nTextColorIndex = 0;
    int m_nBackColorIndex = 0;
    COLORREF m_crOwnText = 0;
    COLORREF m_crOwnBack = 0xFFFFFF;
    int m_nRec = 0;
    bool m_bReady = false;
};
