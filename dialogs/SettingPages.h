// The pages of the settings sheet. Each loads its controls from the values in
// force when it is first shown and, on OK or Apply, writes each value that
// changed (every value once the sheet raised its write-all flag) to the
// settings file and to the program, and carries out its effect.
#pragma once

#include "ColorButton.h"
#include "EditList.h"
#include "SectionLoaders.h"
#include "SettingSheet.h"
#include "SettingSheetIds.h"

// "一般": start-up board, smoothing, input device, exit behaviour and the
// operation log (hidden; applied from the value in force).
class CPropertyPageCommon : public CSettingPage
{
public:
    CPropertyPageCommon();

    BOOL OnInitDialog() override;
    void LoadControls() override;
    BOOL OnApply() override;

protected:
    afx_msg void OnLogSaveClicked();
    DECLARE_MESSAGE_MAP()
};

// "カーソル": the pen cursor.
class CPropertyPageCursol : public CSettingPage
{
public:
    CPropertyPageCursol();

    void LoadControls() override;
    BOOL OnApply() override;

protected:
    afx_msg void OnShowClicked();
    afx_msg void OnHideClicked();
    DECLARE_MESSAGE_MAP()

private:
    // The radios that only matter while the pen cursor is shown.
    void EnableShownCursorItems(BOOL enable);
};

// "メニュー": the right-click and button menus, and the pen-menu designer.
class CPropertyPageMenu : public CSettingPage
{
public:
    CPropertyPageMenu();

    void LoadControls() override;
    BOOL OnApply() override;

protected:
    afx_msg void OnDesignPenMenu();
    DECLARE_MESSAGE_MAP()
};

// "ホットキー": the function-key watch and the function of each hot key,
// edited in place in the list. Apply always writes the whole table.
class CPropertyPageHotkey : public CSettingPage
{
public:
    CPropertyPageHotkey();

    void LoadControls() override;
    BOOL OnApply() override;
    // "利用" takes effect at once: Cancel puts back the watch of the last
    // load or apply.
    void OnCancel() override;

    CEditList m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnUseClicked();
    afx_msg void OnListEndScroll(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    int m_nUseInForce = 0;
};

// "パワーポイント": the tool bar that follows the slide show.
class CPropertyPagePowerPoint : public CSettingPage
{
public:
    CPropertyPagePowerPoint();

    BOOL OnInitDialog() override;
    void LoadControls() override;
    BOOL OnApply() override;

protected:
    afx_msg void OnToolbarClicked();
    DECLARE_MESSAGE_MAP()

private:
    void EnableWhiteboardLink();
};

// A page that sets one of the frames drawn round the board: used, colour,
// width (1..100) and the fluorescent look (written as the raster operation
// 9, copy pen 13 otherwise).
struct FrameControlIds
{
    int used;
    int colour;
    int width;
    int spin;
    int fluorescent;
};

class CFramedSettingPage : public CSettingPage
{
public:
    CFramedSettingPage(UINT nIDTemplate, const char* title, const FrameControlIds& ids);

    BOOL OnInitDialog() override;

protected:
    // The frame's controls from the values in force, enabled by "used".
    void LoadFrame(const BoardFrameSettings& frame);
    // Each frame value that changed (all when forced) into the program and
    // the section; true when any was written.
    bool ApplyFrame(BoardFrameSettings& frame, const char* section);
    // "全周に枠を付ける" enables the frame's other controls.
    void EnableFrameItems();
    // A width edit's number: empty or not a number is 0, then 1..100.
    int ReadClampedInt(int id) const;

    FrameControlIds m_frameIds;
    CColorButton m_frameColour;
};

// "ホワイトボード": the board's background colour, grid lines, graph paper
// and its frame. A colour picked shows on the board at once; Cancel puts the
// colour of the settings file and the graph paper of the activation back.
class CPropertyPageWhiteboard : public CFramedSettingPage
{
public:
    CPropertyPageWhiteboard();

    BOOL OnInitDialog() override;
    void LoadControls() override;
    BOOL OnApply() override;
    void OnCancel() override;

    // The graph-paper sizes of the combo box after "なし".
    static const int kGraphPaperSizes[17];

protected:
    afx_msg LRESULT OnColourCloseUp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQueryAll(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGridHoriClicked();
    afx_msg void OnGridVertClicked();
    afx_msg void OnFrameUsedClicked();
    afx_msg void OnGraphPaperChanged();
    afx_msg void OnAttachClicked();
    DECLARE_MESSAGE_MAP()

private:
    void EnableGridItems();
    void SelectGraphPaper(int size);
    int SelectedGraphPaper() const;

    CColorButton m_background;
    BYTE m_bColourChanged = 0;
    int m_nActivatedAttach = 0;
    int m_nActivatedGraphPaper = 0;
};

// "透明シート": clearing on mouse mode and the transparent sheet's frame.
class CPropertyPageTransboard : public CFramedSettingPage
{
public:
    CPropertyPageTransboard();

    void LoadControls() override;
    BOOL OnApply() override;

protected:
    afx_msg void OnFrameUsedClicked();
    DECLARE_MESSAGE_MAP()
};

// "キャプチャ": the frame put round a full-screen capture and the folder of
// the pictures saved with a cut. Only a folder chosen with the button is
// saved.
class CPropertyPageCapture : public CFramedSettingPage
{
public:
    CPropertyPageCapture();

    void LoadControls() override;
    BOOL OnApply() override;

    CString m_strFolder;
    BYTE m_bFolderChosen = 0;

protected:
    afx_msg void OnFrameUsedClicked();
    afx_msg void OnChooseFolder();
    DECLARE_MESSAGE_MAP()
};

// "ツールバー": the tool bar's corner, direction, icon size and tool tips,
// its designer, and its type (hidden: changed by a reset, or when the type
// in force differs from the page's).
class CPropertyPageToolbar : public CSettingPage
{
public:
    CPropertyPageToolbar();

    BOOL OnInitDialog() override;
    void LoadControls() override;
    BOOL OnApply() override;

protected:
    afx_msg void OnDesignToolbar();
    DECLARE_MESSAGE_MAP()

private:
    // The type switch; false when the forced reset of the files failed.
    bool ApplyType(int type);
};

// "虫めがね": the magnifier's zoom, shape, view point and area size.
class CPropertyPageGlass : public CSettingPage
{
public:
    CPropertyPageGlass();
    ~CPropertyPageGlass() override;

    BOOL OnInitDialog() override;
    void LoadControls() override;
    BOOL OnApply() override;

    int m_nWidth = 0;
    int m_nHeight = 0;

protected:
    // The shape radios, the arrow buttons and typing in the size edits.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ReadSizes();
    void WriteSizes();
    void Step(int button);
    void CheckTypedSize(int editId);

    HICON m_icons[4] = {NULL, NULL, NULL, NULL};
    bool m_bFilling = false;
};
