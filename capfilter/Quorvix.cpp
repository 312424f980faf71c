// Capture filter library: the COM server of the desktop video and loop-back
// sound sources, with their registration in the platform's filter category.
#include "CoreAudioFilter.h"
#include "FilterDesktop.h"

namespace {

const AMOVIESETUP_MEDIATYPE kVideoPinTypes[] = {{&MEDIATYPE_Video, &GUID_NULL}};
const AMOVIESETUP_MEDIATYPE kAudioPinTypes[] = {{&MEDIATYPE_Audio, &GUID_NULL}};

const AMOVIESETUP_PIN kDesktopPins[] = {{L"Output", FALSE, TRUE, FALSE, FALSE, &GUID_NULL, nullptr, 1, kVideoPinTypes}};
const AMOVIESETUP_PIN kAudioPins[] = {{L"Output", FALSE, TRUE, FALSE, FALSE, &GUID_NULL, L"Input", 1, kAudioPinTypes}};

// The merits keep the graph builder from choosing these filters on its own;
// the recorder creates them by class id.
const AMOVIESETUP_FILTER kDesktopSetup = {
    &CLSID_FilterDesktop, L"ZM Desktop Filter", MERIT_DO_NOT_USE, 1, kDesktopPins, GUID_NULL};
const AMOVIESETUP_FILTER kAudioSetup = {
    &CLSID_CoreAudioFilter, L"CoreAudio Capture", MERIT_UNLIKELY, 1, kAudioPins, GUID_NULL};

} // namespace

CFactoryTemplate g_Templates[] = {
    {L"ZM Desktop Filter", &CLSID_FilterDesktop, CFilterDesktop::CreateInstance, nullptr, &kDesktopSetup},
    {L"CoreAudio Capture", &CLSID_CoreAudioFilter, CCoreAudioFilter::CreateInstance, nullptr, &kAudioSetup},
};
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
