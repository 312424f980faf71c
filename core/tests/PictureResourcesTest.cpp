// The icons and cursors of the built program: every id that the function
// catalogue, the pen menu, the pen tables and the tool windows name is in
// Vextrum.exe at each tool bar size, pens and colour radios show their colour,
// no two ids share a picture by accident, and the committed files are what
// the generator draws. A contact sheet of all of them is written for a person.
#include "FunctionCatalog.h"
#include "PictureDraw.h"
#include "ShapeCatalog.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct PenRow
{
    int small, cursor, direction, large;
    uint32_t colour;
};

// The pen tables: main table, two-colour pens (plain and water-based), figure pens.
const PenRow kMainPens[] = {
    {230, 349, 763, 551, 0xFFFFFF}, {154, 343, 762, 202, 0x0000FF}, {391, 393, 760, 393, 0x25AAFF},
    {227, 348, 764, 550, 0x00FFFF}, {498, 499, 759, 553, 0x319600}, {153, 344, 757, 546, 0xFF0000},
    {224, 346, 761, 548, 0xB900B9}, {392, 394, 758, 394, 0x000073}, {245, 350, 756, 552, 0x000000},
    {657, 658, 765, 659, 0x32CD32}, {484, 486, 751, 561, 0xC080FF}, {483, 485, 750, 560, 0x4080FF},
    {235, 456, 755, 559, 0x00FFFF}, {231, 453, 754, 556, 0x25FFAA}, {234, 455, 749, 558, 0xFFFF00},
    {232, 454, 752, 557, 0xFF48B8},
};
const PenRow kTwoColourPens[] = {
    {245, 350, 756, 552, 0x000000}, {230, 349, 763, 551, 0xFFFFFF}, {227, 348, 764, 550, 0x00FFFF},
    {152, 345, 766, 547, 0x319600}, {498, 499, 759, 553, 0x00DC92}, {154, 343, 762, 202, 0x0000FF},
    {226, 347, 767, 549, 0xFFFF00}, {224, 346, 761, 548, 0xB900B9}, {153, 344, 757, 546, 0xFF0000},
};
const PenRow kWaterPens[] = {
    {259, 601, 756, 259, 0x000000}, {258, 600, 763, 600, 0xFFFFFF}, {257, 599, 764, 599, 0x00FFFF},
    {250, 596, 766, 596, 0x319600}, {242, 594, 759, 594, 0x00DC92}, {260, 593, 762, 593, 0x0000FF},
    {256, 598, 767, 598, 0xFFFF00}, {251, 597, 761, 597, 0xB900B9}, {244, 595, 757, 595, 0xFF0000},
};
const PenRow kFigurePens[] = {
    {446, 447, 745, 447, 0x0000FF}, {440, 441, 768, 441, 0xFF0000}, {466, 458, 747, 458, 0x00FF00},
    {444, 445, 744, 445, 0xFF00FF}, {442, 443, 742, 443, 0xFFFF00}, {461, 462, 748, 462, 0x00FFFF},
    {448, 449, 746, 449, 0xFFFFFF}, {438, 439, 741, 439, 0x000000},
};
// All rows of the pen tables, the main table first.
std::vector<PenRow> PenRowsInTableOrder()
{
    std::vector<PenRow> rows(std::begin(kMainPens), std::end(kMainPens));
    rows.insert(rows.end(), std::begin(kTwoColourPens), std::end(kTwoColourPens));
    rows.insert(rows.end(), std::begin(kWaterPens), std::end(kWaterPens));
    rows.insert(rows.end(), std::begin(kFigurePens), std::end(kFigurePens));
    return rows;
}

const int kPenWidthIcons[] = {155, 156, 157, 246, 252, 247, 249, 491};

// The pen menu's functions and its colour, size and selection menus.
const int kPenMenuIcons[] = {470, 146, 578, 579, 159, 129, 269, 271, 473, 181, 648, 1109, 478, 383,  207, 360, 245, 230,
                             227, 498, 152, 154, 226, 224, 153, 391, 392, 484, 483, 235,  231, 232,  234, 249, 155, 156,
                             157, 246, 252, 247, 491, 621, 253, 254, 255, 285, 284, 201,  283, 203,  204, 205, 148, 446,
                             440, 466, 444, 442, 461, 448, 438, 693, 694, 687, 686, 691,  730, 1110, 616, 689};

// The tool bar, its designers and the tool dialogs, settings pages and galleries.
const int kToolWindowIcons[] = {651, 414, 470,  128, 621, 253,  254, 255, 151, 158, 578, 521, 201,
                                247, 254, 438,  245, 129, 134,                                // tool bar
                                189, 195, 190,  194, 186, 303,  191, 192, 321,                // figure kinds
                                500, 501, 502,  503, 504, 505,  506, 507, 516, 679, 680, 681, // colour radios
                                706, 700, 702,  705, 703, 709,  708, 698, 701, 710, 711, 704, // ink colours
                                296, 497, 293,  496, 522, 304,  667, 203, 204, 775, 777,      // file dialogs
                                724, 725, 269,  271, 634, 635,  636, 637, // pan window, stamps, magnifier page
                                734, 737, 1121, 196, 198, 1120, 616, 735, 214, 661, 662, 843, 844, // gallery
                                187, 188, 1106};

// Cursors: page strips, drag-and-drop lists, the ink-property tool, the
// selection tools (leader end, turning, quarter step) and tool slot 12.
const int kCursors[] = {131, 132, 426, 658, 712, 343, 344, 499, 346, 454, 347,  455, 348,
                        456, 349, 350, 345, 453, 393, 485, 394, 486, 630, 1179, 253, 629};

// The region selection window's pointer, an icon.
const int kBoardIcons[] = {772};

// Ids that are meant to show one picture; none so far (an id shared by several
// functions is one resource, not two).
const std::set<std::set<int>> kDeliberatelyShared = {};

std::string ExeFolder()
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    std::string s = exe;
    return s.substr(0, s.find_last_of('\\') + 1);
}

struct Image
{
    const BITMAPINFOHEADER* header = nullptr;
    const BYTE* bits = nullptr; // what CreateIconFromResourceEx takes
    DWORD size = 0;
    int hotX = -1, hotY = -1;
    // Straight 0xAARRGGBB pixel of the top-down row y.
    uint32_t Pixel(int x, int y) const
    {
        const int s = header->biWidth;
        const uint32_t* px = reinterpret_cast<const uint32_t*>(header + 1);
        return px[static_cast<size_t>(s - 1 - y) * s + x];
    }
};

class PictureResources : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_module = LoadLibraryExA((ExeFolder() + "Vextrum.exe").c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    }
    static void TearDownTestSuite()
    {
        if (s_module)
            FreeLibrary(s_module);
        s_module = NULL;
    }
    void SetUp() override { ASSERT_NE(nullptr, s_module) << "Vextrum.exe not found beside the test"; }

    // The image of an icon or cursor id that the system picks for size x size; false
    // when the id is missing or its best image is not that size, 32-bit.
    static bool Find(int id, bool cursor, int size, Image* out)
    {
        HRSRC group = FindResourceA(s_module, MAKEINTRESOURCEA(id), cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
        if (!group)
            return false;
        BYTE* dir = static_cast<BYTE*>(LockResource(LoadResource(s_module, group)));
        const int entry = LookupIconIdFromDirectoryEx(dir, !cursor, size, size, LR_DEFAULTCOLOR);
        HRSRC res = FindResourceA(s_module, MAKEINTRESOURCEA(entry), cursor ? RT_CURSOR : RT_ICON);
        if (!entry || !res)
            return false;
        const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(s_module, res)));
        out->bits = data;
        out->size = SizeofResource(s_module, res);
        if (cursor)
        {
            out->hotX = reinterpret_cast<const WORD*>(data)[0];
            out->hotY = reinterpret_cast<const WORD*>(data)[1];
            data += 4;
        }
        out->header = reinterpret_cast<const BITMAPINFOHEADER*>(data);
        return out->header->biWidth == size && out->header->biHeight == 2 * size && out->header->biBitCount == 32;
    }

    static std::set<int> NamedIconIds()
    {
        std::set<int> ids;
        for (int i = 0; i < GetFunctionCount(); ++i)
            ids.insert(FunctionCatalog[i].iconId);
        for (const PenRow& r : PenRowsInTableOrder())
            ids.insert({r.small, r.cursor, r.direction, r.large});
        ids.insert(std::begin(kPenWidthIcons), std::end(kPenWidthIcons));
        ids.insert(std::begin(kPenMenuIcons), std::end(kPenMenuIcons));
        ids.insert(std::begin(kToolWindowIcons), std::end(kToolWindowIcons));
        ids.insert(std::begin(kBoardIcons), std::end(kBoardIcons));
        for (const ShapeCatalogRow& row : ShapeCatalog)
            ids.insert(row.iconId);
        return ids;
    }

    static HMODULE s_module;
};

HMODULE PictureResources::s_module = NULL;

TEST_F(PictureResources, EveryNamedIconAndCursorIsThereAtEachToolbarSize)
{
    std::string missing;
    for (int id : NamedIconIds())
        for (int size : kPictureSizes)
        {
            Image img;
            HICON icon = Find(id, false, size, &img)
                             ? CreateIconFromResourceEx(const_cast<BYTE*>(img.bits), img.size, TRUE, 0x00030000, size,
                                                        size, LR_DEFAULTCOLOR)
                             : NULL;
            if (!icon)
                missing += " icon " + std::to_string(id) + "@" + std::to_string(size);
            else
                DestroyIcon(icon);
        }
    for (int id : kCursors)
        for (int size : kPictureSizes)
        {
            Image img;
            if (!Find(id, true, size, &img))
                missing += " cursor " + std::to_string(id) + "@" + std::to_string(size);
        }
    EXPECT_EQ("", missing);
    // The system finds them by id as the windows will.
    EXPECT_NE(nullptr, LoadImageA(s_module, MAKEINTRESOURCEA(154), IMAGE_ICON, 48, 48, 0));
    EXPECT_NE(nullptr, LoadImageA(s_module, MAKEINTRESOURCEA(426), IMAGE_CURSOR, 32, 32, 0));
    // An id nobody names is not there.
    Image none;
    EXPECT_FALSE(Find(9999, false, 32, &none));
}

TEST_F(PictureResources, CursorsActWhereTheirPictureIs)
{
    for (int id : kCursors)
        for (int size : kPictureSizes)
        {
            Image img;
            ASSERT_TRUE(Find(id, true, size, &img)) << id;
            ASSERT_GE(img.hotX, 0);
            ASSERT_LT(img.hotX, size);
            ASSERT_LT(img.hotY, size);
            // Something of the picture lies at the hot spot (within a pixel at 16 px).
            const int r = size / 16;
            bool drawn = false;
            for (int y = std::max(0, img.hotY - r); y <= std::min(size - 1, img.hotY + r); ++y)
                for (int x = std::max(0, img.hotX - r); x <= std::min(size - 1, img.hotX + r); ++x)
                    drawn = drawn || (img.Pixel(x, y) >> 24) >= 64;
            EXPECT_TRUE(drawn) << "cursor " << id << " at " << size;
        }
}

// The most frequent colour among the clearly drawn pixels, as a COLORREF.
uint32_t DominantColour(const Image& img)
{
    std::map<uint32_t, int> counts;
    const int s = img.header->biWidth;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
        {
            const uint32_t p = img.Pixel(x, y);
            if ((p >> 24) >= 128)
                ++counts[((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16)];
        }
    uint32_t best = 0xFFFFFFFF;
    int bestCount = 0;
    for (const auto& c : counts)
        if (c.second > bestCount)
            best = c.first, bestCount = c.second;
    return best;
}

TEST_F(PictureResources, PensAndColourRadiosShowTheirRowsColour)
{
    // An id that several rows name takes the colour of the first table naming it:
    // the two-colour yellow-green row shows the main table's green pen.
    std::map<int, uint32_t> expected;
    for (const PenRow& r : PenRowsInTableOrder())
        for (int id : {r.small, r.cursor, r.direction, r.large})
            expected.emplace(id, r.colour);
    const uint32_t radios[] = {0x0000FF, 0xFF0000, 0x00FF00, 0xFF00FF, 0xFFFF00, 0x00FFFF,
                               0xFFFFFF, 0x000000, 0x008000, 0x800080, 0x000080, 0x008080};
    const int radioIcons[] = {500, 501, 502, 503, 504, 505, 506, 507, 516, 679, 680, 681};
    for (int i = 0; i < 12; ++i)
        expected.emplace(radioIcons[i], radios[i]);
    const int inkIcons[] = {706, 700, 702, 705, 703, 709, 708, 698, 701, 710, 711, 704};
    const uint32_t inkColours[] = {0x0000FF, 0xFF0000, 0x319600, 0xB900B9, 0xFFFF00, 0x00FFFF,
                                   0xFFFFFF, 0x000000, 0x00DC92, 0x25AAFF, 0x000073, 0xC080FF};
    for (int i = 0; i < 12; ++i)
        expected.emplace(inkIcons[i], inkColours[i]);

    for (const auto& e : expected)
        for (int size : {32, 48})
        {
            Image img;
            ASSERT_TRUE(Find(e.first, false, size, &img)) << e.first;
            EXPECT_EQ(e.second, DominantColour(img)) << "icon " << e.first << " at " << size;
        }
}

uint64_t Fnv(const BYTE* p, size_t n)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

TEST_F(PictureResources, NoTwoIdsShareAPictureUnlessListed)
{
    struct Names
    {
        static BOOL CALLBACK Add(HMODULE, LPCSTR, LPSTR name, LONG_PTR list)
        {
            if (IS_INTRESOURCE(name))
                reinterpret_cast<std::vector<int>*>(list)->push_back(
                    static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
            return TRUE;
        }
    };
    for (bool cursor : {false, true})
    {
        std::vector<int> ids;
        EnumResourceNamesA(s_module, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, Names::Add,
                           reinterpret_cast<LONG_PTR>(&ids));
        ASSERT_GT(ids.size(), cursor ? 2u : 300u);
        std::map<uint64_t, std::set<int>> byPicture;
        for (int id : ids)
        {
            Image img;
            ASSERT_TRUE(Find(id, cursor, 32, &img)) << id;
            byPicture[Fnv(img.bits, img.size)].insert(id);
        }
        for (const auto& p : byPicture)
        {
            if (p.second.size() > 1)
            {
                EXPECT_TRUE(kDeliberatelyShared.count(p.second))
                    << "one picture for " << ::testing::PrintToString(p.second);
            }
        }
    }
}

std::string ReadAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class GdiplusSession
{
public:
    GdiplusSession()
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    }
    ~GdiplusSession() { Gdiplus::GdiplusShutdown(m_token); }

private:
    ULONG_PTR m_token = 0;
};

TEST(PictureGenerator, ReproducesTheCommittedFiles)
{
    GdiplusSession gdiplus;
    const std::string res = std::string(VX_SOURCE_DIR) + "/core/res/";
    const std::vector<const PictureSpec*> rows = SortedPictures();
    ASSERT_FALSE(rows.empty()) << "the picture table makes one kind of picture twice for an id";
    EXPECT_EQ(ReadAll(res + "Pictures.rc"), BuildPictureScript());
    const std::string program = ReadAll(res + "Vextrum.ico");
    const std::vector<uint8_t> scaled = BuildProgramIcon(std::vector<uint8_t>(program.begin(), program.end()));
    EXPECT_EQ(program, std::string(scaled.begin(), scaled.end()));
    std::string differ;
    for (const PictureSpec* s : rows)
        for (bool cursor : {false, true})
            if (s->kinds & (cursor ? PictureCursor : PictureIcon))
            {
                const std::vector<uint8_t> drawn = BuildPictureFile(*s, cursor);
                if (ReadAll(res + "pictures/" + PictureFileName(*s, cursor)) != std::string(drawn.begin(), drawn.end()))
                    differ += " " + PictureFileName(*s, cursor);
            }
    EXPECT_EQ("", differ) << "run scripts/gen-pictures.sh";
}

bool PngEncoder(CLSID* clsid)
{
    UINT count = 0, bytes = 0;
    Gdiplus::GetImageEncodersSize(&count, &bytes);
    std::vector<BYTE> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, bytes, codecs);
    for (UINT i = 0; i < count; ++i)
        if (wcscmp(codecs[i].MimeType, L"image/png") == 0)
        {
            *clsid = codecs[i].Clsid;
            return true;
        }
    return false;
}

// Every icon and cursor of the program at 32 px with its id, for a person to look at.
TEST_F(PictureResources, WritesAContactSheet)
{
    GdiplusSession gdiplus;
    struct Entry
    {
        int id;
        bool cursor;
    };
    std::vector<Entry> entries;
    struct Names
    {
        static BOOL CALLBACK Add(HMODULE, LPCSTR type, LPSTR name, LONG_PTR list)
        {
            if (IS_INTRESOURCE(name))
                reinterpret_cast<std::vector<Entry>*>(list)->push_back(
                    {static_cast<int>(reinterpret_cast<ULONG_PTR>(name)), type == RT_GROUP_CURSOR});
            return TRUE;
        }
    };
    EnumResourceNamesA(s_module, RT_GROUP_ICON, Names::Add, reinterpret_cast<LONG_PTR>(&entries));
    EnumResourceNamesA(s_module, RT_GROUP_CURSOR, Names::Add, reinterpret_cast<LONG_PTR>(&entries));
    ASSERT_FALSE(entries.empty());

    const int columns = 20, cellW = 56, cellH = 56;
    const int rows = static_cast<int>((entries.size() + columns - 1) / columns);
    Gdiplus::Bitmap sheet(columns * cellW, rows * cellH, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&sheet);
        g.Clear(Gdiplus::Color(255, 214, 214, 214));
        // GDI's own font: a GDI+ font family may be missing on the machine.
        HDC dc = g.GetHDC();
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        for (size_t i = 0; i < entries.size(); ++i)
        {
            Image img;
            ASSERT_TRUE(Find(entries[i].id, entries[i].cursor, 32, &img)) << entries[i].id;
            HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(img.bits), img.size, !entries[i].cursor, 0x00030000,
                                                  32, 32, LR_DEFAULTCOLOR);
            ASSERT_NE(nullptr, icon) << entries[i].id;
            const int x = static_cast<int>(i % columns) * cellW, y = static_cast<int>(i / columns) * cellH;
            DrawIconEx(dc, x + 12, y + 4, icon, 32, 32, 0, NULL, DI_NORMAL);
            DestroyIcon(icon);
            const std::string label = std::to_string(entries[i].id) + (entries[i].cursor ? " cur" : "");
            TextOutA(dc, x + 4, y + 38, label.c_str(), static_cast<int>(label.size()));
        }
        SelectObject(dc, oldFont);
        g.ReleaseHDC(dc);
    }
    CLSID png;
    ASSERT_TRUE(PngEncoder(&png));
    const std::wstring path = std::wstring(L"PictureContactSheet.png");
    ASSERT_EQ(Gdiplus::Ok, sheet.Save(path.c_str(), &png, nullptr));
    std::printf("contact sheet of %d pictures: %sPictureContactSheet.png\n", static_cast<int>(entries.size()),
                ExeFolder().c_str());
    RecordProperty("contact_sheet", ExeFolder() + "PictureContactSheet.png");
}

} // namespace
