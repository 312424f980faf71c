#include "UpdateApp.h"

#include "UpdateDlg.h"
#include "UpdateHelpers.h"
#include "UpdateNames.h"

#include <commctrl.h>

CStringArray gSetupNames;
CStringArray gSetupFolders;

int LookupSetupName(LPCSTR name)
{
    CString upper(name);
    upper.MakeUpper();
    for (INT_PTR i = 0; i < gSetupNames.GetSize(); ++i)
    {
        if (gSetupNames[i] == upper)
            return (int)i;
    }
    return -1;
}

BEGIN_MESSAGE_MAP(CUpdateApp, CWinApp)
END_MESSAGE_MAP()

CUpdateApp::CUpdateApp() {}

BOOL CUpdateApp::InitInstance()
{
    ::InitCommonControls();
    if (!LoadSetupList(kSetupListName))
        return FALSE;
    CUpdateDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = NULL;
    return FALSE;
}

int CUpdateApp::ExitInstance()
{
    gSetupNames.RemoveAll();
    gSetupFolders.RemoveAll();
    return CWinApp::ExitInstance();
}

BOOL CUpdateApp::LoadSetupList(LPCSTR listName)
{
    gSetupNames.RemoveAll();
    gSetupFolders.RemoveAll();
    FILE* fp = fopen(GetUpdaterFolderFile(listName), "rb");
    if (fp == NULL)
    {
        CString text;
        text.Format("%sファイルが存在しません。", listName);
        AfxMessageBox(text);
        return FALSE;
    }
    ReadSetupList(fp);
    fclose(fp);
    return TRUE;
}

void CUpdateApp::ReadSetupList(FILE* fp)
{
    char buf[kMaxLine + 1];
    while (ReadSetupLine(fp, buf))
    {
        CString line(buf);
        line.MakeUpper();
        if (line.IsEmpty())
            continue;
        int comma = line.Find(',');
        gSetupNames.Add(comma < 0 ? line : line.Left(comma));
        gSetupFolders.Add(comma < 0 ? CString() : line.Mid(comma + 1));
    }
}

BOOL CUpdateApp::ReadSetupLine(FILE* fp, char* line)
{
    int n = 0;
    int c = EOF;
    while (n < kMaxLine && (c = fgetc(fp)) != EOF && c >= 32)
        line[n++] = (char)c;
    line[n] = '\0';
    if (n == kMaxLine)
        fgetc(fp);
    return n > 0 || c != EOF;
}
