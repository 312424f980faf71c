// Slide-show exports: where the running show is, what it shows, and turning it.
#include "Dorvane.h"
#include "PptAutomation.h"
#include "TextCopy.h"
#include "msppt9.h"

namespace {

// Points to screen pixels as the main program expects them: 1.3333, not 4/3.
const double kPixelsPerPoint = 1.3333;

LONG PointsToPixels(float points, LONG origin)
{
    return static_cast<LONG>(static_cast<double>(points) * kPixelsPerPoint + origin + 0.5);
}

} // namespace

extern "C" int WINAPI PpGetSlideShowRect(RECT* rect)
{
    return RunPowerPointCall(SlideShowCheck::Required, [rect](CPpApplication& app, int& status) {
        CPpPresentation presentation(app.GetActivePresentation());
        if (presentation.IsNull())
        {
            status = kBridgeNoPresentation;
            return;
        }
        CPpSlideShowWindow window(presentation.GetSlideShowWindow());
        if (window.IsNull())
        {
            status = kBridgeNoPresentation;
            return;
        }
        // Each field is written as soon as it is read.
        rect->left = PointsToPixels(window.GetLeft(), 0);
        rect->top = PointsToPixels(window.GetTop(), 0);
        rect->right = PointsToPixels(window.GetWidth(), rect->left);
        rect->bottom = PointsToPixels(window.GetHeight(), rect->top);
    });
}

extern "C" int WINAPI PpGetOriantation(int* orientation)
{
    return RunPowerPointCall(SlideShowCheck::Required, [orientation](CPpApplication& app, int& status) {
        CPpPresentation presentation(app.GetActivePresentation());
        if (presentation.IsNull())
        {
            status = kBridgeNoPresentation;
            return;
        }
        CPpPageSetup pageSetup(presentation.GetPageSetup());
        if (pageSetup.IsNull())
        {
            status = kBridgeNoPresentation;
            return;
        }
        *orientation = pageSetup.GetSlideOrientation();
    });
}

extern "C" int WINAPI PpGetSlideNumber(int* number)
{
    // The count stands in for the number when the show has no slide to tell
    // (its closing black screen raises an error): the caller reads it anyway.
    bool haveCount = false;
    int count = 0;
    return RunPowerPointCall(
        SlideShowCheck::Required,
        [&](CPpApplication& app, int& status) {
            CPpPresentation presentation(app.GetActivePresentation());
            if (presentation.IsNull())
            {
                status = kBridgeNoPresentation;
                return;
            }
            CPpSlideShowWindow window(presentation.GetSlideShowWindow());
            if (window.IsNull())
            {
                status = kBridgeNoSlideShowWindow;
                return;
            }
            CPpSlides slides(presentation.GetSlides());
            if (slides.IsNull())
            {
                status = kBridgeNoSlides;
                return;
            }
            count = slides.GetCount();
            haveCount = true;
            CPpSlideShowView view(window.GetView());
            if (view.IsNull())
            {
                status = kBridgeNoView;
                return;
            }
            CPpSlide slide(view.GetSlide());
            if (slide.IsNull())
            {
                status = kBridgeNoSlide;
                return;
            }
            *number = slide.GetSlideNumber();
        },
        [&](int) {
            if (haveCount)
                *number = count;
        });
}

extern "C" int WINAPI PpGetFullName(char* buffer, int size)
{
    return RunPowerPointCall(SlideShowCheck::Required, [buffer, size](CPpApplication& app, int& status) {
        CPpPresentation presentation(app.GetActivePresentation());
        if (presentation.IsNull())
        {
            status = kBridgeNoPresentation;
            return;
        }
        CopyTextBounded(presentation.GetFullName(), buffer, size);
    });
}

extern "C" int WINAPI PpGettSlideCount(int* count)
{
    return RunPowerPointCall(SlideShowCheck::Required, [count](CPpApplication& app, int& status) {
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
        *count = slides.GetCount();
    });
}

extern "C" int WINAPI PpSetSlide(int slide)
{
    return RunPowerPointCall(SlideShowCheck::Required, [slide](CPpApplication& app, int& status) {
        CPpPresentation presentation(app.GetActivePresentation());
        if (presentation.IsNull())
        {
            status = kBridgeNoPresentation;
            return;
        }
        CPpSlideShowWindow window(presentation.GetSlideShowWindow());
        if (window.IsNull())
        {
            status = kBridgeNoPresentation;
            return;
        }
        CPpSlideShowView view(window.GetView());
        if (view.IsNull())
        {
            status = kBridgeNoPresentation;
            return;
        }
        switch (slide)
        {
        case kSlideLast:
            view.Last();
            break;
        case kSlidePrevious:
            view.Previous();
            break;
        case kSlideNext:
            view.Next();
            break;
        case kSlideShowExit:
            view.Exit();
            break;
        default:
            view.GotoSlide(slide, 0);
            break;
        }
    });
}

extern "C" int WINAPI PpSetLastSlide()
{
    return PpSetSlide(kSlideLast);
}
extern "C" int WINAPI SlideFoward()
{
    return PpSetSlide(kSlideNext);
}
extern "C" int WINAPI SlideBackward()
{
    return PpSetSlide(kSlidePrevious);
}
extern "C" int WINAPI GotoSlide(int slide)
{
    return PpSetSlide(slide);
}
extern "C" int WINAPI PresentationClose()
{
    return PpSetSlide(kSlideShowExit);
}

extern "C" int WINAPI PpSetPointerOption(int option, int value)
{
    return RunPowerPointCall(SlideShowCheck::Required, [option, value](CPpApplication& app, int& status) {
        CPpPresentation presentation(app.GetActivePresentation());
        if (presentation.IsNull())
        {
            status = kBridgeNoPresentation;
            return;
        }
        CPpSlideShowWindow window(presentation.GetSlideShowWindow());
        if (window.IsNull())
        {
            status = kBridgeNoSlideShowWindow;
            return;
        }
        CPpSlideShowView view(window.GetView());
        if (view.IsNull())
        {
            status = kBridgeNoView;
            return;
        }
        CPpColorFormat color(view.GetPointerColor());
        if (color.IsNull())
        {
            status = kBridgeNoPointerColor;
            return;
        }
        switch (option)
        {
        case 0:
        case 1:
        case 3:
        case 4:
        case 5:
            view.SetPointerType(option);
            break;
        case kPointerPen:
            view.SetPointerType(kPointerPen);
            color.SetRGB(value);
            break;
        case kPointerEraseDrawing:
            view.EraseDrawing();
            break;
        case kPointerPenColorOnly:
            color.SetRGB(value);
            break;
        default:
            break;
        }
    });
}
