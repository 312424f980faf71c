// One pasted picture: where it lies on its page, how it is turned, the bits or
// file it comes from, and its selection and removal state. A picture is always
// drawn from its picture file (a "VXT%05d.PNG" in the work folder, or the file
// it was loaded from) through the picture cache; the bits kept in memory only
// serve to write its record when it has no file.
#pragma once

#include "VxFramework.h"

#include <windows.h>

#include <cstdint>
#include <vector>

class CFile;

// Where the bits of a new picture come from (sourceKind of AddImage).
enum PictureSourceKind
{
    PictureSourceDib = 0,       // pictureData is a packed DIB
    PictureSourceFileBytes = 1, // pictureData holds the bytes of a picture file (a record's payload)
    PictureSourceFile = 10      // the picture file itself, through the picture cache
};

// How a new picture is placed (placement of AddImage).
enum PicturePlacement
{
    PlaceFitView = 0,      // natural size at the top-left of the view, then the fit mode
    PlaceGivenRect = 1,    // the given rectangle (page reader, undo, paste)
    PlaceStampCentred = 2, // a stamp centred on (left, top)
    PlaceCascaded = 3,     // natural size, at the next cascade position
    PlaceStampTopLeft = 4  // a stamp with its top-left corner at (left, top)
};

// layerBits of a background picture.
const int PICTURE_BACKGROUND_LAYER = -1;
// A new picture's list refuses more than this many pictures.
const int MAX_PICTURES_PER_PAGE = 1000;

// Which pictures a filtered removal takes.
enum PictureLayerFilter
{
    PicturesForeground = 0,
    PicturesBackground = 1
};

// The arguments of AddImage and Setup.
struct PictureSetup
{
    HGLOBAL pictureData = nullptr; // kept and freed by the caller; Setup copies it
    int left = 0, top = 0, right = 0, bottom = 0;
    int placement = PlaceFitView;
    int layerBits = 0;
    int zIndex = -1; // below 0: on top of the page
    DWORD rop = SRCCOPY;
    const char* workFileName = nullptr;
    int fromClipboard = 0; // rect taken as it is, moved by +50, +50, drawn at once
    const char* sourcePath = nullptr;
    int pendingRotation = 0;
    int flipCode = 0;
    int angle = 0;
    int unrotatedWidth = 0, unrotatedHeight = 0;
    int fitMode = 0;
    int sourceKind = PictureSourceDib;
    int groupId = 0;
};

class CCanvasImage
{
public:
    CCanvasImage();
    // Frees the picture's own bits. The chain that holds a picture frees it
    // node by node; a picture never frees the pictures after it.
    virtual ~CCanvasImage();
    CCanvasImage(const CCanvasImage&) = delete;
    CCanvasImage& operator=(const CCanvasImage&) = delete;

    // Fills an empty slot. False when it stopped without data (no bits, or the
    // file is not readable through the cache): the slot then stays a picture
    // without data, which nothing shows or writes.
    bool Setup(const PictureSetup& args);

    void Draw(HDC hdc, int selectedOnly);
    void DrawScaled(HDC hdc, int srcLeft, int srcTop, int srcRight, int srcBottom, int dstLeft, int dstTop,
                    int dstRight, int dstBottom, int scaled);
    // mode 0 the zoomed rectangle, 1 the stored one; other modes leave rect.
    void GetRect(RECT& rect, int mode) const;
    // The angle, with the zoomed unrotated size; -1 (outputs untouched) when
    // selectedOnly is set and the picture is not selected.
    int GetSize(int& width, int& height, int selectedOnly) const;
    bool HasData() const { return m_hPictureData != nullptr || m_bFromCache != 0; }
    // Has data, exists, and belongs to the sticky note being edited (0 outside).
    bool IsActive() const;
    bool IsAbsent() const { return !HasData() || m_bExists == 0; }
    bool IsBackground() const { return m_nLayerBits == PICTURE_BACKGROUND_LAYER; }
    // selection 1 counts only a selected picture; 1 when the picture counted.
    int UnionBounds(int& left, int& top, int& right, int& bottom, int margin, int selection) const;

    // The picture record (tag 0x12FF) with the picture file's bytes as payload
    // (form 3, the only form written). toStream writes a selected picture to
    // the clipboard blob, swallowing its write errors; otherwise errors of file
    // propagate as CFileException*. True when written.
    bool WriteRecord(int pageIndex, CFile* file, int payloadForm, CFile* stream, int toStream, int groupOffset) const;
    void AppendFileName(CStringArray& names) const;
    // Copies the picture file to the first free edit-folder picture name and
    // takes that name.
    void CopyFileToNewName(CStringArray& oldNames, CStringArray& newNames);
    int GetStickyId() const { return m_nStickyId; }
    void SetChanged() { m_bChanged[0] = m_bChanged[1] = m_bChanged[2] = 1; }

    // Selection, removal and geometry.
    // A background picture is never selected.
    void SetSelected(int select);
    // Clears the selection without drawing.
    void ClearSelection();
    void DrawSelectionFrame(HDC hdc);
    void EraseSelectionFrame(HDC hdc, int erase);
    void Deselect(HDC hdc);
    void Remove();
    void Restore(int select);
    // which: PicturesForeground or PicturesBackground. 1 when removed.
    int RemoveFiltered(int stamp, HDC hdc, int quiet, int which, int layerNumber, int selectedOnly);
    void SetExistsByStamp(int stamp, int exists);
    // A removal stamp from before the numbering restarted can no longer be
    // brought back by a new step's stamp.
    void ForgetStamp();
    int GetSelectionTag() const;
    // The zIndex when the zoomed rectangle holds the point (edges included), else 0.
    int HitLevel(int x, int y) const;
    // The turned frame of the picture (zoomed) holds the point; edge as the
    // turned-frame hit test takes it (0 or 10 the whole frame, 1-4 an edge),
    // grown by margin on every side.
    bool HitFrame(int x, int y, int edge, int margin) const;
    void SaveExactRect();
    // mode 1 a selected picture only, mode 0 any; newRect is zoomed unless
    // storedUnits. 0 when nothing was resized or a side is not positive.
    int Resize(const RECT& newRect, int mode, int angle, int storedUnits);
    // A selected picture mapped from one rectangle onto another (board
    // pixels; SelectionMove.cpp).
    void MoveToRect(const RECT& oldRect, const RECT& newRect, int index, int mode);
    // values: angle, unrotated width, unrotated height (each taken when 0 or
    // more) and a fourth value that is not used.
    void SetGeometry(const RECT& rect, const RECT& values);
    // mode 2 keeps the size and centres the picture on (left, top), snapped
    // to the grid; the angle only previews.
    void Place(HDC hdc, int left, int top, int right, int bottom, int ignored, int angle, int mode);
    void GetLeaderLineEnd(POINT& point) const;
    int SetLeaderLineEnd(const POINT& point);
    void SetLeaderLineEndAt(const POINT& point);
    int SetHandleStyle(int style);

    CCanvasImage* m_pNext;
    HGLOBAL m_hPictureData; // packed DIB or picture file bytes (m_nDataKind); owned
    RECT m_rcSource;        // {0, 0, natural width, natural height}
    RECT m_rcRect;          // page units
    int m_bExists;
    int m_nRemoveStamp; // -1 empty slot, 0 set up, else the removal's undo stamp
    int m_nZIndex;
    int m_nLayerBits; // -1 background, else layer bits
    BYTE m_bFrameShown;
    DWORD m_nDataSize;
    CString m_strWorkFileName; // picture file in the work folder, no folder
    CString m_strSourcePath;
    DWORD m_dwRop; // SRCCOPY, or SRCAND for stamps
    int m_nAngle;
    int m_nUnrotatedWidth, m_nUnrotatedHeight;
    int m_nPendingRotation;
    int m_nFlipCode;
    BYTE m_bFromCache;
    BYTE m_bPreSelected;
    BYTE m_bPicked;
    int m_nLeaderEndX, m_nLeaderEndY;
    int m_nLeaderWidth;
    int m_nHandleStyle;
    int m_nCalloutId;
    int m_nGroupId;
    BYTE m_bLocked;
    double m_dExactRect[4];
    BYTE m_bInUse;
    int m_bChanged[3]; // the first is the page's changed-since-saved mark
    int m_nStickyId;
    BYTE m_bSelected;
    int m_nDataKind; // PictureSourceDib or PictureSourceFileBytes for m_hPictureData

private:
    void DrawXorFrame(HDC hdc) const;
    bool ReadRecordContent(std::vector<uint8_t>& content) const;
    bool TakeBits(HGLOBAL source, int kind, int& width, int& height);
};

// Zoom arithmetic of stored values: v * zoom / 100 and back.
int ZoomValue(int value);
int UnzoomValue(int value);
