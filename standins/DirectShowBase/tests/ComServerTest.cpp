// A COM server on the kit: registration through regsvr32 into the prefix's
// registry and the platform's filter category, creation through COM,
// aggregation, and when the library may be unloaded.
#include "TestFilters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring ServerPath()
{
    WCHAR path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"DShowTestServer.dll";
}

std::wstring ClsidText(const CLSID& clsid)
{
    WCHAR text[40];
    StringFromGUID2(clsid, text, 40);
    return text;
}

DWORD RunRegsvr32(const std::wstring& arguments)
{
    std::wstring command = L"regsvr32.exe /s " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return GetLastError() | 0x10000000;
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

std::wstring ReadKeyString(const std::wstring& path, LPCWSTR name)
{
    WCHAR value[MAX_PATH * 2] = {};
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return L"<none>";
    return value;
}

struct FilterEntry
{
    bool found = false;
    std::wstring name;
    DWORD merit = 0;
};

// The filter as the platform's device enumerator lists it under the filter category.
FilterEntry FindInFilterCategory(const CLSID& clsid)
{
    FilterEntry entry;
    ICreateDevEnum* devices = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                                reinterpret_cast<void**>(&devices))))
        return entry;
    IEnumMoniker* monikers = nullptr;
    if (devices->CreateClassEnumerator(CLSID_LegacyAmFilterCategory, &monikers, 0) == S_OK)
    {
        IMoniker* moniker = nullptr;
        while (!entry.found && monikers->Next(1, &moniker, nullptr) == S_OK)
        {
            IPropertyBag* bag = nullptr;
            if (SUCCEEDED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, reinterpret_cast<void**>(&bag))))
            {
                VARIANT value;
                VariantInit(&value);
                if (SUCCEEDED(bag->Read(L"CLSID", &value, nullptr)) && value.vt == VT_BSTR &&
                    ClsidText(clsid) == value.bstrVal)
                {
                    entry.found = true;
                    VariantClear(&value);
                    if (SUCCEEDED(bag->Read(L"FriendlyName", &value, nullptr)) && value.vt == VT_BSTR)
                        entry.name = value.bstrVal;
                    VariantClear(&value);
                    // The filter data starts with its version and merit.
                    if (SUCCEEDED(bag->Read(L"FilterData", &value, nullptr)) && value.vt == (VT_ARRAY | VT_UI1))
                    {
                        void* data = nullptr;
                        if (SUCCEEDED(SafeArrayAccessData(value.parray, &data)))
                        {
                            if (value.parray->rgsabound[0].cElements >= 8)
                                memcpy(&entry.merit, static_cast<BYTE*>(data) + 4, 4);
                            SafeArrayUnaccessData(value.parray);
                        }
                    }
                }
                VariantClear(&value);
                bag->Release();
            }
            moniker->Release();
        }
        monikers->Release();
    }
    devices->Release();
    return entry;
}

class ComServer : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))); }
    void TearDown() override { CoUninitialize(); }
};

TEST_F(ComServer, Regsvr32RegistersTheClassAndFilterAndRemovesThem)
{
    const std::wstring path = ServerPath();
    const std::wstring key = L"CLSID\\" + ClsidText(CLSID_TestSource);
    ASSERT_EQ(0u, RunRegsvr32(L"\"" + path + L"\""));

    EXPECT_EQ(L"Kit Test Source", ReadKeyString(key, nullptr));
    EXPECT_EQ(0, _wcsicmp(path.c_str(), ReadKeyString(key + L"\\InprocServer32", nullptr).c_str()));
    EXPECT_EQ(L"Both", ReadKeyString(key + L"\\InprocServer32", L"ThreadingModel"));
    FilterEntry entry = FindInFilterCategory(CLSID_TestSource);
    EXPECT_TRUE(entry.found);
    EXPECT_EQ(L"Kit Test Source", entry.name);
    EXPECT_EQ(static_cast<DWORD>(MERIT_DO_NOT_USE), entry.merit);

    // Created through COM by its class id.
    IBaseFilter* filter = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_TestSource, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                     reinterpret_cast<void**>(&filter)));
    CLSID clsid = GUID_NULL;
    EXPECT_EQ(S_OK, filter->GetClassID(&clsid));
    EXPECT_TRUE(clsid == CLSID_TestSource);
    IPin* pin = nullptr;
    EXPECT_EQ(S_OK, filter->FindPin(L"1", &pin));
    if (pin)
        pin->Release();
    filter->Release();

    ASSERT_EQ(0u, RunRegsvr32(L"/u \"" + path + L"\""));
    EXPECT_EQ(L"<none>", ReadKeyString(key, nullptr));
    EXPECT_FALSE(FindInFilterCategory(CLSID_TestSource).found);
    EXPECT_EQ(REGDB_E_CLASSNOTREG, CoCreateInstance(CLSID_TestSource, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                                    reinterpret_cast<void**>(&filter)));
}

// An outer object that aggregates the filter and hands out its interfaces.
struct Outer : IUnknown
{
    LONG refs = 1;
    IUnknown* inner = nullptr;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown)
        {
            *ppv = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        return inner->QueryInterface(riid, ppv);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&refs); }
    STDMETHODIMP_(ULONG) Release() override { return InterlockedDecrement(&refs); }
};

class LoadedServer : public ComServer
{
protected:
    void SetUp() override
    {
        ComServer::SetUp();
        module = LoadLibraryW(ServerPath().c_str());
        ASSERT_NE(nullptr, module);
        getClassObject = reinterpret_cast<decltype(getClassObject)>(
            reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
        canUnloadNow = reinterpret_cast<decltype(canUnloadNow)>(
            reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
        ASSERT_NE(nullptr, getClassObject);
        ASSERT_NE(nullptr, canUnloadNow);
    }
    void TearDown() override
    {
        if (module)
            FreeLibrary(module);
        ComServer::TearDown();
    }
    IClassFactory* Factory()
    {
        IClassFactory* factory = nullptr;
        EXPECT_EQ(S_OK, getClassObject(CLSID_TestSource, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
        return factory;
    }

    HMODULE module = nullptr;
    HRESULT(STDAPICALLTYPE* getClassObject)(REFCLSID, REFIID, void**) = nullptr;
    HRESULT(STDAPICALLTYPE* canUnloadNow)() = nullptr;
};

TEST_F(LoadedServer, ClassObjectsAnswerOnlyTheirClassAndInterfaces)
{
    void* object = nullptr;
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, getClassObject(CLSID_TestSink, IID_IClassFactory, &object));
    EXPECT_EQ(E_NOINTERFACE, getClassObject(CLSID_TestSource, IID_IBaseFilter, &object));
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(E_POINTER, getClassObject(CLSID_TestSource, IID_IClassFactory, nullptr));
}

TEST_F(LoadedServer, AggregatedFilterForwardsToItsOuterObject)
{
    IClassFactory* factory = Factory();
    ASSERT_NE(nullptr, factory);
    Outer outer;
    void* refused = nullptr;
    // An aggregate may only be asked for its inner unknown.
    EXPECT_EQ(E_NOINTERFACE, factory->CreateInstance(&outer, IID_IBaseFilter, &refused));
    EXPECT_EQ(nullptr, refused);
    ASSERT_EQ(S_OK, factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)));
    factory->Release();
    EXPECT_EQ(1, outer.refs);

    IBaseFilter* filter = nullptr;
    ASSERT_EQ(S_OK, outer.inner->QueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter)));
    EXPECT_EQ(2, outer.refs); // the reference went to the outer object
    IUnknown* identity = nullptr;
    ASSERT_EQ(S_OK, filter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)));
    EXPECT_EQ(static_cast<IUnknown*>(&outer), identity);
    identity->Release();
    // The pins' references are the filter's, so they reach the outer object too.
    IPin* pin = nullptr;
    ASSERT_EQ(S_OK, filter->FindPin(L"1", &pin));
    EXPECT_EQ(3, outer.refs);
    pin->Release();
    filter->Release();
    EXPECT_EQ(1, outer.refs);

    EXPECT_EQ(S_FALSE, canUnloadNow());
    outer.inner->Release();
    EXPECT_EQ(S_OK, canUnloadNow());
}

TEST_F(LoadedServer, UnloadWaitsForObjectsFactoriesAndLocks)
{
    EXPECT_EQ(S_OK, canUnloadNow());
    IClassFactory* factory = Factory();
    ASSERT_NE(nullptr, factory);
    EXPECT_EQ(S_FALSE, canUnloadNow());

    IBaseFilter* filter = nullptr;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&filter)));
    EXPECT_EQ(S_OK, factory->LockServer(TRUE));
    factory->Release();
    EXPECT_EQ(S_FALSE, canUnloadNow()); // the lock and the filter

    filter->Release();
    EXPECT_EQ(S_FALSE, canUnloadNow()); // the lock

    factory = Factory();
    ASSERT_NE(nullptr, factory);
    EXPECT_EQ(S_OK, factory->LockServer(FALSE));
    factory->Release();
    EXPECT_EQ(S_OK, canUnloadNow());
}

} // namespace
