// What the three picture pickers (the picture-stamp browser, the picture
// open dialog and the simple picture dialog) do differently with their
// favourites, their thumbnail cache and their thumbnail grid, in one table.
#pragma once

enum class PicturePicker
{
    StampBrowser,
    PictureOpen,
    SimplePicture,
};

struct PicturePickerTraits
{
    // Grid.
    bool paging;             // false: only the first page is ever shown
    int scanTickMs;          // pause between two batches of directory entries
    bool skipVectorTypes;    // metafile types are not listed
    bool captionNoExtension; // captions drop the extension
    bool fitUp;              // small pictures are enlarged to the box as well
    bool busyFlag;           // timer steps and clicks honour the busy flag
    bool doubleClickConfirms;
    bool captionFontPerCell;     // the caption font follows the box height
    // Grid messages.
    const char* noPictures;         // the folder cannot be searched
    const char* scanStarted;        // the scan is running
    const char* emptyPage;          // a page drawn with no pictures
    const char* emptyWithFolders;   // as emptyPage when the folder has sub-folders (NULL: emptyPage)
    const char* favouriteMissing;   // printf format of the favourite's folder
    const char* favouriteNotChosen; // NULL: nothing is said
    // Favourites editing.
    const char* noFolderToAdd;
    const char* chooseFavourite;
    bool proposeNameWithExtension; // the proposed title keeps the extension
    bool reselectAfterEdit;
};

const PicturePickerTraits& TraitsOf(PicturePicker picker);
