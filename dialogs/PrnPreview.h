// The print preview: one sheet at a time as it will print, with "戻る" and
// "次へ" to page through the sheets.
#pragma once

#include "VxFramework.h"

class CPrnPreview : public CDialog
{
public:
    enum
    {
        IDD = 387
    };

    explicit CPrnPreview(CWnd* pParent = NULL);

    int m_nFirstPage = 1; // first page on the shown sheet
    int m_nPagesPerSheet = 1;
    int m_nLowestPage = 1;
    int m_nLastPage = 0;
    int m_nRange = 0;
    CComboBox* m_pFromCombo = nullptr;
    CComboBox* m_pToCombo = nullptr;
    int m_nLayout = 0;
    int m_nDate = 1, m_nFrame = 1, m_nPageNumber = 1, m_nBackground = 0;

    BOOL OnInitDialog() override;
    // The sheet from page first up to last into dc (area width x height).
    void DrawSheet(HDC dc, int first, int last, int layout, int width, int height);
    void DrawCellDecorations(HDC dc, int page, int x, int y, int width, int height, int columns, int rows);
    // The sheet area, the page text and the paging.
    void PaintSheet();
    void ShowPreviousSheet();
    void ShowNextSheet();

protected:
    afx_msg void OnPaint() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent) override;
    afx_msg void OnDestroy() override;
    afx_msg void OnBack();
    afx_msg void OnNext();
    DECLARE_MESSAGE_MAP()

private:
    HDC m_memDC = NULL;
    HBITMAP m_layer = NULL;
    HGDIOBJ m_oldLayer = NULL;
};
