// Message-map macros. A map is a chain of tests inside DispatchMessageMap;
// an entry that matches calls its handler and ends the chain, and a message
// no entry takes goes on to the base class's map, then to the default
// procedure. Handlers that want the default processing call Default().
//
//   class CMyWnd : public CWnd { ... DECLARE_MESSAGE_MAP() };
//   BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//       ON_WM_PAINT()
//       ON_BN_CLICKED(IDC_GO, OnGo)
//   END_MESSAGE_MAP()
#pragma once

#include "AfxBase.h"

#include <commctrl.h>

#ifndef afx_msg
#define afx_msg
#endif

// Messages a parent hands back to the child control they came from are seen
// by the child's map as WM_REFLECT_BASE + the original message. They are
// passed by a direct call, never posted, so the numbers stay private.
#define WM_REFLECT_BASE 0xBC00

#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    BOOL DispatchMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    BOOL theClass::DispatchMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)                    \
    {                                                                                                                  \
        typedef baseClass TheBaseClass;                                                                                \
        (void)wParam;                                                                                                  \
        (void)lParam;

#define END_MESSAGE_MAP()                                                                                              \
    return TheBaseClass::DispatchMessageMap(message, wParam, lParam, pResult);                                         \
    }

#define VX_MAP_ENTRY(cond, call)                                                                                       \
    if (cond)                                                                                                          \
    {                                                                                                                  \
        *pResult = 0;                                                                                                  \
        call;                                                                                                          \
        return TRUE;                                                                                                   \
    }
#define VX_MAP_RESULT(cond, expr)                                                                                      \
    if (cond)                                                                                                          \
    {                                                                                                                  \
        *pResult = (LRESULT)(expr);                                                                                    \
        return TRUE;                                                                                                   \
    }
#define VX_PT() CPoint(lParam)

// Any message, registered messages and commands.
#define ON_MESSAGE(msg, memberFxn) VX_MAP_RESULT(message == (UINT)(msg), memberFxn(wParam, lParam))
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                             \
    VX_MAP_RESULT((nMessageVariable) != 0 && message == (UINT)(nMessageVariable), memberFxn(wParam, lParam))
#define ON_COMMAND(id, memberFxn)                                                                                      \
    VX_MAP_ENTRY(message == WM_COMMAND && LOWORD(wParam) == (WORD)(id) && HIWORD(wParam) <= 1, memberFxn())
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                                        \
    VX_MAP_ENTRY(message == WM_COMMAND && HIWORD(wParam) <= 1 && LOWORD(wParam) >= (WORD)(id) &&                       \
                     LOWORD(wParam) <= (WORD)(idLast),                                                                 \
                 memberFxn(LOWORD(wParam)))
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                                         \
    VX_MAP_ENTRY(message == WM_COMMAND && LOWORD(wParam) == (WORD)(id) && HIWORD(wParam) == (WORD)(wNotifyCode),       \
                 memberFxn())
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                                           \
    VX_MAP_ENTRY(message == WM_COMMAND && HIWORD(wParam) == (WORD)(wNotifyCode) && LOWORD(wParam) >= (WORD)(id) &&     \
                     LOWORD(wParam) <= (WORD)(idLast),                                                                 \
                 memberFxn(LOWORD(wParam)))
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                                          \
    if (message == WM_NOTIFY && ((NMHDR*)lParam)->idFrom == (UINT_PTR)(id) &&                                          \
        ((NMHDR*)lParam)->code == (UINT)(wNotifyCode))                                                                 \
    {                                                                                                                  \
        *pResult = 0;                                                                                                  \
        memberFxn((NMHDR*)lParam, pResult);                                                                            \
        return TRUE;                                                                                                   \
    }

// Reflected notifications, handled by the control that sent them.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                                     \
    VX_MAP_ENTRY(message == WM_REFLECT_BASE + WM_COMMAND && HIWORD(wParam) == (WORD)(wNotifyCode), memberFxn())
// The parent still sees the notification when the handler answers FALSE.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                                                  \
    if (message == WM_REFLECT_BASE + WM_COMMAND && HIWORD(wParam) == (WORD)(wNotifyCode) && memberFxn())               \
    {                                                                                                                  \
        *pResult = 0;                                                                                                  \
        return TRUE;                                                                                                   \
    }
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                                      \
    if (message == WM_REFLECT_BASE + WM_NOTIFY && ((NMHDR*)lParam)->code == (UINT)(wNotifyCode))                       \
    {                                                                                                                  \
        *pResult = 0;                                                                                                  \
        memberFxn((NMHDR*)lParam, pResult);                                                                            \
        return TRUE;                                                                                                   \
    }
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                                   \
    if (message == WM_REFLECT_BASE + WM_NOTIFY && ((NMHDR*)lParam)->code == (UINT)(wNotifyCode))                       \
    {                                                                                                                  \
        *pResult = 0;                                                                                                  \
        if (memberFxn((NMHDR*)lParam, pResult))                                                                        \
            return TRUE;                                                                                               \
    }
// CtlColor answers NULL to leave the colours to the parent.
#define ON_WM_CTLCOLOR_REFLECT()                                                                                       \
    if (message >= WM_REFLECT_BASE + WM_CTLCOLORMSGBOX && message <= WM_REFLECT_BASE + WM_CTLCOLORSTATIC)              \
    {                                                                                                                  \
        HBRUSH hbrReflect = CtlColor(CDC::FromHandle((HDC)wParam), message - (WM_REFLECT_BASE + WM_CTLCOLORMSGBOX));   \
        if (hbrReflect != NULL)                                                                                        \
        {                                                                                                              \
            *pResult = (LRESULT)hbrReflect;                                                                            \
            return TRUE;                                                                                               \
        }                                                                                                              \
    }
#define ON_WM_HSCROLL_REFLECT()                                                                                        \
    VX_MAP_ENTRY(message == WM_REFLECT_BASE + WM_HSCROLL, HScroll(LOWORD(wParam), HIWORD(wParam)))
#define ON_WM_VSCROLL_REFLECT()                                                                                        \
    VX_MAP_ENTRY(message == WM_REFLECT_BASE + WM_VSCROLL, VScroll(LOWORD(wParam), HIWORD(wParam)))
#define ON_WM_DRAWITEM_REFLECT()                                                                                       \
    if (message == WM_REFLECT_BASE + WM_DRAWITEM)                                                                      \
    {                                                                                                                  \
        DrawItem((LPDRAWITEMSTRUCT)lParam);                                                                            \
        *pResult = TRUE;                                                                                               \
        return TRUE;                                                                                                   \
    }
#define ON_WM_MEASUREITEM_REFLECT()                                                                                    \
    if (message == WM_REFLECT_BASE + WM_MEASUREITEM)                                                                   \
    {                                                                                                                  \
        MeasureItem((LPMEASUREITEMSTRUCT)lParam);                                                                      \
        *pResult = TRUE;                                                                                               \
        return TRUE;                                                                                                   \
    }

// Window messages cracked into their handlers' arguments.
#define ON_WM_CREATE() VX_MAP_RESULT(message == WM_CREATE, OnCreate((LPCREATESTRUCT)lParam))
#define ON_WM_DESTROY() VX_MAP_ENTRY(message == WM_DESTROY, OnDestroy())
#define ON_WM_CLOSE() VX_MAP_ENTRY(message == WM_CLOSE, OnClose())
#define ON_WM_PAINT() VX_MAP_ENTRY(message == WM_PAINT, OnPaint())
#define ON_WM_ERASEBKGND() VX_MAP_RESULT(message == WM_ERASEBKGND, OnEraseBkgnd(CDC::FromHandle((HDC)wParam)))
#define ON_WM_TIMER() VX_MAP_ENTRY(message == WM_TIMER, OnTimer((UINT_PTR)wParam))
#define ON_WM_SIZE()                                                                                                   \
    VX_MAP_ENTRY(message == WM_SIZE, OnSize((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam)))
#define ON_WM_MOVE() VX_MAP_ENTRY(message == WM_MOVE, OnMove((short)LOWORD(lParam), (short)HIWORD(lParam)))
#define ON_WM_SHOWWINDOW() VX_MAP_ENTRY(message == WM_SHOWWINDOW, OnShowWindow((BOOL)wParam, (UINT)lParam))
#define ON_WM_ENABLE() VX_MAP_ENTRY(message == WM_ENABLE, OnEnable((BOOL)wParam))
#define ON_WM_ACTIVATE()                                                                                               \
    VX_MAP_ENTRY(message == WM_ACTIVATE,                                                                               \
                 OnActivate(LOWORD(wParam), CWnd::FromHandle((HWND)lParam), (BOOL)HIWORD(wParam)))
#define ON_WM_ACTIVATEAPP() VX_MAP_ENTRY(message == WM_ACTIVATEAPP, OnActivateApp((BOOL)wParam, (DWORD)lParam))
#define ON_WM_MOUSEACTIVATE()                                                                                          \
    VX_MAP_RESULT(message == WM_MOUSEACTIVATE,                                                                         \
                  OnMouseActivate(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_SETFOCUS() VX_MAP_ENTRY(message == WM_SETFOCUS, OnSetFocus(CWnd::FromHandle((HWND)wParam)))
#define ON_WM_KILLFOCUS() VX_MAP_ENTRY(message == WM_KILLFOCUS, OnKillFocus(CWnd::FromHandle((HWND)wParam)))
#define ON_WM_SETCURSOR()                                                                                              \
    VX_MAP_RESULT(message == WM_SETCURSOR, OnSetCursor(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_LBUTTONDOWN() VX_MAP_ENTRY(message == WM_LBUTTONDOWN, OnLButtonDown((UINT)wParam, VX_PT()))
#define ON_WM_LBUTTONUP() VX_MAP_ENTRY(message == WM_LBUTTONUP, OnLButtonUp((UINT)wParam, VX_PT()))
#define ON_WM_LBUTTONDBLCLK() VX_MAP_ENTRY(message == WM_LBUTTONDBLCLK, OnLButtonDblClk((UINT)wParam, VX_PT()))
#define ON_WM_RBUTTONDOWN() VX_MAP_ENTRY(message == WM_RBUTTONDOWN, OnRButtonDown((UINT)wParam, VX_PT()))
#define ON_WM_RBUTTONUP() VX_MAP_ENTRY(message == WM_RBUTTONUP, OnRButtonUp((UINT)wParam, VX_PT()))
#define ON_WM_RBUTTONDBLCLK() VX_MAP_ENTRY(message == WM_RBUTTONDBLCLK, OnRButtonDblClk((UINT)wParam, VX_PT()))
#define ON_WM_MBUTTONDOWN() VX_MAP_ENTRY(message == WM_MBUTTONDOWN, OnMButtonDown((UINT)wParam, VX_PT()))
#define ON_WM_MBUTTONUP() VX_MAP_ENTRY(message == WM_MBUTTONUP, OnMButtonUp((UINT)wParam, VX_PT()))
#define ON_WM_MOUSEMOVE() VX_MAP_ENTRY(message == WM_MOUSEMOVE, OnMouseMove((UINT)wParam, VX_PT()))
#define ON_WM_MOUSEWHEEL()                                                                                             \
    VX_MAP_RESULT(message == WM_MOUSEWHEEL, OnMouseWheel(LOWORD(wParam), (short)HIWORD(wParam), VX_PT()))
#define ON_WM_MOUSELEAVE() VX_MAP_ENTRY(message == WM_MOUSELEAVE, OnMouseLeave())
#define ON_WM_CAPTURECHANGED()                                                                                         \
    VX_MAP_ENTRY(message == WM_CAPTURECHANGED, OnCaptureChanged(CWnd::FromHandle((HWND)lParam)))
#define ON_WM_CANCELMODE() VX_MAP_ENTRY(message == WM_CANCELMODE, OnCancelMode())
#define ON_WM_NCHITTEST() VX_MAP_RESULT(message == WM_NCHITTEST, OnNcHitTest(VX_PT()))
#define ON_WM_NCLBUTTONDOWN() VX_MAP_ENTRY(message == WM_NCLBUTTONDOWN, OnNcLButtonDown((UINT)wParam, VX_PT()))
#define ON_WM_NCLBUTTONUP() VX_MAP_ENTRY(message == WM_NCLBUTTONUP, OnNcLButtonUp((UINT)wParam, VX_PT()))
#define ON_WM_NCLBUTTONDBLCLK() VX_MAP_ENTRY(message == WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk((UINT)wParam, VX_PT()))
#define ON_WM_NCRBUTTONDOWN() VX_MAP_ENTRY(message == WM_NCRBUTTONDOWN, OnNcRButtonDown((UINT)wParam, VX_PT()))
#define ON_WM_NCRBUTTONUP() VX_MAP_ENTRY(message == WM_NCRBUTTONUP, OnNcRButtonUp((UINT)wParam, VX_PT()))
#define ON_WM_NCMOUSEMOVE() VX_MAP_ENTRY(message == WM_NCMOUSEMOVE, OnNcMouseMove((UINT)wParam, VX_PT()))
#define ON_WM_KEYDOWN() VX_MAP_ENTRY(message == WM_KEYDOWN, OnKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_KEYUP() VX_MAP_ENTRY(message == WM_KEYUP, OnKeyUp((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_CHAR() VX_MAP_ENTRY(message == WM_CHAR, OnChar((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_SYSKEYDOWN()                                                                                             \
    VX_MAP_ENTRY(message == WM_SYSKEYDOWN, OnSysKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_HOTKEY() VX_MAP_ENTRY(message == WM_HOTKEY, OnHotKey((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_GETDLGCODE() VX_MAP_RESULT(message == WM_GETDLGCODE, OnGetDlgCode())
#define ON_WM_CONTEXTMENU()                                                                                            \
    VX_MAP_ENTRY(message == WM_CONTEXTMENU, OnContextMenu(CWnd::FromHandle((HWND)wParam), VX_PT()))
#define ON_WM_HSCROLL()                                                                                                \
    VX_MAP_ENTRY(message == WM_HSCROLL,                                                                                \
                 OnHScroll(LOWORD(wParam), HIWORD(wParam), (CScrollBar*)CWnd::FromHandle((HWND)lParam)))
#define ON_WM_VSCROLL()                                                                                                \
    VX_MAP_ENTRY(message == WM_VSCROLL,                                                                                \
                 OnVScroll(LOWORD(wParam), HIWORD(wParam), (CScrollBar*)CWnd::FromHandle((HWND)lParam)))
#define ON_WM_CTLCOLOR()                                                                                               \
    VX_MAP_RESULT(                                                                                                     \
        message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC,                                                  \
        OnCtlColor(CDC::FromHandle((HDC)wParam), CWnd::FromHandle((HWND)lParam), message - WM_CTLCOLORMSGBOX))
#define ON_WM_DRAWITEM()                                                                                               \
    if (message == WM_DRAWITEM)                                                                                        \
    {                                                                                                                  \
        OnDrawItem((int)wParam, (LPDRAWITEMSTRUCT)lParam);                                                             \
        *pResult = TRUE;                                                                                               \
        return TRUE;                                                                                                   \
    }
#define ON_WM_MEASUREITEM()                                                                                            \
    if (message == WM_MEASUREITEM)                                                                                     \
    {                                                                                                                  \
        OnMeasureItem((int)wParam, (LPMEASUREITEMSTRUCT)lParam);                                                       \
        *pResult = TRUE;                                                                                               \
        return TRUE;                                                                                                   \
    }
#define ON_WM_COPYDATA()                                                                                               \
    VX_MAP_RESULT(message == WM_COPYDATA, OnCopyData(CWnd::FromHandle((HWND)wParam), (COPYDATASTRUCT*)lParam))
#define ON_WM_WINDOWPOSCHANGING() VX_MAP_ENTRY(message == WM_WINDOWPOSCHANGING, OnWindowPosChanging((WINDOWPOS*)lParam))
#define ON_WM_WINDOWPOSCHANGED() VX_MAP_ENTRY(message == WM_WINDOWPOSCHANGED, OnWindowPosChanged((WINDOWPOS*)lParam))
#define ON_WM_GETMINMAXINFO() VX_MAP_ENTRY(message == WM_GETMINMAXINFO, OnGetMinMaxInfo((MINMAXINFO*)lParam))
#define ON_WM_SYSCOMMAND() VX_MAP_ENTRY(message == WM_SYSCOMMAND, OnSysCommand((UINT)wParam, lParam))
#define ON_WM_HELPINFO() VX_MAP_RESULT(message == WM_HELP, OnHelpInfo((HELPINFO*)lParam))
#define ON_WM_DROPFILES() VX_MAP_ENTRY(message == WM_DROPFILES, OnDropFiles((HDROP)wParam))
#define ON_WM_QUERYDRAGICON() VX_MAP_RESULT(message == WM_QUERYDRAGICON, OnQueryDragIcon())
#define ON_WM_QUERYENDSESSION() VX_MAP_RESULT(message == WM_QUERYENDSESSION, OnQueryEndSession())
#define ON_WM_ENDSESSION() VX_MAP_ENTRY(message == WM_ENDSESSION, OnEndSession((BOOL)wParam))
#define ON_WM_QUERYNEWPALETTE() VX_MAP_RESULT(message == WM_QUERYNEWPALETTE, OnQueryNewPalette())
#define ON_WM_PALETTECHANGED()                                                                                         \
    VX_MAP_ENTRY(message == WM_PALETTECHANGED, OnPaletteChanged(CWnd::FromHandle((HWND)wParam)))
#define ON_WM_SYSCOLORCHANGE() VX_MAP_ENTRY(message == WM_SYSCOLORCHANGE, OnSysColorChange())
