// A child window that shows a bitmap stretched over its whole client area.
#pragma once

#include "VxFramework.h"

class CBitmapCtrl : public CWnd
{
public:
    CBitmapCtrl();
    ~CBitmapCtrl() override;

    using CWnd::Create;
    // No extended style, no title, control id 0; no bitmap yet.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd);

    // Takes ownership of the bitmap (a previous one is deleted) and repaints;
    // NULL is ignored.
    void SetBitmap(HBITMAP hBitmap);
    // Loads a .bmp file at its own size. FALSE when it cannot be read: the
    // control then shows no bitmap.
    BOOL LoadBitmapFile(LPCSTR lpszPath);
    CSize GetBitmapSize() const { return CSize(m_nWidth, m_nHeight); }
    HBITMAP GetBitmap() const { return m_hBitmap; }

protected:
    afx_msg void OnPaint() override;
    DECLARE_MESSAGE_MAP()

    void DeleteBitmap();

    int m_nWidth;
    int m_nHeight;
    HBITMAP m_hBitmap;
};
