// Command 396 in the running Vextrum.exe: sent to its board window after a
// rectangle was drawn there, its save dialog answered from this program with
// a path, the PDF is written there. With VX_PDF_EXPORT_KEEP naming a folder
// a copy goes there as program.pdf for check_pdf_export.sh.
#include "BoardMessages.h"
#include "StartedProgram.h"
#include "TempFolder.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

const char kPdfBoardClass[] = "VextrumAnnClass";
const int kSaveNameCombo = 0x47C; // cmb13
const int kSaveNameEdit = 0x480;  // edt1

void PdfPointer(HWND board, UINT message, int x, int y)
{
    SendMessageA(board, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}

void PdfDrag(HWND board, int x0, int y0, int x1, int y1)
{
    PdfPointer(board, WM_LBUTTONDOWN, x0, y0);
    for (int i = 1; i <= 10; ++i)
        PdfPointer(board, WM_MOUSEMOVE, x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10);
    PdfPointer(board, WM_LBUTTONUP, x1, y1);
}

std::string PdfFileText(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(PdfExportProgramTest, WrittenFromTheBoardCommandThroughItsSaveDialog)
{
    TempFolder root;
    const std::string roaming = std::string(root / "Roaming");
    CreateDirectoryA(roaming.c_str(), NULL);
    ProfileRedirect profile(roaming);
    const std::string settings = roaming + "\\Korvanet\\Vextrum\\VextrumPro.def";
    {
        // The first start makes the profile; the next one starts on the
        // whiteboard.
        StartedVextrum first;
        ASSERT_TRUE(StartVextrum(first, std::string(root.Path())));
        StopVextrum(first);
        WritePrivateProfileStringA("Mode", "Transboard", "0", settings.c_str());
    }
    StartedVextrum run;
    ASSERT_TRUE(StartVextrum(run, std::string(root.Path())));
    HWND board = WaitForWindowOf(run.pi.dwProcessId, kPdfBoardClass, NULL, NULL, true);
    if (board == NULL)
    {
        StopVextrum(run);
        FAIL() << "no board";
    }

    SendMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_FIGURE, 0x06FF), 0);
    PdfDrag(board, 100, 100, 300, 250);
    PostMessageA(board, WM_COMMAND, MAKEWPARAM(ID_FN_PDF_WRITE, 0), 0);
    HWND dialog = WaitForWindowOf(run.pi.dwProcessId, "#32770", NULL, NULL, true);
    const std::string pdf = std::string(root / "board.pdf");
    if (dialog != NULL)
    {
        const int field = GetDlgItem(dialog, kSaveNameCombo) != NULL ? kSaveNameCombo : kSaveNameEdit;
        SetDlgItemTextA(dialog, field, pdf.c_str());
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDOK));
        // The board's thread answers once the export has run.
        WaitUntil("the dialog to close", [&] { return !IsWindow(dialog); });
        DWORD_PTR result = 0;
        SendMessageTimeoutA(board, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
    }
    StopVextrum(run);
    ASSERT_NE(nullptr, dialog) << "no save dialog";

    const std::string bytes = PdfFileText(pdf);
    ASSERT_GT(bytes.size(), 100u) << pdf;
    EXPECT_EQ(0u, bytes.find("%PDF-"));
    EXPECT_NE(std::string::npos, bytes.find("%%EOF", bytes.size() - 16));
    char keep[MAX_PATH] = "";
    if (GetEnvironmentVariableA("VX_PDF_EXPORT_KEEP", keep, MAX_PATH) != 0)
    {
        CreateDirectoryA(keep, NULL);
        EXPECT_TRUE(CopyFileA(pdf.c_str(), (std::string(keep) + "\\program.pdf").c_str(), FALSE));
    }
}

} // namespace
