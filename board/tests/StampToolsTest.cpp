// The stamp tools on the real board window with their dialogs answered as a
// user would: the text stamp and the picture stamp float under the pointer
// until the click fixes them, the stamp file stamps at every click, and the
// settings the dialogs' choices are written to.
#include "BoardFixture.h"

#include "BoardMessages.h"
#include "FigureRecord.h"
#include "HeldValues.h"
#include "OwnWindowDriver.h"
#include "PicturePickerDriver.h"
#include "PointerDispatch.h"
#include "RoleFakes.h"
#include "StampDialogIds.h"
#include "StampTools.h"
#include "UndoHistory.h"
#include "WaitUntil.h"

#include <string>
#include <vector>

namespace {

void Click(POINT pt)
{
    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, pt);
    SendPointer(WM_LBUTTONUP, 0, pt);
}

struct SelectButtonBar : NullToolbarWindow
{
    bool hasSelect = true;
    std::vector<std::string> pressed;
    int PressButtonByName(const char* name) override
    {
        pressed.push_back(name);
        return hasSelect ? 4 : -1;
    }
};

// Waits for the picker to list its folder (a grid of columns x rows): until
// then it takes no answer. Then clicks the thumbnails by index and confirms.
std::function<void(HWND)> ChoosePictures(int columns, int rows, std::vector<int> chosen)
{
    return [columns, rows, chosen](HWND dlg) {
        EXPECT_TRUE(WaitPickerListed(dlg, 120000));
        for (int i : chosen)
            ClickPickerCell(dlg, columns, rows, i);
        PressButton(dlg, IDOK);
    };
}

// The picture-stamp browser's grid and the picture open dialog's at its
// first start.
const int kBrowserColumns = 2, kBrowserRows = 4;
const int kOpenDialogGrid = 4;

} // namespace

class StampToolsTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Settings({{"Mode.Transboard", "0"}});
        StartMainDialog();
        ASSERT_EQ(WhiteBoard, GetBoardMode());
        RegisterOver(held_, &prompts_);
        RegisterOver(held_, &bar_);
        gStampSettings.loaded = false;
        gStampSettings.text.Empty();
        ResetUndoHistory();
    }
    void TearDown() override
    {
        held_.PutBack();
        BoardTest::TearDown();
    }

    // The stamp command with its dialog answered: the text typed, the marker
    // box ticked or not, then OK.
    LRESULT StampWithText(const char* text, bool marker)
    {
        std::string typed = text;
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, 60000, [typed, marker](HWND dlg) {
            SetDlgItemTextA(dlg, IDC_STAMP_TEXT, typed.c_str());
            CheckDlgButton(dlg, IDC_STAMP_MARKER, marker ? BST_CHECKED : BST_UNCHECKED);
            PressButton(dlg, IDOK);
        });
        return SendAnnCommand(ID_FN_STAMP, 0, 0);
    }

    static CCanvasFigure* Figure(int n) { return gpPageDataManager->m_pFigures->GetFigure(GetPageNumber(), n); }
    static CCanvasImage* Picture(int n) { return gpPageDataManager->m_pImages->GetImage(GetPageNumber(), n); }
    static int PictureCount()
    {
        int count = 0;
        for (int n = 0; n < gpPageDataManager->m_pImages->GetCount(GetPageNumber()); ++n)
            count += Picture(n) != nullptr && !Picture(n)->IsAbsent() ? 1 : 0;
        return count;
    }

    std::string Folder() const { return static_cast<const char*>(pictures_.Path()); }

    FakePrompts prompts_;
    SelectButtonBar bar_;
    HeldValues held_;
};

// The stamp figure floats hidden, centred under the pointer; the click fixes
// it with one undo step and chooses the select tool.
TEST_F(StampToolsTest, TextStampFollowsThePointerUntilTheClick)
{
    IniWriteInt("Stamp", "Color", static_cast<int>(RGB(0, 0, 200)));
    IniWriteString("Stamp", "FontFaceName", "MS UI Gothic");
    IniWriteInt("Stamp", "FontHeight", -48);
    IniWriteInt("Stamp", "FontWeight", FW_BOLD);
    const char text[] = "よくできました";
    EXPECT_EQ(1, StampWithText(text, true));
    EXPECT_EQ(ToolStamp, GetToolType());
    EXPECT_EQ(1, IniGetInt("Stamp", "Maker", 0));
    EXPECT_EQ(static_cast<int>(RGB(0, 0, 200)), IniGetInt("Stamp", "Color", 0));
    EXPECT_EQ(0, undoWriteIndex);

    const int n = GetFloatingTextStamp();
    CCanvasFigure* f = Figure(n);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(0, f->m_bExists);
    const PageRecord& r = f->GetRecord();
    const int length = static_cast<int>(strlen(text)) + 1;
    EXPECT_EQ(FigureText, r.GetTag());
    EXPECT_EQ(RGB(0, 0, 200), r.GetU32(FIG_COLOUR));
    EXPECT_EQ(length, r.GetS32(FIG_TEXT_LENGTH));
    EXPECT_EQ(GetPaddedPayloadLength(length), r.GetU32(FIG_TEXT_PAYLOAD_LENGTH));
    EXPECT_EQ(48, r.GetS16(FIG_TEXT_FONT_HEIGHT));
    EXPECT_EQ(R2_COPYPEN, r.GetS32(FIG_TEXT_PEN_MODE));
    EXPECT_EQ(FW_BOLD, r.GetS32(FIG_TEXT_WEIGHT));
    char face[40];
    r.GetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, face, sizeof(face));
    EXPECT_STREQ("MS UI Gothic", face);
    EXPECT_STREQ(text, f->LockText());
    f->UnlockText();

    SendPointer(WM_MOUSEMOVE, 0, {400, 300});
    const int width = f->m_nBounds[2] - f->m_nBounds[0], height = f->m_nBounds[3] - f->m_nBounds[1];
    EXPECT_GT(width, 0);
    EXPECT_NEAR(400, f->m_nBounds[0] + width / 2, 1);
    EXPECT_NEAR(300, f->m_nBounds[1] + height / 2, 1);
    EXPECT_EQ(0, f->m_bExists) << "hidden until the click";

    Click({400, 300});
    EXPECT_EQ(1, f->m_bExists);
    EXPECT_EQ(0, f->m_bSelected);
    EXPECT_EQ(1, undoWriteIndex);
    EXPECT_STREQ("文字追加", undoRing[0].name);
    EXPECT_EQ(n, undoRing[0].value);
    EXPECT_EQ(std::vector<std::string>({"Select", "Select"}), bar_.pressed);
}

// A drag does not carry the floating stamp: only a hovering pointer does.
TEST_F(StampToolsTest, FloatingStampStaysPutWhileTheButtonIsHeld)
{
    ASSERT_EQ(1, StampWithText("OK", false));
    CCanvasFigure* f = Figure(GetFloatingTextStamp());
    ASSERT_NE(nullptr, f);
    SendPointer(WM_MOUSEMOVE, 0, {400, 300});
    const RECT hovered = {f->m_nBounds[0], f->m_nBounds[1], f->m_nBounds[2], f->m_nBounds[3]};
    SendPointer(WM_LBUTTONDOWN, MK_LBUTTON, {400, 300});
    SendPointer(WM_MOUSEMOVE, MK_LBUTTON, {150, 120});
    const RECT dragged = {f->m_nBounds[0], f->m_nBounds[1], f->m_nBounds[2], f->m_nBounds[3]};
    EXPECT_TRUE(EqualRect(&hovered, &dragged));
    SendPointer(WM_LBUTTONUP, 0, {150, 120});
}

// Without a "Select" button the fixed stamp stays where it was clicked: no
// further move carries it off and no further click records a step.
TEST_F(StampToolsTest, FixedStampStaysWithoutSelectButton)
{
    bar_.hasSelect = false;
    ASSERT_EQ(1, StampWithText("OK", false));
    CCanvasFigure* f = Figure(GetFloatingTextStamp());
    ASSERT_NE(nullptr, f);
    SendPointer(WM_MOUSEMOVE, 0, {200, 200});
    Click({200, 200});
    const RECT fixed = {f->m_nBounds[0], f->m_nBounds[1], f->m_nBounds[2], f->m_nBounds[3]};
    SendPointer(WM_MOUSEMOVE, 0, {500, 500});
    Click({500, 500});
    const RECT after = {f->m_nBounds[0], f->m_nBounds[1], f->m_nBounds[2], f->m_nBounds[3]};
    EXPECT_TRUE(EqualRect(&fixed, &after));
    EXPECT_EQ(1, undoWriteIndex);
    EXPECT_EQ(-1, GetFloatingTextStamp());
}

TEST_F(StampToolsTest, EmptyTextIsRefused)
{
    bar_.hasSelect = false;
    SetToolType(ToolPen);
    EXPECT_EQ(0, StampWithText("", false));
    // The test profile has no stamp list file: the dialog tells that first.
    ASSERT_FALSE(prompts_.messages.empty());
    EXPECT_EQ(kNoStampText, prompts_.messages.back());
    EXPECT_EQ(ToolPen, GetToolType());
    EXPECT_TRUE(gpPageDataManager->m_pFigures->IsPageEmpty(GetPageNumber()));
}

// The stamp file chosen in its dialog is stamped centred at every click; an
// empty choice is told.
TEST_F(StampToolsTest, StampFileStampsAtEveryClick)
{
    MakeBmp("a.bmp", 20);
    MakeBmp("b.bmp", 20);
    SendAnnCommand(ID_FN_STAMP_FILE, 0, 0);
    ASSERT_EQ(ToolStampFile, GetToolType());
    Click({100, 100});
    ASSERT_EQ(1u, prompts_.messages.size());
    EXPECT_EQ(kNoStampPicture, prompts_.messages[0]);
    EXPECT_EQ(0, PictureCount());

    IniWriteString("Stamp", "TreePath", Folder().c_str());
    IniWriteString("Stamp", "SelLikeNo", "-1");
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, ChoosePictures(kBrowserColumns, kBrowserRows, {1}));
        SendAnnCommand(ID_FN_STAMP_FILE_SET, 0, 0);
    }
    EXPECT_EQ(Folder() + "\\b.bmp", IniGetString("Stamp", "FileName", ""));

    Click({100, 100});
    Click({300, 200});
    ASSERT_EQ(2, PictureCount());
    const RECT second = Picture(1)->m_rcRect, expected = {290, 190, 310, 210};
    EXPECT_TRUE(EqualRect(&second, &expected));
    EXPECT_EQ(ToolStampFile, GetToolType());
    EXPECT_EQ(1u, prompts_.messages.size());
}

// The chosen picture floats hidden under the pointer; the click fixes it
// with one undo step "画像" (the loader's own step is dropped).
TEST_F(StampToolsTest, PictureStampFollowsThePointerUntilTheClick)
{
    MakeBmp("star.bmp", 30);
    IniWriteString("Thumb", "StampFolder", Folder().c_str());
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs,
                               ChoosePictures(kOpenDialogGrid, kOpenDialogGrid, {0}));
        EXPECT_EQ(1, SendAnnCommand(ID_FN_STAMP_PICTURE, 0, 0));
    }
    const std::string folder = Folder();
    EXPECT_EQ(folder + "\\star.bmp", IniGetString("StampPicture", "FileName", ""));
    EXPECT_EQ(folder, IniGetString("StampPicture", "Folder", ""));
    EXPECT_EQ(folder, IniGetString("Thumb", "StampFolder", ""));
    EXPECT_EQ(ToolPictureStamp, GetToolType());
    EXPECT_EQ(0, undoWriteIndex);
    const int n = GetFloatingPictureStamp();
    ASSERT_GE(n, 0);
    EXPECT_EQ(0, Picture(n)->m_bExists);

    SendPointer(WM_MOUSEMOVE, 0, {250, 250});
    Click({250, 250});
    const RECT placed = Picture(n)->m_rcRect, expected = {235, 235, 265, 265};
    EXPECT_TRUE(EqualRect(&placed, &expected));
    EXPECT_EQ(1, Picture(n)->m_bExists);
    EXPECT_EQ(1, undoWriteIndex);
    EXPECT_STREQ("画像", undoRing[0].name);
    EXPECT_EQ(213, undoRing[0].opCode);
}

// OK without a chosen picture empties the setting; cancel changes nothing;
// neither starts the tool.
TEST_F(StampToolsTest, PictureStampWithoutChoice)
{
    MakeBmp("star.bmp", 30);
    IniWriteString("StampPicture", "FileName", "old.bmp");
    IniWriteString("Thumb", "StampFolder", Folder().c_str());
    SetToolType(ToolPen);
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [](HWND dlg) {
            EXPECT_TRUE(WaitPickerListed(dlg, 120000));
            PressButton(dlg, IDCANCEL);
        });
        EXPECT_EQ(0, SendAnnCommand(ID_FN_STAMP_PICTURE, 0, 0));
    }
    EXPECT_STREQ("old.bmp", IniGetString("StampPicture", "FileName", ""));
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, ChoosePictures(kOpenDialogGrid, kOpenDialogGrid, {}));
        EXPECT_EQ(0, SendAnnCommand(ID_FN_STAMP_PICTURE, 0, 0));
    }
    EXPECT_STREQ("", IniGetString("StampPicture", "FileName", "x"));
    EXPECT_EQ(ToolPen, GetToolType());
    EXPECT_EQ(0, PictureCount());
}

// A chosen picture that cannot be loaded is told and starts no tool.
TEST_F(StampToolsTest, UnreadablePictureStampIsRefused)
{
    // A picture that is gone by the time it is loaded: chosen, then deleted.
    MakeBmp("gone.bmp", 30);
    const std::string gone = Folder() + "\\gone.bmp";
    IniWriteString("Thumb", "StampFolder", Folder().c_str());
    SetToolType(ToolPen);
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, kStateWaitMs, [gone](HWND dlg) {
            EXPECT_TRUE(WaitPickerListed(dlg, 120000));
            ClickPickerCell(dlg, kOpenDialogGrid, kOpenDialogGrid, 0);
            // The picker's thumbnail reader may still hold the file open: a
            // file open without delete sharing cannot be deleted, and one open
            // with it stays until it is closed. Try until it is gone.
            WaitUntil("the picked picture's file to be deleted", [&] {
                DeleteFileA(gone.c_str());
                return GetFileAttributesA(gone.c_str()) == INVALID_FILE_ATTRIBUTES;
            });
            EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(gone.c_str()));
            PressButton(dlg, IDOK);
        });
        EXPECT_EQ(0, SendAnnCommand(ID_FN_STAMP_PICTURE, 0, 0));
    }
    ASSERT_FALSE(prompts_.messages.empty());
    EXPECT_EQ(kNoStampPicture, prompts_.messages.back());
    EXPECT_EQ(ToolPen, GetToolType());
    EXPECT_EQ(0, PictureCount());
    EXPECT_EQ(-1, GetFloatingPictureStamp());
}
