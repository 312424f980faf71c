// The picture open dialog: the user picks a folder (in the folder tree, in
// the indented folder list below a base folder, or among the favourite
// folders), sees its pictures as pages of thumbnails, selects one or several
// and confirms. The dialog loads nothing itself: its opener reads the folder,
// the chosen names and the fit mode after OK.
#pragma once

#include "PicturePickerDlg.h"

#include <vector>

// One line of the folder list: its text (the folder's name behind two blanks
// per level below the base) and the folder's full path.
struct ThumbFolderLine
{
    CString text;
    CString path;
};

// The folder list for a base folder and the current folder: the base's
// sub-folders, and below each folder on the way down to the current one its
// own sub-folders, indented one level more. An empty base is the program's
// drive.
std::vector<ThumbFolderLine> BuildThumbFolderLines(const char* base, const char* current);
// The current folder after a click on the line of a folder: that folder, or
// when it is current already its parent, never a folder above the base.
CString ThumbFolderAfterClick(const char* clicked, const char* current, const char* base);

// The dialog's size on a monitor area: the largest 4:3 rectangle in the area
// shrunk by shrinkX on the left and on the right and by shrinkY at the top and
// at the bottom (halves rounded up).
SIZE ThumbDialogSize(const RECT& area, int shrinkX, int shrinkY);
// A child's rectangle (client coordinates) when the dialog window goes from
// oldSize to newSize: every value scaled with halves rounded up, and the top
// moved down by the caption height.
RECT ScaleThumbChild(const RECT& child, SIZE oldSize, SIZE newSize, int captionHeight);

class CThumbDlg : public CPicturePickerDlg
{
public:
    enum
    {
        IDD = 446
    };

    // What the dialog is opened for.
    enum
    {
        PurposeCaptureLoad = 360, // first folder [Thumb] GraphicsFolder (fixed) or TreePath
        PurposeStamp = 370,       // first folder [Thumb] StampFolder; one picture, no fit
    };

    explicit CThumbDlg(CWnd* pParent = NULL);

    // Inputs, set before DoModal.
    // Backgrounds instead of pictures when not empty (the openers give the
    // program folder's "background\"): the [Thumb] keys that end in "Back",
    // the background favourites and the "catalogBack" cache.
    CString m_strBackgroundFolder;
    // Capture-load mode: only the start folder ([Thumb] GraphicsFolder) is
    // shown; the folder and favourite controls are hidden and no setting
    // is stored.
    BOOL m_bFixedFolder = FALSE;
    // The first folder comes from the settings that m_nPurpose names.
    BOOL m_bStartFromSetting = FALSE;
    int m_nPurpose = 0;
    // Favourites editing (the gallery's "お気に入り設定"): no OK, the
    // favourites are written when the dialog closes.
    BOOL m_bFavouritesOnly = FALSE;

    // Outputs after OK: the folder listed, the selected names in list order
    // and how the pictures are fitted (0 not, 1 large pictures shrunk to the
    // screen, 2 the background fitted to the screen). Pictures are never
    // turned: the angle stays 0.
    CString m_strFolder;
    CStringArray m_chosenNames;
    int m_nFitMode = 0;
    int m_nAngle = 0;

    // The gallery's favourites editing: the picture favourites file holds
    // the user's changes when this returns.
    static void EditPictureFavourites(CWnd* pParent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // IThumbnailGridHost
    void ReadGridControls() override;
    bool MultipleSelection() const override;
    bool FinePicture() const override { return m_bFine != FALSE; }

    afx_msg void OnViewModeChanged();
    afx_msg void OnFolderLineClicked();
    afx_msg void OnGoBase();
    afx_msg void OnChangeBase();
    afx_msg void OnGridOptionChanged();
    afx_msg void OnPrevious();
    afx_msg void OnNext();

    // State a test reads.
    int GetGridSize() const { return m_nGrid; }
    int GetViewMode() const { return m_nViewMode; }
    const CString& GetListBase() const { return m_strListBase; }
    const CString& GetListCurrent() const { return m_strListCurrent; }
    const std::vector<ThumbFolderLine>& GetFolderLines() const { return m_lines; }

protected:
    CString CurrentFolder() const override;
    DECLARE_MESSAGE_MAP()

private:
    bool IsBackgroundMode() const { return !m_strBackgroundFolder.IsEmpty(); }
    bool IsCaptureLoad() const { return m_bFixedFolder != FALSE; }
    const char* Key(const char* picture, const char* background) const
    {
        return IsBackgroundMode() ? background : picture;
    }
    CString StartFolder();
    CString FactoryFolder() const;
    void ResizeToMonitor();
    void StretchForCaptureLoad();
    void ApplyViewMode();
    void RebuildFolderList();
    void ListFolder(const char* folder);
    void WriteListFolders(bool base);
    void SaveSettings();
    void TakeChoice();
    void WriteControls();

    BOOL m_bMultiple = FALSE;
    BOOL m_bFit = FALSE;
    BOOL m_bFine = TRUE;
    int m_nGrid = 4;
    int m_nViewMode = 1;
    CString m_strListBase;
    CString m_strListCurrent;
    std::vector<ThumbFolderLine> m_lines;
};
