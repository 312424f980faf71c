#include "PagePrinting.h"

#include "AppGlobals.h"
#include "BoardPaint.h"
#include "BoardValues.h"
#include "CMemoryCanvas.h"
#include "DibHelpers.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "ImageFiles.h"
#include "MessageDialogs.h"
#include "ViewState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PathHelpers.h"
#include "PrintLayout.h"
#include "PrnProDlg.h"
#include "Roles.h"
#include "ScreenCaptureFile.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "WindowsVersion.h"

#include <algorithm>
#include <vector>

const char kPrintFailedText[] = "印刷できませんでした。プリンタの状態を確認してください。";

namespace {

const char kPrintDocumentName[] = "Vextrum";
const char kPrintPreparing[] = "印刷準備中です。";
const char kPrintPrinting[] = "印刷中です。";

PrintDevice gPrintPlatformDevice;
PrintDevice* gpPrintDevice = &gPrintPlatformDevice;
bool gbPrintInProgress = false;

// The running document: what PrintSheet and the cells read.
struct PrintRun
{
    int first, last, total;
    PrintOptions options;
    const char* picturePath;
    bool progress;
};
PrintRun gPrintRun = {0, 0, 1, {1, 1, 1, 0}, nullptr, false};

int PrintAtHundred(int value)
{
    const int zoom = gnZoomPercent > 0 ? gnZoomPercent : 100;
    return static_cast<int>(static_cast<double>(value) * 100.0 / zoom + 0.5);
}

void PrintIdentityMapping(HDC dc)
{
    const int h = ::GetDeviceCaps(dc, HORZRES), v = ::GetDeviceCaps(dc, VERTRES);
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowExtEx(dc, h, v, nullptr);
    ::SetViewportExtEx(dc, h, v, nullptr);
    ::SetWindowOrgEx(dc, 0, 0, nullptr);
    ::SetViewportOrgEx(dc, 0, 0, nullptr);
}

// A packed DIB stretched onto the device rectangle. The printer takes
// pictures where it loses what GDI+ draws.
void PrintStretchDib(HDC dc, HGLOBAL dib, int x, int y, int width, int height)
{
    const BITMAPINFO* info = static_cast<const BITMAPINFO*>(::GlobalLock(dib));
    if (info == nullptr)
        return;
    const int w = GetDibWidth(info), h = GetDibHeight(info);
    ::SetStretchBltMode(dc, HALFTONE);
    ::SetBrushOrgEx(dc, 0, 0, nullptr);
    ::StretchDIBits(dc, x, y, width, height, 0, 0, w, h < 0 ? -h : h, FindDibBits(info), info, DIB_RGB_COLORS, SRCCOPY);
    ::GlobalUnlock(dib);
}

// A 24-bit top-down DIB section on its own memory DC.
class PrintBitmap
{
public:
    PrintBitmap(int width, int height)
        : width_(width), height_(height), info_(RgbDibHeader(width, -height, 24)), canvas_(info_)
    {
    }
    bool ok() const { return canvas_.Ok(); }
    HDC dc() const { return canvas_.Dc(); }
    void Fill(COLORREF colour) { canvas_.Fill(colour); }
    void CopyTo(HDC target, int x, int y, int width, int height) const
    {
        ::GdiFlush();
        ::SetStretchBltMode(target, COLORONCOLOR);
        ::StretchDIBits(target, x, y, width, height, 0, 0, width_, height_, canvas_.Bits(), &info_, DIB_RGB_COLORS,
                        SRCCOPY);
    }

private:
    int width_, height_;
    BITMAPINFO info_;
    CMemoryCanvas canvas_;
};

// The page's objects rendered into a bitmap and stretched onto the
// viewport: the printer loses what GDI+ draws into its DC. Only the part of
// the window that holds objects (content, at 100 %) becomes a picture: the
// printer's driver sends every pixel of it, and the rest is paper.
void PrintRenderPage(HDC dc, int page, const PrintPageFit& fit, const RECT* content, int left, int top, bool background)
{
    CPageDataManager* data = gpPageDataManager;
    const int ww = fit.window.right - fit.window.left, wh = fit.window.bottom - fit.window.top;
    const int vw = fit.viewport.right - fit.viewport.left, vh = fit.viewport.bottom - fit.viewport.top;
    if (data == nullptr || content == nullptr || ww <= 0 || wh <= 0 || vw <= 0 || vh <= 0)
        return;
    RECT grown = *content, part;
    ::InflateRect(&grown, 10, 10);
    if (!::IntersectRect(&part, &grown, &fit.window))
        return;
    const int x0 = ::MulDiv(part.left - fit.window.left, vw, ww), x1 = ::MulDiv(part.right - fit.window.left, vw, ww);
    const int y0 = ::MulDiv(part.top - fit.window.top, vh, wh), y1 = ::MulDiv(part.bottom - fit.window.top, vh, wh);
    const int pw = part.right - part.left, ph = part.bottom - part.top, dw = x1 - x0, dh = y1 - y0;
    if (dw <= 0 || dh <= 0)
        return;
    // No finer than 150 dpi and than the page at 100 %, which is what the
    // screen showed.
    const int dpi = std::max(1, ::GetDeviceCaps(dc, LOGPIXELSX));
    const double scale = std::min({1.0, 150.0 / dpi, static_cast<double>(pw) / dw});
    const int bw = std::max(1, static_cast<int>(dw * scale + 0.5));
    const int bh = std::max(1, static_cast<int>(dh * scale + 0.5));
    PrintBitmap picture(bw, bh);
    if (!picture.ok())
        return;
    picture.Fill(background ? GetBoardBackgroundColor() : RGB(255, 255, 255));
    HDC mem = picture.dc();
    ::SetMapMode(mem, MM_ANISOTROPIC);
    ::SetWindowExtEx(mem, pw, ph, nullptr);
    ::SetViewportExtEx(mem, bw, bh, nullptr);
    const SavedViewState saved = SavedViewState::Take();
    gnZoomPercent = 100;
    gnScrollX = gnDrawOffsetX = part.left;
    gnScrollY = gnDrawOffsetY = part.top;
    data->DrawPageObjects(page, mem, 0, 0, 0);
    saved.Put();
    ::SetMapMode(mem, MM_TEXT);
    picture.CopyTo(dc, left + fit.viewport.left + x0, top + fit.viewport.top + y0, dw, dh);
}

// The size of the screen picture: the drawing area, less the transparent
// board's frame when it is drawn.
void PrintScreenArea(RECT& area)
{
    area = GetDrawingAreaScreenRect();
    if (gTranceBoardFrame.Used)
        ::InflateRect(&area, -gTranceBoardFrame.Size, -gTranceBoardFrame.Size);
}

void PrintPictureCell(HDC dc, int left, int top, int cellWidth, int cellHeight, int cw, int ch)
{
    HGLOBAL dib = nullptr;
    bool fromLibrary = false;
    int width = 0, height = 0;
    RECT fit;
    if (gPrintRun.picturePath != nullptr)
    {
        dib = CallIKFileLoad(gPrintRun.picturePath, 0, 0, "", "", "");
        fromLibrary = true;
        if (dib != nullptr)
        {
            const void* header = ::GlobalLock(dib);
            width = GetDibWidth(header);
            height = std::abs(GetDibHeight(header));
            ::GlobalUnlock(dib);
        }
        fit = FitPictureFileInCell(cw, ch, width, height);
    }
    else
    {
        RECT area;
        PrintScreenArea(area);
        width = area.right - area.left;
        height = area.bottom - area.top;
        // A drawing area of no size has no picture to fit.
        if (width <= 0 || height <= 0)
            return;
        dib = CaptureScreenRectToDib(area);
        fit = FitScreenPictureInCell(cw, ch, cellWidth, cellHeight, width, height);
    }
    if (dib != nullptr && width > 0 && height > 0)
    {
        const int vw = fit.right - fit.left, vh = fit.bottom - fit.top;
        int x = left + fit.left;
        // A narrow screen sits 10 units right of the cell's edge.
        if (gPrintRun.picturePath == nullptr && width < 1024)
            x += 10 * vw / width;
        const int saved = ::SaveDC(dc);
        ::IntersectClipRect(dc, left + fit.left, top + fit.top, left + fit.right, top + fit.bottom);
        PrintStretchDib(dc, dib, x, top + fit.top, vw, vh);
        ::RestoreDC(dc, saved);
    }
    if (dib != nullptr)
    {
        if (fromLibrary)
            CallIKFreeMemory(dib);
        else
            ::GlobalFree(dib);
    }
}

void PrintPageCell(HDC dc, int page, int left, int top, int cellWidth, int cellHeight, int margin, int first)
{
    if (gPrintRun.progress)
        Roles::Prompts().ShowProgress(page - first + 1, gPrintRun.total, 0, kPrintPrinting);
    const int cw = cellWidth - margin, ch = cellHeight - margin;
    if (cw <= 0 || ch <= 0)
        return;
    if (page == 0)
    {
        PrintPictureCell(dc, left, top, cellWidth, cellHeight, cw, ch);
        return;
    }
    CPageDataManager* data = gpPageDataManager;
    if (data == nullptr)
        return;
    PrintIdentityMapping(dc);
    data->LoadSelectionPage(page, "", nullptr, 0, 0, 0);
    RECT bounds = {0, 0, 0, 0};
    // The window and the picture hold every stroke with its pen and every
    // figure with its line, however wide, at the edges of the ink.
    const bool hasBounds = data->GetPageBoundsWithPens(page, bounds);
    if (hasBounds)
        bounds = {PrintAtHundred(bounds.left), PrintAtHundred(bounds.top), PrintAtHundred(bounds.right),
                  PrintAtHundred(bounds.bottom)};
    const PrintOptions& o = gPrintRun.options;
    if (o.background)
    {
        HBRUSH brush = ::CreateSolidBrush(GetBoardBackgroundColor());
        RECT fill = {left + 1, top + 1, left + cw - 1, top + ch - 1};
        ::FillRect(dc, &fill, brush);
        ::DeleteObject(brush);
    }
    // The page goes onto the paper as an opaque picture: the frame and the
    // number come after it, so that it covers neither.
    const PrintPageFit fit = FitPrintedPage(hasBounds, bounds, gnBoardWidth, gnBoardHeight, cw, ch);
    PrintRenderPage(dc, page, fit, hasBounds ? &bounds : nullptr, left, top, o.background != 0);
    if (o.frame)
    {
        HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, left, top, left + cw + 1, top + ch + 1);
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
    }
    if (o.pageNumber)
    {
        const CString text = FormatPrintPageNumber(page);
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::SetBkMode(dc, TRANSPARENT);
        ::TextOutA(dc, left + (cw - size.cx) / 2, top + ch + size.cy / 2, text, text.GetLength());
    }
    PrintIdentityMapping(dc);
}

HFONT CreatePrintFont(HDC dc)
{
    const int h = ::GetDeviceCaps(dc, HORZRES), v = ::GetDeviceCaps(dc, VERTRES);
    const int height = h > v ? PrintUnits(16, v) : PrintUnits(10, v);
    return ::CreateFontA(height, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, 52, "ＭＳ ゴシック");
}

PrintOptions ReadPrintOptions()
{
    return PrintOptions{IniGetIntValue("Print", "Date", 1), IniGetIntValue("Print", "Frame", 1),
                        IniGetIntValue("Print", "Page", 1), IniGetIntValue("Print", "Background", 0)};
}

void ReloadCurrentPage()
{
    if (gpPageDataManager != nullptr)
        gpPageDataManager->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);
}

// The dialog's printer with the layout's orientation, or null.
HDC CreateDialogPrinterDC(CPrnProDlg& dlg, int layout)
{
    LPDEVMODEA mode = dlg.GetDevMode();
    HDC dc = CreateLayoutPrinterDC(dlg.GetDriverName(), dlg.GetDeviceName(), mode, layout);
    if (mode != nullptr)
        ::GlobalUnlock(dlg.m_pd.hDevMode);
    return dc;
}

void ShowToolbarOnTop()
{
    Roles::Toolbar().ShowWithCompanions(1);
    HWND toolbar = Roles::Toolbar().GetToolbarWindow();
    if (toolbar != NULL)
        ::SetWindowPos(toolbar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The screen as the user sees it, before the screen picture is taken: the
// tool bar out of the way and the board's page drawn.
void PrepareScreenPicture()
{
    Roles::Toolbar().ShowWithCompanions(0);
    ::Sleep(500);
    if (gbAeroGlassUsed)
        Roles::Board().RepaintGlassBoard();
    if (ghAnnWnd != NULL && gpPageDataManager != nullptr)
    {
        HDC board = ::GetDC(ghAnnWnd);
        gpPageDataManager->DrawPageObjects(0, board, 1, 0, 0);
        ::ReleaseDC(ghAnnWnd, board);
        ::Sleep(100);
    }
}

} // namespace

PrintDevice& CurrentPrintDevice()
{
    return *gpPrintDevice;
}

PrintDeviceScope::PrintDeviceScope(PrintDevice* device) : previous_(gpPrintDevice)
{
    gpPrintDevice = device != nullptr ? device : &gPrintPlatformDevice;
}

PrintDeviceScope::~PrintDeviceScope()
{
    gpPrintDevice = previous_;
}

int CountPrintablePages()
{
    int count = GetPageCount();
    if (count < 1)
        return 1;
    CPageDataManager* data = gpPageDataManager;
    if (count > 1 && data != nullptr)
    {
        data->LoadSelectionPage(count, "", nullptr, 0, 0, 0);
        if (data->IsPageEmpty(count, 0))
            --count;
        ReloadCurrentPage();
    }
    return count;
}

HDC CreateLayoutPrinterDC(const char* driver, const char* device, const DEVMODEA* mode, int layout)
{
    if (device == nullptr || *device == '\0')
        return NULL;
    std::vector<char> copy;
    if (mode != nullptr)
    {
        copy.assign(reinterpret_cast<const char*>(mode),
                    reinterpret_cast<const char*>(mode) + mode->dmSize + mode->dmDriverExtra);
    }
    else
    {
        HANDLE printer = NULL;
        if (::OpenPrinterA(const_cast<char*>(device), &printer, nullptr))
        {
            const LONG size = ::DocumentPropertiesA(NULL, printer, const_cast<char*>(device), nullptr, nullptr, 0);
            if (size > 0)
            {
                copy.resize(size);
                if (::DocumentPropertiesA(NULL, printer, const_cast<char*>(device),
                                          reinterpret_cast<DEVMODEA*>(copy.data()), nullptr, DM_OUT_BUFFER) < 0)
                    copy.clear();
            }
            ::ClosePrinter(printer);
        }
    }
    DEVMODEA* use = copy.empty() ? nullptr : reinterpret_cast<DEVMODEA*>(copy.data());
    if (use != nullptr)
    {
        use->dmOrientation = IsLandscapeLayout(layout) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        use->dmFields |= DM_ORIENTATION;
    }
    return ::CreateDCA(driver != nullptr && *driver != '\0' ? driver : "WINSPOOL", device, nullptr, use);
}

int PrintSheet(HDC dc, int page, int first, int last, int layout)
{
    const int h = ::GetDeviceCaps(dc, HORZRES), v = ::GetDeviceCaps(dc, VERTRES);
    const PrintSheetLayout s = ComputePrintSheet(h, v, layout);
    PrintIdentityMapping(dc);
    if (gPrintRun.options.date)
    {
        SYSTEMTIME now;
        ::GetLocalTime(&now);
        const CString stamp = FormatPrintDateStamp(&now);
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::SetBkMode(dc, TRANSPARENT);
        ::TextOutA(dc, s.dateX, s.dateY, stamp, stamp.GetLength());
    }
    for (int row = 0; row < s.rows; ++row)
        for (int column = 0; column < s.columns; ++column)
        {
            if (page > last)
                return page;
            PrintPageCell(dc, page, s.originX + column * s.cellWidth, s.originY + row * s.cellHeight, s.cellWidth,
                          s.cellHeight, s.margin, first);
            ++page;
        }
    return page;
}

bool RunPrintJob(HDC dc, const PrintJobSpec& spec)
{
    if (dc == NULL || spec.last < spec.first)
        return false;
    gPrintRun = {spec.first, spec.last, spec.last - spec.first + 1, spec.options, spec.picturePath, spec.progress};
    PrintDevice& device = CurrentPrintDevice();
    HFONT font = CreatePrintFont(dc);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    DOCINFOA info = {};
    info.cbSize = sizeof(info);
    info.lpszDocName = kPrintDocumentName;
    bool ok = device.StartDoc(dc, &info) > 0;
    if (ok)
    {
        for (int page = spec.first; page <= spec.last;)
        {
            if (device.StartPage(dc) <= 0)
            {
                ok = false;
                break;
            }
            ::SetMapMode(dc, MM_ANISOTROPIC);
            ::SelectObject(dc, font);
            page = PrintSheet(dc, page, spec.first, spec.last, spec.layout);
            if (device.EndPage(dc) <= 0)
            {
                ok = false;
                break;
            }
        }
        if (ok)
            ok = device.EndDoc(dc) > 0;
        else
            device.AbortDoc(dc);
    }
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
    gPrintRun.picturePath = nullptr;
    return ok;
}

bool PrintBoardPages(HWND owner, int screen)
{
    (void)owner;
    if (gbPrintInProgress)
        return false;
    CPrnProDlg dlg(FALSE,
                   PD_ALLPAGES | PD_NOSELECTION | PD_NOPAGENUMS | PD_COLLATE | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE,
                   NULL);
    int count = 1;
    if (!screen)
    {
        // Pages are loaded over the board to be printed: not over one that
        // could not be written (the user was told).
        if (gpPageDataManager != nullptr && !gpPageDataManager->SaveBeforeLeaving(GetPageNumber()))
            return false;
        count = CountPrintablePages();
    }
    dlg.m_pd.nMinPage = 1;
    dlg.m_pd.nMaxPage = static_cast<WORD>(count);
    dlg.m_pd.nFromPage = 1;
    dlg.m_pd.nToPage = static_cast<WORD>(count);
    dlg.m_pd.nCopies = 1;
    dlg.m_nScreenPrint = screen;
    gbPrintInProgress = true;
    const INT_PTR answer = dlg.DoModal();
    gbPrintInProgress = false;
    if (answer != IDOK)
    {
        if (!screen)
            ReloadCurrentPage();
        return false;
    }

    int first = 1, last = count;
    if (screen)
        first = last = 0;
    else if (dlg.m_nRange == 1)
        first = dlg.m_nFromPage, last = dlg.m_nToPage;
    else if (dlg.m_nRange == 2)
        first = last = GetPageNumber();

    CString device = dlg.GetDeviceName();
    CString upper = device;
    upper.MakeUpper();
    const bool xps = upper.Find("XPS") >= 0;
    if (xps && IsWindows7() && GetOsBitness() == 64 && gnFunctionKeyHook)
    {
        CString text;
        text.Format("Windows7 64ビット版では、ホットキーを利用している場合、%s への出力をサポートしていません。\n"
                    "設定ダイアログのホットキーの利用のチェックを外して、アプリケーションを再度起動することにより、%s "
                    "の出力が可能になります",
                    (const char*)device, (const char*)device);
        ShowOkMessage(text, "");
        if (!screen)
            ReloadCurrentPage();
        return false;
    }

    const int total = last - first + 1;
    const bool progress = !screen && !xps;
    if (progress)
        Roles::Prompts().ShowProgress(0, total, 1, kPrintPreparing);
    HDC dc = CreateDialogPrinterDC(dlg, dlg.m_nLayout);
    bool ok = false;
    if (dc != NULL)
    {
        if (screen)
            PrepareScreenPicture();
        PrintJobSpec spec = {first, last, dlg.m_nLayout, ReadPrintOptions(), nullptr, progress};
        ok = RunPrintJob(dc, spec);
        ::DeleteDC(dc);
    }
    if (!screen)
        ReloadCurrentPage();
    if (progress)
        Roles::Prompts().CloseProgress();
    if (screen)
        ShowToolbarOnTop();
    if (!ok)
        ShowOkMessage(kPrintFailedText, "");
    return ok;
}

bool PrintCapturedPicture(HWND owner, int screen, const char* path)
{
    (void)owner;
    (void)screen;
    CPrnProDlg dlg(FALSE,
                   PD_ALLPAGES | PD_NOSELECTION | PD_NOPAGENUMS | PD_COLLATE | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE,
                   NULL);
    dlg.m_pd.nMinPage = dlg.m_pd.nMaxPage = dlg.m_pd.nFromPage = dlg.m_pd.nToPage = 1;
    dlg.m_nScreenPrint = 1;
    if (dlg.DoModal() != IDOK)
        return false;
    HDC dc = CreateDialogPrinterDC(dlg, dlg.m_nLayout);
    bool ok = false;
    if (dc != NULL)
    {
        PrintJobSpec spec = {0, 0, dlg.m_nLayout, ReadPrintOptions(), path, false};
        ok = RunPrintJob(dc, spec);
        ::DeleteDC(dc);
    }
    if (!ok)
        ShowOkMessage(kPrintFailedText, "");
    return ok;
}

void ListSignaturePictures(const char* folder, CStringArray& files)
{
    CStringArray found;
    ListFilesByPattern(folder, "*.png", found, 1000);
    std::vector<CString> names;
    for (int i = 0; i < found.GetSize(); ++i)
        names.push_back(found[i]);
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return lstrcmpiA(a, b) < 0; });
    files.RemoveAll();
    for (const CString& name : names)
        files.Add(name);
}

HGLOBAL ComposeSignedPicture(HGLOBAL capture, HGLOBAL sign1, HGLOBAL sign2)
{
    auto sizeOf = [](HGLOBAL dib, int& w, int& h) {
        w = h = 0;
        if (dib == nullptr)
            return;
        const void* header = ::GlobalLock(dib);
        if (header != nullptr)
        {
            w = GetDibWidth(header);
            h = std::abs(GetDibHeight(header));
            ::GlobalUnlock(dib);
        }
    };
    int W, H, w1, h1, w2, h2;
    sizeOf(capture, W, H);
    sizeOf(sign1, w1, h1);
    sizeOf(sign2, w2, h2);
    if (W <= 0 || H <= 0)
        return nullptr;
    CMemoryCanvas canvas(NULL, W + 1, H + h1 + 1);
    if (!canvas.Ok())
        return nullptr;
    HDC mem = canvas.Dc();
    canvas.Fill(RGB(255, 255, 255));
    PrintStretchDib(mem, capture, 0, 0, W, H);
    if (sign1 != nullptr)
        PrintStretchDib(mem, sign1, 0, H, w1, h1);
    if (sign2 != nullptr)
        PrintStretchDib(mem, sign2, W / 2, H, w2, h2);
    return BitmapToDib(canvas.Deselect());
}

bool CaptureSaveAndPrint(HWND owner, int sign, int print, int keep)
{
    CString folder = CString(GetDesktopFolder()) + "\\Qelt画像";
    CreateFolderTree(folder);
    return CaptureSaveAndPrintInFolder(owner, folder, sign, print, keep);
}

bool CaptureSaveAndPrintInFolder(HWND owner, const char* folder, int sign, int print, int keep)
{
    CString path;
    if (!SaveScreenCaptureToFile(owner, folder, path, print && !keep))
        return false;

    CStringArray signs;
    if (sign)
        ListSignaturePictures(gstrSignFolder.IsEmpty() ? GetDataFolderPath("sign") : gstrSignFolder, signs);
    CString printed = path;
    if (signs.GetSize() > 0)
    {
        HGLOBAL capture = CallIKFileLoad(path, 0, 0, "", "", "");
        HGLOBAL s1 = CallIKFileLoad(signs[0], 0, 0, "", "", "");
        HGLOBAL s2 = signs.GetSize() > 1 ? CallIKFileLoad(signs[1], 0, 0, "", "", "") : nullptr;
        HGLOBAL composite = capture != nullptr ? ComposeSignedPicture(capture, s1, s2) : nullptr;
        for (HGLOBAL picture : {capture, s1, s2})
            if (picture != nullptr)
                CallIKFreeMemory(picture);
        // The composite goes under a new name first: the capture is removed
        // only once it exists.
        bool written = false;
        CString composed;
        if (composite != nullptr)
        {
            CString ext = GetExtensionNoDot(path);
            ext.MakeLower();
            composed = StripExtension(path) + "-s." + GetExtensionNoDot(path);
            if (ext == "bmp")
                written = SaveDibAsBmp(composite, composed, FALSE) != 0;
            else if (ext == "jpg" || ext == "jpeg")
                written = SaveDibAsJpeg(composite, composed, FALSE) != 0;
            else if (ext == "png")
                written = SaveDibAsPng(composite, composed, FALSE) != 0;
            ::GlobalFree(composite);
        }
        if (written && FileExistsStr(composed))
        {
            ::DeleteFileA(path);
            if (::MoveFileA(composed, path))
                printed = path;
            else
                printed = composed;
        }
        else
        {
            if (!composed.IsEmpty())
                ::DeleteFileA(composed);
            ShowOkMessage("署名付きの画像を保存できませんでした。", "");
            if (!keep)
                ::DeleteFileA(path);
            return false;
        }
    }
    bool ok = true;
    if (print)
        ok = PrintCapturedPicture(owner, 1, printed);
    if (!keep)
        ::DeleteFileA(printed);
    return ok;
}
