// Picture files for the picker tests and benchmark, written through GDI+:
// a plain colour with a darker band, so that a drawn thumbnail shows both.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cwchar>
#include <vector>

inline bool FindPictureEncoder(const wchar_t* mime, CLSID* clsid)
{
    UINT count = 0, bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0)
        return false;
    std::vector<BYTE> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, bytes, codecs);
    for (UINT i = 0; i < count; ++i)
        if (wcscmp(codecs[i].MimeType, mime) == 0)
        {
            *clsid = codecs[i].Clsid;
            return true;
        }
    return false;
}

// mime: L"image/jpeg", L"image/png", L"image/bmp". Needs GDI+ started.
inline bool WriteFixturePicture(const char* path, int width, int height, COLORREF colour,
                                const wchar_t* mime = L"image/jpeg")
{
    CLSID clsid;
    if (!FindPictureEncoder(mime, &clsid))
        return false;
    Gdiplus::Bitmap bitmap(width, height, PixelFormat24bppRGB);
    {
        Gdiplus::Graphics g(&bitmap);
        g.Clear(Gdiplus::Color(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
        Gdiplus::SolidBrush band(Gdiplus::Color(GetRValue(colour) / 2, GetGValue(colour) / 2, GetBValue(colour) / 2));
        g.FillRectangle(&band, 0, height / 3, width, height / 3);
    }
    wchar_t wide[MAX_PATH * 2] = L"";
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH * 2);
    return bitmap.Save(wide, &clsid, nullptr) == Gdiplus::Ok;
}

// Sets a file's last-write time (and, when given, its last-access time) to
// a fixed moment plus seconds.
inline void SetFixtureFileTimes(const char* path, int writeSeconds, int accessSeconds = -1)
{
    HANDLE file =
        CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return;
    auto at = [](int seconds) {
        ULARGE_INTEGER t;
        t.QuadPart = 132000000000000000ULL + (ULONGLONG)seconds * 10000000ULL;
        FILETIME f;
        f.dwLowDateTime = t.LowPart;
        f.dwHighDateTime = t.HighPart;
        return f;
    };
    FILETIME write = at(writeSeconds);
    FILETIME access = at(accessSeconds);
    SetFileTime(file, NULL, accessSeconds >= 0 ? &access : NULL, &write);
    CloseHandle(file);
}
