// The fixed-area dialog: the size of the recorded area, and its top-left
// corner when that is fixed. Values are checked on OK and stored straight
// into the settings.
#pragma once

#include "VxFramework.h"

class CMouseCaptureWnd;
class RecorderOptions;

class CFixedRegion : public CDialog
{
public:
    // picker: the selection window that "選択" shows (may be NULL).
    CFixedRegion(RecorderOptions& options, CMouseCaptureWnd* picker, CWnd* pParent = NULL);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnCornerFixed();
    afx_msg void OnSelect();
    afx_msg LRESULT OnRecordStart(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // Shows a message of the string table with the confirm caption.
    void Warn(UINT textId);
    void Warn(UINT textId, int number);
    void EnableCorner();

    RecorderOptions& m_options;
    CMouseCaptureWnd* m_picker;
};
