// Dispatch wrappers of the presentation program's slide-show objects.
#pragma once
#include "DispatchDriver.h"

class CPpSlideShowWindow : public CDispatchDriver
{
public:
    using CDispatchDriver::CDispatchDriver;
    IDispatch* GetView();
    // In points.
    float GetLeft();
    float GetTop();
    float GetWidth();
    float GetHeight();
};

class CPpSlideShowView : public CDispatchDriver
{
public:
    using CDispatchDriver::CDispatchDriver;
    IDispatch* GetSlide();
    void SetPointerType(int32_t type);
    IDispatch* GetPointerColor();
    void EraseDrawing();
    void Last();
    void Next();
    void Previous();
    void GotoSlide(int32_t index, int32_t resetSlide);
    void Exit();
};

class CPpColorFormat : public CDispatchDriver
{
public:
    using CDispatchDriver::CDispatchDriver;
    // 0x00BBGGRR.
    void SetRGB(int32_t color);
};
