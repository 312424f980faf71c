// A main board with an empty work folder of its own, a board window, GDI+ and
// the imaging stand-ins: what every picture test starts from. Helpers make pictures as packed DIBs and as files.
#pragma once

#include "CanvasImagePage.h"
#include "HeldValues.h"
#include "ImageFiles.h"
#include "ImagingSession.h"
#include "InkFixture.h"
#include "PictureCache.h"
#include "RectFitting.h"
#include "RoleFakes.h"
#include "SectionLoaders.h"
#include "TempFolder.h"
#include "UndoHistory.h"
#include "WorkFolders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

inline bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// "left,top,right,bottom", for failure messages.
inline std::string Str(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// The board role with a real window, and the frame size of a resize drag.
struct PictureBoardWindow : NullBoardWindow
{
    HWND window = nullptr;
    int trackedWidth = 0, trackedHeight = 0;
    HWND GetBoardWindow() override { return window; }
    int GetTrackedFrameSize(bool wantWidth) override { return wantWidth ? trackedWidth : trackedHeight; }
};

class PictureTest : public InkTest
{
protected:
    static void SetUpTestSuite() { ImagingSession::Start(); }
    static void TearDownTestSuite() { ImagingSession::Stop(); }

    void SetUp() override
    {
        InkTest::SetUp();
        m_root = m_tmp.Slashed();
        m_work = m_root + "work\\";
        CreateDirectoryA(m_work.c_str(), nullptr);
        held_.Hold(gstrWorkFolder, m_work.c_str());
        ClearPictureCache();

        // An 800 x 600 board window at the screen origin.
        s_window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
        m_window.window = s_window;
        BoardResizeState = BoardResizeValues{0, 0, 0, 0, 0, 0, 0};
        gnCascadeStepX = gnCascadeStepY = 50;
        gWhiteBoardFrame.Used = 0;

        gpPageDataManager = &m_board;
        ResetUndoHistory();
        undoGroupMode = 0;
    }

    void TearDown() override
    {
        ResetUndoHistory();
        gpPageDataManager = nullptr;
        DestroyWindow(s_window);
        s_window = nullptr;
        ClearPictureCache();
        InkTest::TearDown();
    }

public:
    static bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    // A bottom-up 24-bit packed DIB of one colour (0x00RRGGBB).
    static HGLOBAL MakeDib(int w, int h, DWORD rgb = 0x3366CC)
    {
        const size_t stride = ((static_cast<size_t>(w) * 24 + 31) / 32) * 4;
        HGLOBAL block = GlobalAlloc(GHND, 40 + stride * h);
        BYTE* p = static_cast<BYTE*>(GlobalLock(block));
        auto* info = reinterpret_cast<BITMAPINFOHEADER*>(p);
        info->biSize = 40;
        info->biWidth = w;
        info->biHeight = h;
        info->biPlanes = 1;
        info->biBitCount = 24;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                BYTE* px = p + 40 + stride * y + 3 * x;
                px[0] = static_cast<BYTE>(rgb);
                px[1] = static_cast<BYTE>(rgb >> 8);
                px[2] = static_cast<BYTE>(rgb >> 16);
            }
        GlobalUnlock(block);
        return block;
    }

    // A .bmp file of one colour.
    static void WriteBmp(const std::string& path, int w, int h, DWORD rgb = 0x3366CC)
    {
        HGLOBAL dib = MakeDib(w, h, rgb);
        const DWORD size = static_cast<DWORD>(GlobalSize(dib));
        BITMAPFILEHEADER fh = {};
        fh.bfType = 0x4D42;
        fh.bfSize = sizeof fh + size;
        fh.bfOffBits = sizeof fh + 40;
        HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(f, &fh, sizeof fh, &written, nullptr);
        WriteFile(f, GlobalLock(dib), size, &written, nullptr);
        GlobalUnlock(dib);
        CloseHandle(f);
        GlobalFree(dib);
    }

    // A .png file of one colour, through GDI+.
    static void WritePng(const std::string& path, int w, int h, DWORD rgb = 0x3366CC)
    {
        Gdiplus::Bitmap bitmap(w, h, PixelFormat24bppRGB);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                bitmap.SetPixel(x, y, Gdiplus::Color(0xFF000000 | rgb));
        CLSID png = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
        std::wstring wide(path.begin(), path.end());
        bitmap.Save(wide.c_str(), &png, nullptr);
    }

    static std::vector<uint8_t> ReadFileBytes(const std::string& path)
    {
        std::vector<uint8_t> bytes;
        HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (f == INVALID_HANDLE_VALUE)
            return bytes;
        bytes.resize(GetFileSize(f, nullptr));
        DWORD got = 0;
        ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
        CloseHandle(f);
        return bytes;
    }

protected:
    // A w x h picture added from a DIB at the given rectangle (page units) on
    // page 1; answers its position.
    int AddAt(int left, int top, int right, int bottom, int layerBits = 0, int zIndex = -1)
    {
        HGLOBAL dib = MakeDib(right - left, bottom - top);
        PictureSetup a;
        a.pictureData = dib;
        a.left = left;
        a.top = top;
        a.right = right;
        a.bottom = bottom;
        a.placement = PlaceGivenRect;
        a.layerBits = layerBits;
        a.zIndex = zIndex;
        const int n = Images().AddImage(1, a);
        GlobalFree(dib);
        return n;
    }

    CCanvasImagePage& Images() { return *m_board.m_pImages; }
    CCanvasImage* Image(int n) { return Images().GetImage(1, n); }

    CPageDataManager m_board;
    Registered<PictureBoardWindow> m_window;
    TempFolder m_tmp;
    std::string m_root, m_work;
    HeldValues held_;
    static inline HWND s_window = nullptr;
};
