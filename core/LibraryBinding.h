// Libraries bound by name at start-up and called only through pointers that
// stay null while their library or entry point is missing: the desktop
// window manager's dwmapi.dll and the sibling libraries for anti-aliased
// lines (Glarvin), ink annotations in PDF documents (Holtaro) and PDF
// writing (VextrumPdf). Libraries of the suite are loaded by full path from
// the program folder and system libraries from the system folder, so that a
// file lying in the current folder is never taken for one of them.
#pragma once

#include <windows.h>

// The suite's library of that file name in the program folder.
HMODULE LoadProgramLibrary(const char* fileName);
// The system's library of that file name in the system folder.
HMODULE LoadSystemLibrary(const char* fileName);

// Binds a function pointer of any type; null when the module is null or the
// entry point is missing.
template <class F> bool BindProc(HMODULE module, const char* name, F& pointer)
{
    pointer = module != NULL ? reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(module, name))) : NULL;
    return pointer != NULL;
}

// ---- dwmapi.dll ----------------------------------------------------------
typedef HRESULT(WINAPI* PFN_DwmEnableComposition)(UINT);
typedef HRESULT(WINAPI* PFN_DwmIsCompositionEnabled)(BOOL*);
extern PFN_DwmEnableComposition lpfnDwmEnableComposition;
extern PFN_DwmIsCompositionEnabled lpfnDwmIsCompositionEnabled;
extern HMODULE ghDwmApi;
// false without a message when the library is missing (systems before
// Vista); false after a message naming a missing entry point, the library
// freed again.
bool BindDwmApi();
void FreeDwmApi();

// ---- Glarvin.dll ---------------------------------------------------------
typedef int(WINAPI* PFN_AntiAliasLine)(HDC, int, int, int, int, int, COLORREF);
extern PFN_AntiAliasLine lpfnAntiAliasLine;
extern HMODULE ghAntiAliasLibrary;
// false after "Could not load GLARVIN_MODULE.dll"; a missing entry point is
// no failure.
bool LoadAntiAliasLibrary();
void FreeAntiAliasLibrary();

// ---- Holtaro.dll ---------------------------------------------------------
// One ink point handed over, 14 bytes: x, y, 1 on the first point of a run of
// visible points, then 8 bytes of zeros.
typedef int(WINAPI* PFN_AddAcrobatInkAnnotation)(const char* author, int penStyle, int penWidth, int opacityPercent,
                                                 COLORREF color, const void* points, int pointCount,
                                                 const char* userName);
extern PFN_AddAcrobatInkAnnotation lpfnAddAcrobatInkAnnotation;
extern HMODULE ghPdfAnnotationLibrary;
// false after "Could not load HOLTARO_MODULE.dll".
bool LoadPdfAnnotationLibrary();
void FreePdfAnnotationLibrary();

// ---- VextrumPdf.dll --------------------------------------------------------
// Every call answers 0 (PDF_set_Page: the new page's number) or an error
// number; the element written is a figure record turned into page units.
typedef int(WINAPI* PFN_PDF_open)(const char* path, const char* mode);
typedef int(WINAPI* PFN_PDF_close)(void);
typedef int(WINAPI* PFN_PDF_set_Page)(int width, int height, int, int, int, int);
typedef int(WINAPI* PFN_PDF_get_Page)(void);
typedef int(WINAPI* PFN_PDF_get_PageCount)(void);
typedef int(WINAPI* PFN_PDF_set_text)(const char* text);
typedef int(WINAPI* PFN_PDF_get_text)(char* buffer, int size);
typedef int(WINAPI* PFN_PDF_write)(const void* element, int, int);
typedef int(WINAPI* PFN_PDF_read)(const char* path);

// X(name, pointer type) in binding order.
#define VX_PDF_WRITER_ENTRIES(X)                                                                                       \
    X(PDF_open, PFN_PDF_open)                                                                                          \
    X(PDF_close, PFN_PDF_close) X(PDF_set_Page, PFN_PDF_set_Page) X(PDF_get_Page, PFN_PDF_get_Page)                    \
        X(PDF_get_PageCount, PFN_PDF_get_PageCount) X(PDF_set_title, PFN_PDF_set_text)                                 \
            X(PDF_get_title, PFN_PDF_get_text) X(PDF_set_subtitle, PFN_PDF_set_text)                                   \
                X(PDF_get_subtitle, PFN_PDF_get_text) X(PDF_set_creator, PFN_PDF_set_text)                             \
                    X(PDF_get_creator, PFN_PDF_get_text) X(PDF_write, PFN_PDF_write) X(PDF_read, PFN_PDF_read)

#define VX_DECLARE_PDF_POINTER(name, type) extern type lpfn##name;
VX_PDF_WRITER_ENTRIES(VX_DECLARE_PDF_POINTER)
#undef VX_DECLARE_PDF_POINTER
extern HMODULE ghPdfWriterLibrary;
// false after "Could not load VEXTRUM_PDF_MODULE.dll"; each missing entry
// point shows its name followed by "() Failed." and the binding goes on.
bool LoadPdfWriterLibrary();
void FreePdfWriterLibrary();
