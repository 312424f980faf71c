#include "CommandDialogs.h"

#include "CaptureSettingDlg.h"
#include "SelDlg.h"
#include "SheetSlicerDlg.h"

namespace {

class ProgramCommandDialogs : public ICommandDialogs
{
public:
    int RunChoice(const char* title, const char* text, const char* const labels[3]) override
    {
        CSelDlg dlg;
        dlg.m_strTitle = title;
        dlg.m_strMessage = text;
        for (int i = 0; i < 3; ++i)
            dlg.m_strChoice[i] = labels[i];
        dlg.DoModal();
        return dlg.Result;
    }

    // The dialog shows the saved trigger whether or not capture is armed.
    int RunCaptureSettings(bool) override
    {
        CCaptureSettingDlg dlg;
        dlg.DoModal();
        return dlg.Result;
    }

    SheetSlicerChoice RunSheetSlicer() override
    {
        CSheetSlicerDlg dlg;
        if (dlg.DoModal() != IDOK)
            return SheetSlicerCancel;
        switch (dlg.Result)
        {
        case SheetSlicerDisplay1:
        case SheetSlicerArea:
        case SheetSlicerDisplay2:
            return static_cast<SheetSlicerChoice>(dlg.Result);
        default:
            return SheetSlicerCancel;
        }
    }
};

ProgramCommandDialogs gProgramCommandDialogs;
ICommandDialogs* gpCommandDialogs = &gProgramCommandDialogs;

} // namespace

ICommandDialogs& CommandDialogs()
{
    return *gpCommandDialogs;
}

void SetCommandDialogs(ICommandDialogs* dialogs)
{
    gpCommandDialogs = dialogs != nullptr ? dialogs : &gProgramCommandDialogs;
}
