// Base of the system's common dialogs (file, colour, font, print). The system
// runs the dialog; its hook binds the dialog window to the object at
// WM_INITDIALOG, so that the object's message map, OnInitDialog, OnOK and
// OnCancel see the dialog's messages before the system's own handling.
#pragma once

#include "CDialog.h"

class CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);

    // The system's own OK handling (it stores the answer and closes), after
    // data exchange; nothing when the exchange fails.
    void OnOK() override;
    // The system's own cancel handling.
    void OnCancel() override;

protected:
    // The window the dialog is owned by: the parent's top-level window or the
    // main window, or rather its last active pop-up.
    HWND GetOwnerForModal() const;
    // Called by each dialog kind's hook at WM_INITDIALOG with the object from
    // the dialog structure: binds hDlg and answers OnInitDialog.
    static UINT_PTR HookInitDialog(CCommonDialog* pDlg, HWND hDlg);
    // After the system call: lets go of a window that is still bound.
    void AfterModal();
};
