// The COM server side of a filter library: the class table the library
// defines, the class factory over it, and the entry points built on both.
#pragma once

#include "ComBase.h"
#include "FilterSetup.h"

typedef CUnknown*(CALLBACK* LPFNNewCOMObject)(LPUNKNOWN outer, HRESULT* phr);
// Called with TRUE when the library loads and FALSE when it unloads.
typedef void(CALLBACK* LPFNInitRoutine)(BOOL loading, const CLSID* clsid);

class CFactoryTemplate
{
public:
    const WCHAR* m_Name;
    const CLSID* m_ClsID;
    LPFNNewCOMObject m_lpfnNew;
    LPFNInitRoutine m_lpfnInit;
    const AMOVIESETUP_FILTER* m_pAMovieSetup_Filter;

    BOOL IsClassID(REFCLSID clsid) const { return m_ClsID && *m_ClsID == clsid; }
    CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr) const { return m_lpfnNew(outer, phr); }
};

// Defined by the library that links the kit.
extern CFactoryTemplate g_Templates[];
extern int g_cTemplates;

// The module handle, set by DllEntryPoint.
extern HINSTANCE g_hInst;

class CClassFactory : public IClassFactory, public CBaseObject
{
public:
    explicit CClassFactory(const CFactoryTemplate* entry);

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP CreateInstance(LPUNKNOWN outer, REFIID riid, void** ppv) override;
    STDMETHODIMP LockServer(BOOL lock) override;

    static BOOL IsLocked() { return m_cLocked > 0; }

private:
    const CFactoryTemplate* m_pTemplate;
    volatile LONG m_cRef = 0;
    static volatile LONG m_cLocked;
};

// Writes (TRUE) or removes (FALSE) the in-process server keys of every class
// in the table and registers each filter with its set-up data through the
// platform's filter mapper.
STDAPI AMovieDllRegisterServer2(BOOL doRegister);

// The library's DllMain hands every call here.
extern "C" BOOL WINAPI DllEntryPoint(HINSTANCE instance, ULONG reason, LPVOID reserved);
