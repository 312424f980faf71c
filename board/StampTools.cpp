#include "StampTools.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "CurrentPage.h"
#include "FigureRecord.h"
#include "FigureTool.h"
#include "FloatingFigure.h"
#include "GlobalState.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PictureLoaders.h"
#include "Roles.h"
#include "SelectionMarkers.h"
#include "SettingsFile.h"
#include "StampDlg.h"
#include "StampGraphicDlg.h"
#include "StampList.h"
#include "ThumbDlg.h"
#include "Trackers.h"
#include "UndoHistory.h"
#include "ViewState.h"

#include <cstdlib>
#include <cstring>

const char kNoStampText[] = "スタンプする文字がありません。";
const char kNoStampPicture[] = "スタンプする絵がありません。";

StampSettings gStampSettings = {RGB(255, 0, 0), 0, {}, CString(), false};

namespace {

const int kUndoFigure = 220;
const char kUndoTextName[] = "文字追加";
const int kStampFileCursor = 314;
const int kCentred = 2;

int gnFloatingText = -1;
int gnFloatingPicture = -1;
// While 0 a text stamp figure is added without undo step and redraw.
int gnRecordAndDraw = 1;

void LoadStampSettings()
{
    StampSettings& s = gStampSettings;
    if (s.loaded)
        return;
    s.loaded = true;
    s.colour = static_cast<COLORREF>(IniGetInt("Stamp", "Color", static_cast<int>(s.colour)));
    s.marker = IniGetInt("Stamp", "Maker", s.marker);
    LoadStampFontSettings(s.font);
}

} // namespace

int GetFloatingTextStamp()
{
    return gnFloatingText;
}

int GetFloatingPictureStamp()
{
    return gnFloatingPicture;
}

bool OpenStampDialog()
{
    LoadStampSettings();
    StampSettings& s = gStampSettings;
    CStampDlg dlg;
    dlg.m_crColor = s.colour;
    dlg.m_nMarker = s.marker;
    dlg.m_logFont = s.font;
    dlg.m_strText = s.text;
    if (dlg.DoModal() != IDOK)
        return false;
    s.colour = dlg.m_crColor;
    s.marker = dlg.m_nMarker;
    s.font = dlg.m_logFont;
    s.text = dlg.m_strText;
    IniWriteInt("Stamp", "Color", static_cast<int>(s.colour));
    IniWriteInt("Stamp", "Maker", s.marker);
    SaveStampFontSettings(s.font);
    return true;
}

int AddTextStampFigure(HWND window, int x, int y, COLORREF colour, int markerFlag, const char* text,
                       const char* faceName, int fontHeight, int weight, int italic, int strikeOut, int underline,
                       int word12, int)
{
    if (text == nullptr || *text == '\0')
    {
        ShowOkMessage(kNoStampText, "");
        return 0;
    }
    CCanvasFigurePage* figures = MainFigures();
    if (figures == nullptr)
        return 0;
    const int page = GetPageNumber();
    const uint32_t length = static_cast<uint32_t>(std::strlen(text)) + 1;

    PageRecord r;
    r.SetTag(FigureText);
    r.SetS16(2, page);
    r.SetU32(FIG_COLOUR, colour);
    r.SetS16(FIG_LAYER, word12);
    r.SetS16(FIG_LINE_TYPE, 0);
    r.SetS16(FIG_TEXT_LEFT, x + gnScrollX);
    r.SetS16(FIG_TEXT_TOP, y + gnScrollY);
    r.SetS16(FIG_TEXT_FONT_HEIGHT, std::abs(fontHeight));
    r.SetS32(FIG_TEXT_PEN_MODE, markerFlag != 0 ? R2_MASKPEN : R2_COPYPEN);
    // The text's length with its NUL, and the padded payload the frame names.
    r.SetS32(FIG_TEXT_LENGTH, static_cast<int32_t>(length));
    r.SetU32(FIG_TEXT_PAYLOAD_LENGTH, GetPaddedPayloadLength(length));
    r.SetS32(FIG_TEXT_WEIGHT, weight);
    r.SetU8(FIG_TEXT_ITALIC, static_cast<uint8_t>(italic));
    r.SetU8(FIG_TEXT_UNDERLINE, static_cast<uint8_t>(underline));
    r.SetU8(FIG_TEXT_STRIKE_OUT, static_cast<uint8_t>(strikeOut));
    char face[FIG_TEXT_FACE_SIZE] = {};
    if (faceName != nullptr)
        std::strncpy(face, faceName, FIG_TEXT_FACE_SIZE - 1);
    r.SetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, face);

    FigureApplyArgs args;
    args.fromFile = false;
    args.payload = text;
    args.payloadSize = length;
    const int n = figures->AddFigure(page, r, args);
    if (n < 0)
        return 0;
    if (gnRecordAndDraw == 1)
    {
        RecordUndo(kUndoFigure, kUndoTextName, n, RECT{-1, 0, 0, 0}, RECT{0, 0, 0, 0});
        HWND board = BoardWindowOr(window);
        if (HDC dc = board != NULL ? ::GetDC(board) : NULL)
        {
            figures->DrawFigure(page, dc, 0, 1, -1);
            gpPageDataManager->DrawSelectionMarks(page, dc);
            ::ReleaseDC(board, dc);
        }
        Roles::Board().DeselectAllInWindow(page);
        ::RedrawBoard(board, true);
    }
    return 1;
}

int AddTextStampFromFont(HWND window, int x, int y, COLORREF colour, const char* text, const LOGFONTA& font)
{
    return AddTextStampFigure(window, x, y, colour, 0, text, font.lfFaceName, font.lfHeight, font.lfWeight,
                              font.lfItalic, font.lfStrikeOut, font.lfUnderline, 0, 0);
}

int StartTextStamp()
{
    if (!OpenStampDialog())
        return 0;
    const int page = GetPageNumber();
    if (gpPageDataManager != nullptr)
        gpPageDataManager->RedrawBoard(page, 0, 0);
    CCanvasFigurePage* figures = MainFigures();
    if (figures != nullptr)
        figures->ClearSelectionFlags(page);
    gnRecordAndDraw = 0;
    const StampSettings& s = gStampSettings;
    const int added = AddTextStampFromFont(ghAnnWnd, 0, 0, s.colour, s.text, s.font);
    int result = 0;
    if (added == 1 && figures != nullptr)
    {
        gnFloatingText = figures->FindSelected(page, 0);
        figures->RemoveFigure(page, gnFloatingText);
        SetToolType(ToolStamp);
        result = 1;
    }
    gnRecordAndDraw = 1;
    return result;
}

void StampTool(int page, HWND window, int x, int y, int button, int event)
{
    StepFloatingFigure(page, window, x, y, button, event, gnFloatingText, kUndoTextName, true);
}

void ChooseStampFile()
{
    CStampGraphicDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    for (int i = 0; i < static_cast<int>(dlg.m_chosenNames.GetSize()); ++i)
    {
        CString path;
        path.Format("%s\\%s", static_cast<const char*>(dlg.m_strFolder),
                    static_cast<const char*>(dlg.m_chosenNames[i]));
        IniWriteString("Stamp", "FileName", path);
    }
}

void SetStampFileCursor()
{
    if (HCURSOR cursor = ::LoadCursor(::GetModuleHandleA(NULL), MAKEINTRESOURCE(kStampFileCursor)))
        ::SetCursor(cursor);
}

void StampFileTool(HWND window, int x, int y)
{
    const CString path = IniGetStringDefault("Stamp", "FileName", "");
    if (LoadImageFileAsStamp(path, AtHundred(x, gnScrollX), AtHundred(y, gnScrollY)))
        ::RedrawBoard(BoardWindowOr(window), true);
    else
        ShowOkMessage(kNoStampPicture, "");
}

bool ChooseStampPicture()
{
    CThumbDlg dlg;
    dlg.m_nPurpose = ID_FN_STAMP_PICTURE;
    dlg.m_bStartFromSetting = TRUE;
    if (dlg.DoModal() != IDOK)
        return false;
    if (dlg.m_chosenNames.GetSize() == 0)
    {
        IniWriteString("StampPicture", "FileName", "");
        return false;
    }
    for (int i = 0; i < static_cast<int>(dlg.m_chosenNames.GetSize()); ++i)
    {
        CString path;
        path.Format("%s\\%s", static_cast<const char*>(dlg.m_strFolder),
                    static_cast<const char*>(dlg.m_chosenNames[i]));
        IniWriteString("StampPicture", "FileName", path);
        IniWriteString("Thumb", "StampFolder", path);
    }
    IniWriteString("StampPicture", "Folder", dlg.m_strFolder);
    IniWriteString("Thumb", "StampFolder", dlg.m_strFolder);
    return true;
}

bool LoadStampPicture()
{
    const CString path = IniGetString("StampPicture", "FileName", "");
    return LoadImageFileAsStamp(path, 0, 0);
}

int StartPictureStamp()
{
    if (!ChooseStampPicture())
        return 0;
    ::RedrawBoard(ghAnnWnd, true);
    if (!LoadStampPicture())
    {
        ShowOkMessage(kNoStampPicture, "");
        return 0;
    }
    // The click records the stamp's undo step instead of the loader.
    DropLastUndoRecords(1);
    CCanvasImagePage* images = MainImages();
    const int page = GetPageNumber();
    gnFloatingPicture = images != nullptr ? images->GetSelectedIndex(page) : -1;
    if (images != nullptr)
        images->RemoveImage(page, gnFloatingPicture);
    SetToolType(ToolPictureStamp);
    return 1;
}

void PictureStampTool(int page, HWND window, int x, int y, int, int event, int)
{
    x = SnapToGridX(x);
    y = SnapToGridY(y);
    CCanvasImagePage* images = MainImages();
    if (images == nullptr || gnFloatingPicture < 0)
        return;
    const int n = gnFloatingPicture;
    if (event == 7)
    {
        ::SetCursor(::LoadCursor(NULL, IDC_SIZEALL));
        const int px = AtHundred(x, gnScrollX), py = AtHundred(y, gnScrollY);
        DrawOverBackBuffer(window, [&](HDC dc) { images->PlaceImage(page, n, dc, px, py, 0, 0, 0, 0, kCentred); });
    }
    else if (event == 1)
    {
        RecordUndo(kUndoPicture, kUndoPictureName, n);
        images->RestoreImage(page, n, 0);
        gnFloatingPicture = -1;
        ::RedrawBoard(BoardWindowOr(window), true);
        ChooseSelectToolWhenOffered();
    }
}
