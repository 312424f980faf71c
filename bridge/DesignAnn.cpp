// Exports that work on the presentation program's editing window.
#include "Dorvane.h"
#include "PptAutomation.h"

extern "C" int WINAPI PptDesignSetSlide(int slide)
{
    return RunPowerPointCall(SlideShowCheck::Skipped, [slide](CPpApplication& app, int& status) {
        CPpDocumentWindow window(app.GetActiveWindow());
        if (window.IsNull()) {
            status = kBridgeNoActiveWindow;
            return;
        }
        CPpPresentation presentation(window.GetPresentation());
        if (presentation.IsNull()) {
            status = kBridgeNoActiveWindow;
            return;
        }
        CPpSlides slides(presentation.GetSlides());
        if (slides.IsNull()) {
            status = kBridgeNoActiveWindow;
            return;
        }
        int target = slide;
        int count = slides.GetCount();
        if (count < target)
            target = count;
        CPpView view(window.GetView());
        if (view.IsNull()) {
            status = kBridgeNoView;
            return;
        }
        view.GotoSlide(target);
        status = target;
    });
}

extern "C" int WINAPI PowerPointOleCtrl(PasteRectArg)
{
    // The paste into the editing window is not in this build yet. Answer as
    // when no presentation window is found: nothing is touched and the caller
    // shows its general failure text.
    return kBridgeNoSlideShow;
}
