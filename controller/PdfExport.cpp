#include "PdfExport.h"

#include "BoardPictureSave.h"
#include "CurrentPage.h"
#include "ClearCommands.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "LibraryBinding.h"
#include "MainDialogToolbar.h"
#include "MainToolbar.h"
#include "OfficeBridges.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PathHelpers.h"
#include "ProgramLaunchers.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "SplashWnd.h"
#include "TbDlg.h"
#include "VextrumDlg.h"

#include <cstring>
#include <vector>

PFN_JpegToPDF lpfnJpegToPDF = NULL;
HMODULE ghPdfLibrary = NULL;
CString PdfWorkFolder;
int ToolbarPdfPasteValue = 0;

bool LoadPdfLibrary()
{
    FreePdfLibrary();
    ghPdfLibrary = LoadProgramLibrary("Quenmar.dll");
    if (ghPdfLibrary == NULL)
    {
        AfxMessageBox("Quenmar.dll");
        return false;
    }
    if (!BindProc(ghPdfLibrary, "JpegToPDF", lpfnJpegToPDF))
    {
        FreePdfLibrary();
        AfxMessageBox("Cannot find JpegToPDF(Quenmar.dll) function.");
        return false;
    }
    char folder[MAX_PATH] = "";
    GetDataFolderFile(folder, "pdf\\", MAX_PATH, FALSE);
    PdfWorkFolder = folder;
    CreateFolderTree(PdfWorkFolder);
    return true;
}

void FreePdfLibrary()
{
    lpfnJpegToPDF = NULL;
    if (ghPdfLibrary != NULL)
    {
        ::FreeLibrary(ghPdfLibrary);
        ghPdfLibrary = NULL;
    }
}

// ---- picture export ---------------------------------------------------------

namespace {

const int kPdfSlotBytes = MAX_PATH;

// Holds off the automatic save while it lives.
class PdfExportBusy
{
public:
    PdfExportBusy() { Roles::Board().SetSavingAllPages(1); }
    ~PdfExportBusy() { Roles::Board().SetSavingAllPages(0); }
    PdfExportBusy(const PdfExportBusy&) = delete;
    PdfExportBusy& operator=(const PdfExportBusy&) = delete;
};

// The page numbers of a list as "3, 5, 9".
CString PdfExportPageList(const std::vector<int>& pages)
{
    CString list;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        CString n;
        n.Format(i == 0 ? "%d" : ", %d", pages[i]);
        list += n;
    }
    return list;
}

} // namespace

int ExportPagesToPdf(HWND window, int width, int height, const char* outputPath)
{
    if (ghPdfLibrary == NULL || lpfnJpegToPDF == NULL)
    {
        ShowOkMessage("Quenmar.dll", "");
        return 0;
    }
    PdfExportBusy busy;
    const int pages = GetPageCount();
    const int count = pages < PDF_EXPORT_MAX_PAGES ? pages : PDF_EXPORT_MAX_PAGES;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(count + 1) * kPdfSlotBytes);
    char* names = block != NULL ? static_cast<char*>(::GlobalLock(block)) : nullptr;
    if (names == nullptr)
    {
        if (block != NULL)
            ::GlobalFree(block);
        ShowOkMessage("メモリが不足しています。PDFファイルを作成できません。", "");
        return 0;
    }
    IPrompts& prompts = Roles::Prompts();
    prompts.ShowProgress(0, count, 1, "変換中");
    if (gpPageDataManager != nullptr)
        gpPageDataManager->SaveSelectionPage(GetPageNumber(), "", 0);
    std::vector<const char*> slots(count);
    std::vector<int> failedPages;
    int done = 0;
    for (int i = 1; i <= count; ++i)
    {
        CString name;
        name.Format("%s%04d.jpg", (const char*)PdfWorkFolder, i);
        char* slot = names + static_cast<size_t>(i) * kPdfSlotBytes;
        slots[i - 1] = slot;
        if (SavePageImageFile(window, i, width, height, name))
        {
            lstrcpynA(slot, name, kPdfSlotBytes);
            prompts.ShowProgress(++done, count, 0, "");
        }
        else
            failedPages.push_back(i);
    }
    if (gpPageDataManager != nullptr)
        gpPageDataManager->LoadSelectionPage(GetPageNumber(), "", nullptr, 0, 0, 0);
    const int answer = lpfnJpegToPDF(slots.data(), count, outputPath);
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    if (!PdfWorkFolder.IsEmpty())
    {
        CString folder = PdfWorkFolder;
        folder.TrimRight('\\');
        DeleteFilesByPattern(folder, "*.jpg");
    }
    prompts.ShowProgress(count, count, 0, "");
    prompts.CloseProgress();

    // Whatever is missing from the PDF is told, in one notice.
    CString problems;
    if (answer != 0 && failedPages.size() < static_cast<size_t>(count))
    {
        CString line;
        line.Format("PDFファイルの作成に失敗しました(%d)", answer);
        problems += line;
    }
    if (!failedPages.empty())
    {
        if (!problems.IsEmpty())
            problems += "\n";
        problems += "画像を保存できなかったページ: " + PdfExportPageList(failedPages);
    }
    if (pages > count)
    {
        CString line;
        line.Format("%d ページを超えるため、%d～%d ページは保存されていません。", PDF_EXPORT_MAX_PAGES, count + 1,
                    pages);
        if (!problems.IsEmpty())
            problems += "\n";
        problems += line;
    }
    if (problems.IsEmpty())
        return 1;
    ShowOkMessage(problems, "");
    return 0;
}

// ---- the PDF reader and the PDF viewer ----------------------------------------

int FindPdfReaderKind()
{
    HWND reader = ::FindWindowA("AcrobatSDIWindow", NULL);
    if (reader == NULL)
        reader = ::FindWindowA("AdobeAcrobat", NULL);
    if (reader == NULL)
        return 0;
    char title[512] = "";
    ::GetWindowTextA(reader, title, sizeof title);
    return std::strstr(title, "Adobe Reader") != nullptr ? 1 : 2;
}

void PasteIntoPdfReader()
{
    const int kind = FindPdfReaderKind();
    if (kind == 0 || kind == 1)
    {
        if (GetToolType() == ToolMouseMode && gpMainDlg != NULL)
            gpMainDlg->EnterMouseMode();
        ShowOkMessage(kind == 0
                          ? "Acrobatを起動してください。\n\nAcrobat Reader への手書き貼り付けには対応していません。"
                          : "Acrobat Reader への手書き貼り付けには対応していません。",
                      "");
        return;
    }
    HWND board = Roles::Board().GetBoardWindow();
    if (gbAeroGlassUsed && board != NULL)
        ::ShowWindow(board, SW_HIDE);
    CInkStrokePage* ink = MainInk();
    const int page = GetPageNumber();
    // Ink that the reader did not take stays on the page; the library's
    // error was told by the ink export.
    if (ink != nullptr && ink->AddStrokesToPdf(page, 20, 20, 100, 0))
        ClearInk(page, board, 0);
    if (gbAeroGlassUsed)
    {
        ToolbarPdfPasteValue = 500;
        Roles::Board().SetDesktopSnapshotAllowed(1);
        Roles::Board().CaptureDesktopSnapshot(250);
        if (GetToolType() != ToolMouseMode && board != NULL)
            ::ShowWindow(board, SW_SHOWNOACTIVATE);
    }
}

namespace {

const char kPdfViewerClass[] = "VextrumPdfClass";
const int kPdfViewerLooks = 51;
const DWORD kPdfViewerLookMs = 200;

void PdfViewerRestartToolbarTimer()
{
    if (HWND toolbar = Roles::Toolbar().GetToolbarWindow())
        ::SetTimer(toolbar, TIMER_TB_PDF_WATCH, 1000, NULL);
}

} // namespace

void OpenPdfViewer()
{
    HWND board = Roles::Board().GetBoardWindow();
    SetSplashBitmapId(103);
    EnableSplashWindow(TRUE);
    ShowSplashWindow(board != NULL ? CWnd::FromHandle(board) : NULL);
    if (lpfnAcrobatExist == NULL || lpfnAcrobatExist() == 0)
    {
        ShowOkMessage("Acrobat5.0をインストールしてください。\n\nAcrobat Reader "
                      "には対応していません。\n\nすでにインストールされている場合は、起動するためのメモリが不足している"
                      "可能性があります。",
                      "");
        PdfViewerRestartToolbarTimer();
        return;
    }
    if (CTbDlg* tb = Toolbar())
        tb->DropFromTop();
    Roles::Toolbar().ShowWithCompanions(SW_HIDE);
    if (board != NULL)
    {
        ::SetWindowPos(board, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::ShowWindow(board, SW_HIDE);
    }
    if (gpMainDlg != NULL)
        gpMainDlg->m_bViewerStarted = 0;

    HWND viewer = ::FindWindowA(kPdfViewerClass, NULL);
    if (viewer == NULL)
    {
        char path[MAX_PATH];
        GetExeFolderFile(path, "Skelvin.exe", MAX_PATH);
        if (StartProgram(path, 2000) != 0)
        {
            PromptMessage("Skelvin.exeがありません。");
            PdfViewerRestartToolbarTimer();
            return;
        }
        for (int look = 0; look < kPdfViewerLooks && viewer == NULL; ++look)
        {
            viewer = ::FindWindowA(kPdfViewerClass, NULL);
            if (viewer == NULL)
                ::Sleep(kPdfViewerLookMs);
        }
    }
    if (viewer != NULL && gpMainDlg != NULL)
    {
        gpMainDlg->m_nPastePage = GetPageNumber();
        gpMainDlg->m_nViewerStartPage = GetPageNumber();
        gpMainDlg->m_bViewerStarted = 1;
    }
    PdfViewerRestartToolbarTimer();
}

void CVextrumDlg::ExportPagesToPdf(HWND window, int width, int height, const char* path)
{
    ::ExportPagesToPdf(window, width, height, path);
}
