#include "ThumbnailCatalog.h"

#include "CellPictures.h"
#include "DibHelpers.h"
#include "FileHelpers.h"
#include "ImageFiles.h"
#include "PathHelpers.h"
#include "SettingsFile.h"

#include <gdiplus.h>

CString ThumbnailCatalog::FolderOf(bool backgrounds)
{
    char path[MAX_PATH] = "";
    GetDataFolderFile(path, backgrounds ? "catalogBack" : "catalog", MAX_PATH, FALSE);
    return path;
}

bool ThumbnailCatalog::CreateFolder() const
{
    CreateFolderTree(m_strFolder);
    DWORD attributes = GetFileAttributesA(m_strFolder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

CString ThumbnailCatalog::EntryPath(const char* name) const
{
    CString path;
    path.Format("%s\\%s", (const char*)m_strFolder, name);
    return path;
}

SIZE ThumbnailCatalog::FitSize(int width, int height, int boxWidth, int boxHeight, bool enlarge)
{
    if (width <= 0)
        width = 1;
    if (height <= 0)
        height = 1;
    SIZE size = {width, height};
    if (!enlarge && width <= boxWidth && height <= boxHeight)
        return size;
    long long byWidth = (long long)boxWidth * 1000 / width;
    long long byHeight = (long long)boxHeight * 1000 / height;
    long long scale = byWidth < byHeight ? byWidth : byHeight;
    size.cx = (LONG)(width * scale / 1000);
    size.cy = (LONG)(height * scale / 1000);
    return size;
}

bool ThumbnailCatalog::IsCurrent(const char* picturePath, const char* entryPath)
{
    WIN32_FILE_ATTRIBUTE_DATA picture, entry;
    if (!GetFileAttributesExA(picturePath, GetFileExInfoStandard, &picture) ||
        !GetFileAttributesExA(entryPath, GetFileExInfoStandard, &entry))
        return false;
    // Only a file is an entry: a folder of its name that happens to share
    // the picture's time is not a thumbnail.
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return false;
    return CompareFileTime(&picture.ftLastWriteTime, &entry.ftLastWriteTime) == 0;
}

ThumbnailCatalog::Refreshed ThumbnailCatalog::Refresh(const char* folder, const char* name, int boxWidth, int boxHeight,
                                                      bool enlarge, HWND window, SIZE* size) const
{
    CString picturePath;
    picturePath.Format("%s\\%s", folder, name);
    CString entryPath = EntryPath(name);
    if (IsCurrent(picturePath, entryPath))
        return Refreshed::Current;
    const auto fit = [&](int width, int height) { return FitSize(width, height, boxWidth, boxHeight, enlarge); };
    SIZE fitted = {0, 0};
    bool written = false;
    // A JPEG whose eighth covers the entry is read at that size: a fraction
    // of a whole decode.
    SIZE full = {0, 0};
    if (auto small = MakeCellPictureFromEighth(picturePath, fit, &full))
    {
        fitted = fit(full.cx, full.cy);
        HGLOBAL dib = CellPictureToDib(*small);
        written = dib != NULL && WriteEntry(dib, entryPath, fitted.cx, fitted.cy, window);
        if (dib != NULL)
            ::GlobalFree(dib);
    }
    else
    {
        ImageInfoBlock info = {};
        if (!CallIKFileType(picturePath, 0, &info))
            return Refreshed::Failed;
        HGLOBAL picture = CallIKFileLoad(picturePath, 0, 0, "", "", "");
        if (picture == NULL)
            return Refreshed::Failed;
        fitted = FitSize(info.width, info.height, boxWidth, boxHeight, enlarge);
        written = WriteEntry(picture, entryPath, fitted.cx, fitted.cy, window);
        CallIKFreeMemory(picture);
    }
    // An entry that could not be written is not recorded: the grid would
    // take the picture for cached and draw from a file that is not there.
    if (!written)
    {
        ::DeleteFileA(entryPath);
        return Refreshed::Failed;
    }
    CopyFileTimes(picturePath, entryPath);
    if (size != NULL)
        *size = fitted;
    return Refreshed::Written;
}

bool ThumbnailCatalog::WriteEntry(HGLOBAL picture, const char* path, int width, int height, HWND window)
{
    if (width <= 0 || height <= 0)
        return false;
    HDC windowDC = ::GetDC(window);
    HDC memoryDC = ::CreateCompatibleDC(windowDC);
    HBITMAP bitmap = ::CreateCompatibleBitmap(windowDC, width, height);
    bool written = false;
    if (memoryDC != NULL && bitmap != NULL)
    {
        HGDIOBJ old = ::SelectObject(memoryDC, bitmap);
        CPalette palette;
        CreateDibPalette(picture, &palette);
        DrawDib(memoryDC, 0, 0, width, height, picture, &palette, SRCCOPY, FALSE, FALSE);
        ::SelectObject(memoryDC, old);
        HGLOBAL dib = BitmapToDib(bitmap);
        if (dib != NULL)
        {
            written = SaveDibAsJpeg(dib, path, FALSE) != 0;
            ::GlobalFree(dib);
        }
    }
    if (bitmap != NULL)
        ::DeleteObject(bitmap);
    if (memoryDC != NULL)
        ::DeleteDC(memoryDC);
    ::ReleaseDC(window, windowDC);
    return written;
}

void ThumbnailCatalog::PurgeExtension(const char* extension) const
{
    CString pattern;
    pattern.Format("%s\\*.%s", (const char*)m_strFolder, extension);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
    {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            DeleteFileA(EntryPath(found.cFileName));
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

bool ThumbnailCatalog::CheckBoxSize(int boxWidth, int boxHeight) const
{
    if (IniGetIntValue("Thumb", "PicW", 0) == boxWidth && IniGetIntValue("Thumb", "PicH", 0) == boxHeight)
        return false;
    IniWriteInt("Thumb", "PicW", boxWidth);
    IniWriteInt("Thumb", "PicH", boxHeight);
    for (const char* extension : {"BMP", "JPG", "PNG"})
        PurgeExtension(extension);
    return true;
}
