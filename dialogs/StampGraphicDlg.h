// The picture-stamp browser: chooses the picture that the picture-stamp tool
// stamps. Two faces in one window: the narrow choose face ("絵スタンプの設定")
// with the thumbnails of the stamp folder, and the set-up face
// ("絵スタンプファイルの設定") that adds the folder tree and the favourite
// stamp folders for choosing that folder ([Stamp] TreePath, SelLikeNo).
#pragma once

#include "PicturePickerDlg.h"

class CStampGraphicDlg : public CPicturePickerDlg
{
public:
    enum
    {
        IDD = 455
    };

    enum Mode
    {
        ModeChoose = 0,
        ModeSetUp = 1,
    };

    explicit CStampGraphicDlg(CWnd* pParent = NULL);

    // After OK: the folder listed and the selected picture (at most one).
    CString m_strFolder;
    CStringArray m_chosenNames;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnSetUp();

    int GetMode() const { return m_nMode; }
    const CString& GetRememberedFolder() const { return m_strRemembered; }
    int GetRememberedFavourite() const { return m_nRememberedFavourite; }

protected:
    void OnFavouriteListed(int index) override;
    void OnTreeFolderListed(const CString& folder, int favourite) override;
    DECLARE_MESSAGE_MAP()

private:
    void LayOut();
    // [Stamp] TreePath, or the factory stamps while it names no folder.
    CString StoredFolder() const;

    int m_nMode = ModeChoose;
    CString m_strRemembered;
    int m_nRememberedFavourite = -1;
    RECT m_initialWindow = {0, 0, 0, 0};
    // Client rectangles as the dialog opened, by the ids below.
    RECT m_initial[6] = {};
};
