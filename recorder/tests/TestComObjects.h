// COM plumbing of the recorder's test doubles: an object of one interface
// with its own reference count, a class factory that hands out kit filters,
// and the filter mapper that lists fakes in the system's categories.
#pragma once

#include <streams.h>

#include <functional>
#include <utility>

// Hands out an interface of a kit object that starts without references; an
// object that was not made properly, or does not have the interface, goes.
inline HRESULT HandOut(CUnknown* made, HRESULT hr, REFIID iid, void** object)
{
    *object = nullptr;
    if (!made)
        return E_OUTOFMEMORY;
    made->NonDelegatingAddRef();
    if (SUCCEEDED(hr))
        hr = made->NonDelegatingQueryInterface(iid, object);
    made->NonDelegatingRelease();
    return hr;
}

// Answers IUnknown and Interface (whose id is iid); starts with one reference.
template <class Interface> class CTestComObject : public Interface
{
public:
    explicit CTestComObject(REFIID iid) : m_iid(iid) {}
    CTestComObject(const CTestComObject&) = delete;
    CTestComObject& operator=(const CTestComObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        CheckPointer(ppv, E_POINTER);
        if (riid == IID_IUnknown || riid == m_iid)
        {
            *ppv = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_refs); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return refs;
    }

protected:
    virtual ~CTestComObject() = default;

private:
    const IID m_iid;
    volatile LONG m_refs = 1;
};

// A class factory whose objects make() builds, kit objects without references.
class CTestClassFactory : public CTestComObject<IClassFactory>
{
public:
    explicit CTestClassFactory(std::function<CUnknown*()> make)
        : CTestComObject(IID_IClassFactory), m_make(std::move(make))
    {
    }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override
    {
        CheckPointer(ppv, E_POINTER);
        *ppv = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return HandOut(m_make(), S_OK, riid, ppv);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    std::function<CUnknown*()> m_make;
};

// The system's filter mapper; null when it cannot be made.
inline IFilterMapper2* CreateFilterMapper()
{
    IFilterMapper2* mapper = nullptr;
    CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                     reinterpret_cast<void**>(&mapper));
    return mapper;
}
