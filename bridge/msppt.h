// Dispatch wrappers of the presentation program's document objects: the
// application, presentations, windows, views, slides and shapes. Each member
// is one call by DISPID; object results are new references for the next wrapper.
#pragma once
#include "DispatchDriver.h"

class CPpApplication : public CDispatchDriver
{
public:
    using CDispatchDriver::CDispatchDriver;
    IDispatch* GetActiveWindow();
    IDispatch* GetActivePresentation();
    IDispatch* GetCommandBars();
    std::string GetVersion();
    float GetWidth();
    float GetHeight();
};

class CPpPresentation : public CDispatchDriver
{
public:
    using CDispatchDriver::CDispatchDriver;
    IDispatch* GetSlides();
    IDispatch* GetPageSetup();
    std::string GetFullName();
    IDispatch* GetSlideShowWindow();
};

// Slides, or any other collection of the object model.
class CPpSlides : public CDispatchDriver
{
public:
    using CDispatchDriver::CDispatchDriver;
    int32_t GetCount();
};

class CPpDocumentWindow : public CDispatchDriver
{
public:
    using CDispatchDriver::CDispatchDriver;
    IDispatch* GetSelection();
    IDispatch* GetView();
    IDispatch* GetPresentation();
    int32_t GetViewType();
};

class CPpSelection : public CDispatchDriver
{
public:
    using CDispatchDriver::CDispatchDriver;
    void Unselect();
};

// The editing window's view.
class CPpView : public CDispatchDriver
{
public:
    using CDispatchDriver::CDispatchDriver;
    int32_t GetZoom();
    void Paste();
    IDispatch* GetSlide();
    void GotoSlide(int32_t index);
};

class CPpSlide : public CDispatchDriver
{
public:
    using CDispatchDriver::CDispatchDriver;
    IDispatch* GetShapes();
    int32_t GetSlideNumber();
};

class CPpShapes : public CDispatchDriver
{
public:
    using CDispatchDriver::CDispatchDriver;
    IDispatch* AddLine(float beginX, float beginY, float endX, float endY);
    // The shapes at a 1-based index, as a shape range.
    IDispatch* Range(const CDispArg& index);
};

// A shape or a shape range.
class CPpShapeRange : public CDispatchDriver
{
public:
    using CDispatchDriver::CDispatchDriver;
    void Delete();
    void SetHeight(float value);
    float GetLeft();
    void SetLeft(float value);
    float GetTop();
    void SetTop(float value);
    void SetWidth(float value);
    int32_t GetZOrderPosition();
    void Select(int32_t replace);
};

class CPpPageSetup : public CDispatchDriver
{
public:
    using CDispatchDriver::CDispatchDriver;
    int32_t GetSlideOrientation();
};
