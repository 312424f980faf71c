// The stamp file dialog: the stamp folder and its pictures, with a chosen
// flag per picture. In this least form the folder is typed and the pictures
// are listed by name.
#pragma once

#include "ThumbDlg.h"

class CStampGraphicDlg : public CPictureListDlg
{
public:
    enum
    {
        IDD = 455
    };

    // The folder listed is at first [Thumb] StampFolder; after OK the folder
    // of the choice.
    explicit CStampGraphicDlg(CWnd* pParent = NULL) : CPictureListDlg(IDD, pParent) {}

protected:
    bool StartsInStampFolder() const override { return true; }
};
