// The simple picture dialog: a narrow picker that stays open while the user
// works. It shows the pictures of the folder the picture open dialog last
// used and stamps the selected ones on the current page ("読み込み"), or in
// background mode puts a picture on the whiteboard as its background the
// moment it is clicked. Its folder tree and favourites are hidden and only
// carry the folder state.
#pragma once

#include "PicturePickerDlg.h"

// How the dialog puts a picture on the current page: as a stamp centred on a
// point, or as the page's background.
class IPicturePlacer
{
public:
    virtual ~IPicturePlacer() = default;
    virtual bool PlaceStamp(const char* path, int x, int y) = 0;
    virtual bool PlaceBackground(const char* path) = 0;
};

// The page loaders of the main board.
class PagePicturePlacer : public IPicturePlacer
{
public:
    bool PlaceStamp(const char* path, int x, int y) override;
    bool PlaceBackground(const char* path) override;
};

class CThumbSpDlg : public CPicturePickerDlg
{
public:
    enum
    {
        IDD = 494
    };

    explicit CThumbSpDlg(CWnd* pParent = NULL);

    // Inputs, set before DoModal.
    // Background mode when not empty: the [Thumb] keys that end in "Back",
    // the background favourites and the "catalogBack" cache; also the
    // folder shown while [Thumb] TreePathBack names none.
    CString m_strBackgroundFolder;
    int m_nColumns = 2;
    int m_nRows = 2;
    // A click on a picture not yet selected makes it the page's background
    // at once; "読み込み" and "全選択解除" are hidden.
    BOOL m_bLoadOnClick = FALSE;
    BOOL m_bMultiple = FALSE;
    // Where the pictures go; the main board's page loaders unless replaced.
    IPicturePlacer* m_pPlacer;

    // Where the k-th stamped picture of one "読み込み" is placed.
    static POINT StampPlace(int k) { return {100 + 45 * k, 200}; }

    // The two openers: "FileBackground" (the program folder's backgrounds, a
    // click loads one) and "FileImage" (5 x 4 pictures, several at a time).
    static void RunBackgrounds(CWnd* pParent);
    static void RunPictures(CWnd* pParent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // IThumbnailGridHost
    bool MultipleSelection() const override { return m_bMultiple != FALSE; }

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) override;
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    afx_msg void OnLoad();
    afx_msg void OnClearSelection();
    afx_msg void OnPrevious();
    afx_msg void OnNext();

    bool LoadedSomething() const { return m_bLoaded; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    bool IsBackgroundMode() const { return !m_strBackgroundFolder.IsEmpty(); }
    void Click(UINT nFlags, CPoint point, bool doubleClick);
    void StoreFolder(bool withFavourite);

    bool m_bLoaded = false;
    PagePicturePlacer m_pagePlacer;
};
