#include "msppt.h"

namespace {
enum : DISPID
{
    kAppActiveWindow = 2004,
    kAppActivePresentation = 2005,
    kAppCommandBars = 2007,
    kAppVersion = 2014,
    kAppWidth = 2027,
    kAppHeight = 2028,
    kPresSlides = 2011,
    kPresPageSetup = 2012,
    kPresFullName = 2024,
    kPresSlideShowWindow = 2047,
    kCollectionCount = 11,
    kWinSelection = 2003,
    kWinView = 2004,
    kWinPresentation = 2005,
    kWinViewType = 2006,
    kSelUnselect = 2006,
    kViewZoom = 2004,
    kViewPaste = 2005,
    kViewSlide = 2006,
    kViewGotoSlide = 2007,
    kSlideShapes = 2003,
    kSlideSlideNumber = 2019,
    kShapesAddLine = 14,
    kShapesRange = 2003,
    kShapeDelete = 11,
    kShapeHeight = 109,
    kShapeLeft = 111,
    kShapeTop = 123,
    kShapeWidth = 128,
    kShapeZOrderPosition = 129,
    kShapeSelect = 2011,
    kPageSlideOrientation = 2008,
};
} // namespace

IDispatch* CPpApplication::GetActiveWindow()
{
    return GetObjectProperty(kAppActiveWindow);
}
IDispatch* CPpApplication::GetActivePresentation()
{
    return GetObjectProperty(kAppActivePresentation);
}
IDispatch* CPpApplication::GetCommandBars()
{
    return GetObjectProperty(kAppCommandBars);
}
std::string CPpApplication::GetVersion()
{
    return GetStringProperty(kAppVersion);
}
float CPpApplication::GetWidth()
{
    return GetFloatProperty(kAppWidth);
}
float CPpApplication::GetHeight()
{
    return GetFloatProperty(kAppHeight);
}

IDispatch* CPpPresentation::GetSlides()
{
    return GetObjectProperty(kPresSlides);
}
IDispatch* CPpPresentation::GetPageSetup()
{
    return GetObjectProperty(kPresPageSetup);
}
std::string CPpPresentation::GetFullName()
{
    return GetStringProperty(kPresFullName);
}
IDispatch* CPpPresentation::GetSlideShowWindow()
{
    return GetObjectProperty(kPresSlideShowWindow);
}

int32_t CPpSlides::GetCount()
{
    return GetIntProperty(kCollectionCount);
}

IDispatch* CPpDocumentWindow::GetSelection()
{
    return GetObjectProperty(kWinSelection);
}
IDispatch* CPpDocumentWindow::GetView()
{
    return GetObjectProperty(kWinView);
}
IDispatch* CPpDocumentWindow::GetPresentation()
{
    return GetObjectProperty(kWinPresentation);
}
int32_t CPpDocumentWindow::GetViewType()
{
    return GetIntProperty(kWinViewType);
}

void CPpSelection::Unselect()
{
    CallMethod(kSelUnselect);
}

int32_t CPpView::GetZoom()
{
    return GetIntProperty(kViewZoom);
}
void CPpView::Paste()
{
    CallMethod(kViewPaste);
}
IDispatch* CPpView::GetSlide()
{
    return GetObjectProperty(kViewSlide);
}
void CPpView::GotoSlide(int32_t index)
{
    CallMethod(kViewGotoSlide, {CDispArg::Int(index)});
}

IDispatch* CPpSlide::GetShapes()
{
    return GetObjectProperty(kSlideShapes);
}
int32_t CPpSlide::GetSlideNumber()
{
    return GetIntProperty(kSlideSlideNumber);
}

IDispatch* CPpShapes::AddLine(float beginX, float beginY, float endX, float endY)
{
    return CallObjectMethod(kShapesAddLine, {CDispArg::Float(beginX), CDispArg::Float(beginY), CDispArg::Float(endX),
                                             CDispArg::Float(endY)});
}

IDispatch* CPpShapes::Range(const CDispArg& index)
{
    return CallObjectMethod(kShapesRange, {index});
}

void CPpShapeRange::Delete()
{
    CallMethod(kShapeDelete);
}
void CPpShapeRange::SetHeight(float value)
{
    SetFloatProperty(kShapeHeight, value);
}
float CPpShapeRange::GetLeft()
{
    return GetFloatProperty(kShapeLeft);
}
void CPpShapeRange::SetLeft(float value)
{
    SetFloatProperty(kShapeLeft, value);
}
float CPpShapeRange::GetTop()
{
    return GetFloatProperty(kShapeTop);
}
void CPpShapeRange::SetTop(float value)
{
    SetFloatProperty(kShapeTop, value);
}
void CPpShapeRange::SetWidth(float value)
{
    SetFloatProperty(kShapeWidth, value);
}
int32_t CPpShapeRange::GetZOrderPosition()
{
    return GetIntProperty(kShapeZOrderPosition);
}
void CPpShapeRange::Select(int32_t replace)
{
    CallMethod(kShapeSelect, {CDispArg::Int(replace)});
}

int32_t CPpPageSetup::GetSlideOrientation()
{
    return GetIntProperty(kPageSlideOrientation);
}
