// The stand-in libraries as the main program binds them: file names, export
// tables, the call log and test answers, and the libraries that answer for
// programs absent here.
#include "StandinTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>

using standintest::ExportNames;

namespace {

struct LibraryExports
{
    const char* file;
    std::set<std::string> exports;
};

const LibraryExports kLibraries[] = {
    {"Glarvin.dll", {"AntiAliasLine"}},
    {"Holtaro.dll", {"AddAcrobatInkAnnotation"}},
    {"VextrumPdf.dll",
     {"PDF_open", "PDF_close", "PDF_set_Page", "PDF_get_Page", "PDF_get_PageCount", "PDF_set_title", "PDF_get_title",
      "PDF_set_subtitle", "PDF_get_subtitle", "PDF_set_creator", "PDF_get_creator", "PDF_write", "PDF_read"}},
    {"Quenmar.dll", {"JpegToPDF"}},
    {"Mavrolt.dll", {"ExcelOleCtrl", "ExcelOleServerBusy", "ExcelOleCtrlScroll", "ExcelOleCtrlZoom", "AcrobatExist"}},
    {"Hestrik.dll", {"WordOleCtrl", "WordOleServerBusy", "WordOleCtrlScroll", "WordOleCtrlZoom"}},
    {"Zintaro.dll", {"AcrPageCopyToClipboard"}},
    {"Mistrel.dll", {"VextrumIcon", "VextrumIconShow"}},
    // The program asks for "BRASKET.DLL": file names are matched without case.
    {"BRASKET.DLL",
     {"InitKeyHook", "ExitKeyHook", "SetKeyHook", "SetKeySelectHook", "SetFunctionKeyHook", "ReSetKeyHook",
      "LoadKeyInfo", "SetKeyCodeFlg", "GetKeyCodeFlg"}},
    {"Clemmor.dll", {"InitMouseHook", "ExitMouseHook", "SetMouseHook", "SetMouseSelectHook", "ReSetMouseHook"}},
};

class Library
{
public:
    explicit Library(const char* file) : m_module(LoadLibraryA(file)) {}
    ~Library()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    HMODULE get() const { return m_module; }

private:
    HMODULE m_module;
};

// Points the call log at a fresh file for one test and clears any answers.
class CallLog
{
public:
    CallLog() : m_path(standintest::TempPath("vx_standin_calls.log"))
    {
        DeleteFileA(m_path.c_str());
        SetEnvironmentVariableA(VX_STANDIN_LOG_VARIABLE, m_path.c_str());
    }
    ~CallLog()
    {
        SetEnvironmentVariableA(VX_STANDIN_LOG_VARIABLE, nullptr);
        DeleteFileA(m_path.c_str());
    }
    std::string Text() const { return standintest::ReadFileText(m_path); }

private:
    std::string m_path;
};

void SetAnswer(const char* exportName, const char* value)
{
    SetEnvironmentVariableA((std::string(VX_STANDIN_ANSWER_PREFIX) + exportName).c_str(), value);
}

} // namespace

TEST(StandinLibraries, EachLoadsAndExportsExactlyWhatItsCallersBind)
{
    for (const LibraryExports& lib : kLibraries)
    {
        SCOPED_TRACE(lib.file);
        Library module(lib.file);
        ASSERT_NE(nullptr, module.get());
        EXPECT_EQ(lib.exports, ExportNames(module.get()));
        for (const std::string& name : lib.exports)
            EXPECT_NE(nullptr, GetProcAddress(module.get(), name.c_str())) << name;
    }
}

TEST(StandinLibraries, OfficeBridgesAnswerNotAvailableAndLogTheirCalls)
{
    CallLog log;
    Library excel("Mavrolt.dll"), word("Hestrik.dll"), reader("Zintaro.dll");
    auto excelCtrl = VX_BIND(excel.get(), ExcelOleCtrl);
    auto excelZoom = VX_BIND(excel.get(), ExcelOleCtrlZoom);
    auto acrobatExist = VX_BIND(excel.get(), AcrobatExist);
    auto wordCtrl = VX_BIND(word.get(), WordOleCtrl);
    auto wordScroll = VX_BIND(word.get(), WordOleCtrlScroll);
    auto copyPage = VX_BIND(reader.get(), AcrPageCopyToClipboard);

    EXPECT_EQ(VX_OFFICE_NOT_AVAILABLE, excelCtrl(10, 20, 300, 400, 1));
    EXPECT_LT(wordCtrl(0, 0, 5, 5, 0), 0); // the caller's test for failure
    EXPECT_EQ(0, acrobatExist());
    EXPECT_LT(copyPage(1), 0);
    excelZoom(-30);
    wordScroll(0, -1);

    EXPECT_EQ("Mavrolt ExcelOleCtrl(10, 20, 300, 400, 1) = -1\r\n"
              "Hestrik WordOleCtrl(0, 0, 5, 5, 0) = -1\r\n"
              "Mavrolt AcrobatExist() = 0\r\n"
              "Zintaro AcrPageCopyToClipboard(1) = -1\r\n"
              "Mavrolt ExcelOleCtrlZoom(-30)\r\n"
              "Hestrik WordOleCtrlScroll(0, -1)\r\n",
              log.Text());
}

TEST(StandinLibraries, TestAnswersReplaceTheLibrariesOwn)
{
    Library excel("Mavrolt.dll"), word("Hestrik.dll");
    auto excelCtrl = VX_BIND(excel.get(), ExcelOleCtrl);
    auto acrobatExist = VX_BIND(excel.get(), AcrobatExist);
    auto wordCtrl = VX_BIND(word.get(), WordOleCtrl);

    const struct
    {
        const char* value;
        int expected;
    } cases[] = {{"0", 0},
                 {"7", 7},
                 {"-12", -12},
                 {"0x10", 16},
                 // not a number: the library answers for itself
                 {"yes", VX_OFFICE_NOT_AVAILABLE},
                 {"", VX_OFFICE_NOT_AVAILABLE},
                 {"99999999999", VX_OFFICE_NOT_AVAILABLE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        SetAnswer("ExcelOleCtrl", c.value);
        EXPECT_EQ(c.expected, excelCtrl(0, 0, 1, 1, 0));
    }
    SetAnswer("ExcelOleCtrl", nullptr);
    // An answer is per export: the word processor still is not there.
    SetAnswer("AcrobatExist", "1");
    EXPECT_EQ(1, acrobatExist());
    EXPECT_EQ(VX_OFFICE_NOT_AVAILABLE, wordCtrl(0, 0, 1, 1, 0));
    SetAnswer("AcrobatExist", nullptr);
    EXPECT_EQ(0, acrobatExist());
}

TEST(StandinLibraries, InkAnnotationReportsThatNoPdfApplicationExists)
{
    CallLog log;
    Library holtaro("Holtaro.dll");
    auto add = VX_BIND(holtaro.get(), AddAcrobatInkAnnotation);
    PdfInkPoint points[3] = {};
    points[0] = {10, 20, 1, {}};
    points[1] = {11, 22, 0, {}};
    points[2] = {40, 50, 1, {}};

    int code = add("VEXTRUM", 0, 3, 100, RGB(255, 0, 0), points, 3, "user");
    EXPECT_EQ(VX_INK_NO_PDF_APPLICATION, code);
    EXPECT_LT(code, 0) << "the caller counts only negative results as failure";
    EXPECT_EQ(VX_INK_BAD_ARGUMENT, add("VEXTRUM", 0, 3, 50, 0, nullptr, 3, "user"));
    EXPECT_EQ(VX_INK_BAD_ARGUMENT, add("VEXTRUM", 0, 3, 101, 0, points, 3, "user"));
    EXPECT_EQ("Holtaro AddAcrobatInkAnnotation(\"VEXTRUM\", 0, 3, 100, 0x0000FF, 3 points, "
              "\"user\") = -2\r\n",
              log.Text().substr(0, log.Text().find('\n') + 1));
}

TEST(StandinLibraries, MouseHookKeepsItsStateAcrossTheProgramsCalls)
{
    Library clemmor("Clemmor.dll");
    auto init = VX_BIND(clemmor.get(), InitMouseHook);
    auto set = VX_BIND(clemmor.get(), SetMouseHook);
    auto reset = VX_BIND(clemmor.get(), ReSetMouseHook);
    auto exit = VX_BIND(clemmor.get(), ExitMouseHook);

    EXPECT_FALSE(set()) << "no window to report to yet";
    HWND target = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, target);
    EXPECT_TRUE(init(target, GetModuleHandleA(nullptr)));
    EXPECT_TRUE(set());
    EXPECT_TRUE(reset());
    exit();
    EXPECT_FALSE(set());
    DestroyWindow(target);
}

namespace {

// A white 32-bit bitmap selected into a memory DC.
class Canvas
{
public:
    Canvas(int w, int h) : m_w(w), m_h(h)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        for (int i = 0; i < w * h; ++i)
            m_bits[i] = 0xFFFFFF;
    }
    ~Canvas()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC dc() const { return m_dc; }
    uint32_t At(int x, int y) const
    {
        GdiFlush();
        return m_bits[y * m_w + x] & 0xFFFFFF;
    }
    int Count(bool (*pred)(uint32_t)) const
    {
        GdiFlush();
        int n = 0;
        for (int i = 0; i < m_w * m_h; ++i)
            n += pred(m_bits[i] & 0xFFFFFF);
        return n;
    }

private:
    int m_w, m_h;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    uint32_t* m_bits = nullptr;
};

const uint32_t kWhite = 0xFFFFFF;
const uint32_t kRedPixel = 0xFF0000; // DIB pixels are 0x00RRGGBB

} // namespace

TEST(StandinLibraries, AntiAliasLineDrawsSolidCoreAndBlendedEdges)
{
    Library glarvin("Glarvin.dll");
    auto line = VX_BIND(glarvin.get(), AntiAliasLine);
    Canvas canvas(60, 60);

    // A horizontal one-pixel line covers its row fully and nothing beside it.
    ASSERT_EQ(0, line(canvas.dc(), 5, 10, 40, 10, 1, RGB(255, 0, 0)));
    EXPECT_EQ(kRedPixel, canvas.At(20, 10));
    EXPECT_EQ(kWhite, canvas.At(20, 9));
    EXPECT_EQ(kWhite, canvas.At(20, 11));
    EXPECT_EQ(kWhite, canvas.At(45, 10));

    // A shallow slope leaves pixels partly covered: blends of red and white.
    ASSERT_EQ(0, line(canvas.dc(), 2, 20, 57, 31, 1, RGB(255, 0, 0)));
    int blended = canvas.Count([](uint32_t p) {
        return (p >> 16) == 0xFF && (p & 0xFFFF) != 0 && (p & 0xFFFF) != 0xFFFF && (p & 0xFF) == ((p >> 8) & 0xFF);
    });
    EXPECT_GT(blended, 20);

    // A wide line: solid within half its width, untouched beyond.
    ASSERT_EQ(0, line(canvas.dc(), 10, 50, 50, 50, 7, RGB(0, 0, 255)));
    EXPECT_EQ(0x0000FFu, canvas.At(30, 47));
    EXPECT_EQ(0x0000FFu, canvas.At(30, 53));
    EXPECT_EQ(kWhite, canvas.At(30, 45));
    EXPECT_EQ(kWhite, canvas.At(30, 55));
}

TEST(StandinLibraries, AntiAliasLineRejectsBadArgumentsAndIgnoresUnseenLines)
{
    Library glarvin("Glarvin.dll");
    auto line = VX_BIND(glarvin.get(), AntiAliasLine);
    Canvas canvas(20, 20);
    EXPECT_EQ(VX_AA_BAD_ARGUMENT, line(nullptr, 0, 0, 5, 5, 1, 0));
    EXPECT_EQ(VX_AA_BAD_ARGUMENT, line(canvas.dc(), 0, 0, 5, 5, 0, 0));
    EXPECT_EQ(0, line(canvas.dc(), 1000, 1000, 30000, 20000, 3, 0));
    EXPECT_EQ(20 * 20, canvas.Count([](uint32_t p) { return p == kWhite; }));
}

TEST(StandinLibraries, IconWindowHidesOnRequestAndCallsTheToolbarBack)
{
    Library mistrel("Mistrel.dll");
    auto icon = VX_BIND(mistrel.get(), VextrumIcon);
    auto show = VX_BIND(mistrel.get(), VextrumIconShow);
    HWND toolbar = CreateWindowExA(0, "STATIC", "toolbar", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, toolbar);

    show(0); // no icon window yet: nothing happens
    ASSERT_EQ(1, icon(toolbar, 200, 150));
    HWND window = FindWindowA(VX_ICON_WINDOW_CLASS, nullptr);
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(IsWindowVisible(window));
    RECT rc;
    GetWindowRect(window, &rc);
    EXPECT_EQ(200, rc.left);
    EXPECT_EQ(150, rc.top);

    show(0);
    EXPECT_FALSE(IsWindowVisible(window));
    show(1);
    EXPECT_TRUE(IsWindowVisible(window));

    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    auto posted = standintest::CollectPosted(toolbar, VX_WM_TB_RESTORE, 60000, 1);
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(0x7E9u, posted[0].message);
    DestroyWindow(toolbar);
}
