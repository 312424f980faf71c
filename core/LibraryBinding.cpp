#include "LibraryBinding.h"

#include "PathHelpers.h"
#include "FileHelpers.h"
#include "Roles.h"

PFN_DwmEnableComposition lpfnDwmEnableComposition = NULL;
PFN_DwmIsCompositionEnabled lpfnDwmIsCompositionEnabled = NULL;
HMODULE ghDwmApi = NULL;

PFN_AntiAliasLine lpfnAntiAliasLine = NULL;
HMODULE ghAntiAliasLibrary = NULL;

PFN_AddAcrobatInkAnnotation lpfnAddAcrobatInkAnnotation = NULL;
HMODULE ghPdfAnnotationLibrary = NULL;

#define VX_DEFINE_PDF_POINTER(name, type) type lpfn##name = NULL;
VX_PDF_WRITER_ENTRIES(VX_DEFINE_PDF_POINTER)
#undef VX_DEFINE_PDF_POINTER
HMODULE ghPdfWriterLibrary = NULL;

HMODULE LoadProgramLibrary(const char* fileName)
{
    CString path = GetExeFolderPath(fileName);
    return ::LoadLibraryA(path);
}

HMODULE LoadSystemLibrary(const char* fileName)
{
    char path[MAX_PATH] = "";
    GetSystemFolderFile(path, MAX_PATH, fileName);
    return ::LoadLibraryA(path);
}

namespace {

void ReleaseModule(HMODULE& module)
{
    if (module != NULL)
    {
        ::FreeLibrary(module);
        module = NULL;
    }
}

} // namespace

bool BindDwmApi()
{
    lpfnDwmEnableComposition = NULL;
    lpfnDwmIsCompositionEnabled = NULL;
    ReleaseModule(ghDwmApi);
    ghDwmApi = LoadSystemLibrary("dwmapi.dll");
    if (ghDwmApi == NULL)
        return false;
    if (!BindProc(ghDwmApi, "DwmEnableComposition", lpfnDwmEnableComposition))
    {
        PromptMessage("Cannot find lpfnDwmEnableComposition(dwmapi.dll) function.");
        FreeDwmApi();
        return false;
    }
    if (!BindProc(ghDwmApi, "DwmIsCompositionEnabled", lpfnDwmIsCompositionEnabled))
    {
        PromptMessage("Cannot find lpfnDwmIsCompositionEnabled(dwmapi.dll) function.");
        FreeDwmApi();
        return false;
    }
    return true;
}

void FreeDwmApi()
{
    // The pointers go with the library: nothing may call into a freed module.
    lpfnDwmEnableComposition = NULL;
    lpfnDwmIsCompositionEnabled = NULL;
    ReleaseModule(ghDwmApi);
}

bool LoadAntiAliasLibrary()
{
    lpfnAntiAliasLine = NULL;
    ReleaseModule(ghAntiAliasLibrary);
    ghAntiAliasLibrary = LoadProgramLibrary("Glarvin.dll");
    if (ghAntiAliasLibrary == NULL)
    {
        PromptMessage("Could not load GLARVIN_MODULE.dll");
        return false;
    }
    BindProc(ghAntiAliasLibrary, "AntiAliasLine", lpfnAntiAliasLine);
    return true;
}

void FreeAntiAliasLibrary()
{
    lpfnAntiAliasLine = NULL;
    ReleaseModule(ghAntiAliasLibrary);
}

bool LoadPdfAnnotationLibrary()
{
    lpfnAddAcrobatInkAnnotation = NULL;
    ReleaseModule(ghPdfAnnotationLibrary);
    ghPdfAnnotationLibrary = LoadProgramLibrary("Holtaro.dll");
    if (ghPdfAnnotationLibrary == NULL)
    {
        PromptMessage("Could not load HOLTARO_MODULE.dll");
        return false;
    }
    BindProc(ghPdfAnnotationLibrary, "AddAcrobatInkAnnotation", lpfnAddAcrobatInkAnnotation);
    return true;
}

void FreePdfAnnotationLibrary()
{
    lpfnAddAcrobatInkAnnotation = NULL;
    ReleaseModule(ghPdfAnnotationLibrary);
}

#define VX_CLEAR_PDF_POINTER(name, type) lpfn##name = NULL;
#define VX_BIND_PDF_POINTER(name, type)                                                                                \
    if (!BindProc(ghPdfWriterLibrary, #name, lpfn##name))                                                              \
        PromptMessage(#name "() Failed.");

bool LoadPdfWriterLibrary()
{
    VX_PDF_WRITER_ENTRIES(VX_CLEAR_PDF_POINTER)
    ReleaseModule(ghPdfWriterLibrary);
    ghPdfWriterLibrary = LoadProgramLibrary("VextrumPdf.dll");
    if (ghPdfWriterLibrary == NULL)
    {
        PromptMessage("Could not load VEXTRUM_PDF_MODULE.dll");
        return false;
    }
    VX_PDF_WRITER_ENTRIES(VX_BIND_PDF_POINTER)
    return true;
}

void FreePdfWriterLibrary()
{
    VX_PDF_WRITER_ENTRIES(VX_CLEAR_PDF_POINTER)
    ReleaseModule(ghPdfWriterLibrary);
}

#undef VX_BIND_PDF_POINTER
#undef VX_CLEAR_PDF_POINTER
