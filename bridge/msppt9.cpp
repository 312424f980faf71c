#include "msppt9.h"

namespace {
enum : DISPID
{
    kShowWinView = 2003,
    kShowWinLeft = 2006,
    kShowWinTop = 2007,
    kShowWinWidth = 2008,
    kShowWinHeight = 2009,
    kShowViewSlide = 2004,
    kShowViewPointerType = 2005,
    kShowViewPointerColor = 2012,
    kShowViewEraseDrawing = 2016,
    kShowViewLast = 2018,
    kShowViewNext = 2019,
    kShowViewPrevious = 2020,
    kShowViewGotoSlide = 2021,
    kShowViewExit = 2025,
    kColorRGB = 0,
};
} // namespace

IDispatch* CPpSlideShowWindow::GetView()
{
    return GetObjectProperty(kShowWinView);
}
float CPpSlideShowWindow::GetLeft()
{
    return GetFloatProperty(kShowWinLeft);
}
float CPpSlideShowWindow::GetTop()
{
    return GetFloatProperty(kShowWinTop);
}
float CPpSlideShowWindow::GetWidth()
{
    return GetFloatProperty(kShowWinWidth);
}
float CPpSlideShowWindow::GetHeight()
{
    return GetFloatProperty(kShowWinHeight);
}

IDispatch* CPpSlideShowView::GetSlide()
{
    return GetObjectProperty(kShowViewSlide);
}
void CPpSlideShowView::SetPointerType(int32_t type)
{
    SetIntProperty(kShowViewPointerType, type);
}
IDispatch* CPpSlideShowView::GetPointerColor()
{
    return GetObjectProperty(kShowViewPointerColor);
}
void CPpSlideShowView::EraseDrawing()
{
    CallMethod(kShowViewEraseDrawing);
}
void CPpSlideShowView::Last()
{
    CallMethod(kShowViewLast);
}
void CPpSlideShowView::Next()
{
    CallMethod(kShowViewNext);
}
void CPpSlideShowView::Previous()
{
    CallMethod(kShowViewPrevious);
}
void CPpSlideShowView::GotoSlide(int32_t index, int32_t resetSlide)
{
    CallMethod(kShowViewGotoSlide, {CDispArg::Int(index), CDispArg::Int(resetSlide)});
}
void CPpSlideShowView::Exit()
{
    CallMethod(kShowViewExit);
}

void CPpColorFormat::SetRGB(int32_t color)
{
    SetIntProperty(kColorRGB, color);
}
