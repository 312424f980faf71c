// Plays silence on an output device for as long as it is asked to: loop-back
// capture yields packets only while something plays.
#pragma once

#include <windows.h>
#include <mmdeviceapi.h>

// The scheduling-task functions of "Avrt.dll", bound by name: the library
// is not there on every system.
struct AvrtFunctions
{
    typedef HANDLE(WINAPI* SetTask)(LPCWSTR task, LPDWORD index);
    typedef BOOL(WINAPI* RevertTask)(HANDLE task);
    SetTask setTask = nullptr;
    RevertTask revertTask = nullptr;
};

// Loads "Avrt.dll" and binds its functions; null and unbound when missing.
HMODULE LoadAvrt(AvrtFunctions* functions);

struct SilenceThreadArgs
{
    IMMDevice* device;        // held by the caller while the thread runs
    HANDLE startedEvent;      // set once the silence plays
    HANDLE stopEvent;         // set by the caller to end the thread
    volatile HRESULT* result; // S_OK once started, else the failure
};

// The thread procedure; its parameter is a SilenceThreadArgs. A failure
// before the silence plays ends the thread without setting startedEvent.
DWORD WINAPI SilenceRenderThread(LPVOID args);
