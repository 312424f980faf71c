// One open memo: a borderless popup that draws the memo's ink scaled to its
// size, with its own settings file. The frame makes it, names its memo file
// and posts it the load command.
#pragma once

#include "VxFramework.h"

#include "CLayeredAlpha.h"
#include "MemoInk.h"

#include <memory>

// The hit-test answer for a point of a memo window's rectangle (limits
// inclusive): 8-pixel edges and corners resize, the rest moves; a mini memo
// narrower or lower than 32 pixels only moves.
LRESULT MemoHitTest(const RECT& window, POINT point, BOOL mini);

// The colour a memo's background is filled with. The colour pop-up's default
// entry (0xFF000000) is no fill colour: it paints as the mono background.
COLORREF GetMemoFillColor(BOOL mono, COLORREF backColor);

class CMemoWnd : public CWnd
{
public:
    CMemoWnd();
    ~CMemoWnd() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pOwner);

    void SetMemoPath(const char* path) { m_strMemoPath = path; }
    // The ink rectangle and page a hand-over names; a file with ink overrides them.
    void SetHandOverPlace(const RECT& inkRect, int page);
    // A spare window of the frame's list has no memo yet.
    BOOL HasMemo() const { return !m_strMemoPath.IsEmpty(); }

    void LoadSettings();
    void ApplyPosition(BOOL bTopMost);
    void UpdateMiniSize(HDC hDC);
    // The writers leave the files alone for a window without a memo or with
    // a deleted one.
    void SaveSettings();
    void SavePositions();
    void SaveMono(int value);
    BOOL CopyToClipboard();
    // Shows a transparency at once without keeping it (the dialog's preview).
    void ShowTransparency(int trancePercent);
    // Switches between the full and the mini form, each at its own rectangle.
    void ToggleMini();

    CMemoWnd* m_pNext;

    int m_nTrancePercent;
    COLORREF m_crBackColor;
    int m_nTopMost;
    int m_nMono;
    int m_nMini;
    CString m_strTitle;
    CString m_strMemoPath;
    CString m_strSettingsPath;
    CRect m_rcInk;
    int m_nPage;
    CRect m_rcNormal; // x, y, width, height in left, top, right, bottom
    CRect m_rcMini;
    BOOL m_bDeleted;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    afx_msg void OnDestroy() override;
    afx_msg void OnPaint() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) override;
    afx_msg void OnSize(UINT nType, int cx, int cy) override;
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos) override;
    afx_msg LRESULT OnNcHitTest(CPoint point) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) override;
    // Kept from the default handling: some systems track a right press on
    // the caption until its release and never send WM_NCRBUTTONUP.
    afx_msg void OnNcRButtonDown(UINT nHitTest, CPoint point) override;
    afx_msg void OnNcRButtonUp(UINT nHitTest, CPoint point) override;
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point) override;
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
    afx_msg void OnLoad();
    afx_msg void OnEdit();
    afx_msg void OnSetting();
    afx_msg void OnHide();
    afx_msg void OnDelete();

    DECLARE_MESSAGE_MAP()

private:
    void WriteInt(const char* section, const char* key, int value);
    const CRect& CurrentForm() const { return m_nMini ? m_rcMini : m_rcNormal; }

    CLayeredAlpha m_alpha;
    std::unique_ptr<CMemoInk> m_pInk;
};
