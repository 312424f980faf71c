// A COM server built on the kit: one filter class, the test source, with its
// set-up data, registered and created as the capture filter library's are.
#include "TestFilters.h"

namespace {

const AMOVIESETUP_MEDIATYPE kPinTypes[] = {{&MEDIATYPE_Video, &GUID_NULL}};
const AMOVIESETUP_PIN kPins[] = {{L"Out", FALSE, TRUE, FALSE, FALSE, &GUID_NULL, nullptr, 1, kPinTypes}};
const AMOVIESETUP_FILTER kSetup = {&CLSID_TestSource, L"Kit Test Source", MERIT_DO_NOT_USE, 1, kPins, GUID_NULL};

CUnknown* CALLBACK CreateTestSource(LPUNKNOWN outer, HRESULT* phr)
{
    auto* filter = new (std::nothrow) CTestSource(TestStreamSettings(), outer);
    if (!filter && phr)
        *phr = E_OUTOFMEMORY;
    return filter;
}

} // namespace

CFactoryTemplate g_Templates[] = {{L"Kit Test Source", &CLSID_TestSource, CreateTestSource, nullptr, &kSetup}};
int g_cTemplates = sizeof(g_Templates) / sizeof(g_Templates[0]);

STDAPI DllRegisterServer()
{
    return AMovieDllRegisterServer2(TRUE);
}

STDAPI DllUnregisterServer()
{
    return AMovieDllRegisterServer2(FALSE);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    return DllEntryPoint(instance, reason, reserved);
}
