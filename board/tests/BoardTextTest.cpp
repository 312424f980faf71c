// Text on the real board window: text boxes measured and added, the text
// tool with its dialog answered as a user would, the in-place editor over a
// selected text box (a real edit control, committed, fitted, re-parented and
// focused by its timers), the text placed by a dragged rectangle and the touch
// keyboard's steps. Text extents are measured here, with the font the test
// machine gives for the face.
#include "BoardFixture.h"
#include "SelectTools.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardValues.h"
#include "FigureRecord.h"
#include "FigureTool.h"
#include "HeldValues.h"
#include "OwnWindowDriver.h"
#include "PointerDispatch.h"
#include "ProgramLaunchers.h"
#include "RoleFakes.h"
#include "StampDialogIds.h"
#include "TextEditor.h"
#include "TextSettings.h"
#include "TextTool.h"
#include "TouchKeyboard.h"
#include "UndoHistory.h"
#include "WindowsVersion.h"

#include <string>
#include <vector>

namespace {

const char kFace[] = "Arial";

void Send(UINT message, int keys, POINT pt)
{
    BoardPointerState.lastMove = {-1, -1};
    SendMessageA(ghAnnWnd, message, static_cast<WPARAM>(keys), MAKELPARAM(pt.x, pt.y));
}

// Runs the thread's messages for a while, as the program's loop does.
void PumpFor(DWORD ms)
{
    const DWORD end = GetTickCount() + ms;
    do
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            AfxPumpMessage(&msg);
        Sleep(5);
    } while (static_cast<LONG>(end - GetTickCount()) > 0);
}

struct SelectButtonBar : NullToolbarWindow
{
    std::vector<std::string> pressed;
    int PressButtonByName(const char* name) override
    {
        pressed.push_back(name);
        return 4;
    }
};

// The extent DrawText gives the text in the face at the height, wrapped at
// wrapWidth when it is above 0.
SIZE DrawnExtent(const char* text, int height, int wrapWidth = 0)
{
    LOGFONTA lf = {};
    lf.lfHeight = -height;
    strcpy(lf.lfFaceName, kFace);
    HDC dc = GetDC(ghAnnWnd);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    RECT rc = {0, 0, wrapWidth, 0};
    DrawTextA(dc, text, -1, &rc, DT_NOPREFIX | DT_CALCRECT | DT_EXPANDTABS | (wrapWidth > 0 ? DT_WORDBREAK : 0));
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(ghAnnWnd, dc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

PageRecord TextRecord(int height)
{
    PageRecord r;
    r.SetTag(FigureTextBox);
    r.SetS16(FIG_TEXT_FONT_HEIGHT, height);
    r.SetS32(FIG_TEXT_WEIGHT, FW_NORMAL);
    r.SetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, kFace);
    return r;
}

struct Box
{
    int width, height;
};

Box Measure(const char* text, int height, int autoWidth, int fitted, int width = 0, int boxHeight = 0)
{
    const PageRecord r = TextRecord(height);
    const int w = MeasureTextBox(ghAnnWnd, r, text, autoWidth, fitted, width, boxHeight, 0);
    return Box{w, MeasureTextBox(ghAnnWnd, r, text, 0, 0, 0, 0, 1)};
}

// Our own window standing in for one of the touch keyboard's.
HWND MakeKeyboardWindow(const char* className)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowA(className, "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, NULL, NULL, wc.hInstance, NULL);
}

std::vector<std::string> gShellFiles;
std::vector<int> gShellShows;
HINSTANCE WINAPI RecordShell(HWND, LPCSTR, LPCSTR file, LPCSTR, LPCSTR, INT show)
{
    gShellFiles.push_back(file != nullptr ? file : "");
    gShellShows.push_back(show);
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(2)); // as the shell answers a missing file
}

// The gallery's line "Gallery" in the current text settings, as the main
// controller hands it to the text placement, for the test's lifetime.
struct GalleryTextController : NullMainController
{
    explicit GalleryTextController(IMainController& kept) : kept_(kept) { Roles::SetController(this); }
    ~GalleryTextController() override { Roles::SetController(&kept_); }
    bool GetGalleryText(CurrentTextSettings& text) override
    {
        text = gCurrentText;
        text.text = "Gallery";
        text.fitted = 0;
        return true;
    }
    IMainController& kept_;
};

int gVersion = WinVer7;
int ChosenVersion()
{
    return gVersion;
}

} // namespace

class BoardTextTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Settings({{"Mode.Transboard", "0"}, {"Text.FontFaceName", kFace}, {"Text.FontHeight", "20"}});
        StartMainDialog();
        ASSERT_EQ(WhiteBoard, GetBoardMode());
        RegisterOver(held_, &prompts_);
        RegisterOver(held_, &bar_);
        ResetUndoHistory();
        // The editor moves onto the board 100 ms after it was made.
        PumpFor(150);
    }
    void TearDown() override
    {
        held_.PutBack();
        BoardTest::TearDown();
    }

    static int Page() { return GetPageNumber(); }
    static CCanvasFigurePage* Figures() { return gpPageDataManager->m_pFigures; }
    static CCanvasFigure* Figure(int n) { return Figures()->GetFigure(Page(), n); }
    static std::string TextOf(int n)
    {
        std::string text = Figure(n)->LockText();
        Figure(n)->UnlockText();
        return text;
    }
    static RECT BoxOf(int n)
    {
        const PageRecord& r = Figure(n)->GetRecord();
        return RECT{r.GetS16(FIG_TEXT_LEFT), r.GetS16(FIG_TEXT_TOP), r.GetS16(FIG_TEXT_RIGHT),
                    r.GetS16(FIG_TEXT_BOTTOM)};
    }

    // A selected text box drawn on the board: with in-place editing on, the
    // drawing shows the editor over it.
    int AddSelectedText(const char* text, int x = 100, int y = 100)
    {
        TextFigureSpec spec = TextSpecFromSettings(text);
        spec.x = x;
        spec.y = y;
        spec.faceName = kFace;
        spec.fontHeight = 20;
        spec.draw = 1;
        EXPECT_EQ(1, AddTextFigure(ghAnnWnd, spec));
        return Figures()->FindSelected(Page(), 0);
    }

    // The text command with its dialog (the stamp dialog's text field for now)
    // answered.
    LRESULT TextCommand(const char* text)
    {
        std::string typed = text;
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, 60000, [typed](HWND dlg) {
            SetDlgItemTextA(dlg, IDC_STAMP_TEXT, typed.c_str());
            PressButton(dlg, IDOK);
        });
        return SendAnnCommand(ID_FN_TEXT, 0, 0);
    }

    FakePrompts prompts_;
    SelectButtonBar bar_;
    HeldValues held_;
};

// The box is the drawn extent and a margin of 6 % of the zoom on each side,
// at least 40 % of the zoom on a side; a fitted text is one font height and
// the margin high, whatever the minimum.
TEST_F(BoardTextTest, MeasuredBoxHasMarginAndMinimumAtTheZoom)
{
    struct Case
    {
        int zoom;
        const char* text;
        int height;
    };
    for (const Case& c : {Case{100, "i", 8}, Case{200, "i", 8}, Case{100, "WWWW WW", 40}, Case{200, "WWWW", 30}})
    {
        SCOPED_TRACE(std::to_string(c.zoom) + " " + c.text);
        gnZoomPercent = c.zoom;
        const int margin = c.zoom * 6 / 100 * 2, minimum = c.zoom * 40 / 100;
        const SIZE drawn = DrawnExtent(c.text, c.height * c.zoom / 100);
        const Box box = Measure(c.text, c.height, 1, 0);
        EXPECT_EQ(std::max<int>(drawn.cx + margin, minimum), box.width);
        EXPECT_EQ(std::max<int>(drawn.cy + margin, minimum), box.height);
        if (c.height == 8)
        {
            EXPECT_EQ(minimum, box.width) << "the minimum box side";
        }
    }
    gnZoomPercent = 100;
    EXPECT_EQ(10 + 12, Measure("i", 10, 1, 1).height) << "a fitted text has no minimum";
    // A width given above 10 stays.
    EXPECT_EQ(300, Measure("i", 10, 0, 0, 300, 0).width);
}

// An automatic width wraps at words within 75 % of the drawing area; a
// fitted text keeps each line whole.
TEST_F(BoardTextTest, AutomaticWidthWrapsAtThreeQuartersOfTheDrawingArea)
{
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "word ";
    const int limit = gnBoardWidth * 75 / 100;
    const SIZE wrapped = DrawnExtent(text.c_str(), 20, limit);
    const SIZE line = DrawnExtent(text.c_str(), 20);
    ASSERT_GT(line.cx, limit) << "the text must be wider than the limit";

    const Box automatic = Measure(text.c_str(), 20, 1, 0);
    EXPECT_EQ(wrapped.cx + 12, automatic.width);
    EXPECT_LE(automatic.width, limit + 12);
    EXPECT_EQ(wrapped.cy + 12, automatic.height);
    EXPECT_GE(automatic.height, 2 * DrawnExtent("W", 20).cy);

    const Box fitted = Measure(text.c_str(), 20, 1, 1);
    EXPECT_EQ(line.cx + 12, fitted.width);
    EXPECT_EQ(20 + 12, fitted.height);
}

// A new text with a leader line ends the leader where the text was asked
// for; the box sits 50 right of and below it.
TEST_F(BoardTextTest, LeaderEndsWhereTheTextWasAskedFor)
{
    TextFigureSpec spec = TextSpecFromSettings("Note");
    spec.x = 200;
    spec.y = 100;
    spec.leaderWidth = 2;
    spec.draw = 1;
    ASSERT_EQ(1, AddTextFigureFromFont(ghAnnWnd, spec, gCurrentText.font));
    const int n = Figures()->FindSelected(Page(), 0);
    const PageRecord& r = Figure(n)->GetRecord();
    EXPECT_EQ(200, r.GetS32(FIG_TEXT_LEADER_X));
    EXPECT_EQ(100, r.GetS32(FIG_TEXT_LEADER_Y));
    EXPECT_EQ(250, r.GetS16(FIG_TEXT_LEFT));
    EXPECT_EQ(150, r.GetS16(FIG_TEXT_TOP));
    EXPECT_EQ(2, r.GetU8(FIG_TEXT_LEADER_WIDTH));
    EXPECT_EQ(FigureTextBox, r.GetTag());
    EXPECT_STREQ("文字追加・変更", undoRing[0].name);
    EXPECT_EQ(-1, undoRing[0].rect1.left) << "replaces nothing";
}

// An empty text adds nothing and leaves the history alone.
TEST_F(BoardTextTest, EmptyTextAddsNothingAndRecordsNoStep)
{
    for (const char* text : {"", static_cast<const char*>(nullptr)})
    {
        TextFigureSpec spec = TextSpecFromSettings(text);
        spec.draw = 1;
        EXPECT_EQ(0, AddTextFigure(ghAnnWnd, spec));
    }
    EXPECT_TRUE(Figures()->IsPageEmpty(Page()));
    EXPECT_EQ(0, undoWriteIndex);
    EXPECT_EQ(0, undoRecorded);
}

// Command 369: the dialog's text floats hidden under the pointer, the click
// fixes it with its undo step and chooses the select tool.
TEST_F(BoardTextTest, TextToolFloatsTheTextUntilTheClick)
{
    ASSERT_EQ(1, TextCommand("Hello"));
    EXPECT_EQ(ToolText, GetToolType());
    EXPECT_EQ("Hello", std::string(gCurrentText.text));
    EXPECT_EQ(kFace, std::string(IniGetStringDefault("Text", "FontFaceName", "")));
    EXPECT_EQ(0, undoWriteIndex) << "the floating text records nothing yet";
    const int n = GetFloatingText();
    ASSERT_GE(n, 0);
    EXPECT_EQ(0, Figure(n)->m_bExists);

    Send(WM_MOUSEMOVE, 0, {400, 300});
    const RECT box = BoxOf(n);
    EXPECT_NEAR(400, (box.left + box.right) / 2, 2);
    EXPECT_NEAR(300, (box.top + box.bottom) / 2, 2);

    Send(WM_LBUTTONDOWN, MK_LBUTTON, {400, 300});
    Send(WM_LBUTTONUP, 0, {400, 300});
    EXPECT_EQ(1, Figure(n)->m_bExists);
    EXPECT_EQ(-1, GetFloatingText());
    EXPECT_EQ(1, undoWriteIndex);
    EXPECT_STREQ("文字追加", undoRing[0].name);
    EXPECT_EQ(n, undoRing[0].value);
    EXPECT_EQ("Hello", TextOf(n));
    EXPECT_FALSE(bar_.pressed.empty());

    // An empty text places nothing; the select tool that the command set up
    // under the text tool stays.
    SetToolType(ToolPen);
    EXPECT_EQ(0, TextCommand(""));
    EXPECT_EQ(ToolSelect, GetToolType());
    EXPECT_EQ(1, undoWriteIndex);
}

// The dialog over a selected text edits it: the old box goes, the new one
// comes, and undo brings the old text back.
TEST_F(BoardTextTest, TextCommandOverASelectedTextEditsIt)
{
    const int old = AddSelectedText("Before");
    const int steps = undoWriteIndex;
    EXPECT_EQ(0, TextCommand("After"));
    const int n = Figures()->FindSelected(Page(), 0);
    ASSERT_GE(n, 0);
    EXPECT_NE(old, n);
    EXPECT_EQ("After", TextOf(n));
    EXPECT_EQ(0, Figure(old)->m_bExists);
    EXPECT_EQ(steps + 1, undoWriteIndex);
    UndoGroup();
    EXPECT_EQ(1, Figure(old)->m_bExists);
    EXPECT_EQ(0, Figure(n)->m_bExists);
}

// The select tools re-apply the settings to the selected text box: it is
// built again with the text at its place and z index, with one undo step;
// an empty text or no selected text box changes nothing.
TEST_F(BoardTextTest, ReapplyRebuildsTheSelectedTextBox)
{
    const int old = AddSelectedText("Again", 150, 120);
    Figures()->SetFigureZOrder(Page(), old, 5);
    const int steps = undoWriteIndex;
    EXPECT_EQ(-1, ReapplyTextFigure(0, "", 0));
    EXPECT_EQ(1, Figure(old)->m_bExists);
    EXPECT_EQ(steps, undoWriteIndex);

    EXPECT_EQ(0, ReapplyTextFigure(0, "Replaced", 0));
    const int n = Figures()->FindSelected(Page(), 0);
    ASSERT_NE(old, n);
    EXPECT_EQ("Replaced", TextOf(n));
    EXPECT_EQ(0, Figure(old)->m_bExists);
    EXPECT_EQ(5, Figure(n)->m_nZOrder);
    EXPECT_EQ(150, BoxOf(n).left);
    EXPECT_EQ(120, BoxOf(n).top);
    ASSERT_EQ(steps + 1, undoWriteIndex);
    EXPECT_EQ(old, undoRing[steps].rect1.left);

    Figures()->ClearSelectionFlags(Page());
    EXPECT_EQ(-1, ReapplyTextFigure(1, nullptr, 0));
}

class TextEditorTest : public BoardTextTest
{
protected:
    // A selected text box with the editor shown over it.
    int EditText(const char* text)
    {
        const int n = AddSelectedText(text);
        EXPECT_TRUE(IsTextEditorVisible());
        return n;
    }
    static HWND Editor() { return gpTextEditor != nullptr ? gpTextEditor->GetSafeHwnd() : NULL; }
    static RECT EditorRect()
    {
        RECT r = {};
        GetWindowRect(Editor(), &r);
        return r;
    }
};

TEST_F(TextEditorTest, StartupMakesTheEditorAndMovesItOntoTheBoard)
{
    ASSERT_NE(nullptr, Editor());
    EXPECT_TRUE(Roles::TextEditor().Exists());
    EXPECT_EQ(ghAnnWnd, GetParent(Editor()));
    EXPECT_EQ(1, BoardDrawState.textEditingMode);
    EXPECT_FALSE(IsTextEditorVisible());
    int limits[4];
    GetTextEditorSizeLimits(limits);
    EXPECT_EQ(50, limits[0]);
    EXPECT_EQ(30, limits[1]);
    EXPECT_EQ(gnBoardWidth * 8 / 10, limits[2]);

    // A layout change makes it anew under the main dialog; it moves again.
    Roles::TextEditor().Create(1);
    EXPECT_EQ(dlg_->GetSafeHwnd(), GetParent(Editor()));
    EXPECT_EQ(1, Roles::TextEditor().GetLayout());
    PumpFor(150);
    EXPECT_EQ(ghAnnWnd, GetParent(Editor()));
}

// The drawing of the selected box shows the editor with the text; the focus
// timer gives it the focus with the caret at the end.
TEST_F(TextEditorTest, EditorTakesTheFocusByItsTimer)
{
    EditText("Focus me");
    char text[64] = {};
    GetWindowTextA(Editor(), text, sizeof(text));
    EXPECT_STREQ("Focus me", text);
    EXPECT_EQ(1, TextEditorState(-1));
    SetFocus(ghAnnWnd);
    PumpFor(700);
    EXPECT_EQ(Editor(), GetFocus());
    DWORD start = 0, end = 0;
    SendMessageA(Editor(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(8u, start);
    EXPECT_EQ(8u, end);
}

TEST_F(TextEditorTest, UnchangedTextOnlyHidesTheEditor)
{
    const int n = EditText("Same");
    const int steps = undoWriteIndex;
    EXPECT_EQ(0, CommitTextEditor());
    EXPECT_FALSE(IsTextEditorVisible());
    EXPECT_TRUE(KillTimer(ghAnnWnd, TIMER_ANN_RAISE_TOOLBAR)) << "the tool bar comes back on top";
    EXPECT_EQ(steps, undoWriteIndex);
    EXPECT_EQ(1, Figure(n)->m_bExists);
    // A hidden editor commits nothing.
    EXPECT_EQ(0, CommitTextEditor());
}

// The typed text replaces the box: one step "文字追加・変更" naming the old
// index, the old z index kept, and undo brings the old text back.
TEST_F(TextEditorTest, ChangedTextReplacesTheBox)
{
    const int old = EditText("Old");
    Figures()->SetFigureZOrder(Page(), old, 7);
    const int id = Figure(old)->m_nSequence;
    const int steps = undoWriteIndex;
    SetWindowTextA(Editor(), "New text");
    EXPECT_EQ(1, CommitTextEditor());
    EXPECT_FALSE(IsTextEditorVisible());
    const int n = Figures()->FindSelected(Page(), 0);
    ASSERT_GE(n, 0);
    EXPECT_EQ("New text", TextOf(n));
    EXPECT_EQ(0, Figure(old)->m_bExists);
    EXPECT_EQ(7, Figure(n)->m_nZOrder);
    EXPECT_EQ(id, Figure(n)->m_nSequence);
    EXPECT_EQ(BoxOf(old).left, BoxOf(n).left);
    EXPECT_EQ(BoxOf(old).top, BoxOf(n).top);
    ASSERT_EQ(steps + 1, undoWriteIndex);
    EXPECT_STREQ("文字追加・変更", undoRing[steps].name);
    EXPECT_EQ(old, undoRing[steps].rect1.left);
    UndoGroup();
    EXPECT_EQ(1, Figure(old)->m_bExists);
    EXPECT_EQ(0, Figure(n)->m_bExists);
}

// Deselecting everything first takes what was typed into the text box, so
// that an edit in progress is never dropped with the selection.
TEST_F(TextEditorTest, DeselectingTakesAnOpenEditIntoItsBox)
{
    const int old = EditText("Old");
    SetWindowTextA(Editor(), "Typed before deselecting");
    Roles::Board().DeselectAllInWindow(Page());
    EXPECT_FALSE(IsTextEditorVisible());
    EXPECT_EQ(0, Figure(old)->m_bExists);
    EXPECT_EQ(-1, Figures()->FindSelected(Page(), 0));
    std::vector<std::string> texts;
    for (int n = 0; n < Figures()->GetCount(Page()); n++)
        if (Figure(n) != nullptr && Figure(n)->m_bExists)
            texts.push_back(TextOf(n));
    EXPECT_EQ(std::vector<std::string>{"Typed before deselecting"}, texts);
}

// A text longer than any fixed buffer is committed whole; an emptied text
// deletes the box with one step that brings it back.
TEST_F(TextEditorTest, CommitTakesTheTextWholeAndAnEmptiedTextDeletesTheBox)
{
    int n = EditText("Short");
    std::string longText;
    while (longText.size() < 10020)
        longText += "abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij\r\n";
    SendMessageA(Editor(), EM_SETLIMITTEXT, 0, 0);
    SetWindowTextA(Editor(), longText.c_str());
    ASSERT_EQ(1, CommitTextEditor());
    n = Figures()->FindSelected(Page(), 0);
    EXPECT_EQ(longText, TextOf(n));

    // The new box is selected: drawn, the editor shows over it again.
    RedrawBoard(ghAnnWnd, false);
    Figures()->DrawFigure(Page(), GetDC(ghAnnWnd), 0, 1, -1);
    ASSERT_TRUE(IsTextEditorVisible());
    const int steps = undoWriteIndex;
    SetWindowTextA(Editor(), "");
    EXPECT_EQ(0, CommitTextEditor());
    EXPECT_EQ(0, Figure(n)->m_bExists);
    ASSERT_EQ(steps + 1, undoWriteIndex);
    EXPECT_STREQ("文字列が無い", undoRing[steps].name);
    UndoGroup();
    EXPECT_EQ(1, Figure(n)->m_bExists);
}

// Esc never reaches the control; other keys do and time a refit.
TEST_F(TextEditorTest, EscIsSwallowed)
{
    EditText("Keys");
    KillTimer(Editor(), TEXT_EDITOR_TIMER_FIT);
    MSG esc = {Editor(), WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {0, 0}};
    AfxPumpMessage(&esc);
    EXPECT_FALSE(KillTimer(Editor(), TEXT_EDITOR_TIMER_FIT));
    EXPECT_TRUE(IsWindow(dlg_->GetSafeHwnd()));

    MSG key = {Editor(), WM_KEYDOWN, VK_RIGHT, 0x014D0001, 0, {0, 0}};
    AfxPumpMessage(&key);
    EXPECT_TRUE(KillTimer(Editor(), TEXT_EDITOR_TIMER_FIT));
}

// Typing refits the editor to its text: one character is that character and
// a "_" wide (not the minimum), never lower than the minimum height; a line
// past the maximum width wraps and raises the height.
TEST_F(TextEditorTest, EditorGrowsWithItsTextAndWrapsLongLines)
{
    EditText("x");
    SetTextEditorSizeLimits(50, 30, 300, 400);
    HDC dc = GetDC(Editor());
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(Editor(), WM_GETFONT, 0, 0)));
    SIZE one = {}, line = {};
    GetTextExtentPoint32A(dc, "M_", 2, &one);
    GetTextExtentPoint32A(dc, "A", 1, &line);
    SelectObject(dc, old);
    ReleaseDC(Editor(), dc);

    // Typed as a user types: the key-down times the fit.
    SetWindowTextA(Editor(), "");
    SendMessageA(Editor(), WM_CHAR, 'M', 1);
    SendMessageA(Editor(), WM_KEYDOWN, 'M', 1);
    PumpFor(200);
    RECT r = EditorRect();
    EXPECT_EQ(one.cx, r.right - r.left);
    EXPECT_LT(one.cx, 50);
    EXPECT_EQ(std::max<int>(30, line.cy), r.bottom - r.top);
    EXPECT_TRUE(IsTextEditorVisible());

    std::string wide;
    while (wide.size() < 120)
        wide += "wide ";
    SetWindowTextA(Editor(), wide.c_str());
    gpTextEditor->AutoSize(true, 1);
    r = EditorRect();
    EXPECT_LE(r.right - r.left, 300);
    EXPECT_GT(r.right - r.left, 200);
    const int lines = static_cast<int>(SendMessageA(Editor(), EM_GETLINECOUNT, 0, 0));
    EXPECT_GE(lines, 2);
    EXPECT_EQ(std::max<int>(30, lines * line.cy), r.bottom - r.top);
    const RECT text = gpTextEditor->GetTextRect();
    EXPECT_EQ(r.left, text.left);
    EXPECT_EQ(r.bottom - r.top + 12, text.bottom - text.top);

    // The same text again leaves the window; mode 2 refits.
    SetWindowPos(Editor(), NULL, 0, 0, 400, 400, SWP_NOMOVE | SWP_NOZORDER);
    gpTextEditor->AutoSize(true, 1);
    EXPECT_EQ(400, EditorRect().right - EditorRect().left);
    gpTextEditor->AutoSize(true, 2);
    EXPECT_EQ(r.right - r.left, EditorRect().right - EditorRect().left);
}

// Without a selected text box a fit changes nothing; a single-line editor is
// not refitted while it is typed into.
TEST_F(TextEditorTest, NoFitWithoutSelectedTextOrForSingleLineText)
{
    EditText("x");
    Figures()->ClearSelectionFlags(Page());
    SetWindowPos(Editor(), NULL, 0, 0, 333, 44, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowTextA(Editor(), "changed");
    gpTextEditor->AutoSize(true, 1);
    EXPECT_EQ(333, EditorRect().right - EditorRect().left);

    Roles::TextEditor().Create(1);
    SendMessageA(Editor(), WM_KEYDOWN, 'A', 1);
    EXPECT_FALSE(KillTimer(Editor(), TEXT_EDITOR_TIMER_FIT));
}

// The board's end takes the editor out of service: it no longer counts as
// shown and in-place editing is off.
TEST_F(TextEditorTest, BoardEndTakesTheEditorOutOfService)
{
    EditText("Bye");
    DestroyAnnWindow();
    EXPECT_FALSE(IsTextEditorVisible());
    EXPECT_FALSE(IsTextEditorInService());
    EXPECT_EQ(0, Roles::TextEditor().EditingAllowed());
    EXPECT_EQ(0, BoardDrawState.textEditingMode);
    EXPECT_EQ(0, CommitTextEditor());
}

// The rectangle's height gives the font height (box height - 12), its width
// follows the text's proportions; too small a drag places nothing.
TEST_F(BoardTextTest, TextPlacedByARectangleTakesTheFontHeightFromTheDrag)
{
    GalleryTextController gallery(Roles::Controller());
    SetToolType(ToolTextPlace);
    SetFigureToolState(FigurePhaseIdle);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, {100, 100});
    Send(WM_MOUSEMOVE, MK_LBUTTON, {120, 108});
    EXPECT_EQ(FigurePhasePlacing, GetFigureToolState());
    Send(WM_LBUTTONUP, 0, {120, 108});
    EXPECT_EQ(FigurePhaseIdle, GetFigureToolState());
    EXPECT_TRUE(Figures()->IsPageEmpty(Page()));

    Send(WM_LBUTTONDOWN, MK_LBUTTON, {100, 100});
    Send(WM_MOUSEMOVE, MK_LBUTTON, {160, 140});
    ASSERT_EQ(FigurePhaseFollowing, GetFigureToolState());
    const int n = GetPlacedText();
    ASSERT_GE(n, 0);
    EXPECT_EQ(1, Figure(n)->GetRecord().GetU8(FIG_TEXT_LAYOUT));
    Send(WM_MOUSEMOVE, MK_LBUTTON, {110, 200});
    Send(WM_LBUTTONUP, 0, {110, 200});
    EXPECT_EQ(FigurePhaseIdle, GetFigureToolState());
    EXPECT_EQ(ToolTextPlace, GetToolType());
    EXPECT_EQ(88, Figure(n)->GetRecord().GetS16(FIG_TEXT_FONT_HEIGHT));
    const RECT box = BoxOf(n);
    EXPECT_EQ(100, box.bottom - box.top);
    EXPECT_EQ(DrawnExtent("Gallery", 88).cx + 12, box.right - box.left);
    EXPECT_EQ(0, Figure(n)->m_bSelected);
    EXPECT_EQ(0, undoWriteIndex) << "the placed text records no step of its own";
}

// No line pressed in the gallery: the main controller has no text to give.
TEST_F(BoardTextTest, TextPlacementWithoutAGalleryLinePlacesNothing)
{
    SetToolType(ToolTextPlace);
    SetFigureToolState(FigurePhaseIdle);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, {100, 100});
    Send(WM_MOUSEMOVE, MK_LBUTTON, {200, 200});
    Send(WM_LBUTTONUP, 0, {200, 200});
    EXPECT_TRUE(Figures()->IsPageEmpty(Page()));
    EXPECT_EQ(FigurePhaseIdle, GetFigureToolState());
    EXPECT_EQ(0, undoWriteIndex);
}

class TouchKeyboardTest : public BoardTextTest
{
protected:
    void SetUp() override
    {
        BoardTextTest::SetUp();
        held_.Hold(gpfnShellExecute, RecordShell).Hold(gpfnTouchKeyboardWindowsVersion, ChosenVersion);
        gShellFiles.clear();
        gShellShows.clear();
    }
    static void Tick() { SendMessageA(ghAnnWnd, WM_TIMER, TIMER_ANN_TOUCH_KEYBOARD, 0); }
};

// Where the keyboard does not start its steps end by themselves after 30
// ticks, on every system.
TEST_F(TouchKeyboardTest, StepsEndQuietlyWithoutTheKeyboard)
{
    for (int version : {WinVer7, WinVerOther})
    {
        SCOPED_TRACE(version);
        // The start counts the steps from 0 again.
        gVersion = WinVer7;
        ASSERT_EQ(1, ToggleTabletTouchKeyboard());
        gVersion = version;
        EXPECT_EQ(version == WinVer7 ? 1 : 0, CloseTouchKeyboardStep());
        for (int i = 0; i < 30; ++i)
            Tick();
        EXPECT_FALSE(KillTimer(ghAnnWnd, TIMER_ANN_TOUCH_KEYBOARD));
    }
    gShellFiles.clear();
    gVersion = WinVerOther;
    EXPECT_EQ(0, ToggleTabletTouchKeyboard());
    EXPECT_TRUE(gShellFiles.empty());
}

// Vista and 7 start the keyboard hidden; on 7 the steps close its main
// window and then its auto-hide window.
TEST_F(TouchKeyboardTest, KeyboardStartsHiddenAndItsWindowsAreClosed)
{
    gVersion = WinVer7;
    EXPECT_EQ(1, ToggleTabletTouchKeyboard());
    ASSERT_EQ(1u, gShellFiles.size());
    EXPECT_EQ(std::string(GetTouchKeyboardPath()), gShellFiles[0]);
    EXPECT_EQ(SW_HIDE, gShellShows[0]);

    HWND main = MakeKeyboardWindow("IPTip_Main_Window");
    HWND autoHide = MakeKeyboardWindow("IPTip_AutoHide_Window");
    Tick();
    PumpFor(50);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(autoHide));
    Tick();
    EXPECT_FALSE(KillTimer(ghAnnWnd, TIMER_ANN_TOUCH_KEYBOARD)) << "the tick after the last close ends the timer";
    // With the keyboard's window shown the toggle closes it.
    main = MakeKeyboardWindow("IPTip_Main_Window");
    EXPECT_EQ(1, ToggleTabletTouchKeyboard());
    PumpFor(50);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(1u, gShellFiles.size());
}
