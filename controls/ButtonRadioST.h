// A CButtonST face that behaves visually like a radio button: sunken while
// pressed or checked, white inside a sunken frame while it has the focus.
#pragma once

#include "ButtonST.h"

class CButtonRadioST : public CButtonST
{
public:
    CButtonRadioST() {}

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
};
