#include "ShapeTemplates.h"

#include "BoardValues.h"
#include "CanvasFigure.h"
#include "FigureDrawing.h"
#include "FigureRecord.h"
#include "FileHelpers.h"
#include "PathRecorder.h"
#include "Roles.h"
#include "ShapePropDlg.h"
#include "VextrumDlg.h"
#include "ViewState.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

ShapeTemplateStore gShapeTemplates;

struct TemplateKeyword
{
    const char* text;
    int value;
};

// Tried in this order: a longer keyword comes before the shorter one it
// holds, so that the longer one decides.
const TemplateKeyword kTemplateKinds[] = {
    {"DbsCIDLineHV", DbsCIDLineHV},     {"DbsCIDArrowOneHV", DbsCIDArrowOneHV}, {"DbsCIDArrowTwoHV", DbsCIDArrowTwoHV},
    {"DbsCIDLine", DbsCIDLine},         {"DbsCIDArrowOne", DbsCIDArrowOne},     {"DbsCIDArrowTwo", DbsCIDArrowTwo},
    {"DbsCIDPolyLine", DbsCIDPolyLine},
};

const TemplateKeyword kTemplateOptions[] = {
    {"縦横同一", 1}, {"中心基点", 2}, {"自由多角形", 1}, {"連続曲線閉", 3}, {"連続曲線", 2}, {"分度器", 4},
};

const TemplateKeyword kTemplateCommands[] = {
    {"GPATH_BEGIN", GPATH_BEGIN},     {"GPATH_START", GPATH_START},
    {"GPATH_CLOSE", GPATH_CLOSE},     {"GPATH_END", GPATH_END},
    {"GPATH_SETPOS", GPATH_SETPOS},   {"GPATH_LINES", GPATH_LINES},
    {"GPATH_POLYGON", GPATH_POLYGON}, {"GPATH_CURVECLOSE", GPATH_CURVECLOSE},
    {"GPATH_CURVE", GPATH_CURVE},     {"GPATH_RECTANGLE", GPATH_RECTANGLE},
    {"GPATH_ELLIPSE", GPATH_ELLIPSE}, {"GPATH_ARC", GPATH_ARC},
    {"GPATH_PIE", GPATH_PIE},
};

template <size_t N>
int FirstKeywordIn(const std::vector<const char*>& lines, const TemplateKeyword (&table)[N], int none)
{
    for (const char* line : lines)
        for (const TemplateKeyword& k : table)
            if (FindMultiByteText(line, k.text) >= 0)
                return k.value;
    return none;
}

// The C library's decimal reading: blanks, a sign, digits up to the first
// other character; no digits read as 0. Beyond the int range it stops at the
// range's end.
int TemplateNumber(const char* text, const char* end)
{
    while (text < end && (*text == ' ' || (*text >= '\t' && *text <= '\r')))
        ++text;
    bool negative = false;
    if (text < end && (*text == '+' || *text == '-'))
        negative = *text++ == '-';
    long long value = 0;
    while (text < end && *text >= '0' && *text <= '9')
    {
        value = value * 10 + (*text++ - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

// The six values after the keyword at `start`: each begins after a comma and
// ends before the next comma, or before ")" where no comma follows.
bool ReadTemplateValues(const char* start, int values[6])
{
    const char* position = start;
    for (int i = 0; i < 6; ++i)
    {
        const char* open = std::strchr(position + 1, ',');
        if (open == nullptr)
            return false;
        const char* close = std::strchr(open + 1, ',');
        if (close == nullptr)
            close = std::strchr(open + 1, ')');
        if (close == nullptr)
            return false;
        values[i] = TemplateNumber(open + 1, close);
        position = open;
    }
    return true;
}

bool ShapeTemplateInStore(int templateNumber)
{
    return templateNumber >= 0 && templateNumber < static_cast<int>(gShapeTemplates.kinds.size()) &&
           gShapeTemplates.kinds[templateNumber] != 0;
}

// Keeps the board's view values at 100 % without scroll while a cell is drawn.
class TemplateViewAtHundred
{
public:
    TemplateViewAtHundred()
        : m_zoom(gnZoomPercent), m_offsetX(gnDrawOffsetX), m_offsetY(gnDrawOffsetY),
          m_target(BoardDrawState.gdiplusTarget)
    {
        gnZoomPercent = 100;
        gnDrawOffsetX = gnDrawOffsetY = 0;
        BoardDrawState.gdiplusTarget = 0;
    }
    ~TemplateViewAtHundred()
    {
        gnZoomPercent = m_zoom;
        gnDrawOffsetX = m_offsetX;
        gnDrawOffsetY = m_offsetY;
        BoardDrawState.gdiplusTarget = m_target;
    }

private:
    int m_zoom, m_offsetX, m_offsetY, m_target;
};

} // namespace

int FindMultiByteText(const char* text, const char* keyword)
{
    if (text == nullptr || keyword == nullptr)
        return -1;
    const size_t length = std::strlen(keyword);
    for (const char* p = text; *p != '\0';)
    {
        if (std::strncmp(p, keyword, length) == 0)
            return static_cast<int>(p - text);
        // A lead byte and its trail byte are one character.
        p += ::IsDBCSLeadByteEx(932, static_cast<BYTE>(*p)) && p[1] != '\0' ? 2 : 1;
    }
    return -1;
}

int FindShapeTemplateKind(const std::vector<const char*>& lines)
{
    return FirstKeywordIn(lines, kTemplateKinds, FigurePath);
}

int FindShapeTemplateOption(const std::vector<const char*>& lines)
{
    return FirstKeywordIn(lines, kTemplateOptions, 0);
}

bool ParseShapeTemplateCommand(const char* line, int& code, int values[6])
{
    for (const TemplateKeyword& k : kTemplateCommands)
    {
        // A keyword that starts the line is no command: a command line has
        // something before it, a brace or a call.
        const int at = FindMultiByteText(line, k.text);
        if (at < 1)
            continue;
        int read[6];
        if (!ReadTemplateValues(line + at, read))
            continue;
        code = k.value;
        std::memcpy(values, read, sizeof read);
        return true;
    }
    return false;
}

const ShapeTemplateStore& GetShapeTemplateStore()
{
    return gShapeTemplates;
}

bool LoadShapeTemplateFile(const char* path, int templateNumber)
{
    if (path == nullptr || templateNumber < 0)
        return false;
    if (!gShapeTemplates.commands.empty() && templateNumber <= gShapeTemplates.commands.back().templateNumber)
        return false;
    FILE* file = std::fopen(path, "rt");
    if (file == nullptr)
        return false;
    std::vector<std::string> lines;
    char buffer[SHAPE_TEMPLATE_LINE_SIZE];
    while (ReadTextLine(buffer, SHAPE_TEMPLATE_LINE_SIZE, file))
        lines.emplace_back(buffer);
    std::fclose(file);

    std::vector<const char*> texts;
    for (const std::string& line : lines)
        texts.push_back(line.c_str());
    const int kind = FindShapeTemplateKind(texts);
    const int option = FindShapeTemplateOption(texts);

    bool stored = false;
    for (const char* line : texts)
    {
        ShapeTemplateCommand command = {templateNumber, 0, {0, 0, 0, 0, 0, 0}};
        if (!ParseShapeTemplateCommand(line, command.code, command.values))
            continue;
        if (!stored)
        {
            if (static_cast<int>(gShapeTemplates.kinds.size()) <= templateNumber)
            {
                gShapeTemplates.kinds.resize(templateNumber + 1, 0);
                gShapeTemplates.options.resize(templateNumber + 1, 0);
            }
            gShapeTemplates.kinds[templateNumber] = kind;
            gShapeTemplates.options[templateNumber] = option;
            stored = true;
        }
        gShapeTemplates.commands.push_back(command);
        ++gShapeTemplates.count;
    }
    return stored;
}

void ClearShapeTemplates()
{
    gShapeTemplates = ShapeTemplateStore();
}

void ReplayShapeTemplate(int templateNumber)
{
    bool begun = false;
    for (const ShapeTemplateCommand& c : gShapeTemplates.commands)
    {
        if (c.templateNumber > templateNumber)
            break;
        if (c.templateNumber != templateNumber)
            continue;
        // Each template on a recording of its own: one without a BEGIN of its
        // own never adds to the path of the one replayed before.
        if (!begun)
            RecordPathCommand(GPATH_BEGIN);
        begun = true;
        RecordPathCommand(c.code, c.values[0], c.values[1], c.values[2], c.values[3], c.values[4], c.values[5]);
    }
}

int SelectShapeTemplate(int templateNumber)
{
    if (!ShapeTemplateInStore(templateNumber))
        return 0;
    if (gpMainDlg != NULL)
        gToolChoice.FigureSubMode = gShapeTemplates.options[templateNumber];
    return gShapeTemplates.kinds[templateNumber];
}

void DrawShapeTemplatePreview(HDC targetDC, int templateNumber, int x, int y, int width, int height, int selected)
{
    if (targetDC == NULL || !ShapeTemplateInStore(templateNumber) || width <= 0 || height <= 0)
        return;
    const int kind = gShapeTemplates.kinds[templateNumber];
    const ShapeSettingsValues settings = ShapeSettingsValues::Load();
    const COLORREF lineColour = CShapePropDlg::CurrentLineColour();
    const int lineWidth = CShapePropDlg::CurrentLineWidth();

    // The board's work surface with a bitmap of the cell's size; without a
    // board a memory DC of our own.
    HDC work = Roles::Board().BorrowLayerDC();
    const bool ownDC = work == NULL;
    if (ownDC)
        work = ::CreateCompatibleDC(targetDC);
    if (work == NULL)
        return;
    HBITMAP bitmap = ::CreateCompatibleBitmap(targetDC, width, height);
    if (bitmap == NULL)
    {
        if (ownDC)
            ::DeleteDC(work);
        return;
    }
    HGDIOBJ oldBitmap = ::SelectObject(work, bitmap);

    // A light line colour shows on grey, any other on the light background.
    const bool light = GetGValue(lineColour) > 200 && (GetRValue(lineColour) > 200 || GetBValue(lineColour) > 200);
    HBRUSH back = ::CreateSolidBrush(light ? RGB(0x80, 0x80, 0x80) : RGB(0xE7, 0xE7, 0xE7));
    RECT all = {0, 0, width, height};
    ::FillRect(work, &all, back);
    ::DeleteObject(back);

    int drawWidth = lineWidth;
    int margin = 0, w = width, h = height;
    if (selected)
    {
        margin = lineWidth;
        w = width - 2 * lineWidth;
        h = height - 2 * lineWidth;
    }
    else if (lineWidth > 0)
        drawWidth = 3;
    const int cx = margin + w / 2, cy = margin + h / 2;
    const int left = cx - w * 7 / 20, right = left + w * 7 / 10;
    const int boxTop = cy - h * 7 / 20, boxBottom = boxTop + h * 7 / 10;
    // The kinds locked to the axes preview as a horizontal line.
    const bool level = FigureTraitsOf(static_cast<uint16_t>(kind)).axisLocked;
    const int top = level ? cy : boxTop, bottom = level ? cy : boxBottom;
    const int rop = settings.maskPen != 0 ? R2_MASKPEN : R2_COPYPEN;

    {
        TemplateViewAtHundred view;
        if (kind == FigurePath || kind == DbsCIDPolyLine)
        {
            const bool polyline = kind == DbsCIDPolyLine;
            ReplayShapeTemplate(templateNumber);
            CCanvasFigure figure;
            PageRecord& r = figure.m_record;
            r.SetTag(FigurePath);
            r.SetU32(FIG_COLOUR, lineColour);
            r.SetS16(FIG_LINE_TYPE, static_cast<int16_t>(settings.lineType));
            r.SetS16(FIG_RECT_LEFT, static_cast<int16_t>(left));
            r.SetS16(FIG_RECT_TOP, static_cast<int16_t>(boxTop));
            r.SetS16(FIG_RECT_RIGHT, static_cast<int16_t>(right));
            r.SetS16(FIG_RECT_BOTTOM, static_cast<int16_t>(boxBottom));
            r.SetS16(FIG_RECT_WIDTH, static_cast<int16_t>(drawWidth));
            r.SetS32(FIG_RECT_PEN_MODE, rop);
            r.SetU32(FIG_RECT2_FILL, settings.fillColour);
            r.SetU8(FIG_PATH_FILL_ONLY, static_cast<uint8_t>(polyline ? 0 : settings.fill));
            r.SetS16(FIG_PATH_FILL_STYLE, static_cast<int16_t>(polyline ? 0 : settings.pattern));
            r.SetS16(FIG_PATH_START_CAP, static_cast<int16_t>(settings.startCap));
            r.SetS16(FIG_PATH_END_CAP, static_cast<int16_t>(settings.endCap));
            r.SetU32(FIG_PATH_HATCH_BACK, settings.patternColour);
            r.SetS16(FIG_PATH_TRANSPARENCY, static_cast<int16_t>(settings.transparency));
            r.SetS16(FIG_PATH_ANGLE, 0);
            r.SetS16(FIG_PATH_FRAME_WIDTH, static_cast<int16_t>(w * 7 / 10));
            r.SetS16(FIG_PATH_FRAME_HEIGHT, static_cast<int16_t>(h * 7 / 10));
            figure.m_nInitCount = 1;
            figure.m_bExists = 1;
            if (figure.LoadPathWords(nullptr, false, 0, 0) > 0)
                DrawPathFigure(figure, work, 0, 0, 0);
        }
        else
        {
            DrawFigureShape(work, static_cast<uint16_t>(kind), left, top, right, bottom, settings.lineType, drawWidth,
                            lineColour, 0, 0, 0, rop, 0, 0, nullptr, nullptr, nullptr, 0, 0, 0, settings.transparency);
        }
    }

    ::BitBlt(targetDC, x, y, width, height, work, 0, 0, SRCCOPY);
    ::SelectObject(work, oldBitmap);
    ::DeleteObject(bitmap);
    if (ownDC)
        ::DeleteDC(work);
}
