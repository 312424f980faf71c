// The icon faces of the large choice buttons: plain owner-drawn buttons with
// 32 x 32 icons on the oldest systems, themed buttons over a lighter button
// face elsewhere. One face set is attached per dialog.
#pragma once

#include "ButtonST.h"
#include "ThemeHelperST.h"
#include "VxFramework.h"
#include "XPStyleButtonST.h"

class CChoiceFaces
{
public:
    enum
    {
        MAX_FACES = 10
    };

    CChoiceFaces();
    bool Themed() const { return m_bThemed; }
    // Gives the dialog's button the face of slot index with an icon (0 for
    // none).
    void Attach(CWnd* dialog, int index, int controlId, int iconId);
    // The themed face of a slot (attached only when Themed()).
    CXPStyleButtonST& ThemedFace(int index) { return m_themed[index]; }

private:
    bool m_bThemed;
    CThemeHelperST m_theme;
    CButtonST m_plain[MAX_FACES];
    CXPStyleButtonST m_themed[MAX_FACES];
};
