// Shape template files: the grammar read from code page 932 files, the store's
// numbering, replay into the figure path recorder, the drawing option, the
// preview cell, and every factory template beside the program (in its folder
// and its subfolders).
#include "HeldValues.h"
#include "PathRecorder.h"
#include "ShapeCatalog.h"
#include "SharedSettings.h"
#include "ShapeDlg.h"
#include "ShapeTemplates.h"
#include "TempFolder.h"
#include "VextrumDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ShapeTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override { ClearShapeTemplates(); }
    void TearDown() override
    {
        ClearShapeTemplates();
        GetFigurePathRecorder().Free();
    }
    // The bytes as they stand (the test's literals are code page 932).
    std::string Write(const char* name, const std::string& bytes)
    {
        const std::string path = folder_.Slashed() + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
    const ShapeTemplateStore& Store() const { return GetShapeTemplateStore(); }

    TempFolder folder_;
};

TEST_F(ShapeTemplateTest, KindAndOptionComeFromTheFirstLineThatNamesOne)
{
    struct Case
    {
        const char* text;
        int kind;
        int option;
    };
    const Case cases[] = {
        {"// DbsCIDLineHV\r\n", 0x27FF, 0},
        {"x DbsCIDArrowOneHV\n", 0x29FF, 0},
        {"DbsCIDArrowTwoHV", 0x2BFF, 0},
        {"a DbsCIDLine b", 0x01FF, 0},
        {"DbsCIDArrowOne", 0x28FF, 0},
        {"DbsCIDArrowTwo", 0x2AFF, 0},
        {"種類 DbsCIDPolyLine", 0x37FF, 0},
        {"nothing here", 0x38FF, 0},
        // The first line in file order decides, even when a later one names another.
        {"DbsCIDArrowTwo\nDbsCIDLineHV\n", 0x2AFF, 0},
        {"縦横同一", 0x38FF, 1},
        {"中心基点", 0x38FF, 2},
        {"自由多角形", 0x38FF, 1},
        {"// 連続曲線閉", 0x38FF, 3},
        {"連続曲線", 0x38FF, 2},
        {"分度器\n縦横同一", 0x38FF, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ClearShapeTemplates();
        const std::string path = Write("kind.TXT", std::string(c.text) + "\n{GPATH_START,0,0,0,0,0,0},\n");
        ASSERT_TRUE(LoadShapeTemplateFile(path.c_str(), 0));
        EXPECT_EQ(c.kind, SelectShapeTemplate(0));
        EXPECT_EQ(c.option, Store().options[0]);
    }
}

TEST_F(ShapeTemplateTest, MultiByteSearchGoesByCharacters)
{
    // "ア" is 0x83 0x41: its trail byte is an "A" that must not be found.
    EXPECT_EQ(-1, FindMultiByteText("\x83\x41", "A"));
    EXPECT_EQ(2, FindMultiByteText("\x83\x41"
                                   "A",
                                   "A"));
    EXPECT_EQ(0, FindMultiByteText("分度器", "分度器"));
    EXPECT_EQ(-1, FindMultiByteText("", "x"));
}

TEST_F(ShapeTemplateTest, CommandLinesTakeSixValues)
{
    struct Case
    {
        const char* line;
        bool taken;
        int code;
        int values[6];
    };
    const Case cases[] = {
        {"{GPATH_SETPOS, 10, 20, 0, 0, 0, 0},", true, GPATH_SETPOS, {10, 20, 0, 0, 0, 0}},
        {"Path(GPATH_ARC, 1, 2, 3, 4, 5, 6);", true, GPATH_ARC, {1, 2, 3, 4, 5, 6}},
        // The longer keyword decides.
        {" GPATH_CURVECLOSE,0,0,0,0,0,0)", true, GPATH_CURVECLOSE, {0, 0, 0, 0, 0, 0}},
        {" GPATH_CURVE,0,0,0,0,0,0)", true, GPATH_CURVE, {0, 0, 0, 0, 0, 0}},
        // At the line's start the keyword is no command.
        {"GPATH_SETPOS, 1, 2, 3, 4, 5, 6)", false, 0, {}},
        {"{GPATH_RECTANGLE, 1, 2, 3, 4, 5)", false, 0, {}},
        {"{GPATH_RECTANGLE, 1, 2, 3, 4, 5, 6, 7)", true, GPATH_RECTANGLE, {1, 2, 3, 4, 5, 6}},
        // The sixth value ends at ")" or ",", else the line yields nothing.
        {"{GPATH_ELLIPSE, 1, 2, 3, 4, 5, 6}", false, 0, {}},
        {"{GPATH_ELLIPSE, 1, 2, 3, 4, 5, 6},", true, GPATH_ELLIPSE, {1, 2, 3, 4, 5, 6}},
        // Numbers as the C library reads them.
        {"x GPATH_PIE, 12abc,  -5, abc, +7, 0x10, 2147483648)", true, GPATH_PIE, {12, -5, 0, 7, 0, 2147483647}},
        {"【GPATH_POLYGON,0,0,0,0,0,0)", true, GPATH_POLYGON, {0, 0, 0, 0, 0, 0}},
        {"{GPATH_UNKNOWN, 1, 2, 3, 4, 5, 6}", false, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        int code = -1;
        int values[6] = {-1, -1, -1, -1, -1, -1};
        ASSERT_EQ(c.taken, ParseShapeTemplateCommand(c.line, code, values));
        if (!c.taken)
            continue;
        EXPECT_EQ(c.code, code);
        EXPECT_EQ(std::vector<int>(c.values, c.values + 6), std::vector<int>(values, values + 6));
    }
}

TEST_F(ShapeTemplateTest, FilesAreReadLineByLineAndNumberedInListingOrder)
{
    // A TAB ends a line, so a keyword after it starts a line and is no command;
    // a 2500-byte line goes on as a second line after 1999 bytes.
    std::string longLine(1990, 'x');
    longLine += "  {GPATH_SETPOS, 1, 2, 0, 0, 0, 0},"; // cut inside the keyword's values
    longLine += std::string(2500 - longLine.size(), 'y');
    const std::string first = Write("a.TXT", "// 星\r\n\tGPATH_START,0,0,0,0,0,0)\r\n" + longLine +
                                                 "\r\n{GPATH_BEGIN,0,0,0,0,0,0},\r\n{GPATH_SETPOS,5,6,0,0,0,0},\r\n");
    const std::string comments = Write("b.TXT", "// コメントだけ\r\n// GPATH_SETPOS は行頭にない\r\n");
    const std::string last = Write("c.TXT", "DbsCIDLine\n (GPATH_LINES,0,0,0,0,0,0)\n");

    int listed = 0;
    for (const std::string& path : {first, comments, last, folder_.Slashed() + "missing.TXT"})
        if (LoadShapeTemplateFile(path.c_str(), listed))
            ++listed;
    EXPECT_EQ(2, listed) << "the file of comments and the missing one are not listed";
    ASSERT_EQ(3, Store().count);
    ASSERT_EQ(3u, Store().commands.size());
    EXPECT_EQ(GPATH_BEGIN, Store().commands[0].code);
    EXPECT_EQ(GPATH_SETPOS, Store().commands[1].code);
    EXPECT_EQ(5, Store().commands[1].values[0]);
    EXPECT_EQ(0, Store().commands[0].templateNumber);
    EXPECT_EQ(1, Store().commands[2].templateNumber) << "the next template gets the next number without a gap";
    EXPECT_EQ(0x01FF, SelectShapeTemplate(1));

    // A line of exactly 1999 bytes comes whole.
    const std::string cut = Write("d.TXT", std::string(1999 - 35, ' ') + "{GPATH_SETPOS, 7, 8, 0, 0, 0, 0},");
    EXPECT_TRUE(LoadShapeTemplateFile(cut.c_str(), 2));
    // Numbers go up with the listing: an older number would split a template.
    EXPECT_FALSE(LoadShapeTemplateFile(last.c_str(), 1));
    EXPECT_FALSE(LoadShapeTemplateFile(last.c_str(), -1));

    ClearShapeTemplates();
    EXPECT_EQ(0, Store().count);
    EXPECT_TRUE(Store().kinds.empty());
    EXPECT_EQ(0, SelectShapeTemplate(0));
}

TEST_F(ShapeTemplateTest, EachTemplateReplaysIntoAFreshRecordingAndSetsTheDrawingOption)
{
    const std::string a = Write("a.TXT", "{GPATH_BEGIN,0,0,0,0,0,0},\n{GPATH_RECTANGLE,0,0,200,200,0,0},\n");
    const std::string b = Write("b.TXT", "連続曲線\nDbsCIDPolyLine\n{GPATH_SETPOS,1,2,0,0,0,0},\n");
    ASSERT_TRUE(LoadShapeTemplateFile(a.c_str(), 0));
    ASSERT_TRUE(LoadShapeTemplateFile(b.c_str(), 1));

    ReplayShapeTemplate(0);
    EXPECT_EQ(5, GetPathWordCount());
    // The second has no BEGIN of its own: it must not add to the first's path.
    ReplayShapeTemplate(1);
    EXPECT_EQ(3, GetPathWordCount());
    const int16_t* words = GetFigurePathRecorder().GetWords();
    ASSERT_NE(nullptr, words);
    EXPECT_EQ(GPATH_SETPOS, words[0]);
    EXPECT_EQ(1, words[1]);
    // A number without commands records nothing.
    ReplayShapeTemplate(7);
    EXPECT_EQ(3, GetPathWordCount());

    CVextrumDlg dlg;
    HeldValues held;
    held.Hold(gpMainDlg, &dlg);
    dlg.m_nFigureSubMode = 9;
    EXPECT_EQ(0x37FF, SelectShapeTemplate(1));
    EXPECT_EQ(2, dlg.m_nFigureSubMode);
    EXPECT_EQ(0, SelectShapeTemplate(2));
    EXPECT_EQ(2, dlg.m_nFigureSubMode) << "a number outside the store changes nothing";
}

TEST(ShapeCatalogLookups, IconsNamesAndBuildersByShapeId)
{
    EXPECT_EQ(190, GetShapeIconId(100));
    EXPECT_EQ(563, GetShapeIconId(112));
    EXPECT_EQ(303, GetShapeIconId(1));
    EXPECT_EQ(1106, GetShapeIconId(99));
    EXPECT_EQ(1106, GetShapeIconId(142));
    EXPECT_STREQ("星", GetShapeName(112));
    EXPECT_STREQ("", GetShapeName(99));

    GetFigurePathRecorder().Free();
    SetOutlineTargetPreview(0);
    RunShapeBuilder(100);
    EXPECT_GT(GetPathWordCount(), 0) << "the rectangle's outline was recorded";
    RunShapeBuilder(99);
    RunShapeBuilder(2); // a line kind has no builder
    EXPECT_GT(GetPathWordCount(), 0);
    GetFigurePathRecorder().Free();
}

// A cell drawn on a blue target: nothing beyond the cell, line pixels inside
// and none at its edge.
struct PreviewCell
{
    int lineInBox = 0;
    int lineInRing = 0;
    int outside = 0;
};

PreviewCell DrawCell(int number, COLORREF line)
{
    const int W = 120, H = 100, X = 10, Y = 10;
    HDC screen = ::GetDC(NULL);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, W + 20, H + 20);
    ::ReleaseDC(NULL, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all = {0, 0, W + 20, H + 20};
    HBRUSH blue = ::CreateSolidBrush(RGB(0, 0, 255));
    ::FillRect(dc, &all, blue);
    ::DeleteObject(blue);
    DrawShapeTemplatePreview(dc, number, X, Y, W, H, 0);
    PreviewCell cell;
    // The figure box is 7/10 of the cell; with the joins of a 3-pixel line
    // at sharp corners a figure may reach a little beyond it, but never into
    // the cell's outer twentieth, where it would touch its neighbours.
    const int left = W / 20, right = W - 1 - W / 20;
    const int top = H / 20, bottom = H - 1 - H / 20;
    for (int y = 0; y < H + 20; ++y)
        for (int x = 0; x < W + 20; ++x)
        {
            const COLORREF c = ::GetPixel(dc, x, y);
            const bool inCell = x >= X && x < X + W && y >= Y && y < Y + H;
            if (!inCell)
                cell.outside += c != RGB(0, 0, 255) ? 1 : 0;
            else if (c == line)
            {
                const int cx = x - X, cy = y - Y;
                const bool inBox = cx >= left && cx <= right && cy >= top && cy <= bottom;
                (inBox ? cell.lineInBox : cell.lineInRing)++;
            }
        }
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return cell;
}

TEST_F(ShapeTemplateTest, EveryFactoryTemplateIsListedAndPreviewsInsideItsCell)
{
    char exe[MAX_PATH];
    ::GetModuleFileNameA(NULL, exe, MAX_PATH);
    std::string folder(exe);
    folder = folder.substr(0, folder.rfind('\\') + 1) + "Shape\\";
    // The templates of the folder and of its subfolders (one level), as the
    // shape tab lists them folder by folder.
    std::vector<std::string> names;
    int subfolders = 0;
    std::vector<std::string> folders = {""};
    for (size_t f = 0; f < folders.size(); ++f)
    {
        WIN32_FIND_DATAA found;
        HANDLE find = ::FindFirstFileA((folder + folders[f] + "*.*").c_str(), &found);
        ASSERT_NE(INVALID_HANDLE_VALUE, find) << folder + folders[f];
        do
        {
            const std::string name = found.cFileName;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            {
                if (f == 0 && name != "." && name != "..")
                {
                    folders.push_back(name + "\\");
                    ++subfolders;
                }
            }
            else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".TXT") == 0)
                names.push_back(folders[f] + name);
        } while (::FindNextFileA(find, &found));
        ::FindClose(find);
    }
    ASSERT_GE(names.size(), 20u);
    EXPECT_GE(subfolders, 1) << "the templates are sorted into folders";

    int listed = 0;
    for (const std::string& name : names)
    {
        EXPECT_TRUE(LoadShapeTemplateFile((folder + name).c_str(), listed)) << name;
        ++listed;
    }
    // Together they use every kind, option and command of the grammar.
    std::vector<int> kinds(Store().kinds), options(Store().options), codes;
    for (const ShapeTemplateCommand& c : Store().commands)
        codes.push_back(c.code);
    auto has = [](const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); };
    for (int kind : {0x27FF, 0x29FF, 0x2BFF, 0x01FF, 0x28FF, 0x2AFF, 0x37FF, 0x38FF})
        EXPECT_TRUE(has(kinds, kind)) << std::hex << kind;
    for (int option = 0; option <= 4; ++option)
        EXPECT_TRUE(has(options, option)) << option;
    for (int code : {0, 1, 2, 9, 10, 11, 12, 13, 14, 20, 21, 30, 31})
        EXPECT_TRUE(has(codes, code)) << code;

    const COLORREF line = RGB(0, 0, 0);
    gnSettingSlots[SLOT_FIGURE_COLOR] = static_cast<int>(line);
    gnSettingSlots[SLOT_FIGURE_SIZE] = 2;
    gnSettingSlots[SLOT_FIGURE_FILL] = 0;
    for (int n = 0; n < listed; ++n)
    {
        SCOPED_TRACE(names[n]);
        const PreviewCell cell = DrawCell(n, line);
        EXPECT_EQ(0, cell.outside) << "nothing beyond the cell";
        EXPECT_GT(cell.lineInBox, 20) << "the figure shows";
        EXPECT_EQ(0, cell.lineInRing) << "the figure keeps off the cell's edge";
    }
}

} // namespace
