// COM object basics of the filter kit: object counting, the non-delegating
// IUnknown that makes aggregation work, and small helpers every filter uses.
#pragma once

// The platform's DirectShow header pulls in strsafe, which would otherwise
// turn strcpy and lstrcpy into errors in every file that includes us.
#ifndef STRSAFE_NO_DEPRECATE
#define STRSAFE_NO_DEPRECATE
#endif
#include <dshow.h>

// Object names are for debugging only and are not kept; the type takes narrow,
// wide and null names alike, so ANSI and UNICODE callers share one library.
struct DbgName
{
    DbgName(const char*) {}
    DbgName(const wchar_t*) {}
    DbgName(decltype(nullptr)) {}
};
#ifndef NAME
#define NAME(x) (x)
#endif

#ifndef CheckPointer
#define CheckPointer(p, ret)                                                                                           \
    {                                                                                                                  \
        if ((p) == nullptr)                                                                                            \
            return (ret);                                                                                              \
    }
#endif

// Counts the live objects of the module so that DllCanUnloadNow can answer.
class CBaseObject
{
public:
    explicit CBaseObject(DbgName name);
    virtual ~CBaseObject();
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;

    static LONG ObjectsActive() { return m_cObjects; }

private:
    static volatile LONG m_cObjects;
};

struct INonDelegatingUnknown
{
    virtual HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG STDMETHODCALLTYPE NonDelegatingAddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE NonDelegatingRelease() = 0;
};
typedef INonDelegatingUnknown* PNDUNKNOWN;

class CUnknown : public INonDelegatingUnknown, public CBaseObject
{
public:
    CUnknown(DbgName name, LPUNKNOWN outer);
    CUnknown(DbgName name, LPUNKNOWN outer, HRESULT* phr);
    ~CUnknown() override;

    // The unknown that the interfaces' IUnknown methods forward to: the outer
    // object when aggregated, this object's own non-delegating one otherwise.
    LPUNKNOWN GetOwner() const { return m_pUnknown; }

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE NonDelegatingAddRef() override;
    ULONG STDMETHODCALLTYPE NonDelegatingRelease() override;

protected:
    volatile LONG m_cRef;

private:
    LPUNKNOWN const m_pUnknown;
};

// Hands out an interface pointer with a reference added through it.
HRESULT GetInterface(LPUNKNOWN pUnk, void** ppv);

// A task-allocated copy of a wide string, as IPin::QueryId returns it.
HRESULT AMGetWideString(LPCWSTR source, LPWSTR* target);

// The IUnknown methods of a class's COM interfaces, forwarded to the owner.
#define DECLARE_IUNKNOWN                                                                                               \
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override                                                      \
    {                                                                                                                  \
        return GetOwner()->QueryInterface(riid, ppv);                                                                  \
    }                                                                                                                  \
    STDMETHODIMP_(ULONG) AddRef() override                                                                             \
    {                                                                                                                  \
        return GetOwner()->AddRef();                                                                                   \
    }                                                                                                                  \
    STDMETHODIMP_(ULONG) Release() override                                                                            \
    {                                                                                                                  \
        return GetOwner()->Release();                                                                                  \
    }
