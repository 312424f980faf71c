#include "CaptureDevices.h"

#include "RecorderHelpers.h"
#include "RecorderOptions.h"

#include <functional>

namespace {

void AddKept(CStringArray& names, LPCSTR name)
{
    if (names.GetSize() < kMaxListEntries)
        names.Add(name);
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    auto* monitors = reinterpret_cast<std::vector<HMONITOR>*>(data);
    if ((int)monitors->size() < kMaxListEntries)
        monitors->push_back(monitor);
    return TRUE;
}

// The MP3 formats are those of one particular driver; a system that has
// another one registered under the MP3 name offers formats we do not know.
bool IsKnownMP3DriverRegistered()
{
    CString driver;
    if (!ReadRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Drivers32",
                            "msacm.l3acm", driver))
        return false;
    driver.MakeLower();
    const char kEnd[] = "l3codecp.acm";
    const int endLength = (int)sizeof(kEnd) - 1;
    return driver.GetLength() >= endLength && driver.Right(endLength) == kEnd;
}

} // namespace

void ForEachDevice(REFCLSID category, bool preferDescription,
                   const std::function<bool(IMoniker*, const CString&)>& visit)
{
    ICreateDevEnum* devices = NULL;
    if (FAILED(::CoCreateInstance(CLSID_SystemDeviceEnum, NULL, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                                  reinterpret_cast<void**>(&devices))))
        return;
    IEnumMoniker* monikers = NULL;
    // S_FALSE: the category is empty and there is no enumerator.
    if (devices->CreateClassEnumerator(category, &monikers, 0) == S_OK && monikers != NULL)
    {
        IMoniker* moniker = NULL;
        bool more = true;
        while (more && monikers->Next(1, &moniker, NULL) == S_OK)
        {
            IPropertyBag* bag = NULL;
            if (SUCCEEDED(moniker->BindToStorage(NULL, NULL, IID_IPropertyBag, reinterpret_cast<void**>(&bag))))
            {
                VARIANT value;
                ::VariantInit(&value);
                HRESULT hr = preferDescription ? bag->Read(L"Description", &value, NULL) : E_FAIL;
                if (FAILED(hr) || value.vt != VT_BSTR)
                {
                    ::VariantClear(&value);
                    hr = bag->Read(L"FriendlyName", &value, NULL);
                }
                if (SUCCEEDED(hr) && value.vt == VT_BSTR)
                    more = visit(moniker, FromWide(value.bstrVal));
                ::VariantClear(&value);
                bag->Release();
            }
            moniker->Release();
        }
        monikers->Release();
    }
    devices->Release();
}

int ReadOSMajorVersion()
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!::GetVersionExA(&info))
        return 0;
    return (int)info.dwMajorVersion;
}

std::vector<HMONITOR> EnumerateMonitors()
{
    std::vector<HMONITOR> monitors;
    ::EnumDisplayMonitors(NULL, NULL, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

bool IsCompressorAvailable(LPCSTR name)
{
    bool found = false;
    ForEachDevice(CLSID_VideoCompressorCategory, false, [&](IMoniker*, const CString& friendlyName) {
        found = friendlyName == name;
        return !found;
    });
    return found;
}

void EnumerateCompressors(CStringArray& names)
{
    names.RemoveAll();
    for (LPCSTR candidate : {kWindowsMediaVideo9, "Microsoft Video 1"})
    {
        if (IsCompressorAvailable(candidate))
            AddKept(names, candidate);
    }
}

void EnumerateAudioDevices(int osMajorVersion, CStringArray& names)
{
    names.RemoveAll();
    ForEachDevice(CLSID_AudioInputDeviceCategory, true, [&](IMoniker*, const CString& name) {
        AddKept(names, name);
        return true;
    });
    if (osMajorVersion >= 6)
        AddKept(names, kLoopbackDeviceName);
}

void EnumerateAudioCodecs(int osMajorVersion, CMP3AudioCodec*& mp3, CPCMAudioCodec*& pcm)
{
    delete mp3;
    delete pcm;
    mp3 = NULL;
    pcm = NULL;
    ForEachDevice(CLSID_AudioCompressorCategory, true, [&](IMoniker* moniker, const CString& name) {
        if (name == "MPEG Layer-3")
        {
            if (osMajorVersion > 5 && !IsKnownMP3DriverRegistered())
                return true;
            // A later codec of the same name replaces an earlier one.
            delete mp3;
            mp3 = new CMP3AudioCodec;
            mp3->LoadCodecFormats(moniker);
        }
        else if (name == "PCM")
        {
            delete pcm;
            pcm = new CPCMAudioCodec;
            pcm->LoadCodecFormats(moniker);
        }
        return true;
    });
}
