#include "TextTool.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardValues.h"
#include "CurrentPage.h"
#include "DisplaySelection.h"
#include "FigureRecord.h"
#include "FigureTool.h"
#include "FloatingFigure.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PathHelpers.h"
#include "Roles.h"
#include "SelectionMarkers.h"
#include "StickyNotes.h"
#include "TextDlg.h"
#include "TextEditor.h"
#include "TextSettings.h"
#include "Trackers.h"
#include "UndoHistory.h"
#include "ViewState.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

RECT grcTextPlace = {0, 0, 0, 0};

namespace {

const int kUndoFigure = 220;
const char kUndoAdded[] = "文字追加";
const char kUndoChanged[] = "文字追加・変更";
const char kUndoEmptied[] = "文字列が無い";

// While 0 a text box is added without undo step and drawing: the tools that
// place it afterwards record their own.
int gnRecordAndDraw = 1;
int gnLastMeasuredHeight = 0;
int gnFloatingTextBox = -1;
int gnPlacedText = -1;

// Removes the n-th figure of the page as an edit does, with the board's DC
// for its marks.
int RemoveForEdit(CCanvasFigurePage* figures, int page, int n)
{
    HWND board = ghAnnWnd;
    HDC dc = board != NULL ? ::GetDC(board) : NULL;
    const int stickyId = figures->RemoveFigureAt(page, 0, n, dc);
    if (dc != NULL)
        ::ReleaseDC(board, dc);
    return stickyId;
}

// The text dialog takes the text and its attributes.
bool RunTextDialog(CurrentTextSettings& s)
{
    CTextDlg dlg;
    dlg.m_crTextColor = s.textColour;
    dlg.m_crBackColor = s.backColour;
    dlg.m_nMarker = s.marker;
    dlg.m_nBackTrans = s.backTransparent;
    dlg.m_nFrameSize = s.frameSize;
    dlg.m_logFont = s.font;
    dlg.m_strText = s.text;
    if (dlg.DoModal() != IDOK)
        return false;
    s.textColour = dlg.m_crTextColor;
    s.backColour = dlg.m_crBackColor;
    s.marker = dlg.m_nMarker;
    s.backTransparent = dlg.m_nBackTrans;
    s.frameSize = dlg.m_nFrameSize;
    s.font = dlg.m_logFont;
    s.text = dlg.m_strText;
    return true;
}

int SetTextPhase(int phase)
{
    return SetFigureToolState(phase);
}

} // namespace

int GetFloatingText()
{
    return gnFloatingTextBox;
}

int GetPlacedText()
{
    return gnPlacedText;
}

int MeasureTextBox(HWND window, const PageRecord& record, const char* text, int autoWidth, int fitted, int width,
                   int height, int mode)
{
    if (mode == 1)
        return gnLastMeasuredHeight;
    const int zoom = gnZoomPercent;
    char face[FIG_TEXT_FACE_SIZE + 1];
    record.GetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, face, sizeof(face));
    LOGFONT lf;
    MakeLogFontForFace(lf, face);
    const int fontHeight = record.GetS16(FIG_TEXT_FONT_HEIGHT);
    lf.lfHeight = -std::abs(fontHeight * zoom / 100);
    lf.lfWidth = 0;
    lf.lfWeight = record.GetS32(FIG_TEXT_WEIGHT);
    lf.lfItalic = record.GetU8(FIG_TEXT_ITALIC);
    lf.lfUnderline = record.GetU8(FIG_TEXT_UNDERLINE);
    lf.lfStrikeOut = record.GetU8(FIG_TEXT_STRIKE_OUT);

    const int margin = (zoom * 6 / 100) * 2;
    RECT rc = {0, 0, std::max(width - margin, 0), std::max(height - margin, 0)};
    if (autoWidth || width == 1)
        rc.right = zoom * (gnBoardWidth * 75 / 100) / 100;
    if (fitted == 1)
        rc.right = 30000;

    HDC dc = ::GetDC(window);
    HFONT font = ::CreateFontIndirectA(&lf);
    HGDIOBJ old = dc != NULL && font != NULL ? ::SelectObject(dc, font) : NULL;
    if (dc != NULL)
        ::DrawTextA(dc, text != nullptr ? text : "", -1, &rc, DT_NOPREFIX | DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK);
    const int minimum = zoom * 40 / 100;
    if (width <= 10)
        width = std::max(static_cast<int>(rc.right - rc.left) + margin, minimum);
    if (height < 1)
    {
        if (fitted == 1)
            height = fontHeight + margin;
        else
            height = std::max(static_cast<int>(rc.bottom - rc.top) + margin, minimum);
    }
    if (old != NULL)
        ::SelectObject(dc, old);
    if (font != NULL)
        ::DeleteObject(font);
    if (dc != NULL)
        ::ReleaseDC(window, dc);
    gnLastMeasuredHeight = height;
    return width;
}

int AddTextFigure(HWND window, const TextFigureSpec& spec)
{
    // An empty text adds nothing and leaves the history alone: a placement
    // that keeps trying must not push the user's steps out of the ring.
    if (spec.text == nullptr || spec.text[0] == '\0')
        return 0;
    CCanvasFigurePage* figures = MainFigures();
    if (figures == nullptr)
        return 0;
    if (BoardStickyState.editingStickyId > 0)
        return 0;
    const int page = GetPageNumber();
    int autoSize = spec.autoSize;
    if (spec.width < 1)
        autoSize = 1;
    // A note that opens for writing: shown (state 2), a new one with the
    // next free sticky-note id.
    int stickyState = spec.stickyState;
    int stickyId = spec.stickyId;
    if (gnStickyEditRequested != 0 && gpPageDataManager != nullptr)
    {
        stickyState = 2;
        if (autoSize)
            stickyId = gpPageDataManager->StickyMembersOp(page, 1, 0);
    }
    // Width 1 asks for the automatic width limit whatever the zoom makes of it.
    const bool autoWidth = autoSize != 0 || spec.width == 1;

    const int savedZoom = gnZoomPercent;
    if (spec.fitted == 1)
        gnZoomPercent = 100;
    const int z = gnZoomPercent;
    int x = spec.x * z / 100, y = spec.y * z / 100;
    int width = spec.width, height = spec.height;
    if (!autoSize)
    {
        width = width * z / 100;
        height = height * z / 100;
    }

    const uint32_t length = static_cast<uint32_t>(std::strlen(spec.text)) + 1;
    PageRecord r;
    r.SetTag(FigureTextBox);
    r.SetS16(2, page);
    r.SetU32(FIG_COLOUR, spec.colour);
    r.SetS16(FIG_LAYER, spec.layerBits);
    r.SetS16(FIG_TEXT_STICKY_INK_GROUP, stickyId);
    r.SetS16(18, spec.typeValue);
    r.SetS16(FIG_TEXT_FONT_HEIGHT, std::abs(spec.fontHeight));
    r.SetS32(FIG_TEXT_PEN_MODE, R2_COPYPEN);
    r.SetS32(FIG_TEXT_LENGTH, static_cast<int32_t>(length));
    r.SetU32(FIG_TEXT_PAYLOAD_LENGTH, GetPaddedPayloadLength(length));
    r.SetS32(FIG_TEXT_WEIGHT, spec.weight);
    r.SetU8(FIG_TEXT_ITALIC, static_cast<uint8_t>(spec.italic));
    r.SetU8(FIG_TEXT_UNDERLINE, static_cast<uint8_t>(spec.underline));
    r.SetU8(FIG_TEXT_STRIKE_OUT, static_cast<uint8_t>(spec.strikeOut));
    char face[FIG_TEXT_FACE_SIZE] = {};
    if (spec.faceName != nullptr)
        std::strncpy(face, spec.faceName, FIG_TEXT_FACE_SIZE - 1);
    r.SetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, face);
    r.SetU32(FIG_TEXT_BOX_COLOUR, spec.backColour);
    r.SetU8(FIG_TEXT_BOX_SHAPE, static_cast<uint8_t>(spec.backTransparent));
    r.SetU8(FIG_TEXT_FRAME_WIDTH, static_cast<uint8_t>(spec.frameSize));
    r.SetU8(FIG_TEXT_LAYOUT, static_cast<uint8_t>(spec.fitted == 1 ? 1 : 0));
    r.SetU8(FIG_TEXT_LEADER_WIDTH, static_cast<uint8_t>(spec.leaderWidth));
    r.SetU8(FIG_TEXT_HANDLE_STYLE, static_cast<uint8_t>(spec.leaderState));
    r.SetU32(FIG_TEXT_LEADER_COLOUR, spec.leaderColour);
    r.SetU8(FIG_TEXT_STICKY_STATE, static_cast<uint8_t>(stickyState));

    HWND measureWindow = BoardWindowOr(window);
    width = MeasureTextBox(measureWindow, r, spec.text, autoWidth ? 1 : 0, spec.fitted, width, height, 0);
    height = MeasureTextBox(measureWindow, r, spec.text, 0, spec.fitted, width, height, 1);

    int lx = spec.leaderX * z / 100, ly = spec.leaderY * z / 100;
    const int m = 50 * z / 100;
    if (autoSize && !spec.rebuild && spec.leaderWidth != 0)
    {
        // The leader ends where the text was asked for; the box moves off it.
        lx = x;
        ly = y;
        x += m;
        y += m;
    }
    if (spec.leaderWidth > 0 && lx <= 0 && ly <= 0)
    {
        if (x > m)
            lx = x - m;
        if (y > m)
            ly = y - m;
    }
    r.SetS16(FIG_TEXT_LEFT, x);
    r.SetS16(FIG_TEXT_TOP, y);
    r.SetS16(FIG_TEXT_RIGHT, x + width);
    r.SetS16(FIG_TEXT_BOTTOM, y + height);
    r.SetS32(FIG_TEXT_LEADER_X, lx);
    r.SetS32(FIG_TEXT_LEADER_Y, ly);
    gCurrentText.leader = POINT{lx, ly};

    FigureApplyArgs args;
    args.fromFile = false;
    args.payload = spec.text;
    args.payloadSize = length;
    args.sequence = spec.id;
    const int n = figures->AddFigure(page, r, args);
    if (n >= 0 && gnRecordAndDraw == 1 && gnStickyEditRequested == 1)
    {
        // The note's edit records the one undo step when it ends.
        gnZoomPercent = savedZoom;
        gnStickyEditRequested = 0;
        BeginStickyNoteInkEdit(stickyId, spec.backColour, n, autoSize ? -1 : spec.replacedIndex);
        return 1;
    }
    if (n >= 0 && gnRecordAndDraw == 1)
    {
        RecordUndo(kUndoFigure, kUndoChanged, n, RECT{spec.replacedIndex, 0, 0, 0}, RECT{0, 0, 0, 0});
        if (!autoSize && spec.replacedIndex >= 0)
        {
            const CCanvasFigure* old = figures->GetFigure(page, spec.replacedIndex);
            if (old != nullptr && old->m_nZOrder >= 0)
                figures->SetFigureZOrder(page, n, old->m_nZOrder);
        }
        HWND board = BoardWindowOr(window);
        if (spec.draw && board != NULL)
        {
            if (HDC dc = ::GetDC(board))
            {
                figures->DrawFigure(page, dc, 0, 1, -1);
                gpPageDataManager->DrawSelectionMarks(page, dc);
                ::ReleaseDC(board, dc);
            }
            ::RedrawBoard(board, false);
        }
    }
    gnZoomPercent = savedZoom;
    gnStickyEditRequested = 0;
    return n >= 0 ? 1 : 0;
}

int AddTextFigureFromFont(HWND window, TextFigureSpec spec, const LOGFONTA& font)
{
    spec.faceName = font.lfFaceName;
    spec.fontHeight = font.lfHeight;
    spec.weight = font.lfWeight;
    spec.italic = font.lfItalic;
    spec.strikeOut = font.lfStrikeOut;
    spec.underline = font.lfUnderline;
    spec.stickyId = 0;
    return AddTextFigure(window, spec);
}

TextFigureSpec TextSpecFromSettings(const char* text)
{
    TextFigureSpec spec = TextSpecFromValues(gCurrentText);
    spec.text = text;
    return spec;
}

TextFigureSpec TextSpecFromValues(const CurrentTextSettings& s)
{
    TextFigureSpec spec;
    spec.text = s.text;
    spec.colour = s.textColour;
    spec.backColour = s.backColour;
    spec.backTransparent = s.backTransparent;
    spec.frameSize = s.frameSize;
    spec.leaderX = s.leader.x;
    spec.leaderY = s.leader.y;
    spec.leaderColour = s.leaderColour;
    spec.leaderWidth = s.leaderWidth;
    spec.leaderState = s.leaderState;
    spec.fitted = s.fitted;
    return spec;
}

int CommitTextEditor()
{
    CCanvasFigurePage* figures = MainFigures();
    const int page = GetPageNumber();
    if (!IsTextEditorInService() || figures == nullptr || !figures->LoadSelectedTextToEditor(page, FigureTextBox, 0) ||
        !IsTextEditorVisible())
        return 0;
    // The text whole, however long.
    CString typed;
    gpTextEditor->GetWindowText(typed);
    if (typed == gCurrentText.text)
    {
        TextEditorState(0);
        return 0;
    }
    const int typeValue = figures->GetSelectedTypeValue(page);
    const int id = figures->GetSelectedSequence(page);
    const int index = figures->FindSelected(page, 0);
    RemoveForEdit(figures, page, index);
    int added = 0;
    if (typed.IsEmpty())
    {
        // Emptying the text deletes the box; its one undo step brings it back.
        RecordUndo(kUndoFigure, kUndoEmptied, -1, RECT{index, 0, 0, 0}, RECT{0, 0, 0, 0});
    }
    else
    {
        TextFigureSpec spec = TextSpecFromSettings(typed);
        spec.x = gCurrentText.box.left;
        spec.y = gCurrentText.box.top;
        spec.width = 1;
        spec.rebuild = 1;
        spec.replacedIndex = index;
        spec.id = id;
        spec.typeValue = typeValue;
        added = AddTextFigureFromFont(ghAnnWnd, spec, gCurrentText.font);
    }
    TextEditorState(0);
    return added;
}

bool OpenTextDialog(HWND window)
{
    CCanvasFigurePage* figures = MainFigures();
    const int page = GetPageNumber();
    gCurrentText.text.Empty();
    const bool editing = figures != nullptr && figures->LoadSelectedTextToEditor(page, FigureTextBox, 0);
    if (!RunTextDialog(gCurrentText))
        return false;
    SaveTextSettings();
    if (gCurrentText.text.IsEmpty())
        return false;
    if (!editing)
    {
        Roles::Board().DeselectAllInWindow(page);
        return true;
    }
    const int index = figures->FindSelected(page, 0);
    RemoveForEdit(figures, page, index);
    gCurrentText.fitted = 0;
    TextFigureSpec spec = TextSpecFromSettings(gCurrentText.text);
    spec.x = gCurrentText.box.left;
    spec.y = gCurrentText.box.top;
    spec.width = 1;
    spec.autoSize = 1;
    // Undo takes the edit back to the text that was replaced.
    spec.replacedIndex = index;
    spec.draw = 1;
    if (AddTextFigureFromFont(BoardWindowOr(window), spec, gCurrentText.font) == 1)
        ChooseSelectToolWhenOffered();
    return false;
}

int StartTextTool(HWND window)
{
    if (!OpenTextDialog(window))
        return 0;
    const int page = GetPageNumber();
    CCanvasFigurePage* figures = MainFigures();
    if (gpPageDataManager != nullptr)
        gpPageDataManager->RedrawBoard(page, 0, 0);
    gnRecordAndDraw = 0;
    gCurrentText.fitted = 0;
    TextFigureSpec spec = TextSpecFromSettings(gCurrentText.text);
    spec.autoSize = 1;
    spec.draw = 1;
    if (AddTextFigureFromFont(BoardWindowOr(window), spec, gCurrentText.font) == 1 && figures != nullptr)
    {
        if (gCurrentText.leaderWidth > 0)
            figures->SetLeaderLineEnd(page, gCurrentText.leader);
        gnFloatingTextBox = figures->FindSelected(page, 0);
        figures->RemoveFigure(page, gnFloatingTextBox);
        SetToolType(ToolText);
    }
    gnRecordAndDraw = 1;
    return 1;
}

int TextTool(int page, HWND window, int x, int y, int button, int event)
{
    StepFloatingFigure(page, window, x, y, button, event, gnFloatingTextBox, kUndoAdded, false);
    return 1;
}

int ReapplyTextFigure(int mode, const char* text, int typeValue)
{
    CCanvasFigurePage* figures = MainFigures();
    if (figures == nullptr || gpPageDataManager == nullptr)
        return -1;
    const int page = GetPageNumber();
    CString kept;
    if (mode == 0 && typeValue != figures->GetSelectedTypeValue(page))
    {
        Roles::Board().DeselectAllInWindow(page);
        figures->SelectByShapeKey(page, typeValue);
    }
    if (!figures->LoadSelectedTextToEditor(page, FigureTextBox, 0) ||
        gpPageDataManager->GetSelectionKind(page, 0) != FigureTextBox)
        return -1;
    if (mode == 1)
    {
        typeValue = figures->GetSelectedTypeValue(page);
        text = gCurrentText.text;
    }
    kept = text != nullptr ? text : "";
    // An empty text would only delete the box.
    if (kept.IsEmpty())
        return -1;
    const int index = figures->FindSelected(page, 0);
    const int stickyId = RemoveForEdit(figures, page, index);
    Roles::Board().DeselectAllInWindow(page);
    const CurrentTextSettings& s = gCurrentText;
    TextFigureSpec spec = TextSpecFromSettings(kept);
    spec.x = s.box.left;
    spec.y = s.box.top;
    spec.width = s.box.right - s.box.left;
    spec.height = s.box.bottom - s.box.top;
    spec.faceName = s.font.lfFaceName;
    spec.fontHeight = s.font.lfHeight;
    spec.weight = s.font.lfWeight;
    spec.italic = s.font.lfItalic;
    spec.strikeOut = s.font.lfStrikeOut;
    spec.underline = s.font.lfUnderline;
    spec.backTransparent = s.backTransparent == 1 ? 1 : 0;
    spec.rebuild = 1;
    spec.replacedIndex = index;
    spec.typeValue = typeValue;
    spec.draw = 1;
    spec.stickyId = stickyId;
    if (AddTextFigure(ghAnnWnd, spec) == 1 && s.leaderWidth > 0)
        figures->SetLeaderLineEnd(page, s.leader);
    return typeValue;
}

// ---- the text placed by a rectangle -------------------------------------------

bool TextPlaceDragGeometry(int minimumSize, int x, int y, bool keepAspect)
{
    const int x0 = static_cast<int>(gBoardBand.startX), y0 = static_cast<int>(gBoardBand.startY);
    int w = std::abs(x - x0), h = std::abs(y - y0);
    const bool valid = w >= minimumSize && h >= minimumSize;
    CCanvasFigurePage* figures = MainFigures();
    if (keepAspect && figures != nullptr && gnPlacedText >= 0)
    {
        SIZE size = {0, 0};
        figures->FitTextToBox(GetPageNumber(), 0, 0, w, h, size, gnPlacedText);
        const int W = size.cx, H = size.cy;
        if (W > 0 && H > 0)
        {
            if (w * H / W < h)
                w = W * h / H;
            else
                h = w * H / W;
        }
    }
    const int left = x0 < x ? x0 : x0 - w;
    const int top = y0 < y ? y0 : y0 - h;
    grcTextPlace = RECT{AtHundred(left, gnScrollX), AtHundred(top, gnScrollY), AtHundred(left + w, gnScrollX),
                        AtHundred(top + h, gnScrollY)};
    return valid;
}

namespace {

const int kPlaceMinimum = 10;

void TextPlaceIdle(int page, int x, int y, int event)
{
    if (event == 1)
    {
        SetFigureCursor();
        StartFigureRubberBand(&gBoardBand, FigureRectangle, x, y, x, y);
        SetTextPhase(FigurePhasePlacing);
        if (gpPageDataManager != nullptr)
            gpPageDataManager->RedrawBoard(page, 0, 0);
    }
    else if (event == 7)
    {
        SetFigureCursor();
    }
}

int TextPlaceCreate(int page, HWND window, int x, int y, int button, int event)
{
    const bool valid = TextPlaceDragGeometry(kPlaceMinimum, x, y, false);
    if (event == 1)
    {
        SetFigureCursor();
        StopRubberBand(window, &gBoardBand, TRUE);
        SetTextPhase(FigurePhaseIdle);
        return 1;
    }
    if (event != 7)
        return 1;
    SetFigureCursor();
    if (button == 0)
        return 1;
    if (!valid)
    {
        MoveRubberBandEnd(window, &gBoardBand, x, y);
        return 1;
    }
    StopRubberBand(window, &gBoardBand, TRUE);
    CurrentTextSettings gallery = {};
    if (!Roles::Controller().GetGalleryText(gallery))
        return 0;
    gnRecordAndDraw = 0;
    TextFigureSpec spec = TextSpecFromValues(gallery);
    const LOGFONTA font = gallery.font;
    spec.x = grcTextPlace.left;
    spec.y = grcTextPlace.top;
    spec.width = grcTextPlace.right - grcTextPlace.left;
    spec.height = grcTextPlace.bottom - grcTextPlace.top;
    spec.rebuild = 0;
    spec.autoSize = 1;
    spec.fitted = 1;
    spec.replacedIndex = -1;
    spec.id = -1;
    spec.typeValue = 0;
    spec.draw = 0;
    CCanvasFigurePage* figures = MainFigures();
    if (AddTextFigureFromFont(window, spec, font) == 1 && figures != nullptr)
    {
        gnPlacedText = figures->FindSelected(page, 0);
        if (gnPlacedText >= 0)
        {
            SetTextPhase(FigurePhaseFollowing);
            SetBoardPaintEnabled(0);
        }
        else
        {
            if (HDC dc = ::GetDC(window))
            {
                figures->DrawFigure(page, dc, 0, 1, -1);
                ::ReleaseDC(window, dc);
            }
            Roles::Board().DeselectAllInWindow(page);
            ::RedrawBoard(window, false);
            SetTextPhase(FigurePhaseIdle);
        }
    }
    gnRecordAndDraw = 1;
    return 1;
}

void TextPlaceResize(int page, HWND window, int x, int y, int button, int event)
{
    const bool valid = TextPlaceDragGeometry(kPlaceMinimum, x, y, true);
    if (event == 1)
    {
        SetBoardPaintEnabled(1);
        SetFigureCursor();
        SetTextPhase(FigurePhaseIdle);
        gnPlacedText = -1;
        Roles::Board().DeselectAllInWindow(page);
        ::RedrawBoard(window, false);
        return;
    }
    CCanvasFigurePage* figures = MainFigures();
    if (event != 7 || button == 0 || !valid || figures == nullptr)
        return;
    const RECT r = grcTextPlace;
    const int n = gnPlacedText;
    DrawOverBackBuffer(window, [&](HDC dc) {
        figures->PlaceFigure(page, n, dc, r.left, r.top, r.right - r.left, r.bottom - r.top, 1, -1, 1);
    });
}

} // namespace

int TextPlaceTool(int page, HWND window, int x, int y, int button, int event)
{
    x = SnapToGridX(x);
    y = SnapToGridY(y);
    switch (GetFigureToolState())
    {
    case FigurePhaseIdle:
        TextPlaceIdle(page, x, y, event);
        return 1;
    case FigurePhasePlacing:
        return TextPlaceCreate(page, window, x, y, button, event);
    case FigurePhaseFollowing:
        TextPlaceResize(page, window, x, y, button, event);
        return 1;
    default:
        return 1;
    }
}
