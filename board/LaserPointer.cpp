#include "LaserPointer.h"

#include "BoardGlass.h"
#include "BoardLayers.h"
#include "BoardMessages.h"
#include "BoardPaint.h"
#include "DisplaySelection.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "InkStrokePage.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PageTurning.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

const char kSection[] = "LaserPointer";
const char kPictureName[] = "LaserPointer.png";
// 101 entries: the write index runs 0..100.
const int kRingSize = 101;
const int kMaxTrail = 10;
const int kNoPosition = -999999;

struct LaserState
{
    Gdiplus::Bitmap* picture = nullptr;
    // The path loaded last; empty until the first start of a run.
    CString loadedPath;
    // Where the first start takes the picture from; empty: the program folder.
    CString picturePath;

    int distance = 20;
    int dspTimer = 2000;
    int pointTimer = 50;
    int trailMax = 5;
    int mouseSts = 1;

    LaserTrailPoint ring[kRingSize] = {};
    int writeIndex = 0;
    int lastIndex = -1;
    bool wrapped = false;
    POINT last = {kNoPosition, kNoPosition};
    int trailLength = 1;

    // Without a background layer the pictures go straight onto the board.
    bool direct = false;
    POINT corners[kMaxTrail] = {};
    int cornerCount = 0;
    bool drawn = false;
    RECT drawnRect = {0, 0, 0, 0};

    bool overBoard = false;
    std::vector<POINT> lastDrawn;
};

LaserState& State()
{
    static LaserState state;
    return state;
}

bool LayerReady(const BoardBufferLayer* layer)
{
    return layer != nullptr && layer->dc != NULL && layer->bitmap != NULL;
}

// A layer's bitmap selected into its DC for as long as the object lives.
class CSelectedLayer
{
public:
    explicit CSelectedLayer(const BoardBufferLayer* layer)
        : m_dc(LayerReady(layer) ? layer->dc : NULL), m_old(m_dc != NULL ? ::SelectObject(m_dc, layer->bitmap) : NULL)
    {
    }
    ~CSelectedLayer()
    {
        if (m_old != NULL)
            ::SelectObject(m_dc, m_old);
    }
    CSelectedLayer(const CSelectedLayer&) = delete;
    CSelectedLayer& operator=(const CSelectedLayer&) = delete;
    HDC Dc() const { return m_old != NULL ? m_dc : NULL; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

void LoadSettingsOfRun()
{
    // The distance and both timers are the tool's own: written over what the
    // file holds, then read back.
    IniWriteInt(kSection, "nDistance", 20);
    IniWriteInt(kSection, "nDspTimer", 500);
    IniWriteInt(kSection, "nPointTimer", 50);
    LaserState& s = State();
    s.distance = IniGetIntValue(kSection, "nDistance", 20);
    s.dspTimer = IniGetIntValue(kSection, "nDspTimer", 2000);
    s.pointTimer = IniGetIntValue(kSection, "nPointTimer", 50);
    s.trailMax = IniGetIntValue(kSection, "nDspMax", 5);
    if (s.trailMax > 9)
        s.trailMax = kMaxTrail;
    s.mouseSts = IniGetIntValue(kSection, "nMouseSts", 1);
}

UINT TimerInterval()
{
    return static_cast<UINT>(std::max(1, State().pointTimer));
}

void DrawMainPage(HDC dc)
{
    if (gpPageDataManager != nullptr)
        gpPageDataManager->DrawPageObjects(GetPageNumber(), dc, 1, 0, 0);
}

// The background layer (layer 4) the trail is drawn over, by where the board
// shows; where it shows the desktop without a snapshot, direct mode.
void PrepareBackground()
{
    LaserState& s = State();
    CSelectedLayer background(GetBoardLayer(4));
    HDC dc = background.Dc();
    enum
    {
        Whiteboard,
        Glass,
        GlassSlide,
        Direct,
        Unchanged
    } kind;
    if (GetToolbarState() == 2)
        kind = !gbSlideTransparent ? Whiteboard : (gbAeroGlassUsed ? GlassSlide : Direct);
    else
    {
        switch (GetBoardMode())
        {
        case TransBoard:
        case TransCapture:
            kind = gbAeroGlassUsed ? Glass : Direct;
            break;
        case WhiteBoard:
            kind = Whiteboard;
            break;
        default:
            // The movie sheet draws over its layer as it is.
            kind = Unchanged;
            break;
        }
    }
    if (kind == Direct)
    {
        s.direct = true;
        return;
    }
    if (dc == NULL)
        return;
    switch (kind)
    {
    case Whiteboard:
        PaintWhiteboardBackground(dc);
        DrawMainPage(dc);
        break;
    case Glass:
        CopyDesktopSnapshot(dc);
        DrawMainPage(dc);
        break;
    case GlassSlide:
        CopyDesktopSnapshot(dc);
        DrawSlideBoardInk(dc);
        break;
    default:
        break;
    }
}

void Record(int x, int y, DWORD now)
{
    LaserState& s = State();
    s.ring[s.writeIndex] = LaserTrailPoint{x, y, now};
    s.lastIndex = s.writeIndex;
    s.last = {x, y};
    if (++s.writeIndex >= kRingSize)
    {
        s.writeIndex = 0;
        s.wrapped = true;
    }
    s.trailLength = s.trailMax;
}

// One picture per interval of the recent path, newest first: the newest
// entry, then each entry at least an interval older than the pick before.
std::vector<POINT> ChooseTrail(DWORD now)
{
    LaserState& s = State();
    std::vector<POINT> picks;
    if (s.lastIndex < 0)
        return picks;
    // The pick times: now, now - interval, now - 2 x interval ...
    DWORD due = now;
    auto consider = [&](int i) {
        if (static_cast<int>(picks.size()) >= s.trailLength)
            return false;
        const LaserTrailPoint& p = s.ring[i];
        if (picks.empty() || static_cast<int>(due - p.time) >= 0)
        {
            picks.push_back(POINT{p.x, p.y});
            due -= static_cast<DWORD>(s.pointTimer);
        }
        return true;
    };
    bool going = true;
    for (int i = s.lastIndex; going && i >= 0; --i)
        going = consider(i);
    if (s.wrapped)
        for (int i = kRingSize - 1; going && i > s.lastIndex; --i)
            going = consider(i);
    std::reverse(picks.begin(), picks.end());
    return picks;
}

void DrawPictures(HDC dc, const std::vector<POINT>& centres)
{
    LaserState& s = State();
    s.cornerCount = 0;
    if (dc == NULL || s.picture == nullptr)
        return;
    const int w = static_cast<int>(s.picture->GetWidth());
    const int h = static_cast<int>(s.picture->GetHeight());
    if (w <= 0 || h <= 0)
        return;
    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    for (const POINT& c : centres)
    {
        const POINT corner = {c.x - w / 2, c.y - h / 2};
        graphics.DrawImage(s.picture, corner.x, corner.y, w, h);
        if (s.cornerCount < kMaxTrail)
            s.corners[s.cornerCount++] = corner;
    }
    s.drawn = !centres.empty();
}

// Direct mode: where the last pictures lay is drawn again by the windows
// under it, when it moved since the step before.
void RepairUnderLastPictures()
{
    LaserState& s = State();
    if (s.cornerCount == 0 || s.picture == nullptr)
        return;
    RECT box = {s.corners[0].x, s.corners[0].y, s.corners[0].x, s.corners[0].y};
    for (int i = 1; i < s.cornerCount; ++i)
    {
        box.left = std::min(box.left, s.corners[i].x);
        box.top = std::min(box.top, s.corners[i].y);
        box.right = std::max(box.right, s.corners[i].x);
        box.bottom = std::max(box.bottom, s.corners[i].y);
    }
    if (::EqualRect(&box, &s.drawnRect))
        return;
    s.drawnRect = box;
    const int w = static_cast<int>(s.picture->GetWidth());
    const int h = static_cast<int>(s.picture->GetHeight());
    RedrawWindowsInRect(gnBoardLeft + box.left - w, gnBoardTop + box.top - h, gnBoardLeft + box.right + w,
                        gnBoardTop + box.bottom + h);
}

} // namespace

int LoadLaserPointerImage(const char* path)
{
    LaserState& s = State();
    if (path == nullptr || s.loadedPath == path)
        return 0;
    s.loadedPath = path;
    std::wstring wide;
    const int n = ::MultiByteToWideChar(CP_THREAD_ACP, 0, path, -1, NULL, 0);
    if (n > 0)
    {
        wide.resize(static_cast<size_t>(n));
        ::MultiByteToWideChar(CP_THREAD_ACP, 0, path, -1, &wide[0], n);
    }
    delete s.picture;
    s.picture = new Gdiplus::Bitmap(wide.c_str());
    if (s.picture == nullptr || s.picture->GetLastStatus() != Gdiplus::Ok || s.picture->GetWidth() == 0)
    {
        CString text;
        text.Format("レーザーポインタ用の画像ファイルが利用できません。\n\n【%s】\n\n"
                    "ファイルの存在とPNG形式の画像ファイルであることを確認ください。",
                    path);
        PromptMessage(text);
        return 0;
    }
    return 1;
}

int StartLaserPointer(HWND board)
{
    LaserState& s = State();
    if (s.loadedPath.IsEmpty())
    {
        char path[MAX_PATH] = {};
        if (!s.picturePath.IsEmpty())
            lstrcpynA(path, s.picturePath, MAX_PATH);
        else
            GetExeFolderFile(path, kPictureName, MAX_PATH);
        LoadLaserPointerImage(path);
        LoadSettingsOfRun();
    }
    if (s.picture == nullptr)
        return 0;
    SetToolType(ToolLaserPointer);
    ::SetTimer(board, TIMER_ANN_POINTER_TRACK, TimerInterval(), NULL);
    s.writeIndex = 0;
    s.lastIndex = -1;
    s.wrapped = false;
    s.direct = false;
    PrepareBackground();
    s.last = {kNoPosition, kNoPosition};
    return 1;
}

int LaserPointerStep(HWND board, int x, int y, int event)
{
    LaserState& s = State();
    if (GetToolType() != ToolLaserPointer)
    {
        ::KillTimer(board, TIMER_ANN_POINTER_TRACK);
        return 0;
    }
    ::SetTimer(board, TIMER_ANN_POINTER_TRACK, TimerInterval(), NULL);

    POINT cursor;
    if (!::GetCursorPos(&cursor) || ::WindowFromPoint(cursor) != board)
    {
        // Off the board: the trail it left is wiped once.
        if (s.overBoard)
            RedrawBoard(board, false);
        s.overBoard = false;
        return 0;
    }
    ::SetCursor(NULL);
    s.overBoard = true;

    const DWORD now = ::GetTickCount();
    switch (event)
    {
    case LASER_EVENT_TIMER:
        s.trailLength = std::max(1, s.trailLength - 1);
        break;
    case LASER_EVENT_UP:
        for (LaserTrailPoint& p : s.ring)
            p = LaserTrailPoint{x, y, now};
        break;
    default:
        if (std::abs(x - s.last.x) + std::abs(y - s.last.y) <= s.distance)
            return 0;
        Record(x, y, now);
        break;
    }

    const std::vector<POINT> trail = ChooseTrail(now);
    s.lastDrawn = trail;
    HDC window = ::GetDC(board);
    if (window == NULL)
        return 0;
    CSelectedLayer work(&BoardBuffers.second);
    CSelectedLayer background(GetBoardLayer(4));
    const bool direct = s.direct || work.Dc() == NULL || background.Dc() == NULL;
    if (direct)
    {
        RepairUnderLastPictures();
        if (GetToolbarState() == 2)
            DrawSlideBoardInk(window);
        DrawPictures(window, trail);
        // The ink stays above the pointer.
        DrawMainPage(window);
    }
    else
    {
        ::BitBlt(work.Dc(), 0, 0, gnBoardWidth, gnBoardHeight, background.Dc(), 0, 0, SRCCOPY);
        DrawPictures(work.Dc(), trail);
        ::BitBlt(window, 0, 0, gnBoardWidth, gnBoardHeight, work.Dc(), 0, 0, SRCCOPY);
    }
    ::ReleaseDC(board, window);
    return 1;
}

void ResetLaserPointer(const char* picturePath)
{
    LaserState& s = State();
    delete s.picture;
    s = LaserState();
    if (picturePath != nullptr)
        s.picturePath = picturePath;
}

LaserPointerView GetLaserPointerView()
{
    const LaserState& s = State();
    LaserPointerView view;
    view.distance = s.distance;
    view.pointTimer = s.pointTimer;
    view.trailMax = s.trailMax;
    view.trailLength = s.trailLength;
    view.writeIndex = s.writeIndex;
    view.lastIndex = s.lastIndex;
    view.wrapped = s.wrapped;
    view.direct = s.direct;
    view.hasPicture = s.picture != nullptr && s.picture->GetWidth() > 0;
    view.pictureSize = {s.picture != nullptr ? static_cast<LONG>(s.picture->GetWidth()) : 0,
                        s.picture != nullptr ? static_cast<LONG>(s.picture->GetHeight()) : 0};
    view.drawn = s.lastDrawn;
    return view;
}
