#include "PictureCache.h"

#include "FileHelpers.h"
#include "PathHelpers.h"
#include "PictureDecoding.h"
#include "WorkFolders.h"

#include <mutex>
#include <vector>

CArray<tabGdiBmpData> gaGdiBmpData;

namespace {

// The board thread and the auto-save worker both draw pages: lookups and
// appends are serialised.
std::recursive_mutex& CacheLock()
{
    static std::recursive_mutex lock;
    return lock;
}

struct FileStamp
{
    bool exists = false;
    ULONGLONG write = 0, size = 0;
};

FileStamp StampOf(const char* path)
{
    FileStamp s;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path && *path && GetFileAttributesExA(path, GetFileExInfoStandard, &data))
    {
        s.exists = true;
        s.write = ((ULONGLONG)data.ftLastWriteTime.dwHighDateTime << 32) | data.ftLastWriteTime.dwLowDateTime;
        s.size = ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    }
    return s;
}

// Decoded from the file's bytes in memory, so that the file stays free to be
// rewritten or deleted while the picture is cached; the bitmap holds its own
// pixels, so the bytes go once it is made. Null for a file that the picture
// check refuses.
Gdiplus::Bitmap* DecodeFile(const char* path)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    const DWORD size = GetFileSize(file, nullptr);
    std::vector<BYTE> bytes;
    bool read = false;
    if (size != INVALID_FILE_SIZE && size > 0)
    {
        bytes.resize(size);
        DWORD got = 0;
        read = ReadFile(file, bytes.data(), size, &got, nullptr) && got == size;
    }
    CloseHandle(file);
    return read ? DecodeCheckedPicture(bytes.data(), bytes.size()) : nullptr;
}

// An entry whose decoded file was rewritten since is decoded again in place;
// when the file is gone the picture decoded last is kept.
void RefreshIfRewritten(tabGdiBmpData& e)
{
    FileStamp now = StampOf(e.loadedFrom);
    if (!now.exists || (now.write == e.loadedWrite && now.size == e.loadedSize))
        return;
    Gdiplus::Bitmap* fresh = DecodeFile(e.loadedFrom);
    if (!fresh)
        return;
    delete e.bitmap;
    e.bitmap = fresh;
    e.loadedWrite = now.write;
    e.loadedSize = now.size;
    if (e.path == e.loadedFrom)
    {
        e.pathWrite = now.write;
        e.pathSize = now.size;
        e.fileTime = GetFileTimeOfDay(e.path);
    }
}

} // namespace

int FindOrLoadCachedPicture(const char* path, const char* workFileName, int, int copyFirst)
{
    std::lock_guard<std::recursive_mutex> hold(CacheLock());
    CString asked = path ? path : "";
    const CString workName = workFileName ? workFileName : "";

    if (asked.IsEmpty())
    {
        for (INT_PTR i = 0; i < gaGdiBmpData.GetSize(); ++i)
            if (!workName.IsEmpty() && GetFileNameOfPath(gaGdiBmpData[i].loadedFrom) == workName)
            {
                RefreshIfRewritten(gaGdiBmpData[i]);
                return (int)i;
            }
        asked = GetWorkTempFile(workName);
        if (workName.IsEmpty() || !FileExists(asked))
            return -1;
    }
    const int time = GetFileTimeOfDay(asked);
    const FileStamp stamp = StampOf(asked);

    for (INT_PTR i = 0; i < gaGdiBmpData.GetSize(); ++i)
    {
        tabGdiBmpData& e = gaGdiBmpData[i];
        // The same path at the same write time and size (the time of day
        // alone would take a file rewritten within the second, or a day
        // later, for the old one).
        bool same = e.path == asked && e.fileTime == time && e.pathWrite == stamp.write && e.pathSize == stamp.size;
        if (same || e.loadedFrom == asked || (!workName.IsEmpty() && GetFileNameOfPath(e.loadedFrom) == workName))
        {
            RefreshIfRewritten(e);
            return (int)i;
        }
    }

    CString loadedFrom = asked;
    if (copyFirst)
    {
        loadedFrom = FindFreePageFilePath(PageFilePicture);
        if (loadedFrom.IsEmpty() || !CopyFileA(asked, loadedFrom, FALSE))
            return -1;
        SetFileAttributesA(loadedFrom, FILE_ATTRIBUTE_NORMAL);
    }
    const FileStamp loadedStamp = StampOf(loadedFrom);
    Gdiplus::Bitmap* bitmap = DecodeFile(loadedFrom);
    if (!bitmap)
    {
        // Not a picture GDI+ reads: the caller may try the imaging library.
        if (copyFirst)
            DeleteFileA(loadedFrom);
        return -1;
    }
    tabGdiBmpData e;
    e.bitmap = bitmap;
    e.path = asked;
    e.fileTime = time;
    e.loadedFrom = loadedFrom;
    e.loadedWrite = loadedStamp.write;
    e.loadedSize = loadedStamp.size;
    e.pathWrite = stamp.write;
    e.pathSize = stamp.size;
    return (int)gaGdiBmpData.Add(e);
}

int GetCachedPictureSize(const char* path, const char* workFileName, int ignored, int& width, int& height, int,
                         int copyFirst)
{
    std::lock_guard<std::recursive_mutex> hold(CacheLock());
    int index = FindOrLoadCachedPicture(path, workFileName, ignored, copyFirst);
    if (index < 0)
        return index;
    width = (int)gaGdiBmpData[index].bitmap->GetWidth();
    height = (int)gaGdiBmpData[index].bitmap->GetHeight();
    return index;
}

CString GetCachedPictureCopyPath(int index)
{
    std::lock_guard<std::recursive_mutex> hold(CacheLock());
    if (index < 0 || index >= gaGdiBmpData.GetSize())
        return CString();
    return gaGdiBmpData[index].loadedFrom;
}

int DrawCachedPicture(HDC hdc, const char* path, const char* workFileName, int frameIndex, int boxLeft, int boxTop,
                      int boxWidth, int boxHeight, int drawWidth, int drawHeight, BOOL keyTransparent, int angle,
                      COLORREF, DWORD)
{
    Gdiplus::Bitmap* clone = nullptr;
    {
        std::lock_guard<std::recursive_mutex> hold(CacheLock());
        int index = FindOrLoadCachedPicture(path, workFileName, frameIndex, 0);
        if (index < 0)
            return index;
        Gdiplus::Bitmap* bitmap = gaGdiBmpData[index].bitmap;
        const int w = (int)bitmap->GetWidth(), h = (int)bitmap->GetHeight();
        // The key colour is cleared in a copy, never in the cached picture;
        // that copy needs an alpha channel.
        clone = bitmap->Clone(0, 0, w, h, keyTransparent ? PixelFormat32bppARGB : bitmap->GetPixelFormat());
    }
    if (!clone)
        return 0;
    if (frameIndex > 0)
        clone->SelectActiveFrame(&Gdiplus::FrameDimensionPage, (UINT)frameIndex);

    Gdiplus::Graphics graphics(hdc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);

    if (keyTransparent)
    {
        Gdiplus::Rect all(0, 0, (INT)clone->GetWidth(), (INT)clone->GetHeight());
        Gdiplus::BitmapData data;
        if (clone->LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB,
                            &data) == Gdiplus::Ok)
        {
            BYTE* first = static_cast<BYTE*>(data.Scan0);
            const UINT32 key = *reinterpret_cast<UINT32*>(first) & 0x00FFFFFF;
            for (UINT y = 0; y < data.Height; ++y)
            {
                auto* row = reinterpret_cast<UINT32*>(first + (ptrdiff_t)y * data.Stride);
                for (UINT x = 0; x < data.Width; ++x)
                    if ((row[x] & 0x00FFFFFF) == key)
                        row[x] &= 0x00FFFFFF;
            }
            clone->UnlockBits(&data);
        }
    }

    const int cx = boxLeft + boxWidth / 2, cy = boxTop + boxHeight / 2;
    graphics.TranslateTransform((Gdiplus::REAL)cx, (Gdiplus::REAL)cy);
    if (angle != 0)
        graphics.RotateTransform((Gdiplus::REAL)(360 - angle));
    graphics.TranslateTransform((Gdiplus::REAL)-cx, (Gdiplus::REAL)-cy);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.DrawImage(clone, cx - drawWidth / 2, cy - drawHeight / 2, drawWidth, drawHeight);
    delete clone;
    return 0;
}

void ClearPictureCache()
{
    std::lock_guard<std::recursive_mutex> hold(CacheLock());
    for (INT_PTR i = 0; i < gaGdiBmpData.GetSize(); ++i)
        delete gaGdiBmpData[i].bitmap;
    gaGdiBmpData.RemoveAll();
}
