#include "ChoiceFaces.h"

#include "ColorHelpers.h"
#include "WindowsVersion.h"

CChoiceFaces::CChoiceFaces() : m_bThemed(!IsWindows9xOr2000()) {}

void CChoiceFaces::Attach(CWnd* dialog, int index, int controlId, int iconId)
{
    if (index < 0 || index >= MAX_FACES)
        return;
    if (m_bThemed)
    {
        CXPStyleButtonST& face = m_themed[index];
        face.SubclassDlgItem(controlId, dialog);
        face.SetThemeHelper(&m_theme);
        if (iconId != 0)
            face.SetIconIds(iconId, iconId);
        face.SetColor(CXpButtonST::ColorBackActive, GetThemedButtonHoverColor());
    }
    else
    {
        CButtonST& face = m_plain[index];
        face.SubclassDlgItem(controlId, dialog);
        if (iconId != 0)
            face.SetIconIds(iconId, 0, 32, 32);
    }
}
