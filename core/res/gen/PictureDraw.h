// Draws the rows of the picture table through GDI+ and writes them as icon and
// cursor files. GDI+ must be started by the caller.
#pragma once

#include "PictureTable.h"

#include <cstdint>
#include <string>
#include <vector>

// The sizes every icon and cursor holds: what the tool bar asks for (compact,
// normal and large buttons).
const int kPictureSizes[3] = {16, 32, 48};

// size x size pixels, top-down rows, each pixel 0xAARRGGBB with straight alpha.
std::vector<uint32_t> DrawPicture(const PictureSpec& spec, int size);

// An .ico (or, for a cursor, a .cur) file holding the three sizes, each as a
// 32-bit image with alpha plus its AND mask.
std::vector<uint8_t> BuildPictureFile(const PictureSpec& spec, bool cursor);

// The program's icon keeps its picture: from the 32 x 32 image of the given icon
// file the other sizes are scaled. Empty when the file has no 32-bit 32 x 32 image.
std::vector<uint8_t> BuildProgramIcon(const std::vector<uint8_t>& ico);

// The table's rows in id order (an icon row before a cursor row of the same id);
// empty when two rows make the same kind of picture for one id.
std::vector<const PictureSpec*> SortedPictures();

// The file name of a row's icon or cursor under res/pictures.
std::string PictureFileName(const PictureSpec& spec, bool cursor);

// The text of res/Pictures.rc: one line per icon and cursor, binding it to its id.
std::string BuildPictureScript();

// One closed part of a shape catalogue outline in its 200 x 200 design box.
struct OutlinePart
{
    bool ellipse;   // x, y, w, h below; else a polygon
    bool rectangle; // x, y, w, h below
    std::vector<std::pair<int, int>> points;
    int x, y, w, h;
};

// The outline the shape catalogue builds for a shape index; empty for the line
// kinds and unknown indexes.
std::vector<OutlinePart> ReadShapeOutline(int shapeIndex);
