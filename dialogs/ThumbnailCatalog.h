// The thumbnail cache of the picture pickers: a folder ("catalog" for
// pictures, "catalogBack" for backgrounds, in the data folder) of small JPEG
// copies of the pictures shown, one per picture file name, carrying the
// picture's file times.
#pragma once

#include "VxFramework.h"

class ThumbnailCatalog
{
public:
    enum class Refreshed
    {
        Failed,  // the picture cannot be decoded or its entry not written
        Current, // the entry was up to date; nothing written
        Written, // a new entry was written
    };

    // The data folder's "catalog" or "catalogBack".
    static CString FolderOf(bool backgrounds);

    explicit ThumbnailCatalog(const char* folder = "") : m_strFolder(folder) {}
    void SetFolder(const char* folder) { m_strFolder = folder; }
    const CString& Folder() const { return m_strFolder; }
    // Creates the folder with every missing parent.
    bool CreateFolder() const;

    // The entry of a picture file name: folder\name.
    CString EntryPath(const char* name) const;

    // A picture of width x height fitted into box width x box height by the
    // per-mille scale, keeping its aspect; without enlarge a picture that
    // fits already keeps its size. A side of 0 counts as 1.
    static SIZE FitSize(int width, int height, int boxWidth, int boxHeight, bool enlarge);

    // An entry is current when both files exist and their last-write times
    // are equal. The creation and last-access times are copied onto entries
    // as well but not compared: this file system keeps no creation time and
    // moves the access time whenever a file is read.
    static bool IsCurrent(const char* picturePath, const char* entryPath);

    // Brings the entry of folder\name up to date for a box of boxWidth x
    // boxHeight; size gets the entry's size only when one was written (a
    // failed write leaves no entry and no size). window lends
    // its device context to the drawing.
    Refreshed Refresh(const char* folder, const char* name, int boxWidth, int boxHeight, bool enlarge, HWND window,
                      SIZE* size) const;

    // Draws the decoded picture stretched to width x height and saves it as
    // a JPEG at path; false when it could not be written.
    static bool WriteEntry(HGLOBAL picture, const char* path, int width, int height, HWND window);

    // Deletes every entry of the folder with this extension.
    void PurgeExtension(const char* extension) const;

    // The picture open dialog's record of its box size ([Thumb] PicW, PicH):
    // when the box changed, the new size is written and the BMP, JPG and PNG
    // entries are deleted so that they are rebuilt at the new size. True
    // when they were.
    bool CheckBoxSize(int boxWidth, int boxHeight) const;

private:
    CString m_strFolder;
};
