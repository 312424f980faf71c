#include "BoardLayers.h"

#include "BoardPageLayer.h"
#include "DisplaySelection.h"

#include <gdiplus.h>

#include <new>
#include <vector>

BoardBufferLayer gPointerSaveLayer = {NULL, NULL};
BoardBufferLayer gPageLayer = {NULL, NULL};

namespace {

// One bitmap made by CreateLayerBitmap: the GDI+ bitmap it came from, if any.
struct tabBmpData
{
    Gdiplus::Bitmap* image;
    HBITMAP bitmap;
};

std::vector<tabBmpData>& Table()
{
    static std::vector<tabBmpData> table;
    return table;
}

void FreeRecord(const tabBmpData& record)
{
    ::DeleteObject(record.bitmap);
    delete record.image;
}

// The layers in the order they are made; the page layer comes last, so a
// shortage costs the cache first.
BoardBufferLayer* const kLayers[] = {&BoardBuffers.back, &BoardBuffers.second, &BoardBuffers.third, &gPointerSaveLayer,
                                     &gPageLayer};

} // namespace

HBITMAP CreateLayerBitmap(HDC dc, int width, int height)
{
    if (width <= 0 || height <= 0)
        return NULL;
    Gdiplus::Bitmap* image = new Gdiplus::Bitmap(width, height, PixelFormat32bppARGB);
    HBITMAP bitmap = NULL;
    if (image != nullptr && image->GetLastStatus() == Gdiplus::Ok &&
        image->GetHBITMAP(Gdiplus::Color(0xFFFFFFFF), &bitmap) == Gdiplus::Ok && bitmap != NULL)
    {
        try
        {
            Table().push_back(tabBmpData{image, bitmap});
            return bitmap;
        }
        catch (const std::bad_alloc&)
        {
            ::DeleteObject(bitmap);
            delete image;
            return NULL;
        }
    }
    delete image;
    bitmap = ::CreateCompatibleBitmap(dc, width, height);
    if (bitmap == NULL)
        return NULL;
    try
    {
        Table().push_back(tabBmpData{nullptr, bitmap});
    }
    catch (const std::bad_alloc&)
    {
        ::DeleteObject(bitmap);
        return NULL;
    }
    return bitmap;
}

void DeleteLayerBitmap(HBITMAP bitmap)
{
    std::vector<tabBmpData>& table = Table();
    for (size_t i = 0; i < table.size(); ++i)
    {
        if (table[i].bitmap == bitmap)
        {
            FreeRecord(table[i]);
            table.erase(table.begin() + static_cast<std::ptrdiff_t>(i));
            table.shrink_to_fit();
            return;
        }
    }
}

void DeleteLayerBuffers()
{
    for (BoardBufferLayer* layer : kLayers)
    {
        if (layer->bitmap != NULL)
            DeleteLayerBitmap(layer->bitmap);
        if (layer->dc != NULL)
            ::DeleteDC(layer->dc);
        layer->bitmap = NULL;
        layer->dc = NULL;
    }
    BoardBuffers.selectedPhaseDc = NULL;
    MarkPageLayerStale();
}

void CreateLayerBuffers(HWND board)
{
    DeleteLayerBuffers();
    HDC dc = ::GetDC(board);
    if (dc == NULL)
        return;
    for (BoardBufferLayer* layer : kLayers)
    {
        HDC memory = ::CreateCompatibleDC(dc);
        if (memory == NULL)
            break;
        HBITMAP bitmap = CreateLayerBitmap(dc, gnBoardWidth, gnBoardHeight);
        if (bitmap == NULL)
        {
            ::DeleteDC(memory);
            break;
        }
        layer->dc = memory;
        layer->bitmap = bitmap;
    }
    ::ReleaseDC(board, dc);
}

void DeleteAllLayerBitmaps()
{
    DeleteLayerBuffers();
    for (const tabBmpData& record : Table())
        FreeRecord(record);
    Table().clear();
    Table().shrink_to_fit();
}

int GetLayerBitmapCount()
{
    return static_cast<int>(Table().size());
}

bool IsLayerBitmapRecorded(HBITMAP bitmap)
{
    for (const tabBmpData& record : Table())
    {
        if (record.bitmap == bitmap)
            return true;
    }
    return false;
}

BoardBufferLayer* GetBoardLayer(int n)
{
    return n >= 1 && n <= 4 ? kLayers[n - 1] : nullptr;
}

bool BoardLayerPixels::Open(const BoardBufferLayer& layer)
{
    DIBSECTION ds;
    if (layer.dc == NULL || layer.bitmap == NULL ||
        ::GetObject(layer.bitmap, sizeof ds, &ds) != static_cast<int>(sizeof ds) || ds.dsBm.bmBits == nullptr ||
        ds.dsBm.bmBitsPixel != 32 || ds.dsBm.bmWidth < gnBoardWidth || ds.dsBm.bmHeight < gnBoardHeight)
        return false;
    bits = static_cast<uint32_t*>(ds.dsBm.bmBits);
    width = ds.dsBm.bmWidth;
    height = ds.dsBm.bmHeight;
    topDown = ds.dsBmih.biHeight < 0;
    return true;
}
