// The pages "ホワイトボード", "透明シート" and "キャプチャ": how the boards look,
// the frames drawn round them and the folder of the pictures saved with a
// cut.
#include "SettingPages.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "CanvasInfoPage.h"
#include "ColourPopup.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PathHelpers.h"
#include "Roles.h"
#include "SelectFolder.h"
#include "SettingsFile.h"
#include "SharedSettings.h"

namespace {

// Spacings and frame widths the pages let through.
const int kBoardPageMinWidth = 1;
const int kBoardPageMaxWidth = 100;
// The raster operations a frame is drawn with.
const int kBoardPageFluorescentRop = R2_MASKPEN;
const int kBoardPageCopyRop = R2_COPYPEN;
// The background colour when the settings file has none.
const COLORREF kBoardPageDefaultBackground = 0xE7E7E7;

int BoardPageClamp(int value)
{
    return value < kBoardPageMinWidth ? kBoardPageMinWidth : value > kBoardPageMaxWidth ? kBoardPageMaxWidth : value;
}

void BoardPageSetSpin(HWND page, int spinId, int editId, int value)
{
    ::SendDlgItemMessageA(page, spinId, UDM_SETRANGE32, kBoardPageMinWidth, kBoardPageMaxWidth);
    ::SendDlgItemMessageA(page, spinId, UDM_SETPOS32, 0, value);
    ::SetDlgItemInt(page, editId, static_cast<UINT>(value), TRUE);
}

// A grid or background change makes the eraser build its reference layers
// again, once per changed group.
void BoardPageTellEraser()
{
    if (GetToolType() == ToolEraser)
        Roles::Board().SendAnnCommand(ANN_CMD_REENTER_ERASER, 0, 0);
}

CCanvasInfoPage* BoardPageCanvas()
{
    return gpPageDataManager != nullptr ? gpPageDataManager->m_pCanvas : nullptr;
}

} // namespace

// ---- Frames ----------------------------------------------------------------------

CFramedSettingPage::CFramedSettingPage(UINT nIDTemplate, const char* title, const FrameControlIds& ids)
    : CSettingPage(nIDTemplate, title), m_frameIds(ids)
{
}

BOOL CFramedSettingPage::OnInitDialog()
{
    CSettingPage::OnInitDialog();
    m_frameColour.SubclassDlgItem(m_frameIds.colour, this);
    ::SendDlgItemMessageA(m_hWnd, m_frameIds.spin, UDM_SETRANGE32, kBoardPageMinWidth, kBoardPageMaxWidth);
    return TRUE;
}

void CFramedSettingPage::LoadFrame(const BoardFrameSettings& frame)
{
    SetCheckValue(m_frameIds.used, frame.Used);
    m_frameColour.SetColor(frame.Color);
    BoardPageSetSpin(m_hWnd, m_frameIds.spin, m_frameIds.width, frame.Size);
    SetCheckValue(m_frameIds.fluorescent, frame.DrawStyle == kBoardPageFluorescentRop);
    EnableFrameItems();
}

void CFramedSettingPage::EnableFrameItems()
{
    const BOOL used = GetCheckValue(m_frameIds.used);
    for (int id : {m_frameIds.colour, m_frameIds.width, m_frameIds.spin, m_frameIds.fluorescent})
        EnableItem(id, used);
}

int CFramedSettingPage::ReadClampedInt(int id) const
{
    return BoardPageClamp(static_cast<int>(::GetDlgItemInt(m_hWnd, id, NULL, TRUE)));
}

bool CFramedSettingPage::ApplyFrame(BoardFrameSettings& frame, const char* section)
{
    bool written = false;
    const int used = GetCheckValue(m_frameIds.used);
    if (MustWrite(used, frame.Used))
    {
        frame.Used = used;
        IniWriteInt(section, "Used", used);
        written = true;
    }
    const int size = ReadClampedInt(m_frameIds.width);
    if (MustWrite(size, frame.Size))
    {
        frame.Size = size;
        IniWriteInt(section, "Size", size);
        written = true;
    }
    const COLORREF colour = m_frameColour.GetColor();
    if (MustWrite(static_cast<int>(colour), static_cast<int>(frame.Color)))
    {
        frame.Color = colour;
        IniWriteInt(section, "Color", static_cast<int>(colour));
        written = true;
    }
    const int style = GetCheckValue(m_frameIds.fluorescent) ? kBoardPageFluorescentRop : kBoardPageCopyRop;
    if (MustWrite(style, frame.DrawStyle))
    {
        frame.DrawStyle = style;
        IniWriteInt(section, "DrawStyle", style);
        written = true;
    }
    return written;
}

// ---- "ホワイトボード" ---------------------------------------------------------------

const int CPropertyPageWhiteboard::kGraphPaperSizes[17] = {5,  6,  8,  10, 12, 15, 20, 25, 30,
                                                           35, 40, 45, 50, 55, 60, 65, 70};

BEGIN_MESSAGE_MAP(CPropertyPageWhiteboard, CFramedSettingPage)
    ON_MESSAGE(WM_COLOUR_CLOSEUP, OnColourCloseUp)
    ON_MESSAGE(PSM_QUERYSIBLINGS, OnQueryAll)
    ON_BN_CLICKED(IDC_WB_GRID_HORI, OnGridHoriClicked)
    ON_BN_CLICKED(IDC_WB_GRID_VERT, OnGridVertClicked)
    ON_BN_CLICKED(IDC_WB_FRAME_USED, OnFrameUsedClicked)
    ON_BN_CLICKED(IDC_WB_GRAPH_ATTACH, OnAttachClicked)
    ON_CBN_SELCHANGE(IDC_WB_GRAPH_PAPER, OnGraphPaperChanged)
END_MESSAGE_MAP()

CPropertyPageWhiteboard::CPropertyPageWhiteboard()
    : CFramedSettingPage(
          IDD_PAGE_WHITEBOARD, "ホワイトボード",
          {IDC_WB_FRAME_USED, IDC_WB_FRAME_COLOUR, IDC_WB_FRAME_WIDTH, IDC_WB_FRAME_SPIN, IDC_WB_FRAME_FLUORESCENT})
{
}

BOOL CPropertyPageWhiteboard::OnInitDialog()
{
    CFramedSettingPage::OnInitDialog();
    m_background.SubclassDlgItem(IDC_WB_BACKGROUND, this);
    HWND combo = ::GetDlgItem(m_hWnd, IDC_WB_GRAPH_PAPER);
    ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("なし"));
    for (int size : kGraphPaperSizes)
    {
        char text[8];
        wsprintfA(text, "%d", size);
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SetCheckValue(IDC_WB_GRAPH_ATTACH, gnGraphPaperAttach);
    return TRUE;
}

void CPropertyPageWhiteboard::LoadControls()
{
    m_background.SetColor(Roles::Board().GetBoardBackgroundColor());
    m_bColourChanged = 0;
    SetCheckValue(IDC_WB_GRID_HORI, gnGridHori);
    SetCheckValue(IDC_WB_GRID_VERT, gnGridVert);
    BoardPageSetSpin(m_hWnd, IDC_WB_GRID_HORI_SPIN, IDC_WB_GRID_HORI_SPACE, gnGridVertSpace);
    BoardPageSetSpin(m_hWnd, IDC_WB_GRID_VERT_SPIN, IDC_WB_GRID_VERT_SPACE, gnGridHoriSpace);
    EnableGridItems();
    LoadFrame(gWhiteBoardFrame2);
    SelectGraphPaper(gnGraphPaper);
    SetCheckValue(IDC_WB_GRAPH_ATTACH, gnGraphPaperAttach);
    m_nActivatedAttach = gnGraphPaperAttach;
    m_nActivatedGraphPaper = gnGraphPaper;
    OnAttachClicked();
}

BOOL CPropertyPageWhiteboard::OnApply()
{
    bool redraw = false;
    bool gridChanged = false;

    // The horizontal lines' check box goes with the vertical spacing and the
    // other way round, as the board draws them.
    const int gridHori = GetCheckValue(IDC_WB_GRID_HORI);
    const int gridVert = GetCheckValue(IDC_WB_GRID_VERT);
    if (gridHori != gnGridHori || gridVert != gnGridVert)
    {
        gnGridHori = gnGridHoriDefault = gridHori;
        gnGridVert = gnGridVertDefault = gridVert;
        IniWriteInt("Background", "GridHori", gridHori);
        IniWriteInt("Background", "GridVert", gridVert);
        BoardPageTellEraser();
        gridChanged = redraw = true;
    }

    const int horiSpace = ReadClampedInt(IDC_WB_GRID_VERT_SPACE);
    const int vertSpace = ReadClampedInt(IDC_WB_GRID_HORI_SPACE);
    if (horiSpace != gnGridHoriSpace || vertSpace != gnGridVertSpace)
    {
        gnGridHoriSpace = gnGridHoriSpaceDefault = horiSpace;
        gnGridVertSpace = gnGridVertSpaceDefault = vertSpace;
        IniWriteInt("Background", "GridHoriSpace", horiSpace);
        IniWriteInt("Background", "GridVertSpace", vertSpace);
        BoardPageTellEraser();
        gridChanged = redraw = true;
    }

    CCanvasInfoPage* canvas = BoardPageCanvas();
    if (m_bColourChanged)
    {
        const COLORREF colour = m_background.GetColor();
        IniWriteInt("Background", "Color", static_cast<int>(colour));
        gWhiteboardColorDefault = colour;
        SetBoardBackgroundColor(colour);
        BoardPageTellEraser();
        if (canvas != nullptr)
            canvas->SetPageInfo(GetPageNumber(), gnGridHori, gnGridVert, gnGridHoriSpace, gnGridVertSpace, colour);
        redraw = true;
    }
    else if (gridChanged && canvas != nullptr)
    {
        int h = 0, v = 0, hs = 0, vs = 0;
        COLORREF pageColour = 0;
        canvas->GetPageInfo(GetPageNumber(), h, v, hs, vs, pageColour);
        canvas->SetPageInfo(GetPageNumber(), gnGridHori, gnGridVert, gnGridHoriSpace, gnGridVertSpace, pageColour);
    }

    IniWriteInt("Background", "GraphPaper", gnGraphPaper);
    const int attach = GetCheckValue(IDC_WB_GRAPH_ATTACH);
    if (MustWrite(attach, gnGraphPaperAttach))
    {
        gnGraphPaperAttach = attach;
        IniWriteInt("Background", "GraphPaperAttach", attach);
    }

    if (ApplyFrame(gWhiteBoardFrame2, "WhiteBoardFrame_2"))
        redraw = true;
    if (redraw)
        Roles::Board().RedrawBoard(0);
    m_bColourChanged = 0;
    // What Cancel puts back from now on is what was applied.
    m_nActivatedAttach = gnGraphPaperAttach;
    m_nActivatedGraphPaper = gnGraphPaper;
    m_bWriteAll = 0;
    return TRUE;
}

void CPropertyPageWhiteboard::OnCancel()
{
    if (m_bColourChanged)
    {
        SetBoardBackgroundColor(
            static_cast<COLORREF>(IniGetInt("Background", "Color", static_cast<int>(kBoardPageDefaultBackground))));
        Roles::Board().RedrawBoard(0);
        m_bColourChanged = 0;
    }
    if (gnGraphPaperAttach != m_nActivatedAttach || gnGraphPaper != m_nActivatedGraphPaper)
    {
        gnGraphPaperAttach = m_nActivatedAttach;
        gnGraphPaper = m_nActivatedGraphPaper;
        Roles::Board().RedrawBoard(0);
    }
    CFramedSettingPage::OnCancel();
}

LRESULT CPropertyPageWhiteboard::OnColourCloseUp(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<int>(lParam) != IDC_WB_BACKGROUND)
        return 0;
    // The board shows the colour at once; Cancel takes it back.
    SetBoardBackgroundColor(static_cast<COLORREF>(wParam));
    Roles::Board().RedrawBoard(0);
    m_bColourChanged = 1;
    return 0;
}

LRESULT CPropertyPageWhiteboard::OnQueryAll(WPARAM wParam, LPARAM lParam)
{
    const LRESULT answer = OnQuerySiblings(wParam, lParam);
    // A forced apply writes the colour and the page's canvas settings too.
    if (m_bWriteAll)
        m_bColourChanged = 1;
    return answer;
}

void CPropertyPageWhiteboard::EnableGridItems()
{
    const BOOL hori = GetCheckValue(IDC_WB_GRID_HORI);
    for (int id : {IDC_WB_GRID_HORI_SPACE, IDC_WB_GRID_HORI_SPIN, IDC_WB_GRID_HORI_LABEL})
        EnableItem(id, hori);
    const BOOL vert = GetCheckValue(IDC_WB_GRID_VERT);
    for (int id : {IDC_WB_GRID_VERT_SPACE, IDC_WB_GRID_VERT_SPIN, IDC_WB_GRID_VERT_LABEL})
        EnableItem(id, vert);
}

void CPropertyPageWhiteboard::OnGridHoriClicked()
{
    EnableGridItems();
}

void CPropertyPageWhiteboard::OnGridVertClicked()
{
    EnableGridItems();
}

void CPropertyPageWhiteboard::OnFrameUsedClicked()
{
    EnableFrameItems();
}

void CPropertyPageWhiteboard::SelectGraphPaper(int size)
{
    int item = 0;
    for (int i = 0; i < static_cast<int>(sizeof(kGraphPaperSizes) / sizeof(kGraphPaperSizes[0])); ++i)
    {
        if (kGraphPaperSizes[i] == size)
            item = i + 1;
    }
    ::SendDlgItemMessageA(m_hWnd, IDC_WB_GRAPH_PAPER, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
}

int CPropertyPageWhiteboard::SelectedGraphPaper() const
{
    const int item = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_WB_GRAPH_PAPER, CB_GETCURSEL, 0, 0));
    return item >= 1 && item <= static_cast<int>(sizeof(kGraphPaperSizes) / sizeof(kGraphPaperSizes[0]))
               ? kGraphPaperSizes[item - 1]
               : 0;
}

void CPropertyPageWhiteboard::OnGraphPaperChanged()
{
    const int size = SelectedGraphPaper();
    if (size == 0)
    {
        gnGraphPaper = 0;
        gnGraphPaperAttach = 0;
        SetCheckValue(IDC_WB_GRAPH_ATTACH, 0);
    }
    else
        gnGraphPaper = size;
    Roles::Board().RedrawBoard(0);
}

void CPropertyPageWhiteboard::OnAttachClicked()
{
    if (!GetCheckValue(IDC_WB_GRAPH_ATTACH))
        return;
    // Snapping needs paper to snap to.
    if (SelectedGraphPaper() == 0)
    {
        SelectGraphPaper(20);
        gnGraphPaper = 20;
    }
    Roles::Board().RedrawBoard(0);
}

// ---- "透明シート" -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertyPageTransboard, CFramedSettingPage)
    ON_BN_CLICKED(IDC_TS_FRAME_USED, OnFrameUsedClicked)
END_MESSAGE_MAP()

CPropertyPageTransboard::CPropertyPageTransboard()
    : CFramedSettingPage(
          IDD_PAGE_TRANSBOARD, "透明シート",
          {IDC_TS_FRAME_USED, IDC_TS_FRAME_COLOUR, IDC_TS_FRAME_WIDTH, IDC_TS_FRAME_SPIN, IDC_TS_FRAME_FLUORESCENT})
{
}

void CPropertyPageTransboard::LoadControls()
{
    SetCheckValue(IDC_TS_CLEAR_MOUSE_MODE, gToolbarSettings.ClearMouseModePaste);
    LoadFrame(gTranceBoardFrame);
}

BOOL CPropertyPageTransboard::OnApply()
{
    // Written only when it changed, even by a reset.
    const int clear = GetCheckValue(IDC_TS_CLEAR_MOUSE_MODE);
    if (clear != gToolbarSettings.ClearMouseModePaste)
    {
        gToolbarSettings.ClearMouseModePaste = clear;
        IniWriteInt("TransSheet", "ClearMouseMode", clear);
    }
    if (ApplyFrame(gTranceBoardFrame, "TranceBoardFrame"))
        Roles::Board().RedrawBoard(0);
    m_bWriteAll = 0;
    return TRUE;
}

void CPropertyPageTransboard::OnFrameUsedClicked()
{
    EnableFrameItems();
}

// ---- "キャプチャ" --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertyPageCapture, CFramedSettingPage)
    ON_BN_CLICKED(IDC_CAP_FRAME_USED, OnFrameUsedClicked)
    ON_BN_CLICKED(IDC_CAP_CHOOSE_FOLDER, OnChooseFolder)
END_MESSAGE_MAP()

CPropertyPageCapture::CPropertyPageCapture()
    : CFramedSettingPage(IDD_PAGE_CAPTURE, "キャプチャ",
                         {IDC_CAP_FRAME_USED, IDC_CAP_FRAME_COLOUR, IDC_CAP_FRAME_WIDTH, IDC_CAP_FRAME_SPIN,
                          IDC_CAP_FRAME_FLUORESCENT})
{
}

void CPropertyPageCapture::LoadControls()
{
    m_strFolder = IniGetStringDefault("Thumb", "GraphicsFolder", "");
    if (m_strFolder.IsEmpty())
        m_strFolder = GetMyPicturesFolder();
    ::SetDlgItemTextA(m_hWnd, IDC_CAP_FOLDER, m_strFolder);
    LoadFrame(gWhiteBoardFrame);
}

BOOL CPropertyPageCapture::OnApply()
{
    // Only a folder chosen with the button is saved, and a reset keeps it.
    if (m_bFolderChosen && !m_bWriteAll)
    {
        char text[MAX_PATH] = "";
        ::GetDlgItemTextA(m_hWnd, IDC_CAP_FOLDER, text, sizeof(text));
        m_strFolder = text;
        IniWriteString("Thumb", "GraphicsFolder", text);
        m_bFolderChosen = 0;
    }
    // The frame shows with the next full-screen capture: nothing to redraw.
    ApplyFrame(gWhiteBoardFrame, "WhiteBoardFrame");
    m_bWriteAll = 0;
    return TRUE;
}

void CPropertyPageCapture::OnFrameUsedClicked()
{
    EnableFrameItems();
}

void CPropertyPageCapture::OnChooseFolder()
{
    char text[MAX_PATH] = "";
    ::GetDlgItemTextA(m_hWnd, IDC_CAP_FOLDER, text, sizeof(text));
    CString folder = text;
    if (CSelectFolder::Browse(folder, "フォルダを選択してください", m_hWnd) == 0 || folder.IsEmpty())
        return;
    ::SetDlgItemTextA(m_hWnd, IDC_CAP_FOLDER, folder);
    m_bFolderChosen = 1;
}
