// What a cursor or icon handle shows: its colour bits and hot spot, read back
// through GDI, and the same for a picture of a module's resources made afresh
// (not through the shared handles the program loads), so that a test can tell
// which resource a handle of the program shows.
#pragma once

#include <windows.h>

#include "BitmapPixels.h"

#include <cstdint>
#include <vector>

struct CursorPicture
{
    int width = 0, height = 0;
    POINT hot = {-1, -1};
    std::vector<uint32_t> bits; // top-down rows, 0xAARRGGBB

    bool Empty() const { return bits.empty(); }
    bool operator==(const CursorPicture& o) const
    {
        return width == o.width && height == o.height && hot.x == o.hot.x && hot.y == o.hot.y && bits == o.bits;
    }
    bool operator!=(const CursorPicture& o) const { return !(*this == o); }
    // How many pixels are drawn (not transparent) in the colour (COLORREF).
    int CountColour(COLORREF colour) const
    {
        const uint32_t rgb = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        int n = 0;
        for (uint32_t p : bits)
            n += (p >> 24) != 0 && (p & 0xFFFFFF) == rgb ? 1 : 0;
        return n;
    }
    // How many pixels are drawn at all.
    int CountDrawn() const
    {
        int n = 0;
        for (uint32_t p : bits)
            n += (p >> 24) != 0 ? 1 : 0;
        return n;
    }
};

// Empty when the handle is null or has no colour bitmap.
inline CursorPicture PictureOfCursor(HCURSOR cursor)
{
    CursorPicture picture;
    ICONINFO info = {};
    if (cursor == NULL || !GetIconInfo(cursor, &info))
        return picture;
    if (ReadBitmapPixels(info.hbmColor, picture.width, picture.height, picture.bits))
        picture.hot = {static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    if (info.hbmColor != NULL)
        DeleteObject(info.hbmColor);
    if (info.hbmMask != NULL)
        DeleteObject(info.hbmMask);
    return picture;
}

// The module's icon or cursor resource id at size x size pixels; empty when
// the module has no such resource.
inline CursorPicture PictureOfResource(HMODULE module, int id, bool cursor, int size)
{
    HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(id), cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
    if (group == NULL)
        return CursorPicture();
    BYTE* directory = static_cast<BYTE*>(LockResource(LoadResource(module, group)));
    const int entry = LookupIconIdFromDirectoryEx(directory, !cursor, size, size, LR_DEFAULTCOLOR);
    HRSRC image = entry != 0 ? FindResourceA(module, MAKEINTRESOURCEA(entry), cursor ? RT_CURSOR : RT_ICON) : NULL;
    if (image == NULL)
        return CursorPicture();
    BYTE* bits = static_cast<BYTE*>(LockResource(LoadResource(module, image)));
    HICON made =
        CreateIconFromResourceEx(bits, SizeofResource(module, image), !cursor, 0x00030000, size, size, LR_DEFAULTCOLOR);
    CursorPicture picture = PictureOfCursor(made);
    if (made != NULL)
        DestroyIcon(made);
    return picture;
}
