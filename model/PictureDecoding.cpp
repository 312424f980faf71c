#include "PictureDecoding.h"

#include "PictureCheck.h"

#include <wincodec.h>

#include <cstdint>

// Exported by the platform's codec library but not declared by its header: a
// factory without COM, so that any thread (the board's, the auto-save
// worker's) can decode.
extern "C" HRESULT WINAPI WICCreateImagingFactory_Proxy(UINT sdkVersion, IWICImagingFactory** factory);

namespace {

template <class T> class ComPtr
{
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr()
    {
        if (m_p != nullptr)
            m_p->Release();
    }
    T** Out() { return &m_p; }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }

private:
    T* m_p = nullptr;
};

// The left and top of a GIF's first image on its logical screen: the check
// has walked the blocks before it, so they lie within the bytes.
void FirstGifImageOffset(const uint8_t* b, size_t size, UINT& left, UINT& top)
{
    left = top = 0;
    size_t pos = 13;
    if (size > 10 && (b[10] & 0x80))
        pos += 3u << ((b[10] & 7) + 1);
    while (pos < size && b[pos] == 0x21)
    {
        pos += 2;
        while (pos < size && b[pos] != 0)
            pos += 1 + b[pos];
        ++pos;
    }
    if (pos + 5 <= size && b[pos] == 0x2C)
    {
        left = b[pos + 1] | (b[pos + 2] << 8);
        top = b[pos + 3] | (b[pos + 4] << 8);
    }
}

// The decoder's first frame of bytes the check accepted, and the size the
// check read for them.
class CheckedFrame
{
public:
    bool Open(const void* bytes, size_t size)
    {
        if (bytes == nullptr || size == 0 || size > MAXDWORD ||
            !IsPictureAccepted(CheckPictureBytes(bytes, size, &m_facts)))
            return false;
        // Metafiles are drawn, not decoded into pixels.
        if (m_facts.format == PictureFormat::Emf || m_facts.format == PictureFormat::Wmf || m_facts.width <= 0 ||
            m_facts.height <= 0)
            return false;
        if (FAILED(WICCreateImagingFactory_Proxy(WINCODEC_SDK_VERSION, m_factory.Out())) ||
            FAILED(m_factory->CreateStream(m_stream.Out())) ||
            FAILED(m_stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)),
                                                  static_cast<DWORD>(size))) ||
            FAILED(m_factory->CreateDecoderFromStream(m_stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                      m_decoder.Out())) ||
            FAILED(m_decoder->GetFrame(0, m_frame.Out())) || FAILED(m_frame->GetSize(&m_width, &m_height)))
            return false;
        if (m_width == 0 || m_height == 0)
            return false;
        // A GIF's first image may cover part of its screen; any other frame
        // is the picture the header states.
        if (m_facts.format == PictureFormat::Gif)
        {
            FirstGifImageOffset(static_cast<const uint8_t*>(bytes), size, m_left, m_top);
            return static_cast<uint64_t>(m_left) + m_width <= static_cast<UINT>(m_facts.width) &&
                   static_cast<uint64_t>(m_top) + m_height <= static_cast<UINT>(m_facts.height);
        }
        return m_width == static_cast<UINT>(m_facts.width) && m_height == static_cast<UINT>(m_facts.height);
    }

    // The frame's pixels into a new bitmap of the checked size.
    Gdiplus::Bitmap* Decode()
    {
        ComPtr<IWICFormatConverter> converter;
        if (FAILED(m_factory->CreateFormatConverter(converter.Out())) ||
            FAILED(converter->Initialize(m_frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr,
                                         0.0, WICBitmapPaletteTypeCustom)))
            return nullptr;
        Gdiplus::Bitmap* bitmap = new Gdiplus::Bitmap(m_facts.width, m_facts.height, PixelFormat32bppARGB);
        Gdiplus::Rect all(0, 0, m_facts.width, m_facts.height);
        Gdiplus::BitmapData data;
        if (bitmap->GetLastStatus() != Gdiplus::Ok ||
            bitmap->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        {
            delete bitmap;
            return nullptr;
        }
        BYTE* first = static_cast<BYTE*>(data.Scan0);
        const UINT stride = static_cast<UINT>(data.Stride);
        if (m_width != data.Width || m_height != data.Height) // the rest of a GIF's screen is transparent
            for (UINT y = 0; y < data.Height; ++y)
                ZeroMemory(first + static_cast<size_t>(y) * stride, static_cast<size_t>(data.Width) * 4);
        BYTE* at = first + static_cast<size_t>(m_top) * stride + static_cast<size_t>(m_left) * 4;
        const UINT bytes = stride * (m_height - 1) + m_width * 4;
        const HRESULT copied = converter->CopyPixels(nullptr, stride, bytes, at);
        bitmap->UnlockBits(&data);
        if (FAILED(copied))
        {
            delete bitmap;
            return nullptr;
        }
        return bitmap;
    }

    // The size of the bitmap Decode makes.
    int Width() const { return m_facts.width; }
    int Height() const { return m_facts.height; }

private:
    PictureFacts m_facts;
    ComPtr<IWICImagingFactory> m_factory;
    ComPtr<IWICStream> m_stream;
    ComPtr<IWICBitmapDecoder> m_decoder;
    ComPtr<IWICBitmapFrameDecode> m_frame;
    UINT m_width = 0, m_height = 0, m_left = 0, m_top = 0;
};

} // namespace

Gdiplus::Bitmap* DecodeCheckedPicture(const void* bytes, size_t size)
{
    CheckedFrame frame;
    return frame.Open(bytes, size) ? frame.Decode() : nullptr;
}

bool ReadCheckedPictureSize(const void* bytes, size_t size, int& width, int& height)
{
    CheckedFrame frame;
    if (!frame.Open(bytes, size))
        return false;
    width = frame.Width();
    height = frame.Height();
    return true;
}
