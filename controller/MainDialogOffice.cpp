// The main dialog's answers about the presentation program: the slide show
// found by the board's watches and the slides turned through the
// presentation bridge.
#include "VextrumDlg.h"

#include "OfficeBridges.h"
#include "OfficeWindows.h"

bool CVextrumDlg::IsPresentationControlOn()
{
    // The slide turns work on a running show and, without one, on the
    // presentation's design view: either needs the presentation's window.
    return ::IsSlideShowActive() || HasPowerPointWindow();
}

bool CVextrumDlg::IsSlideShowActive()
{
    return ::IsSlideShowActive();
}

void CVextrumDlg::ShowPresentationControlError(const char* action)
{
    ShowPowerPointControlError(action);
}

int CVextrumDlg::GetSlideNumber(int* slide)
{
    int number = 0;
    const int answer = lpfnPpGetSlideNumber != NULL ? lpfnPpGetSlideNumber(&number) : PPT_NOT_CONTROLLABLE;
    if (slide != nullptr)
        *slide = answer >= 0 ? number : 0;
    return answer;
}

void CVextrumDlg::NextSlide()
{
    if (lpfnSlideFoward != NULL)
        lpfnSlideFoward();
}

void CVextrumDlg::PreviousSlide()
{
    if (lpfnSlideBackward != NULL)
        lpfnSlideBackward();
}

int CVextrumDlg::SetDesignViewSlide(int index)
{
    return lpfnPptDesignSetSlide != NULL ? lpfnPptDesignSetSlide(index) : 0;
}
