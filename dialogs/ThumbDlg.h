// The picture open dialog: a folder and its pictures, of which the user
// chooses one or several. In this least form the folder is typed and the
// pictures are listed by name; the opener reads the choice after OK.
#pragma once

#include "VxFramework.h"

// A dialog of a typed folder and its pictures listed by name, above the
// board and modal to it while it is up.
class CPictureListDlg : public CDialog
{
public:
    // The folder listed; after OK the folder the choice was made in.
    CString m_strFolder;
    // After OK: the chosen pictures' file names, in list order.
    CStringArray m_chosenNames;

    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDestroy() override;
    afx_msg void OnFolderChange();

protected:
    CPictureListDlg(UINT idd, CWnd* pParent) : CDialog(idd, pParent) {}
    // Whether the dialog opened without a folder starts in [Thumb]
    // StampFolder.
    virtual bool StartsInStampFolder() const = 0;
    DECLARE_MESSAGE_MAP()
};

class CThumbDlg : public CPictureListDlg
{
public:
    enum
    {
        IDD = 446
    };

    explicit CThumbDlg(CWnd* pParent = NULL) : CPictureListDlg(IDD, pParent) {}

    // What the dialog is opened for (370: the picture stamp, which starts in
    // [Thumb] StampFolder when no folder is given).
    int m_nPurpose = 0;
    // Shows the "回転" button, which turns the chosen pictures by 90 degrees
    // a click; the angle they are to be loaded at (0, 90, 180, 270).
    bool m_bRotateButton = false;
    int m_nAngle = 0;

    BOOL OnInitDialog() override;
    afx_msg void OnRotate();

protected:
    bool StartsInStampFolder() const override { return m_nPurpose == 370; }
    DECLARE_MESSAGE_MAP()
};

// The picture files of folder, by name, into the dialog's list box.
void FillPictureList(CWnd& dialog, const char* folder);
// The selected names of the dialog's list box, in list order.
void ReadChosenPictures(const CWnd& dialog, CStringArray& names);
