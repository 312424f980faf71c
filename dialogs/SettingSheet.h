// The settings sheet "設定": the program's general settings on up to ten
// pages, run modally by the settings command. Every page loads its controls
// from the values in force when it is first shown and, on OK or Apply, writes
// the values that changed to the settings file and to the running program,
// and carries out their effect at once. "既定値" puts the factory settings of the
// whole program back in force.
#pragma once

#include "VxFramework.h"

#include <initializer_list>

// A page of the settings sheet: its tab title, no help button, and the
// write-all flag that the sheet raises through PSM_QUERYSIBLINGS (lParam the
// page itself) so that the next apply writes every value, changed or not.
class CSettingPage : public CPropertyPage
{
public:
    CSettingPage(UINT nIDTemplate, const char* title);

    BYTE m_bWriteAll = 0;

    // A page made again (the sheet run once more) loads its controls again.
    BOOL OnInitDialog() override;
    // Loads the controls on the page's first showing only, so that what the
    // user changed stays while other pages are shown, until OK or Cancel;
    // then marks the page changed (the sheet's Apply button on).
    BOOL OnSetActive() override;
    // The next OnSetActive loads the controls again: other values were put
    // in force (the reset).
    void LoadControlsAgain() { m_bControlsLoaded = FALSE; }

protected:
    // The page's controls from the values in force (program state and loaded
    // settings).
    virtual void LoadControls() = 0;

    afx_msg LRESULT OnQuerySiblings(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The zero-based place of the checked radio among ids, -1 when none is
    // checked; and the other way round (an index out of range checks none).
    int GetRadioIndex(std::initializer_list<int> ids) const;
    void SetRadioIndex(std::initializer_list<int> ids, int index);
    int GetCheckValue(int id) const;
    void SetCheckValue(int id, int value);
    void ShowItem(int id, BOOL show);
    void EnableItem(int id, BOOL enable);

    // True when the value must be written: it differs from the value in
    // force, or the write-all flag is up.
    bool MustWrite(int newValue, int valueInForce) const { return m_bWriteAll || newValue != valueInForce; }

private:
    BOOL m_bControlsLoaded = FALSE;
};

class CVextrumPropertySheet : public CPropertySheet
{
public:
    explicit CVextrumPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);

    // The page that was shown when OK was pressed (0 until then).
    int m_nOkIndex = 0;

    BOOL OnInitDialog() override;
    // "既定値": the factory settings, pen menu and hot keys back in force and
    // every page applied again from them.
    void OnResetDefaults();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    // Copies a factory file of the data folder over its live copy.
    static bool CopyFactoryFile(const CString& factoryName, const CString& liveName);
    void ApplyEveryPageAgain();

    CButton m_btnDefaults;
};

// Builds the pages for the board mode and runs the sheet: 1 when it was
// closed with OK, 2 otherwise.
int RunSettingsSheet();

// The page the sheet opens on: the one shown when it was last closed with OK.
// Kept for the run only.
extern int gnSettingsSheetPage;
// How long the reset lets its last progress step stand before the pages are
// applied again.
extern DWORD gnSettingsResetPauseMs;
