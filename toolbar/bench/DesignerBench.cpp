// Tool-bar designer benchmark (not a test): a bar kind whose list of
// functions that can be added holds N functions; a function added to the bar
// and deleted from it again, each changing only the rows of the two lists
// that change, against the whole lists made again (the bar kind chosen
// anew), which is what every add and delete did before.
//
//   bench_designer [sizes...]   (default 40 80 160)
//
// Prints per size the median of 7 rounds, in milliseconds: the add, the
// delete and the lists made again. The live tool-bar file and the function
// list of the data folder are put back afterwards.
#include "BenchClock.h"
#include "DesignToolbarDlg.h"
#include "FunctionCatalog.h"
#include "ProductFileSet.h"
#include "SettingsFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const char* path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A function list of one bar kind with count functions of the catalogue
// that have an icon (launch items, group buttons and spacers left out).
std::string FunctionList(int count)
{
    std::string list = "TransBoard for Toolbar\r\n";
    std::vector<std::string> taken;
    for (int i = 0; i < GetFunctionCount() && static_cast<int>(taken.size()) < count; i++)
    {
        const FunctionCatalogRow& row = FunctionCatalog[i];
        const std::string keyword = row.keyword;
        if (row.iconId == 0 || keyword.empty() || keyword.compare(0, 3, "app") == 0 ||
            keyword.compare(0, 4, "Mode") == 0 || keyword == "Space" || keyword == "Bevelline" || keyword == "Bitmap" ||
            std::find(taken.begin(), taken.end(), keyword) != taken.end())
            continue;
        taken.push_back(keyword);
        list += keyword + "\r\n";
    }
    return list;
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

double TimedMs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const double start = Now();
    SendMessageA(dialog, message, wParam, lParam);
    const double spent = (Now() - start) * 1000;
    Pump();
    return spent;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; i++)
        sizes.push_back(atoi(argv[i]));
    if (sizes.empty())
        sizes = {40, 80, 160};

    ProductFileSet files;
    FillProductFileSet(files);
    const CString live = GetDataFolderPath(files.ToolbarFile);
    const CString list = GetDataFolderPath(files.ToolbarListFile);
    const std::string liveBefore = ReadBytes(live);
    const std::string listBefore = ReadBytes(list);

    printf("%10s %10s %10s %14s\n", "functions", "add ms", "delete ms", "lists anew ms");
    for (int size : sizes)
    {
        const std::string functions = FunctionList(size);
        WriteBytes(live, "TransBoard for Toolbar\r\nUndo\r\n");
        WriteBytes(list, functions);
        CDesignToolbarDlg dialog;
        if (!dialog.Create(CDesignToolbarDlg::IDD))
        {
            printf("the designer was not made\n");
            break;
        }
        HWND h = dialog.m_hWnd;
        ShowWindow(h, SW_SHOW);
        Pump();
        HWND available = GetDlgItem(h, IDC_DESIGN_AVAILABLE);
        HWND bar = GetDlgItem(h, IDC_DESIGN_BAR);
        HWND kind = GetDlgItem(h, IDC_DESIGN_KIND);
        const int shown = static_cast<int>(SendMessageA(available, LB_GETCOUNT, 0, 0));
        std::vector<double> adds, deletes, anew;
        for (int round = 0; round < 7; round++)
        {
            SendMessageA(available, LB_SETCURSEL, shown / 2, 0);
            SendMessageA(bar, LB_SETCURSEL, 0, 0);
            adds.push_back(
                TimedMs(h, WM_COMMAND, MAKEWPARAM(IDC_DESIGN_ADD, BN_CLICKED), (LPARAM)GetDlgItem(h, IDC_DESIGN_ADD)));
            SendMessageA(available, LB_SETCURSEL, shown / 2, 0);
            SendMessageA(bar, LB_SETCURSEL, 0, 0);
            deletes.push_back(TimedMs(h, WM_COMMAND, MAKEWPARAM(IDC_DESIGN_DELETE, BN_CLICKED),
                                      (LPARAM)GetDlgItem(h, IDC_DESIGN_DELETE)));
            anew.push_back(TimedMs(h, WM_COMMAND, MAKEWPARAM(IDC_DESIGN_KIND, CBN_SELCHANGE), (LPARAM)kind));
        }
        printf("%10d %10.1f %10.1f %14.1f\n", shown, Median(adds), Median(deletes), Median(anew));
        dialog.DestroyWindow();
        Pump();
    }
    WriteBytes(live, liveBefore);
    WriteBytes(list, listBefore);
    return 0;
}
