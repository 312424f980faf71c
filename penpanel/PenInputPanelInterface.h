// The platform's pen input panel as a COM class: its class id, its interface
// and the panel layouts. The toolchain's headers do not declare it, so it is
// declared here from its documented GUIDs and member order.
#pragma once

#include <windows.h>
#include <oaidl.h>

// Which input layout the panel shows.
enum PanelType
{
    PT_Default = 0,
    PT_Inactive = 1,
    PT_Handwriting = 2,
    PT_Keyboard = 3,
};

// {F744E496-1B5A-489E-81DC-FBD7AC6298A8}
inline constexpr CLSID CLSID_PenInputPanel = {
    0xF744E496, 0x1B5A, 0x489E, {0x81, 0xDC, 0xFB, 0xD7, 0xAC, 0x62, 0x98, 0xA8}};

// {FA7A4083-5747-4040-A182-0B0E9FD4FAC7}
inline constexpr IID IID_IPenInputPanel = {
    0xFA7A4083, 0x5747, 0x4040, {0xA1, 0x82, 0x0B, 0x0E, 0x9F, 0xD4, 0xFA, 0xC7}};

// Members in vtable order after IDispatch. The attached window travels as a
// 32-bit value: window handles are 32-bit significant on both bitnesses.
struct IPenInputPanel : public IDispatch
{
    virtual HRESULT STDMETHODCALLTYPE get_Busy(VARIANT_BOOL* busy) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Factoid(BSTR* factoid) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Factoid(BSTR factoid) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AttachedEditWindow(LONG32* window) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AttachedEditWindow(LONG32 window) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentPanel(PanelType* panel) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_CurrentPanel(PanelType panel) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DefaultPanel(PanelType* panel) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_DefaultPanel(PanelType panel) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Top(LONG* top) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Left(LONG* left) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Width(LONG* width) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Height(LONG* height) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_VerticalOffset(LONG* offset) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_VerticalOffset(LONG offset) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_HorizontalOffset(LONG* offset) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_HorizontalOffset(LONG offset) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AutoShow(VARIANT_BOOL* autoShow) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AutoShow(VARIANT_BOOL autoShow) = 0;
    virtual HRESULT STDMETHODCALLTYPE MoveTo(LONG left, LONG top) = 0;
    virtual HRESULT STDMETHODCALLTYPE CommitPendingInput() = 0;
    virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;
    virtual HRESULT STDMETHODCALLTYPE EnableTsf(VARIANT_BOOL use) = 0;
};

// Casts between a window handle and the value the panel carries.
inline LONG32 PanelWindowValue(HWND window)
{
    return static_cast<LONG32>(reinterpret_cast<LONG_PTR>(window));
}

inline HWND PanelWindowFromValue(LONG32 value)
{
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(value));
}
