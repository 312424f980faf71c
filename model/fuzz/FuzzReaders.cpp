// Feeds damaged inputs to the program's own readers and reports what goes
// wrong: crashes, hangs, memory blow-ups and lost content. Not a test; run it
// with model/fuzz/run-fuzz.sh.
//
//   fuzz_readers.exe [cases] [seed]    cases 0 (the default) runs for 5 minutes
//   fuzz_readers.exe --one KIND FILE   reads one saved input of a kind (page,
//                                      blob, document, bmp, ..., settings) and
//                                      says how it went
//
// The valid inputs are made by the program itself: pages with ink, figures,
// text and pictures saved as page files, documents of several pages, pictures
// written by its savers in each format, settings files. Each is first checked
// to come back unchanged. Then every case takes one of them, damages it (bit
// flips, byte runs, truncation, length fields set to extremes, blocks swapped,
// duplicated or removed where the records really lie, an old document's
// records slid off their boundaries, picture names that lead out of the work
// folder) and hands it to the reader of its kind: page
// load (from a file and as a copied-shapes blob), drawing and saving again,
// compact page conversion, document load and split, old document
// conversion, picture load onto a page and drawing, the settings cache.
//
// The cases run in a worker process, one after another, in the same process:
// a process per case costs too much under Wine. This driver watches the
// worker: a worker that dies is a crash of its current case, one that stays
// on a case longer than kHangMs a hang, one whose memory passes
// kMemoryLimitBytes a blow-up. The driver saves that case's input to the
// findings folder and starts a new worker at the next case. Losses are found
// by the worker itself: a damaged file must be refused or read whole, so a
// loss is a refused document or compact page that changed the work folder,
// an accepted one that holds less than the command's own reading of it (its
// records walked one by one), a page that does not come back the same when
// saved again, a file written out of the work folder, a settings cache that
// answers otherwise than the platform's profile functions.
#include "CanvasFigure.h"
#include "CanvasFigurePage.h"
#include "CanvasImagePage.h"
#include "DibHelpers.h"
#include "DocumentFile.h"
#include "FigureRecord.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "IniFileEx.h"
#include "ImageFiles.h"
#include "InkRecord.h"
#include "MessageDialogs.h"
#include "NullRoles.h"
#include "PageDataManager.h"
#include "PageFile.h"
#include "PageRecord.h"
#include "PictureCache.h"
#include "PictureLoaders.h"
#include "PictureRecord.h"
#include "UndoHistory.h"
#include "ViewState.h"
#include "WorkFolders.h"

#include "AppGlobals.h"
#include "BoardValues.h"
#include "DisplaySelection.h"
#include "SettingsFile.h"

#include <windows.h>

#include <gdiplus.h>
#include <psapi.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

const DWORD kHangMs = 5000;
const LONG kSlowMs = 1000;
const SIZE_T kMemoryLimitBytes = 768u * 1024 * 1024;
const DWORD kDefaultSeconds = 300;
const size_t kMaxInput = 8u * 1024 * 1024;
const int kBoardWidth = 1000;
const int kBoardHeight = 800;
const size_t kOldRecordSize = 64; // an old document's record frame

enum Kind
{
    KindPage,
    KindBlob,
    KindCompact,
    KindDocument,
    KindOldDocument,
    KindBmp,
    KindJpeg,
    KindPng,
    KindTiff,
    KindGif,
    KindEmf,
    KindWmf,
    KindSettings,
    KindCount
};
const char* const kKindNames[KindCount] = {"page", "blob", "compact", "document", "olddoc", "bmp",     "jpeg",
                                           "png",  "tiff", "gif",     "emf",      "wmf",    "settings"};
const char* const kKindExt[KindCount] = {"DAT", "bin", "CMP", "vtm", "VXT", "bmp", "jpg",
                                         "png", "tif", "gif", "emf", "wmf", "ini"};

bool IsPicture(int kind)
{
    return kind >= KindBmp && kind <= KindWmf;
}

// What driver and worker share: the case being run and its input, and the
// worker's counts.
struct Shared
{
    volatile LONG caseIndex;
    volatile LONG caseKind;
    volatile DWORD caseStart;
    volatile LONG finished;
    volatile LONG nextCase;
    volatile LONG exceptionCode;
    LONG cases[KindCount];
    LONG accepted[KindCount];
    LONG losses[KindCount];
    LONG slowestMs[KindCount];
    LONG memoryFindings[KindCount];
    LONG peakMb; // the largest peak working set a worker reached
    volatile DWORD inputSize;
    uint8_t input[kMaxInput];
};

// ---------------------------------------------------------------------------
// Small helpers

struct Rng
{
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed) {}
    uint64_t Next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
};

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return bytes;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

std::string CurrentFolder()
{
    char dir[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, dir);
    std::string s(dir);
    if (s.empty() || s.back() != '\\')
        s += '\\';
    return s;
}

// Every file of a folder with its bytes.
std::map<std::string, std::vector<uint8_t>> FolderContents(const std::string& folder)
{
    std::map<std::string, std::vector<uint8_t>> files;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return files;
    do
    {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            files[fd.cFileName] = ReadBytes(folder + fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return files;
}

// The work files the page inputs' pictures name, and whether the work folder
// holds them now.
std::map<std::string, std::vector<uint8_t>> gPageWork;
bool gPageWorkPresent = false;

void EmptyFolder(const std::string& folder)
{
    gPageWorkPresent = false;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
    {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            DeleteFileA((folder + fd.cFileName).c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

void PutFolder(const std::string& folder, const std::map<std::string, std::vector<uint8_t>>& files)
{
    EmptyFolder(folder);
    for (const auto& f : files)
        WriteBytes(folder + f.first, f.second);
}

// ---------------------------------------------------------------------------
// The board the readers work on

// Messages and questions answered at once: a box would wait for a person.
class QuietPrompts : public NullPrompts
{
public:
    int MessageBox(const char*, UINT type) override
    {
        const UINT buttons = type & MB_TYPEMASK;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO : buttons == MB_OKCANCEL ? IDCANCEL : IDOK;
    }
    void ShowNotice(const char*, const char*) override {}
    int AskQuestion(const char*, const char*, bool) override { return IDCANCEL; }
    void ShowProgress(int, int, int, const char*) override {}
    void CloseProgress() override {}
    bool FileDialog(bool, const char*, const char*, const char*, const char*, CString*) override { return false; }
};
QuietPrompts gPrompts;

struct Board
{
    std::string root; // ends in a backslash
    std::string work;
    CPageDataManager* pages = nullptr;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    ULONG_PTR gdiplusToken = 0;

    void Start(const std::string& folder)
    {
        root = folder;
        work = root + "work\\";
        CreateDirectoryA(root.c_str(), nullptr);
        CreateDirectoryA(work.c_str(), nullptr);
        CreateDirectoryA((root + "outside\\").c_str(), nullptr);
        EmptyFolder(work);
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr);
        BindImagingLibrary();
        InitPictureSaveOptions();
        gbMessageBoxesEnabled = 0;
        Roles::SetPrompts(&gPrompts);
        gbBoardVisible = 1;
        gstrWorkFolder = work.c_str();
        gnBoardWidth = gnPageWidth = kBoardWidth;
        gnBoardHeight = gnPageHeight = kBoardHeight;
        pages = new CPageDataManager();
        gpPageDataManager = pages;

        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = kBoardWidth;
        bi.bmiHeader.biHeight = -kBoardHeight;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        oldBitmap = SelectObject(dc, bitmap);
        Reset();
    }

    // One empty page at 100 %, the view not scrolled, a plain pen.
    void Reset()
    {
        gnZoomPercent = 100;
        gnScrollX = gnScrollY = gnDrawOffsetX = gnDrawOffsetY = 0;
        gnBaseScrollX = gnBaseScrollY = 0;
        gdPageLoadScale = 1.0;
        gnDrawPhase = 0;
        BoardCurrentPen =
            BoardPenValues{PS_SOLID, 0, 4, RGB(0, 0, 0), R2_COPYPEN, 0, 0, R2_COPYPEN, 0, 255, 0, 0, 0, 0, 0};
        pages->ClearAll();
        ClearPictureCache();
        ResetUndoHistory();
        SetPageCount(1);
        SetPageNumber(1);
    }

    void Draw(int page)
    {
        PatBlt(dc, 0, 0, kBoardWidth, kBoardHeight, WHITENESS);
        pages->DrawPageObjects(page, dc, 1, 0, 0);
        GdiFlush();
    }
};

Board gBoard;

// ---------------------------------------------------------------------------
// Valid inputs, made by the program

// A DIB of a colour pattern, 24 bits.
HGLOBAL MakeDib(int w, int h)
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
            px[0] = static_cast<BYTE>(x * 5);
            px[1] = static_cast<BYTE>(y * 7);
            px[2] = static_cast<BYTE>((x ^ y) * 3);
        }
    GlobalUnlock(block);
    return block;
}

void AddStrokeLine(int page, int x, int y, int n, int dx, int dy, int type, int rop, int width, COLORREF color)
{
    BoardCurrentPen = BoardPenValues{PS_SOLID, type, width, color, rop, 0, 0, R2_COPYPEN, 0, 255, 0, 0, 0, 0, 0};
    if (type == 9 || type == 10)
    {
        BoardCurrentPen.outlineWidth = width + 4;
        BoardCurrentPen.outlineColor = RGB(255, 200, 0);
    }
    for (int i = 0; i < n; ++i)
    {
        const bool last = i == n - 1;
        BoardCurrentPen.pressure = 64 + (i * 37) % 192;
        gBoard.pages->m_pInk->AddStroke(page, nullptr, x + dx * i + (i % 3), y + dy * i + (i % 5),
                                        (i == 0 || last) ? 0 : 1, last ? 1 : 0, 0, 1, 0);
    }
}

void AddFigures(int page)
{
    CCanvasFigurePage& figures = *gBoard.pages->m_pFigures;
    PageRecord line;
    line.SetTag(DbsCIDLine);
    line.SetS16(FIG_LINE_X1, 50);
    line.SetS16(FIG_LINE_Y1, 60);
    line.SetS16(FIG_LINE_X2, 400);
    line.SetS16(FIG_LINE_Y2, 90);
    line.SetS16(FIG_LINE_WIDTH, 3);
    figures.AddFigure(page, line, FigureApplyArgs{});
    PageRecord arrow = line;
    arrow.SetTag(DbsCIDArrowTwo);
    arrow.SetS16(FIG_LINE_Y1, 300);
    figures.AddFigure(page, arrow, FigureApplyArgs{});
    PageRecord ellipse;
    ellipse.SetTag(FigureEllipse2);
    ellipse.SetS16(FIG_ELLIPSE_RADIUS_X, 80);
    ellipse.SetS16(FIG_ELLIPSE_RADIUS_Y, 40);
    ellipse.SetS16(FIG_ELLIPSE_CENTRE_X, 600);
    ellipse.SetS16(FIG_ELLIPSE_CENTRE_Y, 200);
    ellipse.SetS16(FIG_ELLIPSE_WIDTH, 2);
    ellipse.SetU32(FIG_ELLIPSE2_FILL, RGB(200, 230, 255));
    figures.AddFigure(page, ellipse, FigureApplyArgs{});
    PageRecord rect;
    rect.SetTag(FigureRectangle);
    rect.SetS16(FIG_RECT_LEFT, 700);
    rect.SetS16(FIG_RECT_TOP, 400);
    rect.SetS16(FIG_RECT_RIGHT, 900);
    rect.SetS16(FIG_RECT_BOTTOM, 600);
    rect.SetS16(FIG_RECT_WIDTH, 4);
    figures.AddFigure(page, rect, FigureApplyArgs{});

    for (int tag : {static_cast<int>(FigureText), static_cast<int>(FigureTextBox)})
    {
        const char* text = tag == FigureText ? "板書テスト 123" : "テキストボックス\r\n二行目";
        const uint32_t length = static_cast<uint32_t>(std::strlen(text));
        std::vector<uint8_t> payload(GetPaddedPayloadLength(length), 0);
        std::memcpy(payload.data(), text, length);
        PageRecord r;
        r.SetTag(static_cast<uint16_t>(tag));
        r.SetS16(FIG_TEXT_LEFT, tag == FigureText ? 100 : 300);
        r.SetS16(FIG_TEXT_TOP, tag == FigureText ? 500 : 600);
        r.SetS16(FIG_TEXT_RIGHT, tag == FigureText ? 400 : 600);
        r.SetS16(FIG_TEXT_BOTTOM, tag == FigureText ? 540 : 700);
        r.SetS16(FIG_TEXT_FONT_HEIGHT, 28);
        r.SetU32(FIG_TEXT_LENGTH, length);
        r.SetU32(FIG_TEXT_PAYLOAD_LENGTH, static_cast<uint32_t>(payload.size()));
        r.SetS16(FIG_TEXT_WEIGHT, 400);
        std::memcpy(r.bytes + FIG_TEXT_FACE, "MS Gothic", 9);
        FigureApplyArgs args;
        args.payload = payload.data();
        args.payloadSize = static_cast<uint32_t>(payload.size());
        figures.AddFigure(page, r, args);
    }
}

void FillPage(int page, int variant)
{
    const int shift = variant * 40;
    AddStrokeLine(page, 60 + shift, 120, 60, 9, 2, 0, R2_COPYPEN, 4, RGB(0, 0, 160));
    AddStrokeLine(page, 80, 200 + shift, 40, 12, -1, 9, R2_COPYPEN, 3, RGB(200, 0, 0));
    AddStrokeLine(page, 100, 400, 30, 15, 3, 0, R2_MASKPEN, 16, RGB(255, 255, 0));
    AddStrokeLine(page, 500, 100 + shift, 25, 4, 14, 6, R2_COPYPEN, 6, RGB(0, 128, 0));
    AddStrokeLine(page, 520, 500, 50, 6, -3, 7, R2_COPYPEN, 8, RGB(90, 0, 90));
    // A stroke with an erased middle: its runs are cut.
    AddStrokeLine(page, 150, 650, 40, 10, 0, 0, R2_COPYPEN, 5, RGB(0, 0, 0));
    CInkStroke* erased = gBoard.pages->m_pInk->GetStroke(page, gBoard.pages->m_pInk->GetCount(page) - 1);
    if (erased != nullptr)
        erased->EraseInRect(300, 600, 360, 700, 5);
    AddFigures(page);
}

struct Seed
{
    int kind;
    std::string name;
    std::vector<uint8_t> bytes;
};

void EnsurePageWork(const std::string& work)
{
    if (gPageWorkPresent)
        return;
    for (const auto& f : gPageWork)
        WriteBytes(work + f.first, f.second);
    gPageWorkPresent = true;
}

// A picture placed on the page from a file of the program's own saver.
bool PlacePicture(const std::string& path, int x, int y)
{
    return LoadImageFileToPage(path.c_str(), 0, 0, 0, 0, 0, x, y, 0, 120, 90);
}

std::vector<Seed> MakeSeeds()
{
    std::vector<Seed> seeds;
    Board& b = gBoard;

    // Pictures in every format the savers write.
    const int types[] = {kPictureBmp, kPictureJpeg, kPicturePng, kPictureTiff, kPictureGif};
    for (int i = 0; i < 5; ++i)
    {
        const int kind = KindBmp + i;
        for (int size : {24, 97})
        {
            HGLOBAL dib = MakeDib(size, size * 3 / 4 + 1);
            const std::string path = b.root + "seed" + std::to_string(size) + "." + kKindExt[kind];
            if (SaveDibByType(dib, path.c_str(), FALSE, types[i]))
                seeds.push_back(Seed{kind, path, ReadBytes(path)});
            GlobalFree(dib);
        }
    }

    // Metafiles as GDI writes them, with the records whose counts, texts,
    // regions and bitmaps a player follows.
    for (int kind : {KindEmf, KindWmf})
    {
        const std::string path = b.root + "seed." + kKindExt[kind];
        HDC dc = kind == KindEmf ? CreateEnhMetaFileA(nullptr, path.c_str(), nullptr, nullptr)
                                 : CreateMetaFileA(path.c_str());
        const POINT line[4] = {{0, 0}, {40, 10}, {80, 0}, {120, 30}};
        Polyline(dc, line, 4);
        const POINT polys[6] = {{0, 50}, {20, 50}, {10, 70}, {30, 50}, {50, 50}, {40, 70}};
        const INT counts[2] = {3, 3};
        PolyPolygon(dc, polys, counts, 2);
        TextOutA(dc, 10, 80, "text", 4);
        HGLOBAL dib = MakeDib(6, 5);
        BITMAPINFO* info = static_cast<BITMAPINFO*>(GlobalLock(dib));
        // The metafile writer takes the length of the bits from here.
        info->bmiHeader.biSizeImage = ((6 * info->bmiHeader.biBitCount + 31) / 32) * 4 * 5;
        StretchDIBits(dc, 100, 100, 60, 50, 0, 0, 6, 5, FindDibBits(info), info, DIB_RGB_COLORS, SRCCOPY);
        GlobalUnlock(dib);
        GlobalFree(dib);
        HRGN region = CreateRectRgn(0, 0, 150, 150);
        SelectClipRgn(dc, region);
        DeleteObject(region);
        Rectangle(dc, 5, 5, 60, 60);
        if (kind == KindEmf)
            DeleteEnhMetaFile(CloseEnhMetaFile(dc));
        else
            DeleteMetaFile(CloseMetaFile(dc));
        std::vector<uint8_t> bytes = ReadBytes(path);
        if (kind == KindWmf)
        {
            // GDI+ reads a WMF with the placeable header only: a 200 x 200
            // box at 96 to the inch, and the checksum of its first ten words.
            const uint16_t head[10] = {0xCDD7, 0x9AC6, 0, 0, 0, 200, 200, 96, 0, 0};
            uint16_t sum = 0;
            for (uint16_t w : head)
                sum ^= w;
            std::vector<uint8_t> placeable;
            for (uint16_t w : head)
                placeable.insert(placeable.end(), {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8)});
            placeable.insert(placeable.end(), {static_cast<uint8_t>(sum), static_cast<uint8_t>(sum >> 8)});
            bytes.insert(bytes.begin(), placeable.begin(), placeable.end());
            WriteBytes(path, bytes);
        }
        seeds.push_back(Seed{kind, path, bytes});
    }

    // Pages: ink alone, figures and text, pictures, all together.
    std::string pngPath, bmpPath;
    for (const Seed& s : seeds)
    {
        if (s.kind == KindPng && pngPath.empty())
            pngPath = s.name;
        if (s.kind == KindBmp && bmpPath.empty())
            bmpPath = s.name;
    }
    EmptyFolder(b.work);
    for (int variant = 0; variant < 4; ++variant)
    {
        b.Reset();
        if (variant == 0 || variant == 3)
            FillPage(1, variant);
        if (variant == 1)
            AddFigures(1);
        if (variant >= 2)
        {
            PlacePicture(pngPath, 200, 150);
            PlacePicture(bmpPath, 500, 350);
        }
        const std::string path = b.root + "page" + std::to_string(variant) + ".DAT";
        if (b.pages->SaveSelectionPage(1, path.c_str(), 1))
        {
            seeds.push_back(Seed{KindPage, path, ReadBytes(path)});
            // The same records as a copied-shapes blob: no page header.
            std::vector<uint8_t> blob = ReadBytes(path);
            if (blob.size() > static_cast<size_t>(PAGE_RECORD_SIZE))
                blob.erase(blob.begin(), blob.begin() + PAGE_RECORD_SIZE);
            seeds.push_back(Seed{KindBlob, path + ".blob", blob});
            // And in its compact form, as a document carries it.
            const std::string compact = b.root + "page" + std::to_string(variant) + ".CMP";
            if (b.pages->CompressExtensionData(path.c_str(), 1))
                seeds.push_back(Seed{KindCompact, compact, ReadBytes(compact)});
        }
    }

    gPageWork = FolderContents(b.work);

    // Documents of two and three pages.
    for (int pagesInDoc : {2, 3})
    {
        b.Reset();
        EmptyFolder(b.work);
        for (int page = 1; page <= pagesInDoc; ++page)
        {
            SetPageCount(page);
            SetPageNumber(page);
            if (page == 2)
                AddFigures(page);
            else
                FillPage(page, page);
            if (page == 3)
                PlacePicture(pngPath, 300, 300);
            b.pages->SaveSelectionPage(page, "", 1);
        }
        SetPageNumber(1);
        b.pages->LoadSelectionPage(1, "", nullptr, 0, 0, 0);
        const std::string path = b.root + "doc" + std::to_string(pagesInDoc) + ".vtm";
        if (SaveDocument(path.c_str()))
            seeds.push_back(Seed{KindDocument, path, ReadBytes(path)});
    }

    // Old documents: strokes, a picture as a packed DIB, and a record of a
    // tag the conversion drops.
    for (int variant = 0; variant < 2; ++variant)
    {
        std::vector<uint8_t> bytes(DOCUMENT_HEAD_SIZE, 0);
        std::memcpy(bytes.data(), "Vextrum01", 10);
        std::memcpy(bytes.data() + 16, "2009/04/01 10:20:30", 20);
        auto record = [&](uint16_t tag, const std::vector<uint8_t>& payload, uint32_t content) {
            std::vector<uint8_t> r(kOldRecordSize, 0);
            r[0] = static_cast<uint8_t>(tag), r[1] = static_cast<uint8_t>(tag >> 8);
            const uint32_t length = static_cast<uint32_t>(payload.size());
            if (tag == TagInkStroke)
            {
                r[16] = 4, r[18] = 13; // width, rop
                std::memcpy(&r[20], &content, 4);
                std::memcpy(&r[24], &length, 4);
            }
            else if (tag == TagPicture)
            {
                const int32_t rect[4] = {40, 50, 40 + 24, 50 + 19};
                std::memcpy(&r[20], rect, sizeof rect);
                std::memcpy(&r[36], &content, 4);
                std::memcpy(&r[40], &length, 4);
            }
            bytes.insert(bytes.end(), r.begin(), r.end());
            bytes.insert(bytes.end(), payload.begin(), payload.end());
        };
        for (int stroke = 0; stroke < 3 + variant * 3; ++stroke)
        {
            std::vector<uint8_t> points;
            const int n = 5 + stroke * 7;
            for (int i = 0; i < n; ++i)
            {
                const int16_t p[4] = {static_cast<int16_t>(60 + 11 * i), static_cast<int16_t>(80 + 40 * stroke + i % 4),
                                      0, 255};
                points.insert(points.end(), reinterpret_cast<const uint8_t*>(p),
                              reinterpret_cast<const uint8_t*>(p) + 8);
            }
            const uint32_t pointBytes = static_cast<uint32_t>(points.size());
            points.resize(GetPaddedPayloadLength(pointBytes), 0);
            record(TagInkStroke, points, pointBytes);
            if (stroke == 1)
            {
                HGLOBAL dib = MakeDib(24, 19);
                const uint8_t* p = static_cast<const uint8_t*>(GlobalLock(dib));
                const std::vector<uint8_t> bits(p, p + GlobalSize(dib));
                GlobalUnlock(dib);
                GlobalFree(dib);
                record(TagPicture, bits, static_cast<uint32_t>(bits.size()));
                record(0x0101, {}, 0);
            }
        }
        const std::string path = b.root + "old" + std::to_string(variant) + ".VXT";
        WriteBytes(path, bytes);
        seeds.push_back(Seed{KindOldDocument, path, bytes});
    }

    // Settings files as the profile functions write them.
    for (int variant = 0; variant < 2; ++variant)
    {
        const std::string path = b.root + "settings" + std::to_string(variant) + ".ini";
        DeleteFileA(path.c_str());
        for (int section = 0; section < 4 + variant * 4; ++section)
        {
            const std::string name = section == 1 ? "ペン設定" : "Section" + std::to_string(section);
            for (int key = 0; key < 6; ++key)
            {
                const std::string k = "Key" + std::to_string(key);
                std::string value = key == 2 ? "日本語の値" : std::to_string(section * 100 + key * 7 - 20);
                if (key == 4)
                    value = "0x7F";
                if (key == 5)
                    value = "C:\\Program Files\\Vextrum\\data";
                WritePrivateProfileStringA(name.c_str(), k.c_str(), value.c_str(), path.c_str());
            }
        }
        WriteIniIntToFile("Vextrum", "PageNumber", 3 + variant, path.c_str());
        seeds.push_back(Seed{KindSettings, path, ReadBytes(path)});
    }
    b.Reset();
    EmptyFolder(b.work);
    return seeds;
}

// ---------------------------------------------------------------------------
// Mutations

const int kFieldOffsets[] = {2, 4, 8, 14, 16, 18, 20, 24, 26, 28, 30, 32, 36, 40, 42, 48, 84, 86, 88, 90, 92, 98};
const int kOldFieldOffsets[] = {2, 8, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40};
const uint32_t kExtremes[] = {0,      1,       0x7F,       0x80,        0xFF,        0x7FFF,      0x8000,
                              0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 0xFFFFFFF0u, 0x01000000};

// Names a picture record may carry that lead out of the work folder, or to
// a device or a stream: none may be written or read.
const char* const kHostileNames[] = {
    "..\\outside\\a.png", "..\\..\\b.png", "C:\\c.png", "\\\\.\\d.png", "CON", "e.png:f", "VXT00001.DAT", ""};

// One record as the file lays it out: its frame and the payload the frame
// names (cut where the file or its block ends).
struct Span
{
    size_t at;
    size_t size;
    uint16_t tag;
};

uint16_t TagAt(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t U32At(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The records of a page from start to end, walked frame by frame.
void PageSpans(const std::vector<uint8_t>& b, size_t start, size_t end, std::vector<Span>& out)
{
    size_t pos = start;
    while (end > pos && end - pos >= static_cast<size_t>(PAGE_RECORD_SIZE))
    {
        PageRecord r;
        std::memcpy(r.bytes, &b[pos], PAGE_RECORD_SIZE);
        const uint64_t whole = static_cast<uint64_t>(PAGE_RECORD_SIZE) + GetRecordPayloadLength(r);
        const size_t size = static_cast<size_t>(std::min<uint64_t>(whole, end - pos));
        out.push_back(Span{pos, size, r.GetTag()});
        pos += size;
    }
}

// A document's blocks: each from its page header for the size it names.
std::vector<Span> DocumentBlocks(const std::vector<uint8_t>& b)
{
    std::vector<Span> blocks;
    size_t pos = DOCUMENT_HEAD_SIZE;
    while (b.size() > pos && b.size() - pos >= static_cast<size_t>(PAGE_RECORD_SIZE))
    {
        const uint32_t size = U32At(b, pos + 16);
        const size_t take =
            size < static_cast<uint32_t>(PAGE_RECORD_SIZE) ? b.size() - pos : std::min<size_t>(size, b.size() - pos);
        blocks.push_back(Span{pos, take, TagAt(b, pos)});
        pos += take;
    }
    return blocks;
}

// An old document's 64-byte records, each with the payload its tag names.
std::vector<Span> OldDocumentSpans(const std::vector<uint8_t>& b)
{
    std::vector<Span> spans;
    size_t pos = DOCUMENT_HEAD_SIZE;
    while (b.size() > pos && b.size() - pos >= kOldRecordSize)
    {
        const uint16_t tag = TagAt(b, pos);
        const uint64_t payload = tag == TagInkStroke ? U32At(b, pos + 24) : tag == TagPicture ? U32At(b, pos + 40) : 0;
        const size_t size = static_cast<size_t>(std::min<uint64_t>(kOldRecordSize + payload, b.size() - pos));
        spans.push_back(Span{pos, size, tag});
        pos += size;
    }
    return spans;
}

// Where the records of an input really are; none for pictures and settings.
std::vector<Span> RecordSpans(int kind, const std::vector<uint8_t>& b)
{
    std::vector<Span> spans;
    if (kind == KindPage || kind == KindBlob || kind == KindCompact)
        PageSpans(b, 0, b.size(), spans);
    else if (kind == KindDocument)
        for (const Span& block : DocumentBlocks(b))
            PageSpans(b, block.at, block.at + block.size, spans);
    else if (kind == KindOldDocument)
        spans = OldDocumentSpans(b);
    else if (kind == KindEmf)
        for (size_t at = 0; at + 8 <= b.size() && spans.size() < 4096;)
        {
            const uint32_t size = b[at + 4] | (b[at + 5] << 8) | (b[at + 6] << 16) | (b[at + 7] << 24);
            if (size < 8 || size > b.size() - at)
                break;
            spans.push_back(Span{at, size, static_cast<uint16_t>(TagAt(b, at))});
            at += size;
        }
    else if (kind == KindWmf)
        for (size_t at = 22 + 18; at + 6 <= b.size() && spans.size() < 4096;)
        {
            const uint64_t size = 2ull * (b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24));
            if (size < 6 || size > b.size() - at)
                break;
            spans.push_back(Span{at, static_cast<size_t>(size), TagAt(b, at + 4)});
            at += static_cast<size_t>(size);
        }
    return spans;
}

// The span q moved to where p is: a record (or block) swapped, copied or
// taken out as a whole, whatever its length.
void MoveSpans(std::vector<uint8_t>& b, Span p, Span q, int op)
{
    const std::vector<uint8_t> first(b.begin() + p.at, b.begin() + p.at + p.size);
    if (op == 1 && b.size() + first.size() <= kMaxInput)
    {
        b.insert(b.begin() + q.at, first.begin(), first.end());
        return;
    }
    if (op != 0 || p.at == q.at)
    {
        b.erase(b.begin() + p.at, b.begin() + p.at + p.size);
        return;
    }
    if (q.at < p.at)
        std::swap(p, q);
    if (p.at + p.size > q.at)
        return; // overlapping spans (a block and its records) stay
    const std::vector<uint8_t> a(b.begin() + p.at, b.begin() + p.at + p.size);
    const std::vector<uint8_t> c(b.begin() + q.at, b.begin() + q.at + q.size);
    std::vector<uint8_t> out(b.begin(), b.begin() + p.at);
    out.insert(out.end(), c.begin(), c.end());
    out.insert(out.end(), b.begin() + p.at + p.size, b.begin() + q.at);
    out.insert(out.end(), a.begin(), a.end());
    out.insert(out.end(), b.begin() + q.at + q.size, b.end());
    b.swap(out);
}

// An old document's bytes taken out or put in where one of its records
// starts, by a length that is not a whole number of frames: every record
// behind that place is read off its boundary. Half the time the end is then
// cut back to the last record read whole, so that the document still reads
// to its end frame by frame, as a piece missing behind the head can.
std::string SlideOldRecords(std::vector<uint8_t>& b, Rng& rng)
{
    const std::vector<Span> spans = OldDocumentSpans(b);
    const size_t at = spans.empty() ? std::min<size_t>(b.size(), static_cast<size_t>(DOCUMENT_HEAD_SIZE))
                                    : spans[rng.Below(spans.size())].at;
    size_t shift = 1 + rng.Below(4 * kOldRecordSize - 1);
    if (shift % kOldRecordSize == 0)
        ++shift;
    std::string what;
    if (rng.Below(2) && b.size() - at >= shift)
    {
        b.erase(b.begin() + at, b.begin() + at + shift);
        what = "slide-out";
    }
    else
    {
        if (b.size() + shift > kMaxInput)
            return "";
        // Bytes of the document itself, so that tags and lengths come in too.
        std::vector<uint8_t> in(shift, 0);
        const size_t from = rng.Below(b.size());
        for (size_t i = 0; i < shift; ++i)
            in[i] = b[(from + i) % b.size()];
        b.insert(b.begin() + at, in.begin(), in.end());
        what = "slide-in";
    }
    if (rng.Below(2) && b.size() >= static_cast<size_t>(DOCUMENT_HEAD_SIZE))
    {
        size_t end = DOCUMENT_HEAD_SIZE;
        for (const Span& r : OldDocumentSpans(b))
        {
            const uint64_t payload = r.tag == TagInkStroke ? U32At(b, r.at + 24)
                                     : r.tag == TagPicture ? U32At(b, r.at + 40)
                                                           : 0;
            if (r.size != kOldRecordSize + payload)
                break;
            end = r.at + r.size;
        }
        b.resize(end);
        what += "+whole";
    }
    return what;
}

std::string Mutate(int kind, std::vector<uint8_t>& b, Rng& rng)
{
    std::string what;
    const int steps = 1 + static_cast<int>(rng.Below(3));
    for (int step = 0; step < steps && !b.empty(); ++step)
    {
        const size_t size = b.size();
        if (kind == KindOldDocument && rng.Below(4) == 0)
        {
            const std::string slid = SlideOldRecords(b, rng);
            if (!slid.empty())
            {
                what += slid + (step + 1 < steps ? "+" : "");
                continue;
            }
        }
        std::vector<Span> spans = RecordSpans(kind, b);
        // Blocks of a document move as a whole too: a page named twice, or
        // a page missing.
        if (kind == KindDocument && rng.Below(2))
            spans = DocumentBlocks(b);
        switch (rng.Below(8))
        {
        case 0: {
            const int flips = 1 + static_cast<int>(rng.Below(8));
            for (int i = 0; i < flips; ++i)
                b[rng.Below(size)] ^= static_cast<uint8_t>(1u << rng.Below(8));
            what += "flip";
            break;
        }
        case 1: {
            const size_t pos = rng.Below(size);
            const size_t len = std::min(size - pos, 1 + rng.Below(64));
            const uint8_t values[] = {0, 0xFF, 0x7F, 0x80, static_cast<uint8_t>(rng.Next())};
            const uint8_t v = values[rng.Below(5)];
            for (size_t i = 0; i < len; ++i)
                b[pos + i] = v;
            what += "run";
            break;
        }
        case 2:
            b.resize(rng.Below(size));
            what += "cut";
            break;
        case 3:
        case 4: {
            size_t pos;
            if (!spans.empty())
            {
                // A field of a record where the records really are.
                const Span& r = spans[rng.Below(spans.size())];
                pos = r.at + (kind == KindOldDocument
                                  ? kOldFieldOffsets[rng.Below(sizeof(kOldFieldOffsets) / sizeof(kOldFieldOffsets[0]))]
                                  : kFieldOffsets[rng.Below(sizeof(kFieldOffsets) / sizeof(kFieldOffsets[0]))]);
            }
            else
            {
                // Headers hold the lengths of most formats.
                pos = rng.Below(2) ? rng.Below(std::min<size_t>(size, 64)) : rng.Below(size);
            }
            const uint32_t v = kExtremes[rng.Below(sizeof(kExtremes) / sizeof(kExtremes[0]))];
            const size_t width = rng.Below(2) ? 4 : 2;
            for (size_t i = 0; i < width && pos + i < size; ++i)
                b[pos + i] = static_cast<uint8_t>(v >> (8 * i));
            what += "extreme";
            break;
        }
        case 5: {
            // A picture record's work-file name set to one that leads elsewhere.
            std::vector<const Span*> pictures;
            for (const Span& r : spans)
                if (r.tag == TagPicture && r.size >= static_cast<size_t>(PAGE_RECORD_SIZE) && kind != KindOldDocument)
                    pictures.push_back(&r);
            if (pictures.empty())
            {
                b[rng.Below(size)] ^= 0x10;
                what += "flip";
                break;
            }
            const Span& r = *pictures[rng.Below(pictures.size())];
            const char* name = kHostileNames[rng.Below(sizeof(kHostileNames) / sizeof(kHostileNames[0]))];
            std::memset(&b[r.at + PictureRecFileName], 0, PICTURE_RECORD_NAME_SIZE);
            std::memcpy(&b[r.at + PictureRecFileName], name,
                        std::min<size_t>(std::strlen(name), PICTURE_RECORD_NAME_SIZE - 1));
            what += "name";
            break;
        }
        default: {
            // Records or blocks: swapped, duplicated or taken out.
            if (spans.size() >= 2)
            {
                // The header of a page stays first, as a page reader expects.
                const size_t from = (kind == KindPage || kind == KindCompact) ? 1 : 0;
                const Span p = spans[from + rng.Below(spans.size() - from)];
                const Span q = spans[from + rng.Below(spans.size() - from)];
                const int op = static_cast<int>(rng.Below(3));
                MoveSpans(b, p, q, op);
                what += op == 0 ? "swap" : op == 1 ? "dup" : "drop";
                break;
            }
            const size_t unit = 1 + rng.Below(64);
            if (size < 2 * unit)
            {
                b.resize(size / 2);
                what += "cut";
                break;
            }
            const size_t p = rng.Below(size - unit + 1);
            const size_t q = rng.Below(size - unit + 1);
            const int op = static_cast<int>(rng.Below(3));
            MoveSpans(b, Span{p, unit, 0}, Span{q, unit, 0}, op == 0 && (p + unit > q && q + unit > p) ? 2 : op);
            what += op == 0 ? "swap" : op == 1 ? "dup" : "drop";
            break;
        }
        }
        what += step + 1 < steps ? "+" : "";
    }
    return what;
}

// ---------------------------------------------------------------------------
// Readers

// The blocks of a document as the format has them: each a page header naming
// its own size. -1 when they do not cover the file exactly.
int CountDocumentBlocks(const std::vector<uint8_t>& bytes)
{
    size_t pos = DOCUMENT_HEAD_SIZE;
    int blocks = 0;
    while (pos < bytes.size())
    {
        if (bytes.size() - pos < static_cast<size_t>(PAGE_RECORD_SIZE))
            return -1;
        const uint8_t* p = &bytes[pos];
        const uint32_t size = p[16] | (p[17] << 8) | (p[18] << 16) | (static_cast<uint32_t>(p[19]) << 24);
        if ((p[0] | (p[1] << 8)) != 0x22FF || size < static_cast<uint32_t>(PAGE_RECORD_SIZE) ||
            size > bytes.size() - pos)
            return -1;
        pos += size;
        ++blocks;
    }
    return blocks > 0 && pos == bytes.size() ? blocks : -1;
}

// The command's own reading of a page's records from start to end: whether
// they run whole to the end, and how many of them are not pictures (those
// the page forms carry unchanged; pictures may be dropped with a message).
bool WholeRecords(const std::vector<uint8_t>& b, size_t start, size_t end, int* kept)
{
    std::vector<Span> spans;
    PageSpans(b, start, end, spans);
    *kept = 0;
    size_t pos = start;
    for (const Span& r : spans)
    {
        PageRecord frame;
        std::memcpy(frame.bytes, &b[r.at], PAGE_RECORD_SIZE);
        if (r.size != PAGE_RECORD_SIZE + static_cast<uint64_t>(GetRecordPayloadLength(frame)))
            return false;
        if (r.at != start && r.tag != TagPicture)
            ++*kept;
        pos = r.at + r.size;
    }
    return !spans.empty() && pos == end;
}

// An old document read whole: every record and payload there in full, and
// lengths that agree; strokes counts its ink records of two points or more,
// known its ink and picture records.
bool WholeOldDocument(const std::vector<uint8_t>& b, int* strokes, int* known)
{
    *strokes = 0;
    *known = 0;
    size_t pos = DOCUMENT_HEAD_SIZE;
    for (const Span& r : OldDocumentSpans(b))
    {
        const uint32_t payload = r.tag == TagInkStroke ? U32At(b, r.at + 24)
                                 : r.tag == TagPicture ? U32At(b, r.at + 40)
                                                       : 0;
        if (r.size != kOldRecordSize + static_cast<uint64_t>(payload))
            return false;
        const uint32_t content = r.tag == TagInkStroke ? U32At(b, r.at + 20)
                                 : r.tag == TagPicture ? U32At(b, r.at + 36)
                                                       : 0;
        if (content > payload)
            return false;
        if (r.tag == TagInkStroke && content / 8 >= 2)
            ++*strokes;
        if (r.tag == TagInkStroke || r.tag == TagPicture)
            ++*known;
        pos = r.at + r.size;
    }
    return b.size() >= DOCUMENT_HEAD_SIZE && pos == b.size();
}

// Names of the files in a folder.
std::vector<std::string> FileNames(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return names;
}

// The keys of a settings file that the platform answers: every section and
// key name of the lines that look like them.
std::vector<std::pair<std::string, std::string>> SettingsKeys(const std::vector<uint8_t>& bytes)
{
    std::vector<std::pair<std::string, std::string>> keys;
    std::string section;
    std::string line;
    for (size_t i = 0; i <= bytes.size(); ++i)
    {
        const char c = i < bytes.size() ? static_cast<char>(bytes[i]) : '\n';
        if (c != '\n' && c != '\r')
        {
            line += c;
            continue;
        }
        if (!line.empty() && line[0] == '[' && line.find(']') != std::string::npos)
            section = line.substr(1, line.find(']') - 1);
        else if (!section.empty() && line.find('=') != std::string::npos && line.find('=') > 0)
            keys.emplace_back(section, line.substr(0, line.find('=')));
        line.clear();
        if (keys.size() >= 200)
            break;
    }
    return keys;
}

struct Outcome
{
    bool accepted = false;
    std::string loss; // empty: nothing lost
};

class Worker
{
public:
    Worker(Shared* shared, const std::vector<Seed>& seeds, uint64_t seed, const std::string& findings)
        : m_shared(shared), m_seeds(seeds), m_seed(seed), m_findings(findings)
    {
        m_case = gBoard.root + "case.";
        PrepareDocumentBoard();
    }

    // Runs cases first..last (or until the tick deadline); answers the next.
    LONG Run(LONG first, LONG last, DWORD deadline)
    {
        LONG i = first;
        for (; i < last; ++i)
        {
            if (deadline != 0 && static_cast<LONG>(GetTickCount() - deadline) >= 0)
                break;
            RunCase(i);
        }
        return i;
    }

    // One saved input read as a case of its kind would read it.
    void ReadOne(int kind, const std::string& file)
    {
        const std::vector<uint8_t> bytes = ReadBytes(file);
        const std::string path = m_case + kKindExt[kind];
        WriteBytes(path, bytes);
        const DWORD t0 = GetTickCount();
        const Outcome out = Read(kind, path, bytes);
        std::printf("%s %s: %s in %lu ms%s%s\n", kKindNames[kind], file.c_str(), out.accepted ? "accepted" : "refused",
                    static_cast<unsigned long>(GetTickCount() - t0),
                    out.loss.empty() ? "" : ", loss: ", out.loss.c_str());
    }

private:
    void RunCase(LONG index)
    {
        const int kind = static_cast<int>(index % KindCount);
        Rng rng(m_seed * 0x100000001B3ull + static_cast<uint64_t>(index) * 0x9E3779B97F4A7C15ull);
        std::vector<const Seed*> pool;
        for (const Seed& s : m_seeds)
            if (s.kind == kind)
                pool.push_back(&s);
        if (pool.empty())
            return;
        const Seed& seed = *pool[rng.Below(pool.size())];
        std::vector<uint8_t> bytes = seed.bytes;
        const std::string what = Mutate(kind, bytes, rng);
        if (bytes.size() > kMaxInput)
            bytes.resize(kMaxInput);

        std::memcpy(m_shared->input, bytes.data(), bytes.size());
        m_shared->inputSize = static_cast<DWORD>(bytes.size());
        m_shared->caseKind = kind;
        m_shared->caseStart = GetTickCount();
        MemoryBarrier();
        m_shared->caseIndex = index;

        const std::string path = m_case + kKindExt[kind];
        WriteBytes(path, bytes);
        const DWORD t0 = GetTickCount();
        Outcome out = Read(kind, path, bytes);
        const LONG ms = static_cast<LONG>(GetTickCount() - t0);
        m_shared->cases[kind]++;
        if (out.accepted)
            m_shared->accepted[kind]++;
        if (ms > m_shared->slowestMs[kind])
            m_shared->slowestMs[kind] = ms;
        // Short of a hang, yet far slower than any valid input.
        if (ms > kSlowMs)
            Report(index, kind, "slow", std::to_string(ms) + " ms (" + what + ")", bytes);
        if (!out.loss.empty())
        {
            m_shared->losses[kind]++;
            Report(index, kind, "loss", out.loss + " (" + what + ")", bytes);
        }
        PROCESS_MEMORY_COUNTERS pmc = {};
        pmc.cb = sizeof(pmc);
        const bool measured = GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof(pmc)) != 0;
        if (measured && static_cast<LONG>(pmc.PeakWorkingSetSize >> 20) > m_shared->peakMb)
            m_shared->peakMb = static_cast<LONG>(pmc.PeakWorkingSetSize >> 20);
        if (measured && (pmc.PeakWorkingSetSize > kMemoryLimitBytes || pmc.PeakPagefileUsage > kMemoryLimitBytes))
        {
            // The peak only grows: a fresh worker goes on at the next case.
            m_shared->memoryFindings[kind]++;
            Report(index, kind, "memory",
                   "peak " + std::to_string((std::max(pmc.PeakWorkingSetSize, pmc.PeakPagefileUsage)) >> 20) + " MB (" +
                       what + ")",
                   bytes);
            m_shared->nextCase = index + 1;
            m_shared->caseIndex = -1;
            std::fflush(stdout);
            ExitProcess(3);
        }
        m_shared->caseIndex = -1;
    }

    void Report(LONG index, int kind, const char* finding, const std::string& detail, const std::vector<uint8_t>& bytes)
    {
        char name[96];
        std::snprintf(name, sizeof(name), "%s-%s-%llu-%ld.%s", finding, kKindNames[kind],
                      static_cast<unsigned long long>(m_seed), static_cast<long>(index), kKindExt[kind]);
        WriteBytes(m_findings + name, bytes);
        std::printf("%-6s %-8s case %ld: %s -> %s\n", finding, kKindNames[kind], static_cast<long>(index),
                    detail.c_str(), name);
        std::fflush(stdout);
    }

    Outcome Read(int kind, const std::string& path, const std::vector<uint8_t>& bytes)
    {
        Outcome out;
        Board& b = gBoard;
        if (kind != KindDocument)
            m_documentBoardDirty = true;
        if (kind == KindPage || kind == KindBlob)
        {
            b.Reset();
            EnsurePageWork(b.work);
            out.accepted = kind == KindPage ? b.pages->LoadSelectionPage(1, path.c_str(), nullptr, 0, 0, 0)
                                            : b.pages->LoadSelectionPage(1, "", bytes.data(), bytes.size(), 1, 0);
            if (out.accepted)
            {
                b.Draw(1);
                out.loss = SaveAgain();
            }
        }
        else if (kind == KindCompact)
        {
            out = ReadCompact(bytes);
        }
        else if (kind == KindDocument || kind == KindOldDocument)
        {
            out = ReadDocument(path, bytes, kind == KindOldDocument);
        }
        else if (IsPicture(kind))
        {
            b.Reset();
            out.accepted = PlacePicture(path, 100, 100);
            if (out.accepted)
                b.Draw(1);
            // The picture's work file stays behind otherwise.
            EmptyFolder(b.work);
            m_documentBoardDirty = true;
        }
        else if (kind == KindSettings)
        {
            out = ReadSettings(path, bytes);
        }
        if (out.loss.empty() && kind <= KindOldDocument)
            out.loss = Escaped();
        return out;
    }

    // The figures of page 1 that a page file keeps: a record of no known
    // kind becomes a figure that is never drawn, hit or written, by design,
    // and is no content that a save could lose.
    static int WrittenFigures()
    {
        const CCanvasFigurePage& figures = *gBoard.pages->m_pFigures;
        int n = 0;
        for (int i = 0; i < figures.GetCount(1); ++i)
        {
            const CCanvasFigure* f = figures.GetFigure(1, i);
            n += f != nullptr && f->GetTag() != TagUnknownFigure ? 1 : 0;
        }
        return n;
    }

    // What a damaged page holds, saved again and read back, must come back:
    // the page writer takes what the reader accepted.
    std::string SaveAgain()
    {
        Board& b = gBoard;
        CCanvasImagePage& images = *b.pages->m_pImages;
        const int counts[3] = {b.pages->m_pInk->GetCount(1), WrittenFigures(), images.GetCount(1)};
        const std::string again = b.root + "again.DAT";
        DeleteFileA(again.c_str());
        if (!b.pages->SaveSelectionPage(1, again.c_str(), 1))
            return "an accepted page was not saved again";
        b.Reset();
        if (!b.pages->LoadSelectionPage(1, again.c_str(), nullptr, 0, 0, 0))
            return "an accepted page saved again was refused";
        const int now[3] = {b.pages->m_pInk->GetCount(1), WrittenFigures(), images.GetCount(1)};
        if (!std::equal(counts, counts + 3, now))
            return "an accepted page saved again holds " + std::to_string(now[0]) + " strokes, " +
                   std::to_string(now[1]) + " figures, " + std::to_string(now[2]) + " pictures for " +
                   std::to_string(counts[0]) + ", " + std::to_string(counts[1]) + ", " + std::to_string(counts[2]);
        b.Draw(1);
        return std::string();
    }

    // A file written where a picture record's name led, out of the work folder.
    std::string Escaped()
    {
        const std::string outside = gBoard.root + "outside\\";
        std::string parent = gBoard.root.substr(0, gBoard.root.size() - 1);
        parent.resize(parent.rfind('\\') + 1);
        const bool escaped = !FileNames(outside).empty() ||
                             GetFileAttributesA((parent + "b.png").c_str()) != INVALID_FILE_ATTRIBUTES ||
                             GetFileAttributesA("C:\\c.png") != INVALID_FILE_ATTRIBUTES;
        if (!escaped)
            return std::string();
        EmptyFolder(outside);
        DeleteFileA((parent + "b.png").c_str());
        DeleteFileA("C:\\c.png");
        return "a file was written out of the work folder";
    }

    // A compact page converted back over a plain page of the work folder: a
    // refused one leaves both files, an accepted one must be read whole.
    Outcome ReadCompact(const std::vector<uint8_t>& bytes)
    {
        Outcome out;
        Board& b = gBoard;
        b.Reset();
        EnsurePageWork(b.work);
        m_documentBoardDirty = true;
        const std::vector<uint8_t>* plain = nullptr;
        for (const Seed& s : m_seeds)
            if (s.kind == KindPage && plain == nullptr)
                plain = &s.bytes;
        if (plain == nullptr)
            return out;
        const std::string dat = b.work + "VXT00001.DAT", cmp = b.work + "VXT00001.CMP";
        WriteBytes(dat, *plain);
        WriteBytes(cmp, bytes);
        out.accepted = b.pages->CompressExtensionData(cmp.c_str(), 0);
        int kept = 0;
        const bool whole = WholeRecords(bytes, 0, bytes.size(), &kept);
        if (!out.accepted)
        {
            if (ReadBytes(dat) != *plain)
                out.loss = "a refused compact page changed the plain page";
            else if (GetFileAttributesA(cmp.c_str()) == INVALID_FILE_ATTRIBUTES)
                out.loss = "a refused compact page was deleted";
        }
        else
        {
            int now = 0;
            const std::vector<uint8_t> converted = ReadBytes(dat);
            if (!whole)
                out.loss = "accepted a compact page that is not whole";
            else if (!WholeRecords(converted, 0, converted.size(), &now) || now < kept)
                out.loss =
                    "a compact page of " + std::to_string(kept) + " records became a page of " + std::to_string(now);
            else if (b.pages->LoadSelectionPage(1, "", nullptr, 0, 0, 0))
                b.Draw(1);
        }
        DeleteFileA(dat.c_str());
        DeleteFileA(cmp.c_str());
        return out;
    }

    // The board a document replaces: two pages of the first document seed.
    void PrepareDocumentBoard()
    {
        Board& b = gBoard;
        b.Reset();
        EmptyFolder(b.work);
        for (const Seed& s : m_seeds)
        {
            if (s.kind == KindDocument)
            {
                AnnFileLoad2(s.name.c_str());
                break;
            }
        }
        m_workBefore = FolderContents(b.work);
        m_pagesBefore = GetPageCount();
        m_documentBoardDirty = false;
    }

    Outcome ReadDocument(const std::string& path, const std::vector<uint8_t>& bytes, bool old)
    {
        Outcome out;
        Board& b = gBoard;
        if (m_documentBoardDirty)
        {
            b.Reset();
            PutFolder(b.work, m_workBefore);
            SetPageCount(m_pagesBefore);
            b.pages->LoadSelectionPage(1, "", nullptr, 0, 0, 0);
            m_documentBoardDirty = false;
        }
        const bool split = !old && (m_split++ % 2) == 1;
        out.accepted = split ? b.pages->ExtensionFile(path.c_str()) != 0 : AnnFileLoad2(path.c_str());
        const int blocks = CountDocumentBlocks(bytes);
        if (!out.accepted)
        {
            if (FolderContents(b.work) != m_workBefore)
                out.loss = std::string("refused document changed the work folder") + (split ? " (split)" : "");
            else if (GetPageCount() != m_pagesBefore)
                out.loss = "refused document changed the page count";
            if (!out.loss.empty())
                m_documentBoardDirty = true;
            return out;
        }
        m_documentBoardDirty = true;
        if (old)
        {
            int strokes = 0, known = 0;
            if (!WholeOldDocument(bytes, &strokes, &known))
                out.loss = "accepted an old document that is not whole";
            else if (known == 0)
                out.loss = "accepted an old document without a stroke or picture (records off their boundaries)";
            else if (std::max(0, b.pages->m_pInk->GetCount(1)) < strokes)
                out.loss = "an old document of " + std::to_string(strokes) + " strokes became a page of " +
                           std::to_string(std::max(0, b.pages->m_pInk->GetCount(1)));
            else
                b.Draw(1);
            return out;
        }
        if (blocks < 0)
            out.loss = "accepted a document whose blocks do not cover it";
        else if (!split && GetPageCount() != HighestPage(bytes))
            out.loss = "accepted blocks up to page " + std::to_string(HighestPage(bytes)) + " as " +
                       std::to_string(GetPageCount()) + " pages";
        if (out.loss.empty() && !split)
            out.loss = PagesHoldTheirBlocks(bytes);
        if (!split)
            b.Draw(GetPageNumber());
        return out;
    }

    // The block that each page comes from: the first that names it. A block
    // naming no page from 1 to 99999, or a page already named, is left out
    // and said so when the document opens.
    static std::map<int, Span> PlacedBlocks(const std::vector<uint8_t>& bytes)
    {
        std::map<int, Span> placed;
        for (const Span& block : DocumentBlocks(bytes))
        {
            PageRecord header;
            std::memcpy(header.bytes, &bytes[block.at], PAGE_RECORD_SIZE);
            const int page = GetHeaderPageNumber(header);
            if (page >= 1 && page <= LastPageFileNumber)
                placed.emplace(page, block);
        }
        return placed;
    }

    // The highest page a placed block names: the pages between that have no
    // block are empty ones, which a document does not carry.
    static int HighestPage(const std::vector<uint8_t>& bytes)
    {
        const std::map<int, Span> placed = PlacedBlocks(bytes);
        return placed.empty() ? 0 : placed.rbegin()->first;
    }

    // Every page of an accepted document holds what its blocks hold: a page
    // written over by another block, or cut, is a loss.
    static std::string PagesHoldTheirBlocks(const std::vector<uint8_t>& bytes)
    {
        std::map<int, int> expected;
        for (const auto& placed : PlacedBlocks(bytes))
        {
            int kept = 0;
            WholeRecords(bytes, placed.second.at, placed.second.at + placed.second.size, &kept);
            expected[placed.first] = kept;
        }
        for (const auto& page : expected)
        {
            const std::vector<uint8_t> file =
                ReadBytes(static_cast<const char*>(GetPageFilePath(page.first, PageFilePlain)));
            int now = 0;
            WholeRecords(file, 0, file.size(), &now);
            if (now < page.second)
                return "page " + std::to_string(page.first) + " holds " + std::to_string(now) + " of the " +
                       std::to_string(page.second) + " records of its blocks";
        }
        return std::string();
    }

    // A name or value fit for one line of the report.
    static std::string Printable(const std::string& text)
    {
        std::string out = text.substr(0, 40);
        for (char& c : out)
            if (static_cast<unsigned char>(c) < 0x20)
                c = '?';
        return out;
    }

    Outcome ReadSettings(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        Outcome out;
        CIniFileEx cache;
        out.accepted = cache.ReadFile(path.c_str());
        if (!out.accepted)
            return out;
        // The cache must answer what the profile functions answer.
        for (const auto& key : SettingsKeys(bytes))
        {
            char platform[4096];
            GetPrivateProfileStringA(key.first.c_str(), key.second.c_str(), "\x01", platform, sizeof(platform),
                                     path.c_str());
            const CString cached = cache.GetValue(key.first.c_str(), key.second.c_str(), "\x01");
            if (std::strcmp(platform, cached) != 0)
            {
                out.loss = "settings cache answers [" + Printable(key.first) + "] " + Printable(key.second) + " = \"" +
                           Printable(std::string(cached)) + "\", the profile functions \"" + Printable(platform) + "\"";
                break;
            }
        }
        return out;
    }

    Shared* m_shared;
    const std::vector<Seed>& m_seeds;
    uint64_t m_seed;
    std::string m_findings;
    std::string m_case;
    std::map<std::string, std::vector<uint8_t>> m_workBefore;
    int m_pagesBefore = 1;
    bool m_documentBoardDirty = false;
    unsigned m_split = 0;
};

// ---------------------------------------------------------------------------
// Round trips of the valid inputs

int CheckRoundTrips(const std::vector<Seed>& seeds, const std::string& findings)
{
    Board& b = gBoard;
    int losses = 0;
    auto lose = [&](const Seed& s, const std::string& what) {
        ++losses;
        std::printf("loss   %-8s valid input %s: %s\n", kKindNames[s.kind], s.name.c_str(), what.c_str());
        WriteBytes(findings + "roundtrip-" + kKindNames[s.kind] + "." + kKindExt[s.kind], s.bytes);
    };
    for (const Seed& s : seeds)
    {
        if (s.kind == KindPage)
        {
            b.Reset();
            EnsurePageWork(b.work);
            const std::string again = b.root + "again.DAT";
            if (!b.pages->LoadSelectionPage(1, s.name.c_str(), nullptr, 0, 0, 0))
                lose(s, "not read");
            else if (!b.pages->SaveSelectionPage(1, again.c_str(), 1))
                lose(s, "not saved again");
            else
            {
                const std::vector<uint8_t> bytes = ReadBytes(again);
                size_t at = 0;
                while (at < bytes.size() && at < s.bytes.size() && bytes[at] == s.bytes[at])
                    ++at;
                if (at != bytes.size() || at != s.bytes.size())
                    lose(s, "saved again, " + std::to_string(bytes.size()) + " bytes for " +
                                std::to_string(s.bytes.size()) + ", the first difference at byte " +
                                std::to_string(at));
            }
        }
        else if (s.kind == KindDocument)
        {
            b.Reset();
            EmptyFolder(b.work);
            const std::string again = b.root + "again.vtm";
            if (!AnnFileLoad2(s.name.c_str()))
            {
                lose(s, "not read");
                continue;
            }
            std::vector<uint8_t> bytes;
            if (SaveDocument(again.c_str()))
                bytes = ReadBytes(again);
            // The head carries the time of the save.
            if (bytes.size() != s.bytes.size() ||
                !std::equal(bytes.begin() + DOCUMENT_HEAD_SIZE, bytes.end(), s.bytes.begin() + DOCUMENT_HEAD_SIZE))
                lose(s, "saved again, its blocks differ");
        }
        else if (s.kind == KindOldDocument)
        {
            b.Reset();
            EmptyFolder(b.work);
            int strokes = 0, known = 0;
            if (!WholeOldDocument(s.bytes, &strokes, &known))
                lose(s, "not whole by the command's own reading");
            else if (!AnnFileLoad2(s.name.c_str()))
                lose(s, "not read");
            else if (b.pages->m_pInk->GetCount(1) != strokes || b.pages->m_pImages->GetCount(1) != 1)
                lose(s, "converted into " + std::to_string(b.pages->m_pInk->GetCount(1)) + " strokes and " +
                            std::to_string(b.pages->m_pImages->GetCount(1)) + " pictures");
        }
        else if (IsPicture(s.kind))
        {
            b.Reset();
            if (!PlacePicture(s.name, 10, 10) || b.pages->m_pImages->IsEmpty(1))
                lose(s, "not placed on the page");
        }
        else if (s.kind == KindSettings)
        {
            CIniFileEx cache;
            if (!cache.ReadFile(s.name.c_str()))
                lose(s, "not read");
            else if (cache.GetValueI("Vextrum", "PageNumber", -1) < 3 ||
                     std::string(cache.GetValue("ペン設定", "Key2", "")) != "日本語の値")
                lose(s, "values differ from those written");
        }
    }
    b.Reset();
    EmptyFolder(b.work);
    return losses;
}

// ---------------------------------------------------------------------------
// Driver

struct Totals
{
    LONG crashes[KindCount] = {};
    LONG hangs[KindCount] = {};
    LONG memory[KindCount] = {};
};

void SaveFinding(const std::string& findings, const char* finding, Shared* shared, uint64_t seed, LONG index,
                 const std::string& detail)
{
    const int kind = static_cast<int>(shared->caseKind);
    char name[96];
    std::snprintf(name, sizeof(name), "%s-%s-%llu-%ld.%s", finding, kKindNames[kind],
                  static_cast<unsigned long long>(seed), static_cast<long>(index), kKindExt[kind]);
    std::vector<uint8_t> bytes(shared->input,
                               shared->input + std::min<size_t>(static_cast<size_t>(shared->inputSize), kMaxInput));
    WriteBytes(findings + name, bytes);
    std::printf("%-6s %-8s case %ld: %s -> %s\n", finding, kKindNames[kind], static_cast<long>(index), detail.c_str(),
                name);
    std::fflush(stdout);
}

LONG WINAPI RecordCrash(EXCEPTION_POINTERS* info);
Shared* gWorkerShared = nullptr;

LONG WINAPI RecordCrash(EXCEPTION_POINTERS* info)
{
    if (gWorkerShared != nullptr && info != nullptr && info->ExceptionRecord != nullptr)
        gWorkerShared->exceptionCode = static_cast<LONG>(info->ExceptionRecord->ExceptionCode);
    // Ended here: Wine would start its debugger and wait for it.
    TerminateProcess(GetCurrentProcess(), 5);
    return EXCEPTION_EXECUTE_HANDLER;
}

int WorkerMain(const char* mapName, uint64_t seed, LONG first, LONG last, DWORD deadline)
{
    HANDLE map = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, mapName);
    if (map == nullptr)
        return 2;
    Shared* shared = static_cast<Shared*>(MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Shared)));
    if (shared == nullptr)
        return 2;
    gWorkerShared = shared;
    SetUnhandledExceptionFilter(RecordCrash);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    const std::string here = CurrentFolder();
    const std::string root = here + "fuzz-work\\";
    gBoard.Start(root);
    std::vector<Seed> seeds;
    for (int kind = 0; kind < KindCount; ++kind)
    {
        for (int n = 0;; ++n)
        {
            const std::string name = root + "seeds\\" + kKindNames[kind] + std::to_string(n) + "." + kKindExt[kind];
            std::vector<uint8_t> bytes = ReadBytes(name);
            if (bytes.empty() && GetFileAttributesA(name.c_str()) == INVALID_FILE_ATTRIBUTES)
                break;
            seeds.push_back(Seed{kind, name, bytes});
        }
    }
    gPageWork = FolderContents(root + "seedwork\\");
    Worker worker(shared, seeds, seed, here + "fuzz-findings\\");
    shared->nextCase = worker.Run(first, last, deadline);
    shared->finished = 1;
    std::fflush(stdout);
    // The board's objects and libraries go with the process.
    ExitProcess(0);
}

int DriverMain(const char* self, LONG cases, uint64_t seed)
{
    const DWORD started = GetTickCount();
    const std::string here = CurrentFolder();
    const std::string root = here + "fuzz-work\\";
    const std::string findings = here + "fuzz-findings\\";
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "seeds\\").c_str(), nullptr);
    CreateDirectoryA(findings.c_str(), nullptr);

    gBoard.Start(root);
    const std::vector<Seed> seeds = MakeSeeds();
    int perKind[KindCount] = {};
    for (const Seed& s : seeds)
    {
        WriteBytes(root + "seeds\\" + kKindNames[s.kind] + std::to_string(perKind[s.kind]) + "." + kKindExt[s.kind],
                   s.bytes);
        ++perKind[s.kind];
    }
    CreateDirectoryA((root + "seedwork\\").c_str(), nullptr);
    for (const auto& f : gPageWork)
        WriteBytes(root + "seedwork\\" + f.first, f.second);
    const int roundTripLosses = CheckRoundTrips(seeds, findings);

    char mapName[64];
    std::snprintf(mapName, sizeof(mapName), "vx_fuzz_%lu", GetCurrentProcessId());
    HANDLE map = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Shared), mapName);
    Shared* shared =
        map != nullptr ? static_cast<Shared*>(MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Shared))) : nullptr;
    if (shared == nullptr)
    {
        std::printf("no shared memory\n");
        return 1;
    }
    std::memset(shared, 0, offsetof(Shared, input));

    const LONG last = cases > 0 ? cases : 0x7FFFFFFF;
    const DWORD deadline = cases > 0 ? 0 : (GetTickCount() + kDefaultSeconds * 1000) | 1;
    Totals totals;
    LONG next = 0;
    int workers = 0;
    while (next < last && (deadline == 0 || static_cast<LONG>(GetTickCount() - deadline) < 0))
    {
        shared->caseIndex = -1;
        shared->finished = 0;
        shared->exceptionCode = 0;
        shared->nextCase = next;
        char command[1024];
        std::snprintf(command, sizeof(command), "\"%s\" --worker %s %llu %ld %ld %lu", self, mapName,
                      static_cast<unsigned long long>(seed), static_cast<long>(next), static_cast<long>(last),
                      static_cast<unsigned long>(deadline));
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi = {};
        if (!CreateProcessA(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
        {
            std::printf("the worker did not start\n");
            return 1;
        }
        ++workers;
        LONG watched = -1;
        DWORD watchedSince = 0;
        for (;;)
        {
            if (WaitForSingleObject(pi.hProcess, 10) == WAIT_OBJECT_0)
                break;
            const LONG current = shared->caseIndex;
            if (current != watched)
            {
                watched = current;
                watchedSince = GetTickCount();
            }
            PROCESS_MEMORY_COUNTERS pmc = {};
            pmc.cb = sizeof(pmc);
            const bool big = GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof(pmc)) &&
                             (pmc.WorkingSetSize > kMemoryLimitBytes || pmc.PagefileUsage > kMemoryLimitBytes);
            const bool stuck = current >= 0 && GetTickCount() - watchedSince > kHangMs;
            if (current >= 0 && (big || stuck))
            {
                TerminateProcess(pi.hProcess, 4);
                WaitForSingleObject(pi.hProcess, INFINITE);
                const int kind = static_cast<int>(shared->caseKind);
                if (big)
                {
                    ++totals.memory[kind];
                    SaveFinding(findings, "memory", shared, seed, current,
                                std::to_string(std::max(pmc.WorkingSetSize, pmc.PagefileUsage) >> 20) + " MB");
                }
                else
                {
                    ++totals.hangs[kind];
                    SaveFinding(findings, "hang", shared, seed, current, "over " + std::to_string(kHangMs) + " ms");
                }
                shared->nextCase = current + 1;
                shared->caseIndex = -1;
                break;
            }
        }
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        const LONG current = shared->caseIndex;
        if (!shared->finished && current >= 0)
        {
            const int kind = static_cast<int>(shared->caseKind);
            ++totals.crashes[kind];
            char detail[64];
            std::snprintf(detail, sizeof(detail), "exception 0x%08lX, exit code 0x%08lX",
                          static_cast<unsigned long>(shared->exceptionCode), static_cast<unsigned long>(code));
            SaveFinding(findings, "crash", shared, seed, current, detail);
            next = current + 1;
        }
        else if (shared->finished)
        {
            next = shared->nextCase;
            break;
        }
        else
        {
            next = std::max(next + 1, static_cast<LONG>(shared->nextCase));
        }
    }
    const double seconds = (GetTickCount() - started) / 1000.0;

    std::printf("\nFuzzing the readers: seed %llu, %ld cases, %d worker processes, %.0f s\n",
                static_cast<unsigned long long>(seed), static_cast<long>(next), workers, seconds);
    std::printf("%-9s %6s %7s %8s %7s %5s %6s %6s %11s\n", "kind", "inputs", "cases", "accepted", "crashes", "hangs",
                "memory", "losses", "slowest ms");
    LONG sum[8] = {};
    for (int kind = 0; kind < KindCount; ++kind)
    {
        const LONG memory = totals.memory[kind] + shared->memoryFindings[kind];
        std::printf("%-9s %6d %7ld %8ld %7ld %5ld %6ld %6ld %11ld\n", kKindNames[kind], perKind[kind],
                    static_cast<long>(shared->cases[kind]), static_cast<long>(shared->accepted[kind]),
                    static_cast<long>(totals.crashes[kind]), static_cast<long>(totals.hangs[kind]),
                    static_cast<long>(memory), static_cast<long>(shared->losses[kind]),
                    static_cast<long>(shared->slowestMs[kind]));
        sum[0] += perKind[kind];
        sum[1] += shared->cases[kind];
        sum[2] += shared->accepted[kind];
        sum[3] += totals.crashes[kind];
        sum[4] += totals.hangs[kind];
        sum[5] += memory;
        sum[6] += shared->losses[kind];
        sum[7] = std::max(sum[7], shared->slowestMs[kind]);
    }
    std::printf("%-9s %6ld %7ld %8ld %7ld %5ld %6ld %6ld %11ld\n", "all", static_cast<long>(sum[0]),
                static_cast<long>(sum[1]), static_cast<long>(sum[2]), static_cast<long>(sum[3]),
                static_cast<long>(sum[4]), static_cast<long>(sum[5]), static_cast<long>(sum[6]),
                static_cast<long>(sum[7]));
    std::printf("valid inputs that did not come back unchanged: %d\n", roundTripLosses);
    std::printf("largest peak working set of a worker: %ld MB (bound %lu MB; a case over %lu ms is a hang)\n",
                static_cast<long>(shared->peakMb), static_cast<unsigned long>(kMemoryLimitBytes >> 20),
                static_cast<unsigned long>(kHangMs));
    std::printf("findings (the inputs) in %s\n", findings.c_str());
    const bool clean = roundTripLosses == 0 && sum[3] + sum[4] + sum[5] + sum[6] == 0;
    UnmapViewOfFile(shared);
    CloseHandle(map);
    std::fflush(stdout);
    ExitProcess(clean ? 0 : 1);
}

int OneMain(const char* kindName, const char* file)
{
    int kind = 0;
    while (kind < KindCount && std::strcmp(kKindNames[kind], kindName) != 0)
        ++kind;
    if (kind == KindCount)
    {
        std::printf("unknown kind %s\n", kindName);
        return 2;
    }
    const std::string root = CurrentFolder() + "fuzz-one\\";
    gBoard.Start(root);
    const std::vector<Seed> seeds = MakeSeeds();
    Shared* shared = new Shared();
    Worker worker(shared, seeds, 0, root);
    worker.ReadOne(kind, file);
    std::fflush(stdout);
    ExitProcess(0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--one") == 0)
        return OneMain(argv[2], argv[3]);
    if (argc >= 7 && std::strcmp(argv[1], "--worker") == 0)
        return WorkerMain(argv[2], std::strtoull(argv[3], nullptr, 10), std::atol(argv[4]), std::atol(argv[5]),
                          static_cast<DWORD>(std::strtoul(argv[6], nullptr, 10)));
    const LONG cases = argc > 1 ? std::atol(argv[1]) : 0;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    return DriverMain(self, cases, seed);
}
