// Quorvix.dll as the recorder and an installation meet it: registered with
// regsvr32 into the filter category, created through COM by class id, and
// removed again.
#include "FilterInterfaces.h"
#include "ProgramStart.h"

#include <dshow.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::wstring LibraryPath()
{
    WCHAR path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"Quorvix.dll";
}

std::wstring ClsidText(const CLSID& clsid)
{
    WCHAR text[40];
    StringFromGUID2(clsid, text, 40);
    return text;
}

DWORD RunRegsvr32(const std::wstring& arguments)
{
    char narrow[2 * MAX_PATH] = "";
    WideCharToMultiByte(CP_ACP, 0, arguments.c_str(), -1, narrow, sizeof narrow, nullptr, nullptr);
    return RunProgramToEnd(std::string("regsvr32.exe /s ") + narrow);
}

// A filter as the filter category lists it, with what its filter data says
// of its first pin.
struct Listed
{
    bool found = false;
    std::wstring name;
    DWORD merit = 0;
    DWORD pins = 0;
    DWORD pinFlags = 0;
    DWORD pinTypes = 0;
    GUID majorType = GUID_NULL;
};

DWORD ReadDword(const BYTE* data, size_t size, size_t at)
{
    DWORD value = 0;
    if (at + 4 <= size)
        memcpy(&value, data + at, 4);
    return value;
}

// The filter data: version, merit, pin count, a reserved value, then per pin
// a signature, flags, instances, type count, medium count and category
// offset, each pin followed by its types (signature, reserved, offsets of
// the major and minor type's GUIDs).
void ReadFilterData(const BYTE* data, size_t size, Listed& entry)
{
    entry.merit = ReadDword(data, size, 4);
    entry.pins = ReadDword(data, size, 8);
    if (entry.pins == 0)
        return;
    entry.pinFlags = ReadDword(data, size, 20);
    entry.pinTypes = ReadDword(data, size, 28);
    const DWORD majorAt = ReadDword(data, size, 40 + 8);
    if (entry.pinTypes && majorAt + sizeof(GUID) <= size)
        memcpy(&entry.majorType, data + majorAt, sizeof(GUID));
}

Listed FindInFilterCategory(const CLSID& clsid)
{
    Listed entry;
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
                    if (SUCCEEDED(bag->Read(L"FilterData", &value, nullptr)) && value.vt == (VT_ARRAY | VT_UI1))
                    {
                        void* data = nullptr;
                        if (SUCCEEDED(SafeArrayAccessData(value.parray, &data)))
                        {
                            ReadFilterData(static_cast<const BYTE*>(data), value.parray->rgsabound[0].cElements, entry);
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

class QuorvixServer : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))); }
    void TearDown() override { CoUninitialize(); }
};

TEST_F(QuorvixServer, RegisteredFiltersAreListedCreatedByClassIdAndRemoved)
{
    const std::wstring path = L"\"" + LibraryPath() + L"\"";
    ASSERT_EQ(0u, RunRegsvr32(path));

    struct Expected
    {
        const CLSID* clsid;
        const wchar_t* name;
        DWORD merit;
        const GUID* majorType;
    };
    const Expected filters[] = {{&CLSID_FilterDesktop, L"ZM Desktop Filter", 0x200000, &MEDIATYPE_Video},
                                {&CLSID_CoreAudioFilter, L"CoreAudio Capture", 0x400000, &MEDIATYPE_Audio}};
    for (const Expected& f : filters)
    {
        SCOPED_TRACE(testing::Message() << f.name);
        Listed entry = FindInFilterCategory(*f.clsid);
        ASSERT_TRUE(entry.found);
        EXPECT_EQ(f.name, entry.name);
        EXPECT_EQ(f.merit, entry.merit);
        ASSERT_EQ(1u, entry.pins);
        EXPECT_EQ(static_cast<DWORD>(REG_PINFLAG_B_OUTPUT), entry.pinFlags);
        EXPECT_EQ(1u, entry.pinTypes);
        EXPECT_TRUE(entry.majorType == *f.majorType);
    }

    // The desktop filter is created through COM and answers its control interface.
    IFilterDesktop* desktop = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterDesktop, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterDesktop,
                                     reinterpret_cast<void**>(&desktop)));
    DesktopCaptureParams params = {};
    params.framesPerSecond = 15;
    const RECT area = {0, 0, 320, 240};
    EXPECT_EQ(S_OK, desktop->SetParams(reinterpret_cast<const DWORD*>(&params), &area));
    EXPECT_EQ(E_POINTER, desktop->SetOrigin(nullptr));
    IBaseFilter* base = nullptr;
    ASSERT_EQ(S_OK, desktop->QueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&base)));
    IPin* out = nullptr;
    EXPECT_EQ(S_OK, base->FindPin(L"1", &out));
    if (out)
    {
        PIN_INFO info = {};
        EXPECT_EQ(S_OK, out->QueryPinInfo(&info));
        EXPECT_STREQ(L"Out", info.achName);
        EXPECT_EQ(PINDIR_OUTPUT, info.dir);
        if (info.pFilter)
            info.pFilter->Release();
        out->Release();
    }
    base->Release();
    desktop->Release();

    // No loop-back capture here: the sound filter is not created.
    IBaseFilter* sound = nullptr;
    EXPECT_EQ(E_OUTOFMEMORY, CoCreateInstance(CLSID_CoreAudioFilter, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                              reinterpret_cast<void**>(&sound)));
    EXPECT_EQ(nullptr, sound);

    ASSERT_EQ(0u, RunRegsvr32(L"/u " + path));
    for (const Expected& f : filters)
        EXPECT_FALSE(FindInFilterCategory(*f.clsid).found) << f.name;
    EXPECT_EQ(REGDB_E_CLASSNOTREG, CoCreateInstance(CLSID_FilterDesktop, nullptr, CLSCTX_INPROC_SERVER,
                                                    IID_IFilterDesktop, reinterpret_cast<void**>(&desktop)));
}

} // namespace
