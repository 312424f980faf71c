#include "PropertyWindow.h"

CPropertyWindow::~CPropertyWindow()
{
    if (m_hWnd && m_property)
        RemovePropA(m_hWnd, m_property);
}

bool CPropertyWindow::CreatePopup(WNDCLASSA& wc, LPCSTR title, const RECT& area)
{
    if (m_hWnd)
        return true;
    wc.hInstance = GetModuleHandleA(NULL);
    if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;
    CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, title, WS_POPUP, area.left, area.top, area.right - area.left,
                    area.bottom - area.top, NULL, NULL, wc.hInstance, this);
    return m_hWnd != NULL;
}

LRESULT CPropertyWindow::Dispatch(const char* property, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
    {
        auto* created = static_cast<CPropertyWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        created->m_hWnd = hWnd;
        created->m_property = property;
        SetPropA(hWnd, property, created);
    }
    auto* self = static_cast<CPropertyWindow*>(GetPropA(hWnd, property));
    if (!self)
        return DefWindowProcA(hWnd, message, wParam, lParam);
    if (message == WM_NCDESTROY)
    {
        RemovePropA(hWnd, property);
        self->m_hWnd = NULL;
        return DefWindowProcA(hWnd, message, wParam, lParam);
    }
    try
    {
        return self->OnMessage(message, wParam, lParam);
    }
    catch (...)
    {
        self->OnMessageFailed(message);
        return DefWindowProcA(hWnd, message, wParam, lParam);
    }
}
