// The pages of the settings sheet. Each loads its controls from the values in
// force when it is shown and, on OK or Apply, writes each value that changed
// (every value once the sheet raised its write-all flag) to the settings file
// and to the program, and carries out its effect.
#pragma once

#include "EditList.h"
#include "SettingSheet.h"
#include "SettingSheetIds.h"

// "一般": start-up board, smoothing, input device, exit behaviour and the
// operation log (hidden; applied from the value in force).
class CPropertyPageCommon : public CSettingPage
{
public:
    CPropertyPageCommon();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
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

    BOOL OnSetActive() override;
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

    BOOL OnSetActive() override;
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

    BOOL OnSetActive() override;
    BOOL OnApply() override;

    CEditList m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnUseClicked();
    afx_msg void OnListEndScroll(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

// "パワーポイント": the tool bar that follows the slide show.
class CPropertyPagePowerPoint : public CSettingPage
{
public:
    CPropertyPagePowerPoint();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;

protected:
    afx_msg void OnToolbarClicked();
    DECLARE_MESSAGE_MAP()

private:
    void EnableWhiteboardLink();
};

// Pages whose controls are not in place yet: their tab shows and they write
// nothing.
class CPropertyPageWhiteboard : public CSettingPage
{
public:
    CPropertyPageWhiteboard();
};

class CPropertyPageTransboard : public CSettingPage
{
public:
    CPropertyPageTransboard();
};

class CPropertyPageToolbar : public CSettingPage
{
public:
    CPropertyPageToolbar();
};

class CPropertyPageCapture : public CSettingPage
{
public:
    CPropertyPageCapture();
};

class CPropertyPageGlass : public CSettingPage
{
public:
    CPropertyPageGlass();
};
