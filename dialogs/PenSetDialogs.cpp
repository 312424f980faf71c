#include "PenSetDialogs.h"

#include "EraserDlg.h"
#include "MainDialogAutomation.h"
#include "Roles.h"

namespace {

template <class Dialog> INT_PTR RunPenChoice(Dialog& dlg, PenDialogValues& values)
{
    dlg.SetPen(values.color, values.kind);
    dlg.SetWidth(values.width);
    const INT_PTR result = dlg.DoModal();
    if (result == IDOK)
    {
        dlg.GetPen(values.color, values.kind);
        values.width = dlg.GetWidth();
    }
    return result;
}

template <class Dialog> INT_PTR RunSwitching(Dialog& dlg, PenDialogValues& values)
{
    dlg.m_nPenIndex = values.slot;
    dlg.m_pKinds = values.kinds;
    dlg.m_pColors = values.colors;
    dlg.m_pWidths = values.widths;
    dlg.m_pToolbar = &Roles::Toolbar();
    const INT_PTR result = RunPenChoice(dlg, values);
    if (result == IDOK)
        values.slot = dlg.m_nPenIndex;
    return result;
}

} // namespace

INT_PTR RunPenDialog(PenDialogKind which, PenDialogValues& values)
{
    switch (which)
    {
    case PenDialogSet2: {
        CPenSet2Dlg dlg;
        return RunPenChoice(dlg, values);
    }
    case PenDialogSet3: {
        CPenSet3Dlg dlg;
        return RunSwitching(dlg, values);
    }
    case PenDialogQe: {
        CPenSetQeDlg dlg;
        return RunSwitching(dlg, values);
    }
    case PenDialogDouble: {
        CPenSetDoDlg dlg;
        dlg.m_nKind = values.kind;
        dlg.m_nPenIndex = values.slot;
        dlg.m_pKinds = values.kinds;
        dlg.m_pColors = values.colors;
        dlg.m_pWidths = values.widths;
        dlg.SetFaceColor(values.color, values.kind);
        dlg.SetBackColor(values.backColor, values.kind);
        dlg.SetWidth(values.width);
        const INT_PTR result = dlg.DoModal();
        if (result == IDOK)
        {
            dlg.GetFaceColor(values.color);
            dlg.GetBackColor(values.backColor);
            values.width = dlg.GetWidth();
            values.kind = dlg.m_nKind;
            values.slot = dlg.m_nPenIndex;
        }
        return result;
    }
    case PenDialogFigure: {
        CPenSetFgDlg dlg;
        return RunPenChoice(dlg, values);
    }
    }
    return IDCANCEL;
}

INT_PTR RunEraserDialog()
{
    CEraserDlg dlg;
    return dlg.DoModal();
}

HWND OpenPenDialogWindow()
{
    return ghPenSetDialog;
}
