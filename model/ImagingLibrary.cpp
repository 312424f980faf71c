#include "ImagingLibrary.h"

#include "PathHelpers.h"

#define VX_DEFINE_IK_POINTER(name, type) type lpfn##name = nullptr;
VX_IK6COM_ENTRIES(VX_DEFINE_IK_POINTER)
VX_IK6FILE_ENTRIES(VX_DEFINE_IK_POINTER)
VX_IK6PRINT_ENTRIES(VX_DEFINE_IK_POINTER)
VX_IK6EFFECT_ENTRIES(VX_DEFINE_IK_POINTER)
#undef VX_DEFINE_IK_POINTER

HMODULE ghIK6Com = nullptr;
HMODULE ghIK6File = nullptr;
HMODULE ghIK6Print = nullptr;
HMODULE ghIK6Effect = nullptr;

namespace {

template <class F> void BindEntry(HMODULE module, const char* name, F& pointer)
{
    pointer = module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

template <class F> void ClearEntry(F& pointer)
{
    pointer = nullptr;
}

// By full path from the program folder, so that no other folder of the
// search order can put its own library in place.
HMODULE LoadFromProgramFolder(const char* fileName)
{
    CString path = GetExeFolderPath(fileName);
    return LoadLibraryA(path);
}

#define VX_BIND_IK(name, type) BindEntry(module, #name, lpfn##name);
#define VX_CLEAR_IK(name, type) ClearEntry(lpfn##name);

void BindCom(HMODULE module)
{
    VX_IK6COM_ENTRIES(VX_BIND_IK)
}
void BindFile(HMODULE module)
{
    VX_IK6FILE_ENTRIES(VX_BIND_IK)
}
void BindPrint(HMODULE module)
{
    VX_IK6PRINT_ENTRIES(VX_BIND_IK)
}
void BindEffect(HMODULE module)
{
    VX_IK6EFFECT_ENTRIES(VX_BIND_IK)
}
void ClearCom()
{
    VX_IK6COM_ENTRIES(VX_CLEAR_IK)
}
void ClearFile()
{
    VX_IK6FILE_ENTRIES(VX_CLEAR_IK)
}
void ClearPrint()
{
    VX_IK6PRINT_ENTRIES(VX_CLEAR_IK)
}
void ClearEffect()
{
    VX_IK6EFFECT_ENTRIES(VX_CLEAR_IK)
}

struct ImagingModule
{
    const char* fileName;
    HMODULE* handle;
    void (*bind)(HMODULE);
    void (*clear)();
};

const ImagingModule kModules[] = {
    {"IK6COM.DLL", &ghIK6Com, BindCom, ClearCom},
    {"IK6FILE.DLL", &ghIK6File, BindFile, ClearFile},
    {"IK6PRINT.DLL", &ghIK6Print, BindPrint, ClearPrint},
    {"IK6EFFECT.DLL", &ghIK6Effect, BindEffect, ClearEffect},
};

} // namespace

void BindImagingLibrary()
{
    for (const ImagingModule& m : kModules)
    {
        m.clear();
        if (*m.handle) // bound twice: the earlier load is given back first
            FreeLibrary(*m.handle);
        *m.handle = LoadFromProgramFolder(m.fileName);
        if (*m.handle)
            m.bind(*m.handle);
    }
}

void FreeImagingLibrary()
{
    for (const ImagingModule& m : kModules)
    {
        m.clear();
        if (*m.handle)
        {
            FreeLibrary(*m.handle);
            *m.handle = nullptr;
        }
    }
}
