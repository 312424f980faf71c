#include "PdfExport.h"

#include "LibraryBinding.h"
#include "PathHelpers.h"
#include "SettingsFile.h"

PFN_JpegToPDF lpfnJpegToPDF = NULL;
HMODULE ghPdfLibrary = NULL;
CString PdfWorkFolder;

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
