// The version box of "Information".
#pragma once

#include "Label.h"
#include "VxFramework.h"

class CAboutDlg : public CDialog
{
public:
    enum
    {
        IDD = 100
    };
    explicit CAboutDlg(CWnd* pParent = NULL);

    BOOL OnInitDialog() override;
    // The link label: the maker's home page; the dialog closes with OK.
    void OnLinkClicked();

    // The link was used: on the way out the board steps aside for the browser.
    bool m_bLinkUsed = false;
    // The red notice and the link label.
    CLabel m_notice;
    CLabel m_link;

protected:
    void OnDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()
};
