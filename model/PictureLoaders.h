// The three ways a picture file becomes a picture on the main board's current
// page: loaded (also as the page's background or turned), stamped, or placed
// in a rectangle. Each records its undo step.
#pragma once

// The picture goes to the current page as a picture of its own work file
// "VXT%05d.PNG" (placement 3: the given file itself, a pasted picture already
// saved in the work folder). layerBits -1 replaces the page's background
// picture. angle and the mirror flags turn it; placement, (x, y, width,
// height) and fitMode place it (Setup). True when the picture was added.
bool LoadImageFileToPage(const char* path, int layerBits, int angle, int mirrorLeftRight, int mirrorTopBottom,
                         int placement, int x, int y, int fitMode, int width, int height);
// A stamp centred on (x, y), drawn with its top-left pixel's colour transparent.
bool LoadImageFileAsStamp(const char* path, int x, int y);
// The picture in the rectangle: unless keepRect, its natural size at the
// rectangle's corner when it is smaller or the rectangle is empty, else the
// largest size of its proportions that the rectangle holds. It gets its own
// work file, so it is drawn at once. The picture is left unselected.
bool AddPictureFileAtRect(const char* path, int left, int top, int right, int bottom, int keepRect, int layerBits);
