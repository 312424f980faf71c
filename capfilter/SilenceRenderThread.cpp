#include "SilenceRenderThread.h"

#include <audioclient.h>

HMODULE LoadAvrt(AvrtFunctions* functions)
{
    *functions = AvrtFunctions();
    HMODULE avrt = LoadLibraryW(L"Avrt.dll");
    if (avrt)
    {
        functions->setTask = reinterpret_cast<AvrtFunctions::SetTask>(
            reinterpret_cast<void*>(GetProcAddress(avrt, "AvSetMmThreadCharacteristicsW")));
        functions->revertTask = reinterpret_cast<AvrtFunctions::RevertTask>(
            reinterpret_cast<void*>(GetProcAddress(avrt, "AvRevertMmThreadCharacteristics")));
    }
    return avrt;
}

namespace {

// Fills the render buffer's free frames with silence; padding is what the
// device has not played yet.
HRESULT WriteSilence(IAudioRenderClient* render, UINT32 frames)
{
    BYTE* data = nullptr;
    HRESULT hr = render->GetBuffer(frames, &data);
    if (FAILED(hr))
        return hr;
    return render->ReleaseBuffer(frames, AUDCLNT_BUFFERFLAGS_SILENT);
}

struct SilencePlayer
{
    IAudioClient* client = nullptr;
    IAudioRenderClient* render = nullptr;
    HANDLE renderEvent = nullptr;
    HANDLE task = nullptr;
    HMODULE avrt = nullptr;
    AvrtFunctions avrtFunctions;
    UINT32 bufferFrames = 0;
    bool started = false;

    HRESULT Open(IMMDevice* device)
    {
        avrt = LoadAvrt(&avrtFunctions);
        HRESULT hr = device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, reinterpret_cast<void**>(&client));
        if (FAILED(hr))
            return hr;
        if (!client)
            return E_POINTER;
        WAVEFORMATEX* format = nullptr;
        hr = client->GetMixFormat(&format);
        if (FAILED(hr))
            return hr;
        if (!format)
            return E_POINTER;
        hr = client->Initialize(AUDCLNT_SHAREMODE_SHARED, AUDCLNT_STREAMFLAGS_EVENTCALLBACK, 0, 0, format, nullptr);
        CoTaskMemFree(format);
        if (FAILED(hr))
            return hr;
        hr = client->GetBufferSize(&bufferFrames);
        if (FAILED(hr))
            return hr;
        hr = client->GetService(__uuidof(IAudioRenderClient), reinterpret_cast<void**>(&render));
        if (FAILED(hr))
            return hr;
        if (!render)
            return E_POINTER;
        renderEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (!renderEvent)
            return HRESULT_FROM_WIN32(GetLastError());
        hr = client->SetEventHandle(renderEvent);
        if (FAILED(hr))
            return hr;
        hr = WriteSilence(render, bufferFrames);
        if (FAILED(hr))
            return hr;
        if (avrtFunctions.setTask)
        {
            DWORD index = 0;
            task = avrtFunctions.setTask(L"Playback", &index);
            if (!task)
                return E_UNEXPECTED;
        }
        hr = client->Start();
        started = SUCCEEDED(hr);
        return hr;
    }

    // Until stopEvent: each render event tops the buffer up again.
    HRESULT Play(HANDLE stopEvent)
    {
        const HANDLE waits[] = {stopEvent, renderEvent};
        for (;;)
        {
            DWORD which = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
            if (which == WAIT_OBJECT_0)
                return S_OK;
            if (which != WAIT_OBJECT_0 + 1)
                return E_UNEXPECTED;
            UINT32 padding = 0;
            HRESULT hr = client->GetCurrentPadding(&padding);
            if (FAILED(hr))
                return hr;
            if (padding >= bufferFrames)
            {
                Sleep(1);
                continue;
            }
            hr = WriteSilence(render, bufferFrames - padding);
            if (FAILED(hr))
                return hr;
        }
    }

    ~SilencePlayer()
    {
        if (started)
            client->Stop();
        if (task && avrtFunctions.revertTask)
            avrtFunctions.revertTask(task);
        if (renderEvent)
            CloseHandle(renderEvent);
        if (render)
            render->Release();
        if (client)
            client->Release();
        if (avrt)
            FreeLibrary(avrt);
    }
};

} // namespace

DWORD WINAPI SilenceRenderThread(LPVOID param)
{
    const SilenceThreadArgs* args = static_cast<const SilenceThreadArgs*>(param);
    // The device's objects are free-threaded; this thread joins the
    // multi-threaded apartment to use them.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HRESULT hr;
    {
        SilencePlayer player;
        hr = player.Open(args->device);
        *args->result = hr;
        if (SUCCEEDED(hr))
        {
            SetEvent(args->startedEvent);
            hr = player.Play(args->stopEvent);
            *args->result = hr;
        }
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return SUCCEEDED(hr) ? 0 : 1;
}
