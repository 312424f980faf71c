// A CXpButtonST whose background and border come from the visual style when
// the application is themed; otherwise it looks like the plain button.
#pragma once

#include "ThemeHelperST.h"
#include "XpButtonST.h"

class CXPStyleButtonST : public CXpButtonST
{
public:
    CXPStyleButtonST() : m_pTheme(NULL) {}

    // Not owned: the dialog keeps the helper beside the button.
    void SetThemeHelper(CThemeHelperST* pTheme) { m_pTheme = pTheme; }

    // Theme states of the push-button part.
    enum
    {
        StateNormal = 1,
        StateHot = 2,
        StatePressed = 3,
        StateDisabled = 4,
        StateDefaulted = 5
    };
    int GetThemeState() const;

protected:
    void OnDrawBackground(CDC* pDC, const CRect& rect) override;
    void OnDrawBorder(CDC* pDC, const CRect& rect) override;

private:
    BOOL IsThemed() const { return m_pTheme != NULL && m_pTheme->IsAppThemed(); }
    CThemeHelperST* m_pTheme;
};
