#include "PdfFigureExport.h"

#include "BoardValues.h"
#include "CanvasFigure.h"
#include "CanvasFigurePage.h"
#include "CurrentPage.h"
#include "DisplaySelection.h"
#include "FigureRecord.h"
#include "GlobalState.h"
#include "LibraryBinding.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "Roles.h"
#include "TimeStamps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kPdfFigureNoData[] = "保存するデータが存在しません。";
const char kPdfFigureSaveFailed[] = "保存に失敗しました。";

// The text of a failure: the lead text, the library's number and ")".
void PdfFigureReport(const char* lead, int number)
{
    char digits[10];
    FormatErrorNumber(digits, number);
    CString text(lead);
    text += digits;
    text += ")";
    ShowOkMessage(text, "");
}

// The entry points the figure export calls. The start-up binding only tells
// of a missing one and goes on, so it is looked for before anything is
// written: nothing is called through a null pointer.
bool PdfFigureEntriesBound()
{
    struct Entry
    {
        const char* name;
        bool bound;
    } entries[] = {{"PDF_open", lpfnPDF_open != nullptr},
                   {"PDF_close", lpfnPDF_close != nullptr},
                   {"PDF_set_Page", lpfnPDF_set_Page != nullptr},
                   {"PDF_set_title", lpfnPDF_set_title != nullptr},
                   {"PDF_set_subtitle", lpfnPDF_set_subtitle != nullptr},
                   {"PDF_set_creator", lpfnPDF_set_creator != nullptr},
                   {"PDF_write", lpfnPDF_write != nullptr}};
    CString missing;
    for (const Entry& e : entries)
    {
        if (e.bound)
            continue;
        if (!missing.IsEmpty())
            missing += ", ";
        missing += e.name;
        missing += "()";
    }
    if (missing.IsEmpty())
        return true;
    ShowOkMessage("VextrumPdf.dll: " + missing + " がありません。", "");
    return false;
}

void PdfFigureEnableBoard(BOOL enable)
{
    HWND board = Roles::Board().GetBoardWindow();
    if (board != NULL)
        ::EnableWindow(board, enable);
    Roles::Toolbar().Enable(enable);
}

int16_t PdfFigureFlipY(int y, int areaTop, int areaHeight)
{
    return static_cast<int16_t>(areaTop + areaHeight - y);
}

bool PdfFigureIsLine(uint16_t kind)
{
    return kind == PDF_KIND_LINE || (kind >= PDF_KIND_LINE_FIRST_ARROW && kind <= PDF_KIND_LINE_LAST_ARROW);
}

const char* PdfFigureErrorText(uint16_t kind)
{
    switch (kind)
    {
    case PDF_KIND_ELLIPSE:
    case PDF_KIND_FILLED_ELLIPSE:
        return "楕円書込失敗(";
    case PDF_KIND_RECTANGLE:
        return "四角書込失敗(";
    case PDF_KIND_FILLED_RECTANGLE:
        return "四角塗りつぶし書込失敗(";
    case PDF_KIND_TEXT:
    case PDF_KIND_STICKY_NOTE:
        return "文字列書込失敗(";
    default:
        return "直線書込失敗(";
    }
}

void PdfFigureLoadPage(int page)
{
    if (gpPageDataManager != nullptr)
        gpPageDataManager->LoadSelectionPage(page, "", nullptr, 0, 0, 0);
}

} // namespace

void FormatErrorNumber(char* buffer, int number)
{
    std::snprintf(buffer, 10, "%d", number);
}

bool BuildPdfElement(const PageRecord& r, int page, int areaTop, int areaHeight, PdfElement& e)
{
    const uint16_t kind = r.GetTag();
    std::memset(&e, 0, sizeof e);
    e.head.kind = kind;
    e.head.page = static_cast<uint16_t>(page);
    e.head.one = 1;
    e.head.lineColor = r.GetU32(FIG_COLOUR);
    e.head.lineType = r.GetU16(FIG_LINE_TYPE);
    auto flip = [&](int y) { return PdfFigureFlipY(y, areaTop, areaHeight); };

    if (kind == PDF_KIND_ELLIPSE || kind == PDF_KIND_FILLED_ELLIPSE)
    {
        // The record keeps the ellipse as its radii and centre already.
        PdfEllipseBody& b = e.body.ellipse;
        b.halfWidth = static_cast<uint16_t>(std::abs(r.GetS16(FIG_ELLIPSE_RADIUS_X)));
        b.halfHeight = static_cast<uint16_t>(std::abs(r.GetS16(FIG_ELLIPSE_RADIUS_Y)));
        b.copied20 = r.GetU16(20);
        b.fillMode = kind == PDF_KIND_FILLED_ELLIPSE ? 5 : 0;
        b.centerX = r.GetS16(FIG_ELLIPSE_CENTRE_X);
        b.centerY = flip(r.GetS16(FIG_ELLIPSE_CENTRE_Y));
        b.lineWidth = r.GetU16(FIG_ELLIPSE_WIDTH);
        b.rop = r.GetU32(FIG_ELLIPSE_PEN_MODE);
        if (kind == PDF_KIND_FILLED_ELLIPSE)
        {
            b.fillColor = r.GetU32(FIG_ELLIPSE2_FILL);
            b.endMark25 = 1;
        }
        else
            b.endMark04 = 1;
        return true;
    }
    if (kind == PDF_KIND_RECTANGLE || kind == PDF_KIND_FILLED_RECTANGLE)
    {
        PdfRectBody& b = e.body.rect;
        b.left = r.GetS16(FIG_RECT_LEFT);
        b.top = flip(r.GetS16(FIG_RECT_TOP));
        b.right = r.GetS16(FIG_RECT_RIGHT);
        b.bottom = flip(r.GetS16(FIG_RECT_BOTTOM));
        b.lineWidth = r.GetU16(FIG_RECT_WIDTH);
        b.rop = r.GetU32(FIG_RECT_PEN_MODE);
        if (kind == PDF_KIND_FILLED_RECTANGLE)
        {
            b.fillMode = 4;
            b.fillColor = r.GetU32(FIG_RECT2_FILL);
            b.endMark26 = 1;
        }
        else
            b.endMark06 = 1;
        return true;
    }
    if (PdfFigureIsLine(kind))
    {
        PdfLineBody& b = e.body.line;
        b.x1 = r.GetS16(FIG_LINE_X1);
        b.y1 = flip(r.GetS16(FIG_LINE_Y1));
        b.x2 = r.GetS16(FIG_LINE_X2);
        b.y2 = flip(r.GetS16(FIG_LINE_Y2));
        b.lineWidth = r.GetU16(FIG_LINE_WIDTH);
        b.rop = r.GetU32(FIG_LINE_PEN_MODE);
        b.endMark = 1;
        return true;
    }
    if (kind == PDF_KIND_TEXT || kind == PDF_KIND_STICKY_NOTE)
    {
        PdfTextBody& b = e.body.text;
        const int fontHeight = r.GetS16(FIG_TEXT_FONT_HEIGHT);
        // Hundredths of a millimetre per point, cut toward zero.
        const uint16_t size = static_cast<uint16_t>(static_cast<int>(fontHeight * 35.28));
        b.fontSize = b.fontSize2 = size;
        b.copied20 = r.GetU16(20);
        b.x = r.GetS16(FIG_TEXT_LEFT);
        b.y = flip(r.GetS16(FIG_TEXT_TOP) + fontHeight);
        b.fontHeight = static_cast<int16_t>(fontHeight);
        b.rop = r.GetU32(FIG_TEXT_PEN_MODE);
        b.copied36 = r.GetU32(36);
        b.textLength = r.GetU32(40);
        b.weight = r.GetU32(FIG_TEXT_WEIGHT);
        b.italic = r.GetU8(FIG_TEXT_ITALIC);
        b.underline = r.GetU8(FIG_TEXT_UNDERLINE);
        b.strikeOut = r.GetU8(FIG_TEXT_STRIKE_OUT);
        r.GetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, b.faceName, sizeof b.faceName);
        b.copied88 = r.GetU32(88);
        b.endMark92 = 1;
        b.endMark94 = 1;
        b.copied96 = r.GetU8(96);
        b.copied98 = r.GetU16(98);
        b.copied100 = r.GetU16(100);
        return true;
    }
    return false;
}

int WritePdfFigure(CCanvasFigure* figure, int page)
{
    if (figure == nullptr || figure->IsEmptyOrRemoved())
        return 0;
    PdfElement element;
    if (!BuildPdfElement(figure->m_record, page, gnBoardTop, gnBoardHeight, element))
        return 0;
    const uint16_t kind = element.head.kind;
    const bool text = kind == PDF_KIND_TEXT || kind == PDF_KIND_STICKY_NOTE;
    HGLOBAL textMemory = figure->m_hPayload;
    if (text)
    {
        if (textMemory == nullptr)
            return 0;
        element.textPointer = static_cast<const char*>(::GlobalLock(textMemory));
        if (element.textPointer == nullptr)
            return 0;
    }
    const int answer = lpfnPDF_write(&element, 0, 0);
    if (text)
        ::GlobalUnlock(textMemory);
    if (answer != 0)
    {
        PdfFigureReport(PdfFigureErrorText(kind), answer);
        return 0;
    }
    return 1;
}

int WritePdfFigureList(int page)
{
    CCanvasFigurePage* figures = MainFigures();
    if (figures == nullptr)
        return 0;
    const int count = figures->GetCount(page);
    for (int n = 0; n < count; ++n)
        WritePdfFigure(figures->GetFigure(page, n), page);
    return 1;
}

int WritePdfPageFigures(int page)
{
    WritePdfFigureList(page);
    return 1;
}

int WritePdfPages()
{
    // Every page is loaded over the board: not over one that could not be
    // written (the user was told).
    if (gpPageDataManager != nullptr && !gpPageDataManager->SaveBeforeLeaving(GetPageNumber()))
        return 0;
    int result = 1;
    const int count = GetPageCount();
    for (int page = 1; page <= count; ++page)
    {
        PdfFigureLoadPage(page);
        if (page == count && gpPageDataManager != nullptr && gpPageDataManager->IsPageEmpty(page, 0))
            break;
        const int created = lpfnPDF_set_Page(gnBoardWidth, gnBoardHeight, 0, 0, 0, 0);
        if (created != page)
        {
            PdfFigureReport("ページ作成失敗(", created);
            result = 0;
            break;
        }
        if (gpPageDataManager != nullptr && !gpPageDataManager->IsPageEmpty(page, 3))
            WritePdfPageFigures(page);
    }
    PdfFigureLoadPage(GetPageNumber());
    return result;
}

int WritePdfDocument(const char* path)
{
    if (!PdfFigureEntriesBound())
        return 0;
    int answer = lpfnPDF_open(path, "wb");
    if (answer != 0)
    {
        PdfFigureReport(" オープン失敗(", answer);
        return 0;
    }
    struct Info
    {
        PFN_PDF_set_text set;
        const char* text;
        const char* failure;
    } infos[] = {{lpfnPDF_set_title, "Vextrumﾌﾟﾛ", "ドキュメントタイトル指定失敗("},
                 {lpfnPDF_set_subtitle, "2.0", "ドキュメントサブタイトル指定失敗("},
                 {lpfnPDF_set_creator, "Vextrum", "作成者指定失敗("}};
    for (const Info& info : infos)
    {
        if (*info.text == '\0')
            continue;
        answer = info.set(info.text);
        if (answer != 0)
        {
            PdfFigureReport(info.failure, answer);
            lpfnPDF_close();
            return 0;
        }
    }
    IPrompts& prompts = Roles::Prompts();
    prompts.ShowProgress(0, 2 * GetPageCount() + 2, 1, "データを保存中です。");
    // A page that could not be made leaves the document short of it: that
    // is a failure, not a saved document.
    const int pages = WritePdfPages();
    prompts.CloseProgress();
    answer = lpfnPDF_close();
    if (answer != 0)
    {
        PdfFigureReport("ＰＤＦファイルクローズ失敗(", answer);
        return 0;
    }
    return pages;
}

void ExportPdfWithDialog()
{
    if (gpPageDataManager == nullptr || gpPageDataManager->IsWhiteboardEmpty())
    {
        ShowOkMessage(kPdfFigureNoData, "");
        return;
    }
    PdfFigureEnableBoard(FALSE);
    CString path;
    if (Roles::Prompts().FileDialog(false, "pdf", MakeTimeStampYMDHM(), "pdf (*.pdf)|*.pdf||", "ファイルの保存",
                                    &path) &&
        WritePdfDocument(path) == 0)
        ShowOkMessage(kPdfFigureSaveFailed, "");
    PdfFigureEnableBoard(TRUE);
}
