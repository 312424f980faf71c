// The running Vextrum.exe driven by another program as a peer would: pictures
// handed over to its board, its page on the transparent board, and the
// whiteboard's look set from outside. What it shows is read from the screen,
// what it keeps from its work page files and documents.
#include <gtest/gtest.h>

#include <windows.h>

#include "FolderTree.h"
#include "OwnWindowDriver.h"
#include "ScreenPixels.h"
#include "ClientRecord.h"
#include "StartedProgram.h"
#include "WaitUntil.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace client_record;
const ULONG_PTR kPictureHandOver = 0x8065;
const int kPlaceCurrentPage = 1, kPlaceNewPage = 2, kPlaceCurrentPageHalf = 3;
const int kPageLabelId = 1071;
const COLORREF kPictureColour = RGB(0, 160, 0);

std::vector<unsigned char> ReadFileBytes(const std::string& path)
{
    std::vector<unsigned char> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return bytes;
    unsigned char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(f);
    return bytes;
}

uint32_t U32At(const std::vector<unsigned char>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Picture records (tag 0x12FF) in a page file that carry a picture file: form
// 3, some content, and the payload length that goes with it.
int CountPictureRecords(const std::string& pageFile)
{
    const std::vector<unsigned char> b = ReadFileBytes(pageFile);
    int count = 0;
    for (size_t i = 0; i + 128 <= b.size(); ++i)
    {
        if (b[i] != 0xFF || b[i + 1] != 0x12 || b[i + 48] != 3 || b[i + 49] != 0)
            continue;
        const uint32_t content = U32At(b, i + 36), payload = U32At(b, i + 40);
        if (content >= 50 && payload == content / 16 * 16 + 16 && i + 128 + payload <= b.size())
            ++count;
    }
    return count;
}

// Within what a trip through 16 bits per pixel changes.
bool Near(DWORD a, DWORD b)
{
    return a + 8 >= b && b + 8 >= a;
}

bool NearColour(DWORD red, DWORD green, DWORD blue, COLORREF colour)
{
    return Near(red, GetRValue(colour)) && Near(green, GetGValue(colour)) && Near(blue, GetBValue(colour));
}

int CountScreenNear(const RECT& r, COLORREF colour)
{
    return CountScreenPixels(
        r, [colour](DWORD red, DWORD green, DWORD blue) { return NearColour(red, green, blue, colour); });
}

// A 24-bit BMP of one colour.
void WriteSolidBmp(const std::string& path, int width, int height, COLORREF colour)
{
    const int stride = (width * 3 + 3) & ~3;
    const uint32_t pixels = static_cast<uint32_t>(stride * height);
    std::vector<unsigned char> file(54 + pixels, 0);
    auto put32 = [&file](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    file[26] = 1;
    file[28] = 24;
    put32(34, pixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            unsigned char* p = &file[54 + y * stride + x * 3];
            p[0] = GetBValue(colour);
            p[1] = GetGValue(colour);
            p[2] = GetRValue(colour);
        }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return;
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
}

// A 24-bit BMP's pixels, and those of about the colour.
struct BmpColours
{
    long pixels = 0, ofColour = 0;
};

BmpColours CountBmpColour(const std::string& path, COLORREF colour)
{
    BmpColours seen;
    const std::vector<unsigned char> b = ReadFileBytes(path);
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || b[28] != 24)
        return seen;
    const int32_t width = static_cast<int32_t>(b[18] | (b[19] << 8) | (b[20] << 16) | (b[21] << 24));
    int32_t height = static_cast<int32_t>(b[22] | (b[23] << 8) | (b[24] << 16) | (b[25] << 24));
    height = height < 0 ? -height : height;
    const uint32_t offset = b[10] | (b[11] << 8) | (b[12] << 16) | (b[13] << 24);
    const int stride = (width * 3 + 3) & ~3;
    if (b.size() < offset + static_cast<size_t>(stride) * height)
        return seen;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const unsigned char* p = &b[offset + y * stride + x * 3];
            ++seen.pixels;
            if (NearColour(p[2], p[1], p[0], colour))
                ++seen.ofColour;
        }
    return seen;
}

std::string NewClientRoot(const char* name = "vxoutside_")
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string root = std::string(temp) + name + std::to_string(GetCurrentProcessId());
    RemoveFolderTree(root);
    CreateDirectoryA(root.c_str(), NULL);
    CreateDirectoryA((root + "\\Roaming").c_str(), NULL);
    return root;
}

struct LabelSearch
{
    DWORD pid;
    std::string text;
    bool found;
};

// The tool bar's page label of the program.
std::string PageLabelText(DWORD pid)
{
    LabelSearch search = {pid, "", false};
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            LabelSearch* s = reinterpret_cast<LabelSearch*>(lParam);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            HWND label = owner == s->pid ? GetDlgItem(hwnd, kPageLabelId) : NULL;
            if (label == NULL)
                return TRUE;
            char text[64] = "";
            GetWindowTextA(label, text, sizeof text);
            s->text = text;
            s->found = true;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found ? search.text : "(no label)";
}

class OutsideClientTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        root_ = new std::string(NewClientRoot());
        profile_ = new ProfileRedirect(*root_ + "\\Roaming");
        run_ = new StartedVextrum;
        started_ = StartVextrum(*run_, *root_);
        if (!started_)
            return;
        WaitUntil("the board", [] {
            HWND box = FindWindowOf(run_->pi.dwProcessId, "#32770", NULL, "Vextrum ", true);
            if (box != NULL && !LongestStaticText(box).empty())
                PressButton(box, IDOK);
            return (board_ = FindWindowOf(run_->pi.dwProcessId, "VextrumAnnClass", NULL, NULL, false)) != NULL;
        });
        // What the start left, before any test changes it.
        startBoard_ = Send(308);
        startPage_ = Send(401);
        startLabel_ = new std::string(PageLabelText(run_->pi.dwProcessId));
    }
    static void TearDownTestSuite()
    {
        if (started_)
            StopVextrum(*run_);
        delete run_;
        delete profile_;
        delete startLabel_;
        RemoveFolderTree(*root_);
        delete root_;
    }
    void SetUp() override
    {
        ASSERT_TRUE(started_);
        ASSERT_NE(nullptr, board_);
    }

    static LRESULT Send(HWND to, ULONG_PTR code, const void* data, DWORD size)
    {
        COPYDATASTRUCT copy = {code, size, const_cast<void*>(data)};
        DWORD_PTR answer = 0xDEAD;
        if (SendMessageTimeoutA(to, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_NORMAL, 60000, &answer) == 0)
            ADD_FAILURE() << "no answer to code " << code;
        return static_cast<LRESULT>(static_cast<int>(answer));
    }
    static LRESULT Send(ULONG_PTR code, const ClientRecord& record = ClientRecord())
    {
        return Send(run_->main, code, record.bytes.data(), static_cast<DWORD>(kRecordSize));
    }
    static LRESULT With(ULONG_PTR code, int32_t arg) { return Send(code, ClientRecord().Int(kArg, arg)); }

    // A picture handed to the board: the placement code, then the path in
    // UTF-16 with its terminating zero.
    static LRESULT HandOver(int placement, const std::string& path)
    {
        wchar_t wide[MAX_PATH] = L"";
        MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
        std::vector<unsigned char> block(sizeof(int32_t) + (wcslen(wide) + 1) * sizeof(wchar_t));
        const int32_t code = placement;
        std::memcpy(block.data(), &code, sizeof code);
        std::memcpy(block.data() + sizeof code, wide, (wcslen(wide) + 1) * sizeof(wchar_t));
        return Send(board_, kPictureHandOver, block.data(), static_cast<DWORD>(block.size()));
    }

    // Waits until code answers want; the last answer.
    static LRESULT AwaitAnswer(ULONG_PTR code, LRESULT want)
    {
        LRESULT got = 0;
        WaitUntil("the program's answer", [&] { return (got = Send(code)) == want; });
        return got;
    }

    // (The whiteboard key on the whiteboard goes back to the transparent
    // board, later: it is only sent from the transparent board.)
    static void ToWhiteboard()
    {
        if (Send(308) == 1)
            return;
        Send(6000, ClientRecord().Text("WhiteBoard"));
        ASSERT_EQ(1, AwaitAnswer(308, 1));
    }

    // The work page file of a page.
    static std::string WorkPageFile(int page)
    {
        char name[32];
        std::snprintf(name, sizeof name, "VXT%05d.DAT", page);
        return *root_ + "\\Roaming\\Korvanet\\Vextrum\\temp\\" + name;
    }

    // A square of the board around a point given in fractions of its width
    // and height, in screen coordinates.
    static RECT BoardSpot(double fx, double fy, int half = 10)
    {
        RECT board = {};
        GetWindowRect(board_, &board);
        const int x = board.left + static_cast<int>((board.right - board.left) * fx);
        const int y = board.top + static_cast<int>((board.bottom - board.top) * fy);
        return RECT{x - half, y - half, x + half, y + half};
    }

    // Whether the spot shows the colour all over, waiting (up to two minutes) for
    // the board to paint what is asked.
    static bool SpotShowsColour(double fx, double fy, COLORREF colour, bool want)
    {
        const RECT spot = BoardSpot(fx, fy);
        const int all = (spot.right - spot.left) * (spot.bottom - spot.top);
        bool shows = false;
        WaitUntil(want ? "the colour at the spot" : "the colour to leave the spot", [&] {
            shows = CountScreenNear(spot, colour) == all;
            return shows == want;
        });
        return shows;
    }

    static std::string* root_;
    static ProfileRedirect* profile_;
    static StartedVextrum* run_;
    static bool started_;
    static HWND board_;
    static LRESULT startBoard_, startPage_;
    static std::string* startLabel_;
};

std::string* OutsideClientTest::root_ = nullptr;
ProfileRedirect* OutsideClientTest::profile_ = nullptr;
StartedVextrum* OutsideClientTest::run_ = nullptr;
bool OutsideClientTest::started_ = false;
HWND OutsideClientTest::board_ = NULL;
LRESULT OutsideClientTest::startBoard_ = -1;
LRESULT OutsideClientTest::startPage_ = -1;
std::string* OutsideClientTest::startLabel_ = nullptr;

TEST_F(OutsideClientTest, TransparentStartIsOnPageOneAndThePageForwardAddsPageTwo)
{
    // The settings of a first run start on the transparent board.
    ASSERT_EQ(0, startBoard_);
    EXPECT_EQ(1, startPage_);
    EXPECT_EQ("1/1", *startLabel_);

    ASSERT_EQ(1, With(400, -3));
    EXPECT_EQ(2, Send(401));
    EXPECT_EQ("2/2", PageLabelText(run_->pi.dwProcessId));
    EXPECT_EQ(0, Send(308));
    // The whiteboard comes with the page that was turned to.
    ToWhiteboard();
    EXPECT_EQ(2, Send(401));
    EXPECT_EQ("2/2", PageLabelText(run_->pi.dwProcessId));
    ASSERT_EQ(1, With(400, 1));
    EXPECT_EQ("1/2", PageLabelText(run_->pi.dwProcessId));
    ASSERT_EQ(1, With(306, 0));
    EXPECT_EQ(1, Send(401));
    EXPECT_EQ("1/2", PageLabelText(run_->pi.dwProcessId));
}

// A picture to hand over, where its colour shows: `centre` at half the
// board and across it, `aside` only across it (fitted to the whole board).
struct HandedPicture
{
    const char* what;
    std::string path;
    COLORREF colour;
    double centreX, centreY, asideX, asideY;
    bool fromWhiteboard;
};

TEST_F(OutsideClientTest, PicturesHandedOverAreShownAndKeptThroughPagesSavesAndDocuments)
{
    const std::string solid = *root_ + "\\solid.bmp";
    WriteSolidBmp(solid, 200, 100, kPictureColour);
    // A factory picture: a PNG under a Japanese name, a red apple on white
    // (its right lobe is red a quarter of the board right of the centre
    // only when it fills the board's height).
    const std::string apple = TestExeFolder() + "\\Picture\\りんご.png";
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(apple.c_str()));
    const HandedPicture cases[] = {
        {"a BMP from the transparent board", solid, kPictureColour, 0.5, 0.5, 0.15, 0.5, false},
        {"a factory PNG from the whiteboard", apple, RGB(220, 30, 30), 0.5, 0.55, 0.69, 0.55, true},
    };
    for (const HandedPicture& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto shows = [&c](double fx, double fy, bool want) { return SpotShowsColour(fx, fy, c.colour, want); };
        if (c.fromWhiteboard)
            ToWhiteboard();
        else
            ASSERT_EQ(1, With(306, 0));
        ASSERT_EQ(1, With(402, 0)); // a new document: one empty page
        const LRESULT board = Send(308);

        // Half the board on page 1, then the whole board on a new page 2;
        // the board and page 1 stay.
        EXPECT_EQ(0, HandOver(kPlaceCurrentPageHalf, c.path));
        EXPECT_EQ(board, Send(308));
        EXPECT_EQ(0, HandOver(kPlaceNewPage, c.path));
        EXPECT_EQ(board, Send(308));
        EXPECT_EQ(1, Send(401));

        ToWhiteboard();
        ASSERT_EQ(1, Send(401));
        EXPECT_EQ("1/2", PageLabelText(run_->pi.dwProcessId));
        // Page 1: the picture at half the board, centred.
        EXPECT_TRUE(shows(c.centreX, c.centreY, true));
        EXPECT_FALSE(shows(c.asideX, c.asideY, false));
        ASSERT_EQ(1, With(400, -4));
        ASSERT_EQ(2, Send(401));
        // Page 2: the picture across the board.
        EXPECT_TRUE(shows(c.centreX, c.centreY, true));
        EXPECT_TRUE(shows(c.asideX, c.asideY, true));

        // A dot drawn on page 2, then a page turn: the page file keeps the
        // picture.
        ASSERT_EQ(1, With(700, 0));
        RECT rect = {};
        GetWindowRect(board_, &rect);
        const int x = (rect.right - rect.left) / 10, y = (rect.bottom - rect.top) / 10;
        DWORD_PTR ignored;
        SendMessageTimeoutA(board_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y), SMTO_NORMAL, 60000, &ignored);
        SendMessageTimeoutA(board_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 3, y + 3), SMTO_NORMAL, 60000, &ignored);
        SendMessageTimeoutA(board_, WM_LBUTTONUP, 0, MAKELPARAM(x + 3, y + 3), SMTO_NORMAL, 60000, &ignored);
        ASSERT_EQ(1, With(400, 1));
        EXPECT_EQ(1, CountPictureRecords(WorkPageFile(2)));
        EXPECT_EQ(1, CountPictureRecords(WorkPageFile(1)));
        ASSERT_EQ(1, With(400, 2));
        EXPECT_TRUE(shows(c.asideX, c.asideY, true));

        // A document round trip brings both back.
        const std::string document = *root_ + "\\pictures.vtm";
        ASSERT_EQ(1, Send(102, ClientRecord().Text(document).Int(kArg, 0)));
        ASSERT_EQ(1, With(402, 0));
        EXPECT_FALSE(shows(c.centreX, c.centreY, false));
        ASSERT_EQ(1, Send(100, ClientRecord().Text(document).Int(kArg, 0)));
        ASSERT_EQ(1, AwaitAnswer(308, 1));
        ASSERT_EQ(1, With(400, 2));
        EXPECT_TRUE(shows(c.asideX, c.asideY, true));
        ASSERT_EQ(1, With(400, 1));
        EXPECT_TRUE(shows(c.centreX, c.centreY, true));
        EXPECT_FALSE(shows(c.asideX, c.asideY, false));
    }
}

TEST_F(OutsideClientTest, EachPlacementHandedOverOnTheWhiteboardShowsAtOnce)
{
    const std::string solid = *root_ + "\\alone.bmp";
    WriteSolidBmp(solid, 200, 100, kPictureColour);
    ToWhiteboard();
    // Each code by itself on a new document's empty page (the new page of
    // code 2 is that page, as the last page is empty): nothing else is sent
    // until the screen has been read, so no other step paints the board.
    const struct
    {
        int placement;
        bool acrossTheBoard;
    } cases[] = {{kPlaceCurrentPage, true}, {kPlaceCurrentPageHalf, false}, {kPlaceNewPage, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.placement);
        ASSERT_EQ(1, With(402, 0));
        ASSERT_FALSE(SpotShowsColour(0.5, 0.5, kPictureColour, false)) << "the page before the hand-over";
        EXPECT_EQ(0, HandOver(c.placement, solid));
        EXPECT_TRUE(SpotShowsColour(0.5, 0.5, kPictureColour, true));
        EXPECT_EQ(c.acrossTheBoard, SpotShowsColour(0.15, 0.5, kPictureColour, c.acrossTheBoard));
        EXPECT_EQ(1, Send(308));
        EXPECT_EQ(1, Send(401));
    }
}

TEST_F(OutsideClientTest, WhiteboardColourAndGridSetFromTheTransparentBoard)
{
    // A new document on the whiteboard, left for the transparent board: the
    // whiteboard's page goes to its file with the look it has now.
    ToWhiteboard();
    ASSERT_EQ(1, With(402, 0));
    ASSERT_EQ(1, With(306, 0));
    ASSERT_EQ(0, Send(308));
    const COLORREF colour = RGB(255, 240, 160);
    // Spacings 0: no grid lines either way.
    ClientRecord set;
    set.Int(kArg, 1).Int(kX, 0).Int(kY, 0).Int(kColour, static_cast<int32_t>(colour));
    ASSERT_EQ(1, Send(306, set));
    ASSERT_EQ(1, AwaitAnswer(308, 1));

    // A band across the left of the board (the tool bar keeps to the right,
    // though a companion window may still cover a corner of it).
    RECT board = {};
    GetWindowRect(board_, &board);
    const RECT band = {board.left + 20, board.top + 20, board.left + (board.right - board.left) / 2, board.bottom - 20};
    const int all = (band.right - band.left) * (band.bottom - band.top);
    int seen = 0;
    WaitUntil("the colour over the band", [&] { return (seen = CountScreenNear(band, colour)) >= all * 0.97; });
    EXPECT_GE(seen, all * 0.97) << "pixels of the colour in the band";

    // The page picture has nothing over it: the colour everywhere, no grid.
    const std::string picture = *root_ + "\\board.bmp";
    ASSERT_EQ(1, Send(105, ClientRecord().Text(picture).Int(kArg, 1)));
    const BmpColours written = CountBmpColour(picture, colour);
    ASSERT_GT(written.pixels, 0);
    EXPECT_EQ(written.pixels, written.ofColour);
}

// The compact tool bar ([Toolbar] Mini=1) labels the page with its number
// alone: a start on the transparent board is on page 1 there too, and the
// first page forward makes page 2.
TEST(OutsideClientMiniToolbarTest, TransparentStartIsOnPageOneWithTheCompactBar)
{
    const std::string root = NewClientRoot("vxoutside_mini_");
    {
        ProfileRedirect profile(root + "\\Roaming");
        // The first start makes the profile and its settings file.
        StartedVextrum first;
        ASSERT_TRUE(StartVextrum(first, root));
        StopVextrum(first);
        const std::string settings = root + "\\Roaming\\Korvanet\\Vextrum\\VextrumPro.def";
        ASSERT_TRUE(WritePrivateProfileStringA("Toolbar", "Mini", "1", settings.c_str()));
        ASSERT_TRUE(WritePrivateProfileStringA("Mode", "Transboard", "1", settings.c_str()));

        StartedVextrum run;
        ASSERT_TRUE(StartVextrum(run, root));
        const DWORD pid = run.pi.dwProcessId;
        auto ask = [&run](ULONG_PTR code, int32_t arg) {
            ClientRecord record;
            record.Int(client_record::kArg, arg);
            COPYDATASTRUCT copy = {code, static_cast<DWORD>(client_record::kRecordSize), record.bytes.data()};
            DWORD_PTR answer = 0xDEAD;
            if (SendMessageTimeoutA(run.main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_NORMAL, 60000,
                                    &answer) == 0)
                ADD_FAILURE() << "no answer to code " << code;
            return static_cast<int>(answer);
        };
        // The start ends on the transparent board; its label shows by then.
        std::string label = PageLabelText(pid);
        WaitUntil("the transparent board's page label", [&] {
            if (ask(308, 0) == 0 && label != "(no label)")
                return true;
            label = PageLabelText(pid);
            return false;
        });
        EXPECT_EQ(0, ask(308, 0));
        EXPECT_EQ("1", label);
        EXPECT_EQ(1, ask(401, 0));
        EXPECT_EQ(1, ask(400, -3));
        EXPECT_EQ(2, ask(401, 0));
        EXPECT_EQ("2", PageLabelText(pid));
        StopVextrum(run);
    }
    RemoveFolderTree(root);
}

} // namespace
