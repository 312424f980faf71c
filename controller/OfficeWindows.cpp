#include "OfficeWindows.h"

#include "BoardPaint.h"
#include "BoardTimers.h"
#include "ErrorReport.h"
#include "FileHelpers.h"
#include "MessageDialogs.h"
#include "SectionLoaders.h"
#include "SlideShowLink.h"
#include "ViewState.h"

#include <utility>

namespace {

long gOfficeEnumerations = 0;

// The child search: the class sought, the last window found and the
// collected windows. Searches are never nested, so one set serves them all.
struct OfficeChildSearch
{
    char className[256];
    HWND found;
    HWND children[kMaxCollectedChildren];
    int count;
};
OfficeChildSearch gOfficeChildSearch = {};

// The ranking: (z-order position, program id) pairs; 1000 = not placed.
struct OfficeRankPair
{
    int position;
    int id;
};
OfficeRankPair gOfficeRanking[3] = {{1000, 1}, {1000, 2}, {1000, 3}};

BOOL OfficeEnumWindows(WNDENUMPROC proc, LPARAM lParam)
{
    ++gOfficeEnumerations;
    return ::EnumWindows(proc, lParam);
}

void OfficeEnumChildren(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    ++gOfficeEnumerations;
    ::EnumChildWindows(parent, proc, lParam);
}

bool OfficeClassIs(HWND window, const char* className)
{
    char name[256];
    return ::GetClassNameA(window, name, sizeof name) != 0 && lstrcmpiA(name, className) == 0;
}

void OfficeSeekClass(const char* className)
{
    lstrcpynA(gOfficeChildSearch.className, className != nullptr ? className : "", sizeof gOfficeChildSearch.className);
    gOfficeChildSearch.found = NULL;
}

BOOL CALLBACK OfficeFindChildProc(HWND window, LPARAM)
{
    if (!::IsWindowVisible(window) || !OfficeClassIs(window, gOfficeChildSearch.className))
        return TRUE;
    gOfficeChildSearch.found = window;
    return FALSE;
}

BOOL CALLBACK OfficeCollectChildProc(HWND window, LPARAM)
{
    if (!::IsWindowVisible(window) || !OfficeClassIs(window, gOfficeChildSearch.className))
        return TRUE;
    gOfficeChildSearch.found = window;
    gOfficeChildSearch.children[gOfficeChildSearch.count++] = window;
    return gOfficeChildSearch.count < kMaxCollectedChildren;
}

// Counts matches of a top-level kind into *count and stops at the second.
BOOL CALLBACK OfficeCountExcelProc(HWND window, LPARAM lParam)
{
    int& count = *reinterpret_cast<int*>(lParam);
    if (::IsWindowVisible(window) && OfficeClassIs(window, "XLMAIN"))
        ++count;
    return count < 2;
}

BOOL CALLBACK OfficeCountWordProc(HWND window, LPARAM lParam)
{
    int& count = *reinterpret_cast<int*>(lParam);
    HWND found = NULL;
    if (!FindWordWindowProc(window, reinterpret_cast<LPARAM>(&found)))
        ++count;
    return count < 2;
}

struct OfficeZOrderWalk
{
    HWND target;
    int rank;
    bool found;
};

BOOL CALLBACK OfficeZOrderProc(HWND window, LPARAM lParam)
{
    OfficeZOrderWalk& walk = *reinterpret_cast<OfficeZOrderWalk*>(lParam);
    ++walk.rank;
    if (window != walk.target)
        return TRUE;
    walk.found = true;
    return FALSE;
}

bool OfficeWindowUsable(HWND window)
{
    return window != NULL && ::IsWindowVisible(window) && !::IsIconic(window);
}

void OfficeResetRanking()
{
    for (int i = 0; i < 3; ++i)
        gOfficeRanking[i] = {1000, i + 1};
}

// The three pairs ordered by position, as three compare-and-swap steps.
void OfficeSortRanking()
{
    const auto step = [](int a, int b) {
        if (gOfficeRanking[b].position < gOfficeRanking[a].position)
            std::swap(gOfficeRanking[a], gOfficeRanking[b]);
    };
    step(0, 1);
    step(1, 2);
    step(0, 1);
}

HWND OfficeWindowOf(int index)
{
    switch (index)
    {
    case 0:
        return gBoardWatch.spreadsheet;
    case 1:
        return gBoardWatch.wordProcessor;
    default:
        return gBoardWatch.presentation;
    }
}

void OfficeAddKey(INPUT* inputs, int& n, WORD key, bool up, bool extended)
{
    INPUT& in = inputs[n++];
    in = INPUT{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(key, 0));
    in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
}

void OfficeSendPointerKeys(WORD last)
{
    if (FindSlideShowPane() == NULL)
        return;
    HWND show = GetSlideShowWindow();
    ::SetForegroundWindow(show);
    // Keys go only to the slide show: were anything else in front, they
    // would land in whatever window holds the focus.
    if (::GetForegroundWindow() != show)
    {
        WriteErrorLogLine("the slide show did not come to the front: its pointer keys were not sent");
        return;
    }
    INPUT inputs[8];
    int n = 0;
    OfficeAddKey(inputs, n, VK_SHIFT, false, false);
    OfficeAddKey(inputs, n, VK_F10, false, true);
    OfficeAddKey(inputs, n, VK_F10, true, true);
    OfficeAddKey(inputs, n, VK_SHIFT, true, false);
    OfficeAddKey(inputs, n, 'O', false, true);
    OfficeAddKey(inputs, n, 'O', true, true);
    OfficeAddKey(inputs, n, last, false, true);
    OfficeAddKey(inputs, n, last, true, true);
    ::SendInput(n, inputs, sizeof(INPUT));
}

} // namespace

HWND GetExcelWindow()
{
    return gBoardWatch.spreadsheet;
}

HWND GetWordWindow()
{
    return gBoardWatch.wordProcessor;
}

HWND GetPowerPointWindow()
{
    return gBoardWatch.presentation;
}

HWND GetSlideShowWindow()
{
    return gBoardWatch.slideShow;
}

bool HasExcelWindow()
{
    return gBoardWatch.spreadsheet != NULL;
}

bool HasWordWindow()
{
    return gBoardWatch.wordProcessor != NULL;
}

bool HasPowerPointWindow()
{
    return gBoardWatch.presentation != NULL;
}

bool HasRehearsalWindow()
{
    return gBoardWatch.rehearsal != NULL;
}

bool IsExcelWindowIconic()
{
    return ::IsIconic(gBoardWatch.spreadsheet) != FALSE;
}

bool IsWordWindowIconic()
{
    return ::IsIconic(gBoardWatch.wordProcessor) != FALSE;
}

bool IsPowerPointWindowIconic()
{
    return ::IsIconic(gBoardWatch.presentation) != FALSE;
}

bool IsExcelWindowVisible()
{
    return ::IsWindowVisible(gBoardWatch.spreadsheet) != FALSE;
}

bool IsWordWindowVisible()
{
    return ::IsWindowVisible(gBoardWatch.wordProcessor) != FALSE;
}

bool IsPowerPointWindowVisible()
{
    return ::IsWindowVisible(gBoardWatch.presentation) != FALSE;
}

bool IsSlideShowActive()
{
    return gBoardWatch.slideShow != NULL && gnSlideShowToolbar != 0;
}

int IsSlideShowActiveWrap()
{
    return IsSlideShowActive() ? 1 : 0;
}

HWND FindChildWindowByClass(HWND parent, const char* className)
{
    OfficeSeekClass(className);
    if (parent != NULL)
        OfficeEnumChildren(parent, OfficeFindChildProc, 0);
    return gOfficeChildSearch.found;
}

HWND CollectChildWindowsByClass(HWND parent, const char* className)
{
    OfficeSeekClass(className);
    gOfficeChildSearch.count = 0;
    if (parent != NULL)
        OfficeEnumChildren(parent, OfficeCollectChildProc, 0);
    return gOfficeChildSearch.found;
}

int CollectedChildCount()
{
    return gOfficeChildSearch.count;
}

HWND CollectedChild(int index)
{
    return index >= 0 && index < gOfficeChildSearch.count ? gOfficeChildSearch.children[index] : NULL;
}

HWND FindWordDocumentPane()
{
    HWND word = NULL;
    OfficeEnumWindows(FindWordWindowProc, reinterpret_cast<LPARAM>(&word));
    if (!OfficeWindowUsable(word))
        return NULL;
    HWND frame = FindChildWindowByClass(word, "_WwF");
    if (frame == NULL)
        frame = FindChildWindowByClass(word, "_WwB");
    if (frame == NULL)
        return NULL;
    HWND body = FindChildWindowByClass(frame, "_WwB");
    return body != NULL ? FindChildWindowByClass(body, "_WwG") : NULL;
}

bool HasSeveralExcelWindows()
{
    int count = 0;
    OfficeEnumWindows(OfficeCountExcelProc, reinterpret_cast<LPARAM>(&count));
    return count > 1;
}

bool HasSeveralWordWindows()
{
    int count = 0;
    OfficeEnumWindows(OfficeCountWordProc, reinterpret_cast<LPARAM>(&count));
    return count > 1;
}

int GetZOrderRank(HWND window)
{
    OfficeZOrderWalk walk = {window, 0, false};
    OfficeEnumWindows(OfficeZOrderProc, reinterpret_cast<LPARAM>(&walk));
    return walk.rank;
}

int RankOfficeWindows()
{
    OfficeResetRanking();
    bool any = false;
    for (int i = 0; i < 3; ++i)
    {
        HWND window = OfficeWindowOf(i);
        if (!OfficeWindowUsable(window))
            continue;
        gOfficeRanking[i].position = GetZOrderRank(window);
        any = true;
    }
    if (!any)
        return OfficeNone;
    OfficeSortRanking();
    return gOfficeRanking[0].id;
}

int TestRectPoints(const RECT& window, const RECT& area, int mode)
{
    const int midX = area.left + (area.right - area.left) / 2;
    const int midY = area.top + (area.bottom - area.top) / 2;
    const int quarterW = (area.right - area.left) / 4;
    const int quarterH = (area.bottom - area.top) / 4;
    const POINT points[9] = {
        {area.left, area.top},
        {area.right, area.top},
        {area.left, area.bottom},
        {area.right, area.bottom},
        {midX, midY},
        {area.left + quarterW, midY},
        {area.right - quarterW, midY},
        {midX, area.top + quarterH},
        {midX, area.bottom - quarterH},
    };
    int inside = 0;
    for (const POINT& p : points)
    {
        if (::PtInRect(&window, p))
            ++inside;
    }
    switch (mode)
    {
    case 1:
        return inside == 9 ? 1 : 0;
    case 2:
        return inside > 0 ? 1 : 0;
    case 3:
        return inside == 0 ? 1 : 0;
    default:
        return 1;
    }
}

int FindOfficeWindowUnderRect(int left, int top, int right, int bottom)
{
    const RECT area = {left - gnScrollX, top - gnScrollY, right - gnScrollX, bottom - gnScrollY};
    OfficeResetRanking();
    RECT rects[3] = {};
    bool any = false;
    for (int i = 0; i < 3; ++i)
    {
        HWND window = OfficeWindowOf(i);
        if (!OfficeWindowUsable(window) || !::GetWindowRect(window, &rects[i]) || TestRectPoints(rects[i], area, 3))
            continue;
        gOfficeRanking[i].position = GetZOrderRank(window);
        any = true;
    }
    if (!any)
        return OfficeNone;
    OfficeSortRanking();
    const int top1 = gOfficeRanking[0].id;
    return TestRectPoints(rects[top1 - 1], area, 1) ? top1 : OfficeNone;
}

int RedrawSlideShowVideos()
{
    HWND pane = FindChildWindowByClass(GetSlideShowWindow(), "paneClassDC");
    if (pane == NULL)
        return 0;
    CollectChildWindowsByClass(pane, "MCIWndClass");
    // The renderer searches below reuse the search state: copy the videos.
    HWND videos[kMaxCollectedChildren];
    const int count = CollectedChildCount();
    for (int i = 0; i < count; ++i)
        videos[i] = CollectedChild(i);
    int result = 0;
    for (int i = 0; i < count; ++i)
    {
        HWND renderer = FindChildWindowByClass(videos[i], "VideoRenderer");
        if (renderer == NULL)
        {
            result = 0;
            continue;
        }
        RECT r;
        ::GetWindowRect(renderer, &r);
        RedrawWindowsInRect(r.left, r.top, r.right, r.bottom);
        result = RedrawWindowNow(renderer);
    }
    return result;
}

void SendSlideShowPointerKeysF()
{
    OfficeSendPointerKeys('F');
}

void SendSlideShowPointerKeysH()
{
    OfficeSendPointerKeys('H');
}

void ShowPowerPointControlError(const char* caption)
{
    ShowOkMessage("PowerPointの制御ができません。\n\nPowerPointの起動時にOfficeアシスタントが表示されて\n"
                  "いる時は、アシスタントの上で右クリックし、メニューから\n[表示しない]を選択して下さい。\n\n"
                  "詳細はヘルプの注意事項をご覧ください。",
                  caption != nullptr ? caption : "");
}

long OfficeWindowEnumerations()
{
    return gOfficeEnumerations;
}
