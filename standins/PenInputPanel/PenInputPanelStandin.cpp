// Stand-in for the platform's pen input panel: an in-process COM server for
// the panel's class id whose panel objects record the calls they receive.
// Registration writes HKCR\CLSID\{class id}\InprocServer32.
#include "PanelCallLog.h"
#include "PenInputPanelInterface.h"

#include <olectl.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace {

HMODULE gModule = nullptr;
LONG gLocks = 0;

std::mutex gLogLock;
std::string gLog;
int gSerial = 0;
int gLive = 0;
HRESULT gPutResult = S_OK;

void Record(int serial, const char* what)
{
    std::lock_guard<std::mutex> hold(gLogLock);
    char line[96];
    std::snprintf(line, sizeof line, "%d %s\n", serial, what);
    gLog += line;
}

HRESULT RecordPut(int serial, const char* member, long value)
{
    char text[80];
    std::snprintf(text, sizeof text, "%s %ld", member, value);
    Record(serial, text);
    std::lock_guard<std::mutex> hold(gLogLock);
    return gPutResult;
}

class CStandinPenInputPanel final : public IPenInputPanel
{
public:
    CStandinPenInputPanel()
    {
        {
            std::lock_guard<std::mutex> hold(gLogLock);
            m_serial = ++gSerial;
            ++gLive;
        }
        Record(m_serial, "created");
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IPenInputPanel))
        {
            *out = static_cast<IPenInputPanel*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&m_refs); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG left = InterlockedDecrement(&m_refs);
        if (left == 0)
        {
            Record(m_serial, "destroyed");
            {
                std::lock_guard<std::mutex> hold(gLogLock);
                --gLive;
            }
            delete this;
        }
        return left;
    }

    // IDispatch: the panel is only driven through its vtable here.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (count)
            *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IPenInputPanel: the puts the library makes are recorded; the rest keep
    // or report plain state.
    HRESULT STDMETHODCALLTYPE get_Busy(VARIANT_BOOL* busy) override { return Get(busy, VARIANT_BOOL(VARIANT_FALSE)); }
    HRESULT STDMETHODCALLTYPE get_Factoid(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Factoid(BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_AttachedEditWindow(LONG32* window) override { return Get(window, m_window); }
    HRESULT STDMETHODCALLTYPE put_AttachedEditWindow(LONG32 window) override
    {
        m_window = window;
        return RecordPut(m_serial, "put_AttachedEditWindow", window);
    }
    HRESULT STDMETHODCALLTYPE get_CurrentPanel(PanelType* panel) override { return Get(panel, m_current); }
    HRESULT STDMETHODCALLTYPE put_CurrentPanel(PanelType panel) override
    {
        m_current = panel;
        return RecordPut(m_serial, "put_CurrentPanel", panel);
    }
    HRESULT STDMETHODCALLTYPE get_DefaultPanel(PanelType* panel) override { return Get(panel, m_default); }
    HRESULT STDMETHODCALLTYPE put_DefaultPanel(PanelType panel) override
    {
        m_default = panel;
        return RecordPut(m_serial, "put_DefaultPanel", panel);
    }
    HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) override { return Get(visible, m_visible); }
    HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) override
    {
        HRESULT hr = RecordPut(m_serial, "put_Visible", visible);
        if (SUCCEEDED(hr))
            m_visible = visible;
        return hr;
    }
    HRESULT STDMETHODCALLTYPE get_Top(LONG* top) override { return Get(top, LONG(0)); }
    HRESULT STDMETHODCALLTYPE get_Left(LONG* left) override { return Get(left, LONG(0)); }
    HRESULT STDMETHODCALLTYPE get_Width(LONG* width) override { return Get(width, LONG(0)); }
    HRESULT STDMETHODCALLTYPE get_Height(LONG* height) override { return Get(height, LONG(0)); }
    HRESULT STDMETHODCALLTYPE get_VerticalOffset(LONG* offset) override { return Get(offset, m_vertical); }
    HRESULT STDMETHODCALLTYPE put_VerticalOffset(LONG offset) override
    {
        m_vertical = offset;
        return RecordPut(m_serial, "put_VerticalOffset", offset);
    }
    HRESULT STDMETHODCALLTYPE get_HorizontalOffset(LONG* offset) override { return Get(offset, m_horizontal); }
    HRESULT STDMETHODCALLTYPE put_HorizontalOffset(LONG offset) override
    {
        m_horizontal = offset;
        return RecordPut(m_serial, "put_HorizontalOffset", offset);
    }
    HRESULT STDMETHODCALLTYPE get_AutoShow(VARIANT_BOOL* autoShow) override { return Get(autoShow, m_autoShow); }
    HRESULT STDMETHODCALLTYPE put_AutoShow(VARIANT_BOOL autoShow) override
    {
        m_autoShow = autoShow;
        return RecordPut(m_serial, "put_AutoShow", autoShow);
    }
    HRESULT STDMETHODCALLTYPE MoveTo(LONG, LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CommitPendingInput() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Refresh() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnableTsf(VARIANT_BOOL) override { return E_NOTIMPL; }

private:
    template <typename T, typename V> static HRESULT Get(T* out, V value)
    {
        if (!out)
            return E_POINTER;
        *out = static_cast<T>(value);
        return S_OK;
    }

    LONG m_refs = 1;
    int m_serial = 0;
    LONG32 m_window = 0;
    PanelType m_current = PT_Default;
    PanelType m_default = PT_Default;
    VARIANT_BOOL m_visible = VARIANT_FALSE;
    VARIANT_BOOL m_autoShow = VARIANT_TRUE;
    LONG m_vertical = 0;
    LONG m_horizontal = 0;
};

class CPanelClassFactory : public IClassFactory
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory))
        {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // One static factory for the module's lifetime.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        CStandinPenInputPanel* panel = new (std::nothrow) CStandinPenInputPanel;
        if (!panel)
            return E_OUTOFMEMORY;
        HRESULT hr = panel->QueryInterface(iid, out);
        panel->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override
    {
        if (lock)
            InterlockedIncrement(&gLocks);
        else
            InterlockedDecrement(&gLocks);
        return S_OK;
    }
};

CPanelClassFactory gFactory;

const char kClassKey[] = "CLSID\\{F744E496-1B5A-489E-81DC-FBD7AC6298A8}";

} // namespace

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!IsEqualCLSID(clsid, CLSID_PenInputPanel))
        return CLASS_E_CLASSNOTAVAILABLE;
    return gFactory.QueryInterface(iid, out);
}

extern "C" HRESULT WINAPI DllCanUnloadNow()
{
    std::lock_guard<std::mutex> hold(gLogLock);
    return (gLive == 0 && gLocks == 0) ? S_OK : S_FALSE;
}

extern "C" HRESULT WINAPI DllRegisterServer()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(gModule, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return SELFREG_E_CLASS;

    HKEY server = nullptr;
    std::string key = std::string(kClassKey) + "\\InprocServer32";
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &server, nullptr) !=
        ERROR_SUCCESS)
        return SELFREG_E_CLASS;
    static const char model[] = "Apartment";
    LONG rc = RegSetValueExA(server, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path), length + 1);
    if (rc == ERROR_SUCCESS)
        rc = RegSetValueExA(server, "ThreadingModel", 0, REG_SZ, reinterpret_cast<const BYTE*>(model), sizeof model);
    RegCloseKey(server);
    return rc == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    LONG rc = RegDeleteTreeA(HKEY_CLASSES_ROOT, kClassKey);
    return (rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND) ? S_OK : SELFREG_E_CLASS;
}

extern "C" int WINAPI PanelLogRead(char* buffer, int size)
{
    std::lock_guard<std::mutex> hold(gLogLock);
    if (buffer && size > 0)
    {
        size_t n = gLog.size() < size_t(size - 1) ? gLog.size() : size_t(size - 1);
        gLog.copy(buffer, n);
        buffer[n] = '\0';
    }
    return static_cast<int>(gLog.size());
}

extern "C" void WINAPI PanelLogReset()
{
    std::lock_guard<std::mutex> hold(gLogLock);
    gLog.clear();
    gSerial = 0;
}

extern "C" void WINAPI PanelFailPuts(HRESULT result)
{
    std::lock_guard<std::mutex> hold(gLogLock);
    gPutResult = result;
}

extern "C" int WINAPI PanelLiveCount()
{
    std::lock_guard<std::mutex> hold(gLogLock);
    return gLive;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        gModule = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
