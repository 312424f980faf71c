#include "ComBase.h"

#include <cwchar>

volatile LONG CBaseObject::m_cObjects = 0;

CBaseObject::CBaseObject(DbgName)
{
    InterlockedIncrement(&m_cObjects);
}

CBaseObject::~CBaseObject()
{
    InterlockedDecrement(&m_cObjects);
}

CUnknown::CUnknown(DbgName name, LPUNKNOWN outer)
    : CBaseObject(name), m_cRef(0),
      m_pUnknown(outer ? outer : reinterpret_cast<LPUNKNOWN>(static_cast<PNDUNKNOWN>(this)))
{
}

CUnknown::CUnknown(DbgName name, LPUNKNOWN outer, HRESULT*) : CUnknown(name, outer) {}

CUnknown::~CUnknown() = default;

HRESULT STDMETHODCALLTYPE CUnknown::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    CheckPointer(ppv, E_POINTER);
    if (riid == IID_IUnknown)
    {
        // The inner unknown of an aggregate is this object's own, never the owner.
        GetInterface(reinterpret_cast<LPUNKNOWN>(static_cast<PNDUNKNOWN>(this)), ppv);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CUnknown::NonDelegatingAddRef()
{
    LONG ref = InterlockedIncrement(&m_cRef);
    return ref > 1 ? static_cast<ULONG>(ref) : 1;
}

ULONG STDMETHODCALLTYPE CUnknown::NonDelegatingRelease()
{
    LONG ref = InterlockedDecrement(&m_cRef);
    if (ref == 0)
    {
        // A destructor that hands out and releases this object again must not
        // bring the count back to zero a second time.
        m_cRef++;
        delete this;
        return 0;
    }
    return ref > 1 ? static_cast<ULONG>(ref) : 1;
}

HRESULT GetInterface(LPUNKNOWN pUnk, void** ppv)
{
    CheckPointer(ppv, E_POINTER);
    *ppv = pUnk;
    pUnk->AddRef();
    return S_OK;
}

HRESULT AMGetWideString(LPCWSTR source, LPWSTR* target)
{
    CheckPointer(target, E_POINTER);
    if (!source)
        source = L"";
    size_t bytes = (wcslen(source) + 1) * sizeof(WCHAR);
    *target = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (!*target)
        return E_OUTOFMEMORY;
    memcpy(*target, source, bytes);
    return S_OK;
}
