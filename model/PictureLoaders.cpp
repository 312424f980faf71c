#include "PictureLoaders.h"

#include "CurrentPage.h"
#include "DibHelpers.h"
#include "EraseStamp.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "ImageFiles.h"
#include "PageDataManager.h"
#include "PathHelpers.h"
#include "PictureCache.h"
#include "PictureCheck.h"
#include "PictureRecord.h"
#include "RectFitting.h"
#include "Roles.h"
#include "UndoHistory.h"
#include "WorkFolders.h"

#include <cstdlib>

namespace {

const int kUndoBackground = 225;
const char kUndoBackgroundName[] = "背景画像の読み込み";

// What a loaded picture becomes: its bits (when the library decoded it), its
// file and the turn still to be made when the page is read again.
struct LoadedPicture
{
    HGLOBAL handle = nullptr; // the library's, freed with CallIKFreeMemory
    int sourceKind = PictureSourceDib;
    CString workFileName;
    CString sourcePath;
    int pendingRotation = 0;
    int flipCode = 0;

    ~LoadedPicture()
    {
        if (handle != nullptr)
            CallIKFreeMemory(handle);
    }
};

// The cache decodes the file (a copy under a new work name unless it is used
// in place). A turn needs decoded bits, so a turned picture goes through the
// imaging library instead.
bool LoadThroughCache(const char* path, int placement, LoadedPicture& out)
{
    int w = 0, h = 0;
    const int index = GetCachedPictureSize(path, "", 0, w, h, 0, placement != PlaceCascaded);
    if (index < 0)
        return false;
    out.sourceKind = PictureSourceFile;
    out.sourcePath = GetCachedPictureCopyPath(index);
    out.workFileName = GetFileNameOfPath(out.sourcePath);
    return true;
}

bool LoadThroughLibrary(const char* path, int placement, int angle, int mirrorLeftRight, int mirrorTopBottom,
                        LoadedPicture& out)
{
    out.handle = CallIKFileLoad(path, 0, 0, "", "", "");
    if (out.handle == nullptr)
        return false;
    ImageInfoBlock block = {};
    const bool keepEncoding = CallIKFileType(path, 0, &block) && block.typeCode > kImageTypeKeepEncodingAbove;

    bool turned = false;
    if (angle != 0 || mirrorLeftRight == 1 || mirrorTopBottom == 1)
    {
        ImageRef ref = {out.handle, 0};
        HGLOBAL result = lpfnIKRotation != nullptr ? lpfnIKRotation(&ref, angle, mirrorLeftRight, mirrorTopBottom, 0,
                                                                    255, 255, 255, 0, 0, "", "", "")
                                                   : nullptr;
        if (result == nullptr)
        {
            PromptMessage(kTurnFailed);
        }
        else
        {
            CallIKFreeMemory(out.handle);
            out.handle = result;
            turned = true;
        }
    }
    // A file kept in its own encoding is turned again when the page is read;
    // re-encoded bits carry the turn. A failed turn is dropped, so that the
    // page reader does not fail on it again.
    if (turned && keepEncoding)
    {
        out.pendingRotation = angle;
        out.flipCode = mirrorLeftRight == 1 ? 1 : (mirrorTopBottom == 1 ? 2 : 0);
    }

    if (placement == PlaceCascaded)
    {
        out.sourcePath = path;
        out.workFileName = GetFileNameOfPath(path);
        return true;
    }
    const CString target = FindFreePageFilePath(PageFilePicture);
    if (!keepEncoding)
    {
        if (!target.IsEmpty() && SaveDibAsPng(out.handle, target, FALSE))
        {
            out.sourcePath = target;
            out.workFileName = GetFileNameOfPath(target);
        }
        else
        {
            out.sourcePath = path; // no file: the bits stay in memory
        }
        return true;
    }
    if (!target.IsEmpty() && CopyFileA(path, target, FALSE))
    {
        SetFileAttributesA(target, FILE_ATTRIBUTE_NORMAL);
        out.workFileName = GetFileNameOfPath(target);
    }
    out.sourcePath = path;
    return true;
}

// A file that no decoder may see: damaged or too large is told (a missing
// file, or one of a format no decoder here reads, fails quietly as always).
bool RefusedPictureFile(const char* path)
{
    const PictureVerdict verdict = CheckPictureFile(path);
    if ((verdict == PictureVerdict::Damaged || verdict == PictureVerdict::TooLarge) && FileExists(path))
    {
        CString text;
        text.Format(kRefusedPictureFileMessage, path);
        PromptMessage(text);
    }
    return !IsPictureAccepted(verdict);
}

} // namespace

bool LoadImageFileToPage(const char* path, int layerBits, int angle, int mirrorLeftRight, int mirrorTopBottom,
                         int placement, int x, int y, int fitMode, int width, int height)
{
    CCanvasImagePage* images = MainImages();
    if (images == nullptr || path == nullptr || *path == '\0')
        return false;
    if (RefusedPictureFile(path))
        return false;
    const int page = GetPageNumber();
    const bool turn = angle != 0 || mirrorLeftRight == 1 || mirrorTopBottom == 1;

    LoadedPicture picture;
    bool loaded = !turn && LoadThroughCache(path, placement, picture);
    if (!loaded)
        loaded = LoadThroughLibrary(path, placement, angle, mirrorLeftRight, mirrorTopBottom, picture);
    // Without the imaging library a turned picture still comes, unturned.
    if (!loaded && turn)
        loaded = LoadThroughCache(path, placement, picture);
    if (!loaded)
        return false;

    images->ClearSelection(page);
    int removedBackground = -1;
    if (layerBits == PICTURE_BACKGROUND_LAYER)
    {
        removedBackground = images->RemoveBackgroundImage(page, gnEraseStamp, nullptr, 0);
        AdvanceEraseStamp();
    }

    PictureSetup setup;
    setup.pictureData = picture.handle;
    setup.left = x;
    setup.top = y;
    setup.right = x + width;
    setup.bottom = y + height;
    setup.placement = placement;
    setup.layerBits = layerBits;
    setup.zIndex = -1;
    setup.rop = SRCCOPY;
    setup.workFileName = picture.workFileName;
    setup.sourcePath = picture.sourcePath;
    setup.pendingRotation = picture.pendingRotation;
    setup.flipCode = picture.flipCode;
    setup.fitMode = fitMode;
    setup.sourceKind = picture.sourceKind;
    const int position = images->AddImage(page, setup);
    CCanvasImage* added = images->GetImage(page, position);
    if (added == nullptr || !added->HasData())
        return false;

    if (layerBits == PICTURE_BACKGROUND_LAYER)
        RecordUndo(kUndoBackground, kUndoBackgroundName, position, RECT{removedBackground, 0, 0, 0});
    else
        RecordUndo(kUndoPicture, kUndoPictureName, position);
    return true;
}

bool LoadImageFileAsStamp(const char* path, int x, int y)
{
    return LoadImageFileToPage(path, 0, 0, 0, 0, PlaceStampCentred, x, y, 0, 0, 0);
}

bool AddPictureFileAtRect(const char* path, int left, int top, int right, int bottom, int keepRect, int layerBits)
{
    CCanvasImagePage* images = MainImages();
    if (images == nullptr || path == nullptr || *path == '\0' || RefusedPictureFile(path))
        return false;
    LoadedPicture picture;
    picture.handle = CallIKFileLoad(path, 0, 0, "", "", "");
    if (picture.handle == nullptr)
        return false;
    const void* header = GlobalLock(picture.handle);
    if (header == nullptr || !IsPackedDibWithin(header, GlobalSize(picture.handle)))
    {
        if (header != nullptr)
            GlobalUnlock(picture.handle);
        return false;
    }
    const int w = GetDibWidth(header);
    const int h = std::abs(GetDibHeight(header));
    GlobalUnlock(picture.handle);

    RECT r = {left, top, right, bottom};
    if (!keepRect)
    {
        const int rw = right - left, rh = bottom - top;
        if (rw <= 0 || rh <= 0 || (w < rw && h < rh))
            r = RECT{left, top, left + w, top + h};
        else
            FitSizeTopLeft(w, h, RECT{left, top, right, bottom}, r);
    }

    const int page = GetPageNumber();
    images->ClearSelection(page);
    // Pictures are drawn from their file: the new one gets its own at once.
    const CString target = FindFreePageFilePath(PageFilePicture);
    if (!target.IsEmpty() && SaveDibAsPng(picture.handle, target, FALSE))
    {
        picture.workFileName = GetFileNameOfPath(target);
        picture.sourcePath = target;
    }

    PictureSetup setup;
    setup.pictureData = picture.handle;
    setup.left = r.left;
    setup.top = r.top;
    setup.right = r.right;
    setup.bottom = r.bottom;
    setup.placement = PlaceGivenRect;
    setup.layerBits = layerBits;
    setup.zIndex = -1;
    setup.workFileName = picture.workFileName;
    setup.sourcePath = picture.sourcePath;
    const int position = images->AddImage(page, setup);
    CCanvasImage* added = images->GetImage(page, position);
    if (added == nullptr || !added->HasData())
        return false;
    RecordUndo(kUndoPicture, kUndoPictureName, position);
    images->ClearSelection(page);
    return true;
}
