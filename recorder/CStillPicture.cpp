#include "CStillPicture.h"

#include "RecorderHelpers.h"
#include "ScreenCursor.h"

#include <gdiplus.h>

#include <memory>
#include <vector>

namespace {

struct PictureFormat
{
    const wchar_t* mimeType;
    const char* extension;
};

const PictureFormat kFormats[] = {{L"image/bmp", "bmp"},
                                  {L"image/jpeg", "jpg"},
                                  {L"image/gif", "gif"},
                                  {L"image/png", "png"},
                                  {L"image/tiff", "tif"}};

bool FindEncoder(const std::wstring& mimeType, CLSID& clsid)
{
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || count == 0 || bytes == 0)
        return false;
    std::vector<BYTE> buffer(bytes);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, encoders) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < count; i++)
    {
        if (encoders[i].MimeType && mimeType == encoders[i].MimeType)
        {
            clsid = encoders[i].Clsid;
            return true;
        }
    }
    return false;
}

// A copy of the picture in 256 colours (a 6 x 6 x 6 colour cube and greys),
// for encoders that take only palette pictures: the GIF encoder of some
// systems writes a file without its image from a true-colour one.
HBITMAP PaletteCopy(HDC reference, HBITMAP picture, int width, int height)
{
    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info = {};
    info.header.biSize = sizeof(info.header);
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biClrUsed = 256;
    int n = 0;
    for (int r = 0; r < 6; r++)
        for (int g = 0; g < 6; g++)
            for (int b = 0; b < 6; b++)
                info.colours[n++] = {(BYTE)(b * 51), (BYTE)(g * 51), (BYTE)(r * 51), 0};
    for (int i = 0; n < 256; i++, n++)
    {
        const BYTE grey = (BYTE)(8 + i * 6);
        info.colours[n] = {grey, grey, grey, 0};
    }
    void* bits = NULL;
    HBITMAP copy = CreateDIBSection(reference, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, NULL, 0);
    HDC source = CreateCompatibleDC(reference);
    HDC target = CreateCompatibleDC(reference);
    if (copy && source && target)
    {
        HGDIOBJ oldSource = SelectObject(source, picture);
        HGDIOBJ oldTarget = SelectObject(target, copy);
        BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY);
        SelectObject(target, oldTarget);
        SelectObject(source, oldSource);
    }
    if (target)
        DeleteDC(target);
    if (source)
        DeleteDC(source);
    return copy;
}

// Some readers take the fourth byte of a 32-bit picture as alpha, and the
// screen read leaves it as it likes: a 32-bit picture is made opaque. The
// bitmap must not be selected into a context.
void MakeOpaque(HDC reference, HBITMAP picture)
{
    BITMAP bitmap = {};
    if (!GetObjectA(picture, sizeof(bitmap), &bitmap) || bitmap.bmBitsPixel != 32 || bitmap.bmWidth <= 0 ||
        bitmap.bmHeight <= 0)
        return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = bitmap.bmWidth;
    info.bmiHeader.biHeight = bitmap.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels((size_t)bitmap.bmWidth * bitmap.bmHeight);
    if (GetDIBits(reference, picture, 0, bitmap.bmHeight, pixels.data(), &info, DIB_RGB_COLORS) != bitmap.bmHeight)
        return;
    for (DWORD& pixel : pixels)
        pixel |= 0xFF000000;
    SetDIBits(reference, picture, 0, bitmap.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
}

// The GDI objects of one grab, freed in every path.
struct GrabObjects
{
    HDC screen = NULL;
    HDC memory = NULL;
    HBITMAP bitmap = NULL;
    ~GrabObjects()
    {
        if (bitmap)
            DeleteObject(bitmap);
        if (memory)
            DeleteDC(memory);
        if (screen)
            DeleteDC(screen);
    }
};

} // namespace

CStillPicture::CStillPicture(const RecorderOptions& options, CRecorderLog& errors)
    : m_options(options), m_errors(errors)
{
}

void CStillPicture::SetType()
{
    const int type = m_options.picFileType;
    if (type < 0 || type >= (int)(sizeof(kFormats) / sizeof(kFormats[0])))
        return;
    m_mimeType = kFormats[type].mimeType;
    m_extension = kFormats[type].extension;
}

void CStillPicture::SetRect(const RECT& rect)
{
    m_left = rect.left;
    m_top = rect.top;
    m_width = rect.right - rect.left;
    m_height = rect.bottom - rect.top;
    const int percent = 100 - 10 * m_options.videoSize;
    m_outputWidth = m_width * percent / 100;
    m_outputHeight = m_height * percent / 100;
    m_stretch = m_outputWidth != m_width || m_outputHeight != m_height;
}

void CStillPicture::SetOrigin(POINT point)
{
    m_left = point.x;
    m_top = point.y;
}

bool CStillPicture::CaptureToBitmap(LPCSTR path)
{
    if (m_log.Level() != 0)
    {
        m_log.SetPathForFile(path);
        m_log.WriteLine("- Setup Info -");
        m_log.Line("Capture Point   : %d , %d", m_left, m_top);
        m_log.Line("Capture Size    : %d x %d", m_width, m_height);
        m_log.Line("Output Size     : %d x %d", m_outputWidth, m_outputHeight);
        m_log.Line("Image Format    : %s", (LPCSTR)m_extension);
        m_log.Line("Cursor Caputure : %s", m_options.recordCursor == 1 ? "TRUE" : "FALSE");
    }
    if (m_width <= 0 || m_height <= 0 || m_outputWidth <= 0 || m_outputHeight <= 0)
    {
        m_errors.LogError("静止画を保存できません (領域 %d x %d, 出力 %d x %d): %s", m_width, m_height, m_outputWidth,
                          m_outputHeight, path);
        return false;
    }

    GrabObjects grab;
    grab.screen = CreateDCA("DISPLAY", NULL, NULL, NULL);
    grab.memory = grab.screen ? CreateCompatibleDC(grab.screen) : NULL;
    grab.bitmap = grab.screen ? CreateCompatibleBitmap(grab.screen, m_width, m_height) : NULL;
    if (!grab.memory || !grab.bitmap)
    {
        m_errors.LogError("静止画の取り込みに失敗しました (%d x %d): %s", m_width, m_height, path);
        return false;
    }
    // Layered windows are part of the screen only with CAPTUREBLT.
    const DWORD rop = SRCCOPY | (m_options.osMajorVersion > 4 ? CAPTUREBLT : 0);
    HGDIOBJ old = SelectObject(grab.memory, grab.bitmap);
    BitBlt(grab.memory, 0, 0, m_width, m_height, grab.screen, m_left, m_top, rop);
    if (m_options.recordCursor == 1)
    {
        ScreenCursorCache cursor;
        DrawScreenCursor(grab.memory, m_left, m_top, cursor);
    }
    SelectObject(grab.memory, old);

    if (m_stretch)
    {
        HBITMAP output = CreateCompatibleBitmap(grab.screen, m_outputWidth, m_outputHeight);
        HDC target = output ? CreateCompatibleDC(grab.screen) : NULL;
        if (!target)
        {
            if (output)
                DeleteObject(output);
            m_errors.LogError("静止画の縮小に失敗しました (%d x %d): %s", m_outputWidth, m_outputHeight, path);
            return false;
        }
        HGDIOBJ oldTarget = SelectObject(target, output);
        old = SelectObject(grab.memory, grab.bitmap);
        SetStretchBltMode(target, HALFTONE);
        SetBrushOrgEx(target, 0, 0, NULL);
        StretchBlt(target, 0, 0, m_outputWidth, m_outputHeight, grab.memory, 0, 0, m_width, m_height, SRCCOPY);
        SelectObject(grab.memory, old);
        SelectObject(target, oldTarget);
        DeleteDC(target);
        DeleteObject(grab.bitmap);
        grab.bitmap = output;
    }

    MakeOpaque(grab.screen, grab.bitmap);

    CLSID encoder = {};
    if (!FindEncoder(m_mimeType, encoder))
    {
        m_errors.LogError("静止画の形式 %s の保存手段がありません: %s", (LPCSTR)m_extension, path);
        return false;
    }
    if (m_mimeType == L"image/gif")
    {
        HBITMAP palette = PaletteCopy(grab.screen, grab.bitmap, m_outputWidth, m_outputHeight);
        if (palette)
        {
            DeleteObject(grab.bitmap);
            grab.bitmap = palette;
        }
    }
    Gdiplus::Status status = Gdiplus::GenericError;
    {
        std::unique_ptr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromHBITMAP(grab.bitmap, NULL));
        if (picture && picture->GetLastStatus() == Gdiplus::Ok)
            status = picture->Save(ToWide(path).c_str(), &encoder, NULL);
        else if (picture)
            status = picture->GetLastStatus();
    }
    if (status != Gdiplus::Ok)
    {
        m_errors.LogError("静止画を保存できませんでした (GDI+ %d): %s", (int)status, path);
        return false;
    }
    return true;
}
