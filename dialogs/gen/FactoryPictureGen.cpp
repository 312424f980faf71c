// Draws the factory pictures of the picture pickers into a data folder
// (normally data/CommonAppData): clip art a teacher uses in "Picture",
// whiteboard backgrounds at the board's size in "background", and marks and
// praise pictures for the picture stamp in "Stamp", each under the Japanese
// name a user looks for, some in subfolders by theme. Every picture has a
// white or plain first pixel, which the stamp loader takes as transparent.
// Run by scripts/gen-factory-pictures.sh.
#include <windows.h>

#include <gdiplus.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace Gdiplus;

namespace {

const float kPi = 3.14159265f;

bool EncoderOf(const wchar_t* mime, CLSID* clsid)
{
    UINT count = 0, bytes = 0;
    if (GetImageEncodersSize(&count, &bytes) != Ok || bytes == 0)
        return false;
    std::vector<BYTE> buffer(bytes);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    GetImageEncoders(count, bytes, codecs);
    for (UINT i = 0; i < count; ++i)
        if (wcscmp(codecs[i].MimeType, mime) == 0)
        {
            *clsid = codecs[i].Clsid;
            return true;
        }
    return false;
}

struct Picture
{
    const wchar_t* folder; // "Picture", "background" or "Stamp"
    const wchar_t* name;   // ".png" or ".jpg", in a subfolder of the folder or not
    int width;
    int height;
    Color ground;
    std::function<void(Graphics&, float, float)> draw;
};

bool Save(Bitmap& bitmap, const std::wstring& path)
{
    const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, L".jpg") == 0;
    CLSID clsid;
    if (!EncoderOf(jpeg ? L"image/jpeg" : L"image/png", &clsid))
        return false;
    EncoderParameters parameters;
    ULONG quality = 85;
    parameters.Count = 1;
    parameters.Parameter[0].Guid = EncoderQuality;
    parameters.Parameter[0].Type = EncoderParameterValueTypeLong;
    parameters.Parameter[0].NumberOfValues = 1;
    parameters.Parameter[0].Value = &quality;
    return bitmap.Save(path.c_str(), &clsid, jpeg ? &parameters : nullptr) == Ok;
}

// Makes the folders of a file's path that do not exist yet.
void CreateFoldersOf(const std::wstring& file)
{
    for (size_t at = file.find(L'\\'); at != std::wstring::npos; at = file.find(L'\\', at + 1))
        CreateDirectoryW(file.substr(0, at).c_str(), nullptr);
}

// For messages: the names are Japanese.
std::string Utf8(const std::wstring& text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], n, nullptr, nullptr);
    return out;
}

// ---- drawing helpers ----------------------------------------------------------

void Polygon(Graphics& g, const std::vector<PointF>& points, Color fill, Color line, float width)
{
    SolidBrush brush(fill);
    g.FillPolygon(&brush, points.data(), (INT)points.size());
    if (width > 0)
    {
        Pen pen(line, width);
        pen.SetLineJoin(LineJoinRound);
        g.DrawPolygon(&pen, points.data(), (INT)points.size());
    }
}

void Disc(Graphics& g, float cx, float cy, float r, Color fill)
{
    SolidBrush brush(fill);
    g.FillEllipse(&brush, cx - r, cy - r, 2 * r, 2 * r);
}

void Ring(Graphics& g, float cx, float cy, float r, Color colour, float width)
{
    Pen pen(colour, width);
    g.DrawEllipse(&pen, cx - r, cy - r, 2 * r, 2 * r);
}

void Line(Graphics& g, float x1, float y1, float x2, float y2, Color colour, float width)
{
    Pen pen(colour, width);
    pen.SetStartCap(LineCapRound);
    pen.SetEndCap(LineCapRound);
    g.DrawLine(&pen, x1, y1, x2, y2);
}

// Text through GDI on the picture's device context: the drawing library's
// own text output finds no font under Wine.
void Text(Graphics& g, const wchar_t* text, float cx, float cy, float size, Color colour, bool bold = true)
{
    HDC dc = g.GetHDC();
    HFONT font = CreateFontW(-(int)size, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(colour.GetR(), colour.GetG(), colour.GetB()));
    RECT box = {(LONG)(cx - 400), (LONG)(cy - size), (LONG)(cx + 400), (LONG)(cy + size)};
    DrawTextW(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
    g.ReleaseHDC(dc);
}

// A five-pointed star of outer radius r.
std::vector<PointF> Star(float cx, float cy, float r, int points = 5, float inner = 0.45f)
{
    std::vector<PointF> p;
    for (int i = 0; i < 2 * points; ++i)
    {
        const float a = -kPi / 2 + i * kPi / points;
        const float rr = i % 2 == 0 ? r : r * inner;
        p.push_back(PointF(cx + rr * std::cos(a), cy + rr * std::sin(a)));
    }
    return p;
}

// A thick arrow pointing right inside the square of side s, turned by angle.
std::vector<PointF> Arrow(float s, float angle)
{
    const float c = s / 2;
    std::vector<PointF> p = {{0.12f, 0.38f}, {0.55f, 0.38f}, {0.55f, 0.18f}, {0.90f, 0.50f},
                             {0.55f, 0.82f}, {0.55f, 0.62f}, {0.12f, 0.62f}};
    for (PointF& q : p)
    {
        const float x = q.X * s - c, y = q.Y * s - c;
        q = PointF(c + x * std::cos(angle) - y * std::sin(angle), c + x * std::sin(angle) + y * std::cos(angle));
    }
    return p;
}

void Heart(Graphics& g, float cx, float cy, float r, Color fill)
{
    GraphicsPath path;
    path.AddBezier(cx, cy + r, cx - 1.6f * r, cy - 0.1f * r, cx - 0.9f * r, cy - 1.2f * r, cx, cy - 0.45f * r);
    path.AddBezier(cx, cy - 0.45f * r, cx + 0.9f * r, cy - 1.2f * r, cx + 1.6f * r, cy - 0.1f * r, cx, cy + r);
    SolidBrush brush(fill);
    g.FillPath(&brush, &path);
}

void Gradient(Graphics& g, float x, float y, float w, float h, Color top, Color bottom)
{
    LinearGradientBrush brush(PointF(x, y), PointF(x, y + h + 1), top, bottom);
    g.FillRectangle(&brush, x, y, w, h);
}

void Cloud(Graphics& g, float x, float y, float s)
{
    const Color white(235, 255, 255, 255);
    Disc(g, x, y, 0.5f * s, white);
    Disc(g, x + 0.5f * s, y - 0.2f * s, 0.6f * s, white);
    Disc(g, x + 1.1f * s, y, 0.45f * s, white);
}

// ---- the pictures ---------------------------------------------------------------

const Color kWhite(255, 255, 255);
const Color kRed(220, 30, 30);
const Color kBlue(30, 80, 200);
const Color kGreen(40, 150, 60);
const Color kYellow(250, 210, 30);
const Color kOrange(240, 140, 20);
const Color kDark(40, 40, 40);

std::vector<Picture> ClipArt()
{
    std::vector<Picture> list;
    auto add = [&](const wchar_t* name, std::function<void(Graphics&, float, float)> draw) {
        list.push_back({L"Picture", name, 200, 200, kWhite, draw});
    };
    const wchar_t* arrows[] = {L"矢印\\右向きの矢印.png", L"矢印\\下向きの矢印.png", L"矢印\\左向きの矢印.png",
                               L"矢印\\上向きの矢印.png"};
    for (int i = 0; i < 4; ++i)
        add(arrows[i], [i](Graphics& g, float w, float) { Polygon(g, Arrow(w, i * kPi / 2), kBlue, kDark, 4); });
    add(L"矢印\\曲がった矢印.png", [](Graphics& g, float w, float) {
        Pen pen(kRed, 18);
        g.DrawArc(&pen, 0.15f * w, 0.25f * w, 0.65f * w, 0.6f * w, 180, 160);
        Polygon(g, {{0.70f * w, 0.22f * w}, {0.92f * w, 0.42f * w}, {0.64f * w, 0.50f * w}}, kRed, kRed, 0);
    });
    add(L"記号\\丸.png", [](Graphics& g, float w, float) { Ring(g, w / 2, w / 2, 0.36f * w, kRed, 22); });
    add(L"記号\\バツ.png", [](Graphics& g, float w, float) {
        Line(g, 0.2f * w, 0.2f * w, 0.8f * w, 0.8f * w, kBlue, 24);
        Line(g, 0.8f * w, 0.2f * w, 0.2f * w, 0.8f * w, kBlue, 24);
    });
    add(L"記号\\三角.png", [](Graphics& g, float w, float) {
        Pen pen(kGreen, 18);
        pen.SetLineJoin(LineJoinRound);
        PointF p[] = {{0.5f * w, 0.14f * w}, {0.88f * w, 0.8f * w}, {0.12f * w, 0.8f * w}};
        g.DrawPolygon(&pen, p, 3);
    });
    add(L"記号\\チェック.png", [](Graphics& g, float w, float) {
        Pen pen(kRed, 22);
        pen.SetLineJoin(LineJoinRound);
        pen.SetStartCap(LineCapRound);
        pen.SetEndCap(LineCapRound);
        PointF p[] = {{0.18f * w, 0.52f * w}, {0.42f * w, 0.78f * w}, {0.84f * w, 0.2f * w}};
        g.DrawLines(&pen, p, 3);
    });
    add(L"星.png",
        [](Graphics& g, float w, float) { Polygon(g, Star(w / 2, 0.53f * w, 0.44f * w), kYellow, kOrange, 6); });
    add(L"ハート.png", [](Graphics& g, float w, float) { Heart(g, w / 2, 0.5f * w, 0.38f * w, Color(235, 70, 120)); });
    add(L"記号\\はてな.png", [](Graphics& g, float w, float) {
        Disc(g, w / 2, w / 2, 0.42f * w, kBlue);
        Text(g, L"?", w / 2, w / 2 + 4, 0.6f * w, kWhite);
    });
    add(L"記号\\びっくり.png", [](Graphics& g, float w, float) {
        Polygon(g, {{0.5f * w, 0.1f * w}, {0.92f * w, 0.86f * w}, {0.08f * w, 0.86f * w}}, kYellow, kDark, 8);
        Text(g, L"!", w / 2, 0.6f * w, 0.45f * w, kDark);
    });
    add(L"電球.png", [](Graphics& g, float w, float) {
        Disc(g, w / 2, 0.4f * w, 0.28f * w, Color(255, 230, 90));
        SolidBrush base(Color(150, 150, 160));
        g.FillRectangle(&base, 0.38f * w, 0.62f * w, 0.24f * w, 0.2f * w);
        for (int i = 0; i < 3; ++i)
            Line(g, 0.38f * w, (0.67f + 0.06f * i) * w, 0.62f * w, (0.67f + 0.06f * i) * w, kDark, 3);
        for (int i = 0; i < 5; ++i)
        {
            const float a = kPi + i * kPi / 4;
            Line(g, w / 2 + 0.33f * w * std::cos(a), 0.4f * w + 0.33f * w * std::sin(a),
                 w / 2 + 0.44f * w * std::cos(a), 0.4f * w + 0.44f * w * std::sin(a), kOrange, 6);
        }
    });
    add(L"時計.png", [](Graphics& g, float w, float) {
        Disc(g, w / 2, w / 2, 0.43f * w, Color(245, 245, 245));
        Ring(g, w / 2, w / 2, 0.43f * w, kDark, 8);
        for (int i = 0; i < 12; ++i)
        {
            const float a = i * kPi / 6;
            Line(g, w / 2 + 0.34f * w * std::cos(a), w / 2 + 0.34f * w * std::sin(a), w / 2 + 0.39f * w * std::cos(a),
                 w / 2 + 0.39f * w * std::sin(a), kDark, 4);
        }
        Line(g, w / 2, w / 2, w / 2 - 0.17f * w, w / 2 - 0.12f * w, kDark, 8);
        Line(g, w / 2, w / 2, w / 2 + 0.2f * w, w / 2 - 0.24f * w, kDark, 5);
    });
    add(L"鉛筆.png", [](Graphics& g, float w, float) {
        g.TranslateTransform(w / 2, w / 2);
        g.RotateTransform(-45);
        Polygon(g, {{-0.4f * w, -0.08f * w}, {0.22f * w, -0.08f * w}, {0.22f * w, 0.08f * w}, {-0.4f * w, 0.08f * w}},
                kYellow, kDark, 3);
        Polygon(g, {{0.22f * w, -0.08f * w}, {0.42f * w, 0}, {0.22f * w, 0.08f * w}}, Color(240, 210, 170), kDark, 3);
        Polygon(g, {{0.36f * w, -0.025f * w}, {0.42f * w, 0}, {0.36f * w, 0.025f * w}}, kDark, kDark, 1);
        Polygon(g, {{-0.46f * w, -0.08f * w}, {-0.4f * w, -0.08f * w}, {-0.4f * w, 0.08f * w}, {-0.46f * w, 0.08f * w}},
                Color(240, 150, 170), kDark, 3);
        g.ResetTransform();
    });
    add(L"本.png", [](Graphics& g, float w, float) {
        Polygon(g, {{0.1f * w, 0.25f * w}, {0.5f * w, 0.32f * w}, {0.5f * w, 0.85f * w}, {0.1f * w, 0.78f * w}},
                Color(250, 250, 240), kDark, 5);
        Polygon(g, {{0.9f * w, 0.25f * w}, {0.5f * w, 0.32f * w}, {0.5f * w, 0.85f * w}, {0.9f * w, 0.78f * w}},
                Color(250, 250, 240), kDark, 5);
        for (int i = 0; i < 4; ++i)
        {
            const float y = (0.42f + 0.09f * i) * w;
            Line(g, 0.17f * w, y, 0.43f * w, y + 0.04f * w, Color(120, 120, 120), 3);
            Line(g, 0.57f * w, y + 0.04f * w, 0.83f * w, y, Color(120, 120, 120), 3);
        }
    });
    add(L"りんご.png", [](Graphics& g, float w, float) {
        Disc(g, 0.4f * w, 0.58f * w, 0.28f * w, kRed);
        Disc(g, 0.6f * w, 0.58f * w, 0.28f * w, kRed);
        Line(g, 0.5f * w, 0.32f * w, 0.54f * w, 0.16f * w, Color(110, 70, 30), 7);
        SolidBrush leaf(kGreen);
        g.FillEllipse(&leaf, 0.55f * w, 0.14f * w, 0.2f * w, 0.1f * w);
    });
    add(L"花.png", [](Graphics& g, float w, float) {
        Line(g, w / 2, w / 2, w / 2, 0.95f * w, kGreen, 8);
        for (int i = 0; i < 6; ++i)
        {
            const float a = i * kPi / 3;
            Disc(g, w / 2 + 0.18f * w * std::cos(a), 0.4f * w + 0.18f * w * std::sin(a), 0.13f * w,
                 Color(240, 120, 170));
        }
        Disc(g, w / 2, 0.4f * w, 0.1f * w, kYellow);
    });
    add(L"太陽.png", [](Graphics& g, float w, float) {
        for (int i = 0; i < 12; ++i)
        {
            const float a = i * kPi / 6;
            Line(g, w / 2 + 0.3f * w * std::cos(a), w / 2 + 0.3f * w * std::sin(a), w / 2 + 0.45f * w * std::cos(a),
                 w / 2 + 0.45f * w * std::sin(a), kOrange, 8);
        }
        Disc(g, w / 2, w / 2, 0.25f * w, kYellow);
    });
    add(L"家.png", [](Graphics& g, float w, float) {
        Polygon(g, {{0.2f * w, 0.48f * w}, {0.8f * w, 0.48f * w}, {0.8f * w, 0.88f * w}, {0.2f * w, 0.88f * w}},
                Color(250, 235, 200), kDark, 4);
        Polygon(g, {{0.1f * w, 0.5f * w}, {0.5f * w, 0.14f * w}, {0.9f * w, 0.5f * w}}, Color(200, 60, 50), kDark, 4);
        SolidBrush door(Color(140, 90, 50));
        g.FillRectangle(&door, 0.44f * w, 0.66f * w, 0.14f * w, 0.22f * w);
        SolidBrush glass(Color(150, 200, 240));
        g.FillRectangle(&glass, 0.26f * w, 0.58f * w, 0.12f * w, 0.1f * w);
        g.FillRectangle(&glass, 0.64f * w, 0.58f * w, 0.1f * w, 0.1f * w);
    });
    add(L"木.png", [](Graphics& g, float w, float) {
        SolidBrush trunk(Color(130, 85, 45));
        g.FillRectangle(&trunk, 0.44f * w, 0.6f * w, 0.12f * w, 0.32f * w);
        Disc(g, w / 2, 0.38f * w, 0.28f * w, kGreen);
        Disc(g, 0.34f * w, 0.5f * w, 0.18f * w, kGreen);
        Disc(g, 0.66f * w, 0.5f * w, 0.18f * w, kGreen);
    });
    // Photo-like scenes.
    auto scene = [&](const wchar_t* name, std::function<void(Graphics&, float, float)> draw) {
        list.push_back({L"Picture", name, 480, 360, kWhite, draw});
    };
    scene(L"風景\\草原.jpg", [](Graphics& g, float w, float h) {
        Gradient(g, 0, 0, w, h * 0.65f, Color(80, 150, 230), Color(190, 225, 250));
        Disc(g, 0.8f * w, 0.2f * h, 0.08f * w, Color(255, 240, 150));
        Cloud(g, 0.15f * w, 0.2f * h, 0.08f * w);
        Cloud(g, 0.5f * w, 0.12f * h, 0.06f * w);
        SolidBrush hill(Color(90, 160, 80));
        g.FillEllipse(&hill, -0.2f * w, 0.5f * h, 0.9f * w, 0.5f * h);
        Gradient(g, 0, 0.65f * h, w, 0.35f * h, Color(110, 190, 80), Color(60, 130, 50));
        for (int i = 0; i < 9; ++i)
            Disc(g, (0.08f + 0.11f * i) * w, (0.78f + 0.05f * (i % 3)) * h, 5, i % 2 ? kYellow : Color(250, 250, 250));
    });
    scene(L"風景\\夕日の海.jpg", [](Graphics& g, float w, float h) {
        Gradient(g, 0, 0, w, h * 0.55f, Color(250, 150, 80), Color(255, 220, 160));
        Disc(g, 0.5f * w, 0.55f * h, 0.09f * w, Color(255, 200, 90));
        Gradient(g, 0, 0.55f * h, w, 0.45f * h, Color(40, 90, 150), Color(20, 40, 90));
        for (int i = 0; i < 8; ++i)
            Line(g, (0.4f - 0.02f * i) * w, (0.6f + 0.05f * i) * h, (0.6f + 0.02f * i) * w, (0.6f + 0.05f * i) * h,
                 Color(120, 255, 200, 120), 3);
    });
    scene(L"風景\\山.jpg", [](Graphics& g, float w, float h) {
        Gradient(g, 0, 0, w, h, Color(120, 180, 240), Color(230, 240, 250));
        Polygon(g, {{-0.1f * w, h}, {0.35f * w, 0.25f * h}, {0.8f * w, h}}, Color(110, 110, 130), kDark, 0);
        Polygon(g, {{0.35f * w, 0.25f * h}, {0.28f * w, 0.37f * h}, {0.42f * w, 0.37f * h}}, kWhite, kWhite, 0);
        Polygon(g, {{0.4f * w, h}, {0.75f * w, 0.4f * h}, {1.1f * w, h}}, Color(90, 100, 120), kDark, 0);
        Gradient(g, 0, 0.85f * h, w, 0.15f * h, Color(70, 140, 70), Color(40, 100, 50));
    });
    scene(L"風景\\夜の町.jpg", [](Graphics& g, float w, float h) {
        Gradient(g, 0, 0, w, h, Color(10, 20, 60), Color(40, 60, 120));
        Disc(g, 0.75f * w, 0.25f * h, 0.07f * w, Color(250, 245, 200));
        Disc(g, 0.78f * w, 0.22f * h, 0.06f * w, Color(10, 22, 64));
        for (int i = 0; i < 30; ++i)
            Disc(g, (float)((i * 97) % 480), (float)((i * 53) % 250), 1.5f + (i % 3), Color(255, 255, 230));
        SolidBrush town(Color(20, 20, 30));
        for (int i = 0; i < 8; ++i)
            g.FillRectangle(&town, i * 60.0f, h - 40 - (i * 37) % 70, 50.0f, 200.0f);
    });
    return list;
}

// Backgrounds at the board's size.
std::vector<Picture> Backgrounds()
{
    const int bw = 1280, bh = 1024;
    std::vector<Picture> list;
    auto add = [&](const wchar_t* name, Color ground, std::function<void(Graphics&, float, float)> draw) {
        list.push_back({L"background", name, bw, bh, ground, draw});
    };
    auto nothing = [](Graphics&, float, float) {};
    add(L"無地\\クリーム.png", Color(255, 250, 230), nothing);
    add(L"無地\\水色.png", Color(225, 240, 255), nothing);
    add(L"無地\\薄緑.png", Color(230, 248, 225), nothing);
    add(L"無地\\ピンク.png", Color(255, 235, 240), nothing);
    add(L"黒板.png", Color(30, 75, 50), [](Graphics& g, float w, float h) {
        Pen frame(Color(140, 95, 50), 28);
        g.DrawRectangle(&frame, 14.0f, 14.0f, w - 28, h - 28);
    });
    add(L"罫線.png", kWhite, [](Graphics& g, float w, float h) {
        for (float y = 120; y < h; y += 48)
            Line(g, 0, y, w, y, Color(150, 180, 230), 2);
        Line(g, 110, 0, 110, h, Color(240, 130, 130), 2);
    });
    add(L"方眼.png", kWhite, [](Graphics& g, float w, float h) {
        for (float x = 0; x < w; x += 40)
            Line(g, x, 0, x, h, Color(170, 200, 235), x == 0 ? 1.0f : 1.5f);
        for (float y = 0; y < h; y += 40)
            Line(g, 0, y, w, y, Color(170, 200, 235), 1.5f);
    });
    add(L"学習用紙\\細かい方眼.png", kWhite, [](Graphics& g, float w, float h) {
        for (int i = 0; i * 8 < w; ++i)
            Line(g, i * 8.0f, 0, i * 8.0f, h, Color(190, 225, 200), i % 5 == 0 ? 1.6f : 0.8f);
        for (int i = 0; i * 8 < h; ++i)
            Line(g, 0, i * 8.0f, w, i * 8.0f, Color(190, 225, 200), i % 5 == 0 ? 1.6f : 0.8f);
    });
    add(L"学習用紙\\ドット.png", kWhite, [](Graphics& g, float w, float h) {
        for (float y = 40; y < h; y += 40)
            for (float x = 40; x < w; x += 40)
                Disc(g, x, y, 2.5f, Color(140, 150, 170));
    });
    add(L"学習用紙\\五線譜.png", kWhite, [](Graphics& g, float w, float h) {
        for (float top = 110; top + 80 < h; top += 170)
            for (int i = 0; i < 5; ++i)
                Line(g, 60, top + i * 20, w - 60, top + i * 20, Color(60, 60, 60), 2);
    });
    add(L"学習用紙\\座標.png", kWhite, [](Graphics& g, float w, float h) {
        const float step = 40, ox = w / 2, oy = h / 2;
        for (float x = ox; x < w; x += step)
            Line(g, x, 0, x, h, Color(200, 210, 225), 1),
                Line(g, 2 * ox - x, 0, 2 * ox - x, h, Color(200, 210, 225), 1);
        for (float y = oy; y < h; y += step)
            Line(g, 0, y, w, y, Color(200, 210, 225), 1),
                Line(g, 0, 2 * oy - y, w, 2 * oy - y, Color(200, 210, 225), 1);
        Line(g, 20, oy, w - 20, oy, kDark, 3);
        Line(g, ox, h - 20, ox, 20, kDark, 3);
        Polygon(g, {{w - 10, oy}, {w - 30, oy - 8}, {w - 30, oy + 8}}, kDark, kDark, 0);
        Polygon(g, {{ox, 10}, {ox - 8, 30}, {ox + 8, 30}}, kDark, kDark, 0);
        Text(g, L"x", w - 30, oy + 26, 24, kDark, false);
        Text(g, L"y", ox + 24, 30, 24, kDark, false);
        Text(g, L"O", ox - 16, oy + 18, 20, kDark, false);
        for (int i = -5; i <= 5; ++i)
        {
            if (i == 0)
                continue;
            wchar_t number[8];
            swprintf(number, 8, L"%d", i);
            Text(g, number, ox + i * 2 * step, oy + 18, 16, kDark, false);
            Text(g, number, ox - 18, oy - i * 2 * step, 16, kDark, false);
        }
    });
    return list;
}

// Marks and praise pictures for the picture stamp.
std::vector<Picture> Stamps()
{
    std::vector<Picture> list;
    auto add = [&](const wchar_t* name, std::function<void(Graphics&, float, float)> draw) {
        list.push_back({L"Stamp", name, 128, 128, kWhite, draw});
    };
    add(L"はなまる.png", [](Graphics& g, float w, float) {
        for (int i = 0; i < 8; ++i)
        {
            const float a = i * kPi / 4;
            Ring(g, w / 2 + 0.3f * w * std::cos(a), w / 2 + 0.3f * w * std::sin(a), 0.13f * w, kRed, 4);
        }
        Ring(g, w / 2, w / 2, 0.26f * w, kRed, 6);
        Pen spiral(kRed, 5);
        g.DrawArc(&spiral, 0.38f * w, 0.38f * w, 0.24f * w, 0.24f * w, 0, 300);
    });
    add(L"二重丸.png", [](Graphics& g, float w, float) {
        Ring(g, w / 2, w / 2, 0.42f * w, kRed, 8);
        Ring(g, w / 2, w / 2, 0.26f * w, kRed, 8);
    });
    add(L"ごほうび\\金の星.png",
        [](Graphics& g, float w, float) { Polygon(g, Star(w / 2, 0.54f * w, 0.45f * w), kYellow, kOrange, 5); });
    add(L"ごほうび\\メダル.png", [](Graphics& g, float w, float) {
        Polygon(g, {{0.3f * w, 0.02f * w}, {0.45f * w, 0.02f * w}, {0.55f * w, 0.45f * w}, {0.4f * w, 0.45f * w}},
                kBlue, kBlue, 0);
        Polygon(g, {{0.7f * w, 0.02f * w}, {0.55f * w, 0.02f * w}, {0.45f * w, 0.45f * w}, {0.6f * w, 0.45f * w}}, kRed,
                kRed, 0);
        Disc(g, w / 2, 0.66f * w, 0.3f * w, kOrange);
        Disc(g, w / 2, 0.66f * w, 0.23f * w, kYellow);
        Text(g, L"1", w / 2, 0.67f * w, 0.3f * w, kOrange);
    });
    add(L"にこにこ.png", [](Graphics& g, float w, float) {
        Disc(g, w / 2, w / 2, 0.44f * w, kYellow);
        Ring(g, w / 2, w / 2, 0.44f * w, kDark, 4);
        Disc(g, 0.36f * w, 0.4f * w, 0.06f * w, kDark);
        Disc(g, 0.64f * w, 0.4f * w, 0.06f * w, kDark);
        Pen mouth(kDark, 6);
        mouth.SetStartCap(LineCapRound);
        mouth.SetEndCap(LineCapRound);
        g.DrawArc(&mouth, 0.28f * w, 0.3f * w, 0.44f * w, 0.42f * w, 20, 140);
    });
    add(L"チェック.png", [](Graphics& g, float w, float) {
        Pen pen(kRed, 14);
        pen.SetLineJoin(LineJoinRound);
        pen.SetStartCap(LineCapRound);
        pen.SetEndCap(LineCapRound);
        PointF p[] = {{0.15f * w, 0.5f * w}, {0.4f * w, 0.8f * w}, {0.88f * w, 0.15f * w}};
        g.DrawLines(&pen, p, 3);
    });
    add(L"100点.png", [](Graphics& g, float w, float) {
        Text(g, L"100", w / 2, 0.45f * w, 0.42f * w, kRed);
        Line(g, 0.12f * w, 0.72f * w, 0.88f * w, 0.72f * w, kRed, 5);
        Line(g, 0.12f * w, 0.82f * w, 0.88f * w, 0.82f * w, kRed, 5);
    });
    add(L"ごほうび\\グッド.png", [](Graphics& g, float w, float) {
        Polygon(g,
                {{0.02f * w, 0.3f * w},
                 {0.98f * w, 0.3f * w},
                 {0.9f * w, 0.5f * w},
                 {0.98f * w, 0.7f * w},
                 {0.02f * w, 0.7f * w},
                 {0.1f * w, 0.5f * w}},
                Color(250, 90, 110), Color(200, 40, 60), 3);
        Text(g, L"Good!", w / 2, w / 2, 0.24f * w, kWhite);
    });
    add(L"ごほうび\\グレート.png", [](Graphics& g, float w, float) {
        Polygon(g, Star(w / 2, w / 2, 0.48f * w, 12, 0.78f), Color(255, 170, 40), Color(230, 110, 0), 3);
        Text(g, L"Great", w / 2, w / 2, 0.2f * w, kWhite);
    });
    add(L"ごほうび\\ハート.png",
        [](Graphics& g, float w, float) { Heart(g, w / 2, 0.5f * w, 0.4f * w, Color(240, 90, 140)); });
    add(L"王冠.png", [](Graphics& g, float w, float) {
        Polygon(g,
                {{0.1f * w, 0.78f * w},
                 {0.1f * w, 0.3f * w},
                 {0.32f * w, 0.52f * w},
                 {0.5f * w, 0.2f * w},
                 {0.68f * w, 0.52f * w},
                 {0.9f * w, 0.3f * w},
                 {0.9f * w, 0.78f * w}},
                kYellow, kOrange, 5);
        Disc(g, 0.5f * w, 0.62f * w, 0.07f * w, kRed);
    });
    return list;
}

int Generate(const std::string& out)
{
    std::vector<Picture> all = ClipArt();
    for (auto* more : {&Backgrounds, &Stamps})
        for (Picture& p : more())
            all.push_back(p);
    const int size = MultiByteToWideChar(CP_ACP, 0, out.c_str(), -1, nullptr, 0);
    std::wstring base(size > 0 ? size - 1 : 0, L'\0');
    if (size > 1)
        MultiByteToWideChar(CP_ACP, 0, out.c_str(), -1, &base[0], size);
    int written = 0;
    for (const Picture& p : all)
    {
        const std::wstring path = base + L"\\" + p.folder + L"\\" + p.name;
        CreateFoldersOf(path);
        Bitmap bitmap(p.width, p.height, PixelFormat24bppRGB);
        {
            Graphics g(&bitmap);
            g.Clear(p.ground);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            g.SetTextRenderingHint(TextRenderingHintAntiAlias);
            p.draw(g, (float)p.width, (float)p.height);
            // The first pixel stays the ground colour: the stamp loader takes
            // it as the transparent one.
            SolidBrush ground(p.ground);
            g.SetSmoothingMode(SmoothingModeNone);
            g.FillRectangle(&ground, 0, 0, 1, 1);
        }
        if (!Save(bitmap, path))
        {
            std::fprintf(stderr, "cannot write %s\n", Utf8(path).c_str());
            return 1;
        }
        ++written;
    }
    std::printf("%d pictures written to %s\n", written, out.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: FactoryPictureGen <data folder>\n");
        return 2;
    }
    GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (GdiplusStartup(&token, &input, nullptr) != Ok)
        return 1;
    const int rc = Generate(argv[1]);
    GdiplusShutdown(token);
    return rc;
}
