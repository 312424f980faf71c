#include "DibHelpers.h"

#include "BoardPictureSave.h"
#include "Roles.h"

#include <cstring>

HGLOBAL ghClipboardDibCopy = nullptr;

namespace {

bool IsCoreHeader(const void* header)
{
    return static_cast<const BITMAPINFOHEADER*>(header)->biSize == sizeof(BITMAPCOREHEADER);
}

// The palette to select for drawing, with the one it replaced.
class PaletteSelection
{
public:
    PaletteSelection(HDC hdc, CPalette* palette) : m_hdc(hdc)
    {
        if (palette && palette->m_hObject)
            m_old = SelectPalette(hdc, (HPALETTE)palette->m_hObject, TRUE);
    }
    ~PaletteSelection()
    {
        if (m_old)
            SelectPalette(m_hdc, m_old, TRUE);
    }

private:
    HDC m_hdc;
    HPALETTE m_old = nullptr;
};

} // namespace

bool HasClipboardDib()
{
    if (!OpenClipboard(nullptr))
        return false;
    bool has = GetClipboardData(CF_DIB) != nullptr;
    CloseClipboard();
    return has;
}

HGLOBAL CopyClipboardDib()
{
    if (!OpenClipboard(nullptr))
        return nullptr;
    FreeClipboardDibCopy();
    HGLOBAL data = GetClipboardData(CF_DIB);
    if (data)
        ghClipboardDibCopy = DuplicateGlobalMemory(data);
    CloseClipboard();
    return ghClipboardDibCopy;
}

void FreeClipboardDibCopy()
{
    if (ghClipboardDibCopy)
    {
        GlobalFree(ghClipboardDibCopy);
        ghClipboardDibCopy = nullptr;
    }
}

HGLOBAL DuplicateGlobalMemory(HGLOBAL block)
{
    if (!block)
        return nullptr;
    SIZE_T size = GlobalSize(block);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!copy)
        return nullptr;
    const void* src = GlobalLock(block);
    void* dst = GlobalLock(copy);
    if (!src || !dst)
    {
        if (src)
            GlobalUnlock(block);
        if (dst)
            GlobalUnlock(copy);
        GlobalFree(copy);
        return nullptr;
    }
    std::memcpy(dst, src, size);
    GlobalUnlock(copy);
    GlobalUnlock(block);
    return copy;
}

void DuplicateDib(HGLOBAL dib, HGLOBAL& copy, DWORD& size, RECT& rect)
{
    if (!dib)
        return;
    const void* header = GlobalLock(dib);
    if (!header)
        return;
    int width = GetDibWidth(header), height = GetDibHeight(header);
    if (width >= 0 && height >= 0)
    {
        SIZE_T bytes = GlobalSize(dib);
        HGLOBAL fixed = GlobalAlloc(GPTR, bytes);
        if (fixed)
        {
            std::memcpy((void*)fixed, header, bytes);
            copy = fixed;
            size = (DWORD)bytes;
            SetRect(&rect, 0, 0, width, height);
        }
    }
    GlobalUnlock(dib);
}

int GetDibWidth(const void* header)
{
    if (IsCoreHeader(header))
        return static_cast<const BITMAPCOREHEADER*>(header)->bcWidth;
    return static_cast<const BITMAPINFOHEADER*>(header)->biWidth;
}

int GetDibHeight(const void* header)
{
    if (IsCoreHeader(header))
        return static_cast<const BITMAPCOREHEADER*>(header)->bcHeight;
    return static_cast<const BITMAPINFOHEADER*>(header)->biHeight;
}

int ColorCountForBits(int bits)
{
    switch (bits)
    {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    case 16:
    case 32:
        return 3;
    default:
        return 0;
    }
}

WORD DibNumColors(const void* header)
{
    if (IsCoreHeader(header))
    {
        int bits = static_cast<const BITMAPCOREHEADER*>(header)->bcBitCount;
        return (WORD)(bits <= 8 ? ColorCountForBits(bits) : 0);
    }
    const auto* info = static_cast<const BITMAPINFOHEADER*>(header);
    if (info->biClrUsed != 0)
        return (WORD)info->biClrUsed;
    return (WORD)(info->biBitCount <= 8 ? ColorCountForBits(info->biBitCount) : 0);
}

WORD DibPaletteSize(const void* header)
{
    return (WORD)(DibNumColors(header) * (IsCoreHeader(header) ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD)));
}

WORD DibColorEntries(const void* header)
{
    if (IsCoreHeader(header))
        return DibNumColors(header);
    const auto* info = static_cast<const BITMAPINFOHEADER*>(header);
    if (info->biBitCount <= 8)
        return DibNumColors(header);
    // Masks sit between header and colours only after a 40-byte header; a
    // BI_RGB DIB of 16 or 32 bits has none, only its optional colour list.
    WORD masks = 0;
    if (info->biSize == sizeof(BITMAPINFOHEADER))
    {
        if (info->biCompression == BI_BITFIELDS)
            masks = 3;
        else if (info->biCompression == 6) // BI_ALPHABITFIELDS
            masks = 4;
    }
    return (WORD)(masks + info->biClrUsed);
}

WORD DibColorTableSize(const void* header)
{
    return (WORD)(DibColorEntries(header) * (IsCoreHeader(header) ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD)));
}

BYTE* FindDibBits(const void* header)
{
    const BYTE* p = static_cast<const BYTE*>(header);
    return const_cast<BYTE*>(p + *reinterpret_cast<const DWORD*>(header) + DibColorTableSize(header));
}

HGLOBAL BitmapToDib(HBITMAP bitmap)
{
    if (!bitmap)
        return nullptr;
    BITMAP bm = {};
    if (!GetObject(bitmap, sizeof bm, &bm))
        return nullptr;
    BITMAPINFOHEADER bi = {};
    bi.biSize = sizeof bi;
    bi.biWidth = bm.bmWidth;
    bi.biHeight = bm.bmHeight;
    bi.biPlanes = 1;
    bi.biBitCount = (WORD)(bm.bmPlanes * bm.bmBitsPixel);
    bi.biCompression = BI_RGB;

    HDC dc = GetDC(nullptr);
    HPALETTE oldPalette = SelectPalette(dc, (HPALETTE)GetStockObject(DEFAULT_PALETTE), FALSE);
    RealizePalette(dc);

    HGLOBAL result = nullptr;
    const SIZE_T headerBytes = sizeof bi + DibPaletteSize(&bi);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, headerBytes);
    if (block)
    {
        auto* head = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
        *head = bi;
        GetDIBits(dc, bitmap, 0, (UINT)bi.biHeight, nullptr, (BITMAPINFO*)head, DIB_RGB_COLORS);
        bi = *head;
        GlobalUnlock(block);
        if (bi.biSizeImage == 0)
            bi.biSizeImage = (((DWORD)bi.biWidth * bi.biBitCount + 31) / 32) * 4 * (DWORD)bi.biHeight;
        // GetDIBits may have asked for masks: size the table by the header it left.
        const SIZE_T total = sizeof bi + DibColorTableSize(&bi) + bi.biSizeImage;
        HGLOBAL grown = GlobalReAlloc(block, total, GMEM_MOVEABLE | GMEM_ZEROINIT);
        if (!grown)
        {
            GlobalFree(block);
        }
        else
        {
            head = static_cast<BITMAPINFOHEADER*>(GlobalLock(grown));
            *head = bi;
            int lines =
                GetDIBits(dc, bitmap, 0, (UINT)bi.biHeight, FindDibBits(head), (BITMAPINFO*)head, DIB_RGB_COLORS);
            GlobalUnlock(grown);
            if (lines)
                result = grown;
            else
                GlobalFree(grown);
        }
    }
    SelectPalette(dc, oldPalette, FALSE);
    ReleaseDC(nullptr, dc);
    return result;
}

HGLOBAL CaptureScreenRectToDib(const RECT& rect)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0)
        return nullptr;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGLOBAL dib = nullptr;
    if (mem && bitmap)
    {
        HGDIOBJ old = SelectObject(mem, bitmap);
        BitBlt(mem, 0, 0, w, h, screen, rect.left, rect.top, SRCCOPY);
        SelectObject(mem, old);
        dib = BitmapToDib(bitmap);
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (mem)
        DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return dib;
}

HPALETTE CreateSystemPalette(HDC hdc, int entries)
{
    int count = GetDeviceCaps(hdc, SIZEPALETTE);
    if (count == 0)
        count = entries;
    if (count <= 0)
        return nullptr;
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * count, 0);
    auto* log = reinterpret_cast<LOGPALETTE*>(buffer.data());
    log->palVersion = 0x300;
    log->palNumEntries = (WORD)count;
    GetSystemPaletteEntries(hdc, 0, (UINT)count, log->palPalEntry);
    return CreatePalette(log);
}

BOOL CreateDibPalette(HGLOBAL dib, CPalette* palette)
{
    if (!dib || !palette)
        return FALSE;
    const void* header = GlobalLock(dib);
    if (!header)
        return FALSE;
    // Only colours make a palette: the masks before them are skipped.
    const auto* info = static_cast<const BITMAPINFOHEADER*>(header);
    const WORD colours = IsCoreHeader(header) || info->biBitCount <= 8 ? DibNumColors(header) : (WORD)info->biClrUsed;
    const WORD masks = (WORD)(DibColorEntries(header) - colours);
    BOOL made = FALSE;
    if (colours != 0)
    {
        std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * colours, 0);
        auto* log = reinterpret_cast<LOGPALETTE*>(buffer.data());
        log->palVersion = 0x300;
        log->palNumEntries = colours;
        const BYTE* table = static_cast<const BYTE*>(header) + *static_cast<const DWORD*>(header) + masks * 4;
        const size_t step = IsCoreHeader(header) ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD);
        for (WORD i = 0; i < colours; ++i)
        {
            log->palPalEntry[i].peBlue = table[i * step];
            log->palPalEntry[i].peGreen = table[i * step + 1];
            log->palPalEntry[i].peRed = table[i * step + 2];
            log->palPalEntry[i].peFlags = 0;
        }
        made = palette->CreatePalette(log);
    }
    GlobalUnlock(dib);
    return made;
}

void DrawDib(HDC hdc, int left, int top, int right, int bottom, HGLOBAL dib, CPalette* palette, DWORD rop,
             BOOL squareCrop, BOOL screenOrigin)
{
    if (!dib)
        return;
    const void* header = GlobalLock(dib);
    if (!header)
        return;
    const int w = right - left, h = bottom - top;
    const int dibWidth = GetDibWidth(header), dibHeight = GetDibHeight(header);
    if (rop == 0)
        rop = SRCCOPY;
    PaletteSelection selection(hdc, palette);
    SetStretchBltMode(hdc, COLORONCOLOR);
    const BITMAPINFO* info = static_cast<const BITMAPINFO*>(header);
    const void* bits = FindDibBits(header);

    if (squareCrop)
    {
        const int side = dibWidth > w && dibHeight > h ? h * 3 / 2 : h;
        // The square at the picture's top-left: in a bottom-up DIB its rows
        // start side rows below the top.
        StretchDIBits(hdc, 0, 0, w, h, 0, dibHeight - side, side, side, bits, info, DIB_RGB_COLORS, rop);
    }
    else if (GetDeviceCaps(hdc, TECHNOLOGY) == DT_PLOTTER && w == dibWidth && h == dibHeight)
    {
        SetDIBitsToDevice(hdc, left, top, (DWORD)w, (DWORD)h, 0, 0, 0, (UINT)dibHeight, bits, info, DIB_RGB_COLORS);
    }
    else if (screenOrigin)
    {
        // The source starts where the last board snapshot took its screen copy.
        StretchDIBits(hdc, left, top, w, h, grcSnapshotSource.left, grcSnapshotSource.top, dibWidth, dibHeight, bits,
                      info, DIB_RGB_COLORS, rop);
    }
    else
    {
        StretchDIBits(hdc, left, top, w, h, 0, 0, dibWidth, dibHeight, bits, info, DIB_RGB_COLORS, rop);
    }
    GlobalUnlock(dib);
}

void DrawDibLogical(HDC hdc, int left, int top, int right, int bottom, int offsetX, int offsetY, int, int, HGLOBAL dib,
                    CPalette* palette)
{
    if (!dib)
        return;
    const void* header = GlobalLock(dib);
    if (!header)
        return;
    POINT corners[2] = {{left - offsetX, top - offsetY}, {right - offsetX, bottom - offsetY}};
    DPtoLP(hdc, corners, 2);
    PaletteSelection selection(hdc, palette);
    SetStretchBltMode(hdc, COLORONCOLOR);
    StretchDIBits(hdc, corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[1].y - corners[0].y, 0, 0,
                  GetDibWidth(header), GetDibHeight(header), FindDibBits(header),
                  static_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS, SRCCOPY);
    GlobalUnlock(dib);
}

BOOL SaveBitmapAsBmpFile(const char* path, HDC hdc, HBITMAP bitmap)
{
    BITMAPINFOHEADER probe = {};
    probe.biSize = sizeof probe;
    if (!GetDIBits(hdc, bitmap, 0, 0, nullptr, (BITMAPINFO*)&probe, DIB_RGB_COLORS))
        return FALSE;
    BITMAP bm = {};
    GetObject(bitmap, sizeof bm, &bm);

    int depth, entries;
    const int bits = probe.biBitCount;
    if (bits == 0)
    {
        depth = bm.bmBitsPixel;
        entries = depth == 24 ? 0 : 3;
    }
    else if (bits == 1)
    {
        depth = 1, entries = 2;
    }
    else if (bits <= 4)
    {
        depth = 4, entries = 16;
    }
    else if (bits <= 8)
    {
        depth = 8, entries = 256;
    }
    else if (bits <= 16)
    {
        depth = 16, entries = 3;
    }
    else if (bits <= 24)
    {
        depth = 24, entries = 0;
    }
    else
    {
        depth = 32, entries = 3;
    }
    const DWORD width = (DWORD)bm.bmWidth, height = (DWORD)bm.bmHeight;
    const DWORD imageSize = ((width * depth + 31) / 32) * 4 * height;
    const DWORD bitsOffset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + entries * 4;
    const DWORD fileSize = bitsOffset + imageSize;
    std::vector<BYTE> block(fileSize, 0);

    auto* fh = reinterpret_cast<BITMAPFILEHEADER*>(block.data());
    fh->bfType = 0x4D42;
    fh->bfSize = fileSize;
    fh->bfOffBits = bitsOffset;
    auto* ih = reinterpret_cast<BITMAPINFOHEADER*>(block.data() + sizeof(BITMAPFILEHEADER));
    ih->biSize = sizeof(BITMAPINFOHEADER);
    ih->biWidth = (LONG)width;
    ih->biHeight = (LONG)height;
    ih->biPlanes = 1;
    ih->biBitCount = (WORD)depth;
    ih->biCompression = BI_RGB;
    ih->biClrUsed = (DWORD)entries;

    HPALETTE palette = nullptr, oldPalette = nullptr;
    if (depth <= 8)
    {
        palette = CreateSystemPalette(hdc, entries);
        if (palette)
        {
            oldPalette = SelectPalette(hdc, palette, FALSE);
            RealizePalette(hdc);
        }
    }
    int lines = GetDIBits(hdc, bitmap, 0, height, block.data() + bitsOffset, (BITMAPINFO*)ih, DIB_RGB_COLORS);
    if (palette)
    {
        SelectPalette(hdc, oldPalette, FALSE);
        DeleteObject(palette);
    }
    // GetDIBits writes the header it used back: the file keeps the promised
    // BI_RGB layout with its entries.
    ih->biCompression = BI_RGB;
    ih->biSizeImage = 0;
    ih->biClrUsed = (DWORD)entries;
    if (!lines)
    {
        // A picture without its bits is not saved as if it were one.
        PromptMessage("DIBの作成でエラー発生");
        return FALSE;
    }
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD written = 0;
    BOOL ok = WriteFile(file, block.data(), fileSize, &written, nullptr) && written == fileSize;
    CloseHandle(file);
    if (!ok)
        DeleteFileA(path);
    return ok;
}
