// Pasted pictures of every page of a board: the collection, a chain of
// per-page lists, each a chain of pictures that ends with the empty open slot
// the next picture fills. Pictures are addressed by position in their chain
// (0-based, removed ones counted), which is what undo steps store.
#pragma once

#include "CanvasImage.h"
#include "PageCollection.h"

#include <windows.h>

class CCanvasImageList : public CPageList<CCanvasImageList>
{
public:
    // Fills the open slot and opens a new one; refuses (with its message) a
    // picture beyond MAX_PICTURES_PER_PAGE. Answers the new picture's
    // position, -1 when refused.
    int AddImage(const PictureSetup& args);

    CCanvasImage* GetHead() const { return m_images.GetHead(); }
    CCanvasImage* GetAt(int n) const { return m_images.GetAt(n); }
    CCanvasImage* GetOpenSlot() const { return m_images.GetOpenSlotIfAny(); }
    int GetPosition(const CCanvasImage* image) const { return m_images.GetPosition(image); }
    // Pictures added, removed ones and those without data included.
    int GetCount() const { return m_images.GetCount(); }

    void DrawImage(HDC hdc, int selectedOnly, int background, int level);
    void DrawImageScaled(HDC hdc, int srcLeft, int srcTop, int srcRight, int srcBottom, int dstLeft, int dstTop,
                         int dstRight, int dstBottom, int scaled);
    bool IsEmpty() const;
    int WriteRecords(int pageIndex, CFile* file, int payloadForm, CFile* stream, int toStream, int groupOffset) const;

    // Selection and hit tests.
    void SelectImageAtPoint(HDC hdc, int downX, int downY, int upX, int upY, int margin);
    int HitTest(int x, int y, int action, int level, int useLevel, int hitMode);

private:
    CPageObjectChain<CCanvasImage> m_images;
};

// Refusals of pictures beyond the limit show one message while a batch is
// open: a page or a blob that is read holds one open for its whole read.
class CPictureLoadBatch
{
public:
    CPictureLoadBatch();
    ~CPictureLoadBatch();
    CPictureLoadBatch(const CPictureLoadBatch&) = delete;
    CPictureLoadBatch& operator=(const CPictureLoadBatch&) = delete;
};

class CCanvasImagePage : public CPageCollection<CCanvasImageList, true>
{
public:
    // Makes the lists up to pageIndex and adds the picture there. Answers the
    // new picture's position, -1 when none was added.
    int AddImage(int pageIndex, const PictureSetup& args);
    int AddImage(int pageIndex, HGLOBAL pictureData, int left, int top, int right, int bottom, int placement,
                 int layerBits, int zIndex, DWORD rop, const char* workFileName, int fromClipboard,
                 const char* sourcePath, int pendingRotation, int flipCode, int angle, int unrotatedWidth,
                 int unrotatedHeight, int fitMode, int sourceKind, int groupId);

    // Picture n of the page in chain order (open slot included), or null.
    CCanvasImage* GetImage(int pageIndex, int n) const;
    // Pictures added to the page, -1 without a list.
    int GetCount(int pageIndex) const;

    // Nothing while a sticky note is edited. background 1 draws the
    // background pictures, 0 the others; only those at the z level.
    void DrawImage(int pageIndex, HDC hdc, int selectedOnly, int background, int level);
    void DrawImageScaled(int pageIndex, HDC hdc, int srcLeft, int srcTop, int srcRight, int srcBottom, int dstLeft,
                         int dstTop, int dstRight, int dstBottom, int ignored1, int ignored2, int scaled);
    // No picture of the page has data and exists (also without a list).
    bool IsEmpty(int pageIndex) const;
    bool IsEveryPageEmpty() const;
    int WriteRecords(int pageIndex, CFile* file, int payloadForm, CFile* stream, int toStream, int groupOffset) const;
    // Union of the zoomed rectangles of the page's active pictures; false, rect
    // untouched, when there is none.
    bool GetBounds(int pageIndex, RECT& rect) const;
    // Widens the four values by the pictures' stored rectangles; 1 when one counted.
    int GetExtents(int pageIndex, int& left, int& top, int& right, int& bottom, int margin, int selection) const;
    // The page's changed-since-saved mark on every picture / whether one has it.
    void SetChangedFlag(int pageIndex, int value);
    bool IsChanged(int pageIndex) const;
    int GetImageFileNames(int pageIndex, CStringArray& names) const;
    int CopyImageFiles(int pageIndex, CStringArray& oldNames, CStringArray& newNames);
    void GetImageRect(int pageIndex, RECT& rect, int n) const;
    // The highest z value of the page's pictures (0 for none); low takes the
    // lowest (999999 for none). The slot being filled does not count.
    int GetZRange(int pageIndex, int& low) const;
    void SetImageZOrder(int pageIndex, int n, int z);
    // Every picture of every page forgets its removal stamp.
    void ForgetStamps();

    // Selection, hit testing, removal and geometry.
    void SelectImageAtPoint(int pageIndex, HDC hdc, int downX, int downY, int upX, int upY, int margin);
    void DeselectAll(int pageIndex, HDC hdc);
    // Clears the selection of every picture of the page without drawing.
    void ClearSelection(int pageIndex);
    bool GetSelectedBounds(int pageIndex, RECT& rect, POINT& leaderEnd) const;
    int GetSelectedCount(int pageIndex) const;
    int GetSelectedIndex(int pageIndex) const;
    void DrawSelectionFrames(int pageIndex, HDC hdc);
    void EraseSelectionFrames(int pageIndex, HDC hdc, int erase);
    // action: 1 select, 2 selected flag, 3 deselect, 4 pick, 5 select (answer
    // 0), 6 unless locked, 7 select, other: position + 1 of the hit picture.
    // No hit: -1 with hitMode 10, else 0.
    int HitTest(int pageIndex, int x, int y, int action, int level, int useLevel, int hitMode);
    int GetSelectionTag(int pageIndex, int level, int useLevel) const;
    int GetSelectedImageSize(int pageIndex, int& width, int& height) const;
    int SetHandleStyle(int pageIndex, int style);
    void SetLeaderLineEnd(int pageIndex, const POINT& point);
    void SetLeaderLineEndAt(int pageIndex, int n, const POINT& point);
    int GetCalloutIdAt(int pageIndex, int x, int y) const;
    void GetSelectedImageRect(int pageIndex, RECT& rect, int mode) const;
    void SelectImage(int pageIndex, int n);
    // Answers the number removed.
    int RemoveImages(int pageIndex, int stamp, HDC hdc, int quiet, int layerNumber, int selectedOnly);
    // Answers the position of the last background picture removed, -1 for none.
    int RemoveBackgroundImage(int pageIndex, int stamp, HDC hdc, int quiet);
    void SetExistsByStamp(int pageIndex, int stamp, int exists);
    void RestoreImage(int pageIndex, int n, int select);
    void RemoveImage(int pageIndex, int n);
    void MoveSelectedImages(int pageIndex, const RECT& newRect, int mode, int angle, int storedUnits);
    void SetImageGeometry(int pageIndex, int n, const RECT& rect, const RECT& values);
    // n = -1 places the first picture of the page.
    void PlaceImage(int pageIndex, int n, HDC hdc, int left, int top, int right, int bottom, int ignored, int angle,
                    int mode);
};
