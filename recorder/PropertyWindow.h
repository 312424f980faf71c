// A pop-up window whose procedure finds its object in a window property: the
// object comes in as the creation parameter, is kept from WM_NCCREATE on and
// let go at WM_NCDESTROY. Every message in between goes to OnMessage.
#pragma once

#include <windows.h>

class CPropertyWindow
{
public:
    CPropertyWindow(const CPropertyWindow&) = delete;
    CPropertyWindow& operator=(const CPropertyWindow&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }

protected:
    CPropertyWindow() = default;
    // The derived destructor destroys the window while its handlers exist;
    // a window left behind no longer reaches the object.
    virtual ~CPropertyWindow();

    // The window procedure of a class whose windows keep their object in
    // the property named Property.
    template <const char* Property>
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return Dispatch(Property, hWnd, message, wParam, lParam);
    }

    // Registers the class wc describes (its instance is set here) unless it
    // is registered already, and makes the hidden topmost pop-up window over
    // area; false when either fails.
    bool CreatePopup(WNDCLASSA& wc, LPCSTR title, const RECT& area);

    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // A handler threw; the default window procedure answers the message next.
    virtual void OnMessageFailed(UINT) {}

    HWND m_hWnd = NULL;

private:
    static LRESULT Dispatch(const char* property, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    const char* m_property = nullptr;
};
