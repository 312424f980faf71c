#include "ClassFactory.h"

#include <cwchar>
#include <new>

HINSTANCE g_hInst = nullptr;
volatile LONG CClassFactory::m_cLocked = 0;

CClassFactory::CClassFactory(const CFactoryTemplate* entry) : CBaseObject(NAME("Class factory")), m_pTemplate(entry) {}

STDMETHODIMP CClassFactory::QueryInterface(REFIID riid, void** ppv)
{
    CheckPointer(ppv, E_POINTER);
    if (riid == IID_IUnknown || riid == IID_IClassFactory)
        return GetInterface(static_cast<IClassFactory*>(this), ppv);
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CClassFactory::AddRef()
{
    return InterlockedIncrement(&m_cRef);
}

STDMETHODIMP_(ULONG) CClassFactory::Release()
{
    LONG ref = InterlockedDecrement(&m_cRef);
    if (ref == 0)
        delete this;
    return ref;
}

STDMETHODIMP CClassFactory::CreateInstance(LPUNKNOWN outer, REFIID riid, void** ppv)
{
    CheckPointer(ppv, E_POINTER);
    *ppv = nullptr;
    // An aggregated object hands its outer object the inner unknown only.
    if (outer && riid != IID_IUnknown)
        return E_NOINTERFACE;
    HRESULT hr = S_OK;
    CUnknown* object = nullptr;
    try
    {
        object = m_pTemplate->CreateInstance(outer, &hr);
    }
    catch (...)
    {
        // No exception crosses a COM method.
        return object ? E_UNEXPECTED : E_OUTOFMEMORY;
    }
    if (!object)
        return FAILED(hr) ? hr : E_OUTOFMEMORY;
    if (FAILED(hr))
    {
        delete object;
        return hr;
    }
    object->NonDelegatingAddRef();
    hr = object->NonDelegatingQueryInterface(riid, ppv);
    object->NonDelegatingRelease();
    return hr;
}

STDMETHODIMP CClassFactory::LockServer(BOOL lock)
{
    if (lock)
        InterlockedIncrement(&m_cLocked);
    else
        InterlockedDecrement(&m_cLocked);
    return S_OK;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    CheckPointer(ppv, E_POINTER);
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IClassFactory)
        return E_NOINTERFACE;
    for (int i = 0; i < g_cTemplates; i++)
    {
        if (!g_Templates[i].IsClassID(clsid) || !g_Templates[i].m_lpfnNew)
            continue;
        auto* factory = new (std::nothrow) CClassFactory(&g_Templates[i]);
        if (!factory)
            return E_OUTOFMEMORY;
        factory->AddRef();
        *ppv = static_cast<IClassFactory*>(factory);
        return S_OK;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow()
{
    // Factories count as objects too.
    return CClassFactory::IsLocked() || CBaseObject::ObjectsActive() > 0 ? S_FALSE : S_OK;
}

extern "C" BOOL WINAPI DllEntryPoint(HINSTANCE instance, ULONG reason, LPVOID)
{
    switch (reason)
    {
    case DLL_PROCESS_ATTACH:
        g_hInst = instance;
        for (int i = 0; i < g_cTemplates; i++)
        {
            if (g_Templates[i].m_lpfnInit)
                g_Templates[i].m_lpfnInit(TRUE, g_Templates[i].m_ClsID);
        }
        break;
    case DLL_PROCESS_DETACH:
        for (int i = 0; i < g_cTemplates; i++)
        {
            if (g_Templates[i].m_lpfnInit)
                g_Templates[i].m_lpfnInit(FALSE, g_Templates[i].m_ClsID);
        }
        break;
    default:
        break;
    }
    return TRUE;
}

namespace {

HRESULT ClassKeyPath(const CLSID& clsid, WCHAR* path, size_t size)
{
    WCHAR text[40];
    if (!StringFromGUID2(clsid, text, 40))
        return E_FAIL;
    swprintf(path, size, L"CLSID\\%ls", text);
    return S_OK;
}

HRESULT SetStringValue(HKEY key, LPCWSTR name, LPCWSTR value)
{
    LONG err = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                              static_cast<DWORD>((wcslen(value) + 1) * sizeof(WCHAR)));
    return HRESULT_FROM_WIN32(err);
}

HRESULT RegisterServerKeys(const CFactoryTemplate& entry, LPCWSTR modulePath)
{
    WCHAR path[64];
    HRESULT hr = ClassKeyPath(*entry.m_ClsID, path, 64);
    if (FAILED(hr))
        return hr;
    HKEY classKey = nullptr;
    LONG err = RegCreateKeyExW(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_WRITE, nullptr, &classKey, nullptr);
    if (err != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(err);
    hr = SetStringValue(classKey, nullptr, entry.m_Name ? entry.m_Name : L"");
    HKEY serverKey = nullptr;
    if (SUCCEEDED(hr))
    {
        err = RegCreateKeyExW(classKey, L"InprocServer32", 0, nullptr, 0, KEY_WRITE, nullptr, &serverKey, nullptr);
        hr = HRESULT_FROM_WIN32(err);
    }
    if (SUCCEEDED(hr))
    {
        hr = SetStringValue(serverKey, nullptr, modulePath);
        if (SUCCEEDED(hr))
            hr = SetStringValue(serverKey, L"ThreadingModel", L"Both");
        RegCloseKey(serverKey);
    }
    RegCloseKey(classKey);
    return hr;
}

HRESULT UnregisterServerKeys(const CFactoryTemplate& entry)
{
    WCHAR path[64];
    HRESULT hr = ClassKeyPath(*entry.m_ClsID, path, 64);
    if (FAILED(hr))
        return hr;
    LONG err = RegDeleteTreeW(HKEY_CLASSES_ROOT, path);
    return err == ERROR_SUCCESS || err == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(err);
}

HRESULT RegisterFilters(BOOL doRegister)
{
    IFilterMapper2* mapper = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                                  reinterpret_cast<void**>(&mapper));
    if (FAILED(hr))
        return hr;
    for (int i = 0; i < g_cTemplates && SUCCEEDED(hr); i++)
    {
        if (g_Templates[i].m_pAMovieSetup_Filter)
            hr = AMovieSetupRegisterFilter2(g_Templates[i].m_pAMovieSetup_Filter, mapper, doRegister);
    }
    mapper->Release();
    return hr;
}

} // namespace

STDAPI AMovieDllRegisterServer2(BOOL doRegister)
{
    WCHAR modulePath[MAX_PATH];
    DWORD length = GetModuleFileNameW(g_hInst, modulePath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return HRESULT_FROM_WIN32(GetLastError() ? GetLastError() : ERROR_FILENAME_EXCED_RANGE);

    HRESULT hr = S_OK;
    // Classes first when registering, so the mapper can find the servers;
    // filters first when removing, for the same reason.
    if (doRegister)
    {
        for (int i = 0; i < g_cTemplates && SUCCEEDED(hr); i++)
            hr = RegisterServerKeys(g_Templates[i], modulePath);
        if (FAILED(hr))
            return hr;
    }

    HRESULT hrInit = CoInitialize(nullptr);
    hr = RegisterFilters(doRegister);
    if (SUCCEEDED(hrInit))
        CoUninitialize();

    if (!doRegister)
    {
        // The server keys go even when the mapper failed: nothing may point
        // at a library that is being removed.
        for (int i = 0; i < g_cTemplates; i++)
        {
            HRESULT hrKeys = UnregisterServerKeys(g_Templates[i]);
            if (FAILED(hrKeys) && SUCCEEDED(hr))
                hr = hrKeys;
        }
    }
    return hr;
}
