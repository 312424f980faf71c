#include "MainDialogSeam.h"

#include "BoardWindow.h"
#include "FunctionDispatch.h"
#include "ProgramLaunchers.h"
#include "SettingsFile.h"
#include "VextrumDlg.h"

namespace {

class CRealMainDialogSeam : public IMainDialogSeam
{
public:
    LRESULT SendCommand(int id, int code, LPARAM value) override { return SendAnnCommand(id, code, value); }
    void RunKeyword(CVextrumDlg& dlg, const char* keyword) override { dlg.ExecuteFunctionByName(keyword); }
    HRESULT StartProgram(const char* path, DWORD milliseconds) override { return ::StartProgram(path, milliseconds); }
    BOOL ShellOpen(const char* file) override
    {
        return reinterpret_cast<INT_PTR>(::ShellExecuteA(NULL, "open", file, NULL, NULL, SW_SHOW)) > 32;
    }
};

} // namespace

IMainDialogSeam& RealMainDialogSeam()
{
    static CRealMainDialogSeam seam;
    return seam;
}
