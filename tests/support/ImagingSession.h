// GDI+ and the imaging libraries, started once for a suite of picture tests.
#pragma once

#include "ImageFiles.h"
#include "ImagingLibrary.h"

#include <windows.h>
#include <gdiplus.h>

struct ImagingSession
{
    static void Start()
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&s_token, &input, nullptr);
        BindImagingLibrary();
        InitPictureSaveOptions();
    }
    static void Stop()
    {
        FreeImagingLibrary();
        Gdiplus::GdiplusShutdown(s_token);
    }

private:
    static inline ULONG_PTR s_token = 0;
};
