#include "TextSettings.h"

#include "CanvasFigurePage.h"
#include "FigureDrawing.h"
#include "FigureRecord.h"
#include "PathHelpers.h"
#include "SettingsFile.h"

#include <cstdlib>
#include <cstring>

CurrentTextSettings gCurrentText = {
    CString(), RGB(0, 0, 0), RGB(255, 255, 255), 0, 1, 0, {}, {0, 0, 0, 0}, {0, 0}, 0, RGB(255, 0, 0), 0, 0};

namespace {

const char kSection[] = "Text";
const char kDefaultFace[] = "ＭＳ ゴシック";

struct FontKey
{
    const char* key;
    LONG LOGFONTA::*field;
};
const FontKey kLongKeys[] = {{"FontHeight", &LOGFONTA::lfHeight},
                             {"FontWidth", &LOGFONTA::lfWidth},
                             {"FontEscapement", &LOGFONTA::lfEscapement},
                             {"FontOrientation", &LOGFONTA::lfOrientation},
                             {"FontWeight", &LOGFONTA::lfWeight}};
struct ByteKey
{
    const char* key;
    BYTE LOGFONTA::*field;
};
const ByteKey kByteKeys[] = {{"FontItalic", &LOGFONTA::lfItalic},
                             {"FontUnderline", &LOGFONTA::lfUnderline},
                             {"FontStrikeOut", &LOGFONTA::lfStrikeOut},
                             {"FontCharSet", &LOGFONTA::lfCharSet},
                             {"FontOutPrecision", &LOGFONTA::lfOutPrecision},
                             {"FontClipPrecision", &LOGFONTA::lfClipPrecision},
                             {"FontQuality", &LOGFONTA::lfQuality},
                             {"FontPitchAndFamily", &LOGFONTA::lfPitchAndFamily}};

// The figure drawing's labels use the text tool's font and colours.
void ShareWithFigureDrawing()
{
    const CurrentTextSettings& s = gCurrentText;
    TextToolSettings& t = gTextToolSettings;
    std::memset(t.faceName, 0, sizeof(t.faceName));
    std::strncpy(t.faceName, s.font.lfFaceName, sizeof(t.faceName) - 1);
    t.height = std::abs(s.font.lfHeight);
    t.weight = s.font.lfWeight;
    t.italic = s.font.lfItalic;
    t.underline = s.font.lfUnderline;
    t.strikeOut = s.font.lfStrikeOut;
    t.textColour = s.textColour;
    t.backColour = s.backColour;
    t.backgroundOff = static_cast<uint8_t>(s.backTransparent == 1 ? 1 : 0);
    t.frameWidth = s.frameSize;
}

} // namespace

void LoadTextSettings()
{
    CurrentTextSettings& s = gCurrentText;
    s.textColour = static_cast<COLORREF>(IniGetInt(kSection, "Color", 0));
    s.backColour = static_cast<COLORREF>(IniGetInt(kSection, "BackColor", 0xFFFFFF));
    s.marker = IniGetInt(kSection, "Maker", 0);
    s.backTransparent = IniGetInt(kSection, "BackTrans", 0);
    s.frameSize = IniGetInt(kSection, "FrameSize", 1);
    s.leaderColour = static_cast<COLORREF>(IniGetInt(kSection, "DrawerColor", 255));
    s.leaderWidth = IniGetInt(kSection, "DrawerSize", 0);
    s.leaderState = 0;
    s.fitted = 0;
    LOGFONTA font = {};
    for (const FontKey& k : kLongKeys)
        font.*k.field = IniGetInt(kSection, k.key, k.field == &LOGFONTA::lfHeight ? 12 : 0);
    for (const ByteKey& k : kByteKeys)
        font.*k.field = static_cast<BYTE>(IniGetInt(kSection, k.key, 0));
    const char* face = IniGetStringDefault(kSection, "FontFaceName", kDefaultFace);
    std::strncpy(font.lfFaceName, face != nullptr && *face != '\0' ? face : kDefaultFace, LF_FACESIZE - 1);
    s.font = font;
    ShareWithFigureDrawing();
}

void SaveTextSettings()
{
    const CurrentTextSettings& s = gCurrentText;
    IniWriteInt(kSection, "Color", static_cast<int>(s.textColour));
    IniWriteInt(kSection, "BackColor", static_cast<int>(s.backColour));
    IniWriteInt(kSection, "Maker", s.marker);
    IniWriteInt(kSection, "BackTrans", s.backTransparent);
    IniWriteInt(kSection, "FrameSize", s.frameSize);
    IniWriteInt(kSection, "DrawerColor", static_cast<int>(s.leaderColour));
    IniWriteInt(kSection, "DrawerSize", s.leaderWidth);
    for (const FontKey& k : kLongKeys)
        IniWriteInt(kSection, k.key, s.font.*k.field);
    for (const ByteKey& k : kByteKeys)
        IniWriteInt(kSection, k.key, s.font.*k.field);
    IniWriteString(kSection, "FontFaceName", s.font.lfFaceName);
    ShareWithFigureDrawing();
}

int CCanvasFigurePage::LoadSelectedTextToEditor(int page, int kind, int mode) const
{
    if (kind != FigureTextBox)
        return 0;
    const int count = GetCount(page);
    for (int i = 0; i < count; ++i)
    {
        const CCanvasFigure* f = GetFigure(page, i);
        if (f == nullptr || f->IsEmptyOrRemoved() || !f->m_bSelected || f->GetTag() != kind)
            continue;
        const PageRecord& r = f->m_record;
        const int fitted = r.GetU8(FIG_TEXT_LAYOUT);
        if (mode == 1 && r.GetS16(FIG_TEXT_STICKY_INK_GROUP) != 0)
            return 0;
        if (mode != 0 && fitted == 1)
            return 0;
        CurrentTextSettings& s = gCurrentText;
        s.text = f->LockText();
        f->UnlockText();
        s.textColour = r.GetU32(FIG_COLOUR);
        s.backColour = r.GetU32(FIG_TEXT_BOX_COLOUR);
        s.backTransparent = r.GetU8(FIG_TEXT_BOX_SHAPE);
        s.frameSize = r.GetU8(FIG_TEXT_FRAME_WIDTH);
        s.marker = 0;
        s.box =
            RECT{r.GetS16(FIG_TEXT_LEFT), r.GetS16(FIG_TEXT_TOP), r.GetS16(FIG_TEXT_RIGHT), r.GetS16(FIG_TEXT_BOTTOM)};
        s.leader = POINT{r.GetS32(FIG_TEXT_LEADER_X), r.GetS32(FIG_TEXT_LEADER_Y)};
        s.leaderWidth = r.GetU8(FIG_TEXT_LEADER_WIDTH);
        s.leaderColour = r.GetU32(FIG_TEXT_LEADER_COLOUR);
        s.leaderState = r.GetU8(FIG_TEXT_HANDLE_STYLE);
        s.fitted = fitted;
        char face[FIG_TEXT_FACE_SIZE + 1];
        r.GetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, face, sizeof(face));
        LOGFONT lf;
        MakeLogFontForFace(lf, face);
        lf.lfHeight = -std::abs(static_cast<int>(r.GetS16(FIG_TEXT_FONT_HEIGHT)));
        lf.lfWidth = 0;
        lf.lfWeight = r.GetS32(FIG_TEXT_WEIGHT);
        lf.lfItalic = r.GetU8(FIG_TEXT_ITALIC);
        lf.lfUnderline = r.GetU8(FIG_TEXT_UNDERLINE);
        lf.lfStrikeOut = r.GetU8(FIG_TEXT_STRIKE_OUT);
        s.font = lf;
        return 1;
    }
    return 0;
}
