// Exports that work on the presentation program's editing window: the paste
// into the slide it shows, and the slide it shows.
#include "Dorvane.h"
#include "ModuleState.h"
#include "PasteGeometry.h"
#include "PptAutomation.h"
#include "PptWindows.h"
#include "mso9.h"

namespace {

const char kPaneClass[] = "paneClassDC";
const int kRectangleToolControlId = 1111;
const char kRectangleToolIdMso[] = "ShapeRectangle";
const int kProbeWaitMs = 100;
// Polling gives up once its try counter is above this: seven tries, six waits.
const int kProbeRetryLimit = 5;

void PostMouse(HWND pane, UINT message, WPARAM keys, int x, int y)
{
    PostMessageA(pane, message, keys, MAKELPARAM(static_cast<WORD>(x & 0xFFFF), static_cast<WORD>(y & 0xFFFF)));
}

// Small lines at a fixed spot: their z-order position tells how many shapes
// the slide has, so the probe rectangle can be found and waited for.
IDispatch* AddProbeLine(CPpShapes& shapes)
{
    return shapes.AddLine(5, 5, 6, 6);
}

// The probe shapes the paste puts on the user's slide. Whatever is still held
// when the paste ends, done or failed, is deleted so nothing of the
// measurement stays behind; errors of those deletions are of no interest.
class CProbeShapes
{
public:
    CProbeShapes() = default;
    CProbeShapes(const CProbeShapes&) = delete;
    CProbeShapes& operator=(const CProbeShapes&) = delete;
    ~CProbeShapes()
    {
        DeleteQuietly(m_lastLine);
        DeleteQuietly(m_probe);
        DeleteQuietly(m_pollLine);
        DeleteQuietly(m_firstLine);
    }

    // Deletes a shape that is done with; kept for the clean-up if that fails.
    static void Delete(CPpShapeRange& shape)
    {
        shape.Delete();
        shape.ReleaseDispatch();
    }

    CPpShapeRange m_firstLine;
    CPpShapeRange m_pollLine;
    CPpShapeRange m_probe;
    CPpShapeRange m_lastLine;

private:
    static void DeleteQuietly(CPpShapeRange& shape)
    {
        if (shape.IsNull())
            return;
        try
        {
            shape.Delete();
        }
        catch (...)
        {
        }
        shape.ReleaseDispatch();
    }
};

// Where the paste happens: the frame's and the pane's windows, and the target
// rectangle already adjusted, in screen pixels.
struct PasteTarget
{
    RECT frame;
    HWND pane;
    RECT rect;
};

void PasteIntoSlide(CPpApplication& app, int& status, const PasteTarget& target)
{
    const RectangleToolForm toolForm = RectangleToolFormFor(app.GetVersion());
    if (toolForm == RectangleToolForm::Unsupported)
    {
        status = kBridgeUnsupportedVersion;
        return;
    }
    const double pointsPerPixelX = app.GetWidth() / static_cast<double>(target.frame.right - target.frame.left);
    const double pointsPerPixelY = app.GetHeight() / static_cast<double>(target.frame.bottom - target.frame.top);

    const RECT& r = target.rect;
    const POINT centre = PasteRectCentre(r);
    POINT c = centre;
    ScreenToClient(target.pane, &c);

    // Click the slide and then the pane's corner, so the pane has the focus
    // and nothing of the slide stays selected.
    PostMouse(target.pane, WM_LBUTTONDOWN, MK_LBUTTON, c.x, c.y);
    PostMouse(target.pane, WM_LBUTTONUP, 0, c.x, c.y);
    PostMouse(target.pane, WM_LBUTTONDOWN, MK_LBUTTON, 0, 0);
    PostMouse(target.pane, WM_LBUTTONUP, 0, 0, 0);

    CPpDocumentWindow window(app.GetActiveWindow());
    if (window.IsNull())
    {
        status = kBridgeNoActiveWindow;
        return;
    }
    CPpSelection selection(window.GetSelection());
    if (selection.IsNull())
    {
        status = kBridgeNoSelection;
        return;
    }
    selection.Unselect();

    CPpPresentation presentation(app.GetActivePresentation());
    if (presentation.IsNull())
    {
        status = kBridgeNoPresentation;
        return;
    }
    CPpSlides slides(presentation.GetSlides());
    if (slides.IsNull())
    {
        status = kBridgeNoPresentation;
        return;
    }

    switch (window.GetViewType())
    {
    case 3:
        status = kBridgeNotesPageView;
        return;
    case 7:
        status = kBridgeSlideSorterView;
        return;
    default:
        break;
    }

    CPpView view(window.GetView());
    if (view.IsNull())
    {
        status = kBridgeNoView;
        return;
    }
    const int zoom = view.GetZoom();
    CPpSlide slide(view.GetSlide());
    if (slide.IsNull())
    {
        status = kBridgeNoSlide;
        return;
    }
    CPpShapes shapes(slide.GetShapes());
    if (shapes.IsNull())
    {
        status = kBridgeNoShapes;
        return;
    }

    CProbeShapes probes;
    probes.m_firstLine.AttachDispatch(AddProbeLine(shapes));
    if (probes.m_firstLine.IsNull())
    {
        status = kBridgeNoFirstLine;
        return;
    }
    const int base = probes.m_firstLine.GetZOrderPosition();

    selection.Unselect();
    Sleep(kProbeWaitMs);

    CMsoCommandBars bars(app.GetCommandBars());
    if (bars.IsNull())
    {
        status = kBridgeNoCommandBars;
        return;
    }
    if (toolForm == RectangleToolForm::ExecuteMso)
    {
        bars.ExecuteMso(kRectangleToolIdMso);
    }
    else
    {
        CMsoCommandBarControl control(bars.FindControl(CDispArg::Missing(), CDispArg::Int(kRectangleToolControlId),
                                                       CDispArg::Missing(), CDispArg::Missing()));
        if (control.IsNull())
        {
            status = kBridgeNoRectangleTool;
            return;
        }
        control.Execute();
    }

    // Draw the probe with the rectangle tool at the target's centre.
    const POINT hotspot = {centre.x - r.left, centre.y - r.top};
    PostMouse(target.pane, WM_LBUTTONDOWN, MK_LBUTTON, c.x, c.y);
    PostMouse(target.pane, WM_MOUSEMOVE, MK_LBUTTON, c.x + 5, c.y + 5);
    PostMouse(target.pane, WM_LBUTTONUP, 0, c.x + 10, c.y + 10);

    // The program draws in its own time: the probe exists once a new line
    // lands two places above the first one.
    for (int tries = 0;; ++tries)
    {
        probes.m_pollLine.AttachDispatch(AddProbeLine(shapes));
        if (probes.m_pollLine.IsNull())
        {
            status = kBridgeNoPollLine;
            return;
        }
        const int z = probes.m_pollLine.GetZOrderPosition();
        CProbeShapes::Delete(probes.m_pollLine);
        if (z == base + 2)
            break;
        if (tries > kProbeRetryLimit)
        {
            status = kBridgeProbeTimeout;
            return;
        }
        Sleep(kProbeWaitMs);
    }

    const CDispArg probeIndex = CDispArg::Short(static_cast<int16_t>(base + 1));
    probes.m_probe.AttachDispatch(shapes.Range(probeIndex));
    if (probes.m_probe.IsNull())
    {
        status = kBridgeNoProbeShape;
        return;
    }
    const float probeLeft = probes.m_probe.GetLeft();
    const float probeTop = probes.m_probe.GetTop();
    CProbeShapes::Delete(probes.m_probe);

    view.Paste();
    CPpShapeRange pasted(shapes.Range(probeIndex));
    if (pasted.IsNull())
    {
        status = kBridgeNoPastedShape;
        return;
    }
    const PastePlacement place =
        ComputePastePlacement(probeLeft, probeTop, hotspot, r, pointsPerPixelX, pointsPerPixelY, zoom);
    pasted.SetLeft(place.left);
    pasted.SetTop(place.top);
    pasted.SetWidth(place.width);
    pasted.SetHeight(place.height);

    CProbeShapes::Delete(probes.m_firstLine);

    // Selecting a new line and deleting it leaves no shape selected.
    probes.m_lastLine.AttachDispatch(AddProbeLine(shapes));
    if (probes.m_lastLine.IsNull())
    {
        status = kBridgeNoPollLine;
        return;
    }
    probes.m_lastLine.Select(1);
    CProbeShapes::Delete(probes.m_lastLine);
    status = kBridgeOk;
}

} // namespace

extern "C" int WINAPI PptDesignSetSlide(int slide)
{
    return RunPowerPointCall(SlideShowCheck::Skipped, [slide](CPpApplication& app, int& status) {
        CPpDocumentWindow window(app.GetActiveWindow());
        if (window.IsNull())
        {
            status = kBridgeNoActiveWindow;
            return;
        }
        CPpPresentation presentation(window.GetPresentation());
        if (presentation.IsNull())
        {
            status = kBridgeNoActiveWindow;
            return;
        }
        CPpSlides slides(presentation.GetSlides());
        if (slides.IsNull())
        {
            status = kBridgeNoActiveWindow;
            return;
        }
        int target = slide;
        int count = slides.GetCount();
        if (count < target)
            target = count;
        CPpView view(window.GetView());
        if (view.IsNull())
        {
            status = kBridgeNoView;
            return;
        }
        view.GotoSlide(target);
        status = target;
    });
}

extern "C" int WINAPI PowerPointOleCtrl(PasteRectArg arg)
{
    HWND frame = FindPresentationFrame();
    if (!frame)
        return kBridgeNoSlideShow;
    if (!IsWindowVisible(frame))
        return kBridgeFrameHidden;
    if (IsIconic(frame))
        return kBridgeFrameMinimised;

    PasteTarget target = {};
    GetWindowRect(frame, &target.frame);

    lstrcpynA(gszPaneClass, kPaneClass, sizeof gszPaneClass);
    ghFoundPane = nullptr;
    EnumChildWindows(frame, FindPaneChildProc, 0);
    if (!ghFoundPane)
        return kBridgeOk; // e.g. the start screen: nothing to paste into
    target.pane = ghFoundPane;

    RECT pane = {};
    GetWindowRect(target.pane, &pane);
    target.rect = AdjustPasteRect(arg, pane);

    const int status = RunPowerPointCall(
        SlideShowCheck::Skipped, [&target](CPpApplication& app, int& status) { PasteIntoSlide(app, status, target); });
    // The busy marker lasts one paste at most.
    gpServerBusy = nullptr;
    return status;
}
