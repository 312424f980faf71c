#include "PictureCache.h"

#include "FileHelpers.h"
#include "PathHelpers.h"
#include "PictureDecoding.h"
#include "WorkFolders.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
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

// The local time of day (hhmmss) of a stamp's last write, -1 for a missing
// file: what GetFileTimeOfDay answers, without asking the file system again
// (a directory search under Wine, once for every picture drawn).
int TimeOfDay(const FileStamp& s)
{
    if (!s.exists)
        return -1;
    FILETIME written = {static_cast<DWORD>(s.write & 0xFFFFFFFFu), static_cast<DWORD>(s.write >> 32)};
    FILETIME local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&written, &local) || !FileTimeToSystemTime(&local, &st))
        return -1;
    return st.wHour * 10000 + st.wMinute * 100 + st.wSecond;
}

// Where the entries are, by the names a look-up compares: a page drawing
// looks up every picture, and walking the entries for each made drawing a
// page of many pictures quadratic. Entries are only appended (and all cleared
// at once), and the names an entry is found by never change, so the index
// follows the array by taking in the entries added since it last looked.
struct CacheIndex
{
    INT_PTR taken = 0;
    std::unordered_map<std::string, std::vector<int>> byPath; // every entry of the path, in order
    std::unordered_map<std::string, int> byLoadedFrom;        // the first entry decoded from the file
    std::unordered_map<std::string, int> byLoadedName;        // the first entry whose decoded file has the name
};

CacheIndex& Index()
{
    static CacheIndex index;
    if (index.taken > gaGdiBmpData.GetSize())
        index = CacheIndex();
    for (; index.taken < gaGdiBmpData.GetSize(); ++index.taken)
    {
        const tabGdiBmpData& e = gaGdiBmpData[index.taken];
        const int at = static_cast<int>(index.taken);
        index.byPath[static_cast<const char*>(e.path)].push_back(at);
        index.byLoadedFrom.emplace(static_cast<const char*>(e.loadedFrom), at);
        index.byLoadedName.emplace(static_cast<const char*>(GetFileNameOfPath(e.loadedFrom)), at);
    }
    return index;
}

int FirstOf(const std::unordered_map<std::string, int>& map, const char* key)
{
    const auto found = map.find(key);
    return found != map.end() ? found->second : INT_MAX;
}

// The decoded picture with the key colour (its top-left pixel's) made
// transparent, in a 32-bit copy.
Gdiplus::Bitmap* KeyCleared(Gdiplus::Bitmap& source)
{
    Gdiplus::Bitmap* copy = source.Clone(0, 0, (INT)source.GetWidth(), (INT)source.GetHeight(), PixelFormat32bppARGB);
    if (!copy)
        return nullptr;
    Gdiplus::Rect all(0, 0, (INT)copy->GetWidth(), (INT)copy->GetHeight());
    Gdiplus::BitmapData data;
    if (copy->LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) ==
        Gdiplus::Ok)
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
        copy->UnlockBits(&data);
    }
    return copy;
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
// A stamp of the decoded file taken by the caller is used instead of asking
// the file system again.
void RefreshIfRewritten(tabGdiBmpData& e, const char* stamped = nullptr, const FileStamp* stamp = nullptr)
{
    const FileStamp now = stamp != nullptr && e.loadedFrom == stamped ? *stamp : StampOf(e.loadedFrom);
    if (!now.exists || (now.write == e.loadedWrite && now.size == e.loadedSize))
        return;
    Gdiplus::Bitmap* fresh = DecodeFile(e.loadedFrom);
    if (!fresh)
        return;
    delete e.bitmap;
    delete e.keyed;
    e.bitmap = fresh;
    e.keyed = nullptr;
    e.loadedWrite = now.write;
    e.loadedSize = now.size;
    if (e.path == e.loadedFrom)
    {
        e.pathWrite = now.write;
        e.pathSize = now.size;
        e.fileTime = TimeOfDay(now);
    }
}

} // namespace

int FindOrLoadCachedPicture(const char* path, const char* workFileName, int, int copyFirst)
{
    std::lock_guard<std::recursive_mutex> hold(CacheLock());
    CString asked = path ? path : "";
    const CString workName = workFileName ? workFileName : "";

    const CacheIndex& index = Index();
    // The first entry whose decoded file has the work file's name.
    const int byName = workName.IsEmpty() ? INT_MAX : FirstOf(index.byLoadedName, workName);
    if (asked.IsEmpty())
    {
        if (byName != INT_MAX)
        {
            RefreshIfRewritten(gaGdiBmpData[byName]);
            return byName;
        }
        asked = GetWorkTempFile(workName);
        if (workName.IsEmpty() || !FileExists(asked))
            return -1;
    }
    const FileStamp stamp = StampOf(asked);
    const int time = TimeOfDay(stamp);

    // The first entry that is the same path at the same write time and size
    // (the time of day alone would take a file rewritten within the second,
    // or a day later, for the old one), was decoded from it, or has the work
    // file's name.
    int found = std::min(byName, FirstOf(index.byLoadedFrom, asked));
    const auto samePath = index.byPath.find(static_cast<const char*>(asked));
    if (samePath != index.byPath.end())
        for (int i : samePath->second)
        {
            const tabGdiBmpData& e = gaGdiBmpData[i];
            if (i < found && e.fileTime == time && e.pathWrite == stamp.write && e.pathSize == stamp.size)
            {
                found = i;
                break;
            }
        }
    if (found != INT_MAX)
    {
        RefreshIfRewritten(gaGdiBmpData[found], asked, &stamp);
        return found;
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
    // Drawn from the cached picture (or its kept key-cleared copy) while the
    // lock is held, so that no other thread draws from or replaces it
    // meanwhile; copying it for every drawing cost as much as the drawing.
    std::lock_guard<std::recursive_mutex> hold(CacheLock());
    int index = FindOrLoadCachedPicture(path, workFileName, frameIndex, 0);
    if (index < 0)
        return index;
    tabGdiBmpData& e = gaGdiBmpData[index];
    Gdiplus::Bitmap* picture = e.bitmap;
    std::unique_ptr<Gdiplus::Bitmap> frame;
    if (frameIndex > 0)
    {
        // Another frame is chosen in a copy: the cached picture stays on its first.
        const int w = (int)e.bitmap->GetWidth(), h = (int)e.bitmap->GetHeight();
        frame.reset(e.bitmap->Clone(0, 0, w, h, e.bitmap->GetPixelFormat()));
        if (frame)
            frame->SelectActiveFrame(&Gdiplus::FrameDimensionPage, (UINT)frameIndex);
        if (frame && keyTransparent)
            frame.reset(KeyCleared(*frame));
        picture = frame.get();
    }
    else if (keyTransparent)
    {
        // The key colour is cleared in a copy, never in the cached picture.
        if (e.keyed == nullptr)
            e.keyed = KeyCleared(*e.bitmap);
        picture = e.keyed;
    }
    if (!picture)
        return 0;

    Gdiplus::Graphics graphics(hdc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const int cx = boxLeft + boxWidth / 2, cy = boxTop + boxHeight / 2;
    graphics.TranslateTransform((Gdiplus::REAL)cx, (Gdiplus::REAL)cy);
    if (angle != 0)
        graphics.RotateTransform((Gdiplus::REAL)(360 - angle));
    graphics.TranslateTransform((Gdiplus::REAL)-cx, (Gdiplus::REAL)-cy);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.DrawImage(picture, cx - drawWidth / 2, cy - drawHeight / 2, drawWidth, drawHeight);
    return 0;
}

void ClearPictureCache()
{
    std::lock_guard<std::recursive_mutex> hold(CacheLock());
    for (INT_PTR i = 0; i < gaGdiBmpData.GetSize(); ++i)
    {
        delete gaGdiBmpData[i].bitmap;
        delete gaGdiBmpData[i].keyed;
    }
    gaGdiBmpData.RemoveAll();
    Index();
}
