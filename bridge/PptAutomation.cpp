#include "PptAutomation.h"
#include "ModuleState.h"
#include "PptWindows.h"
#include "resource.h"

namespace {

// Shown when the program is registered as running but gives no object.
void ShowUnavailableMessage()
{
    char text[512] = "";
    LoadStringA(ghDorvaneModule, IDS_POWERPOINT_UNAVAILABLE, text, sizeof text);
    MessageBoxA(nullptr, text, "Dorvane", MB_OK | MB_ICONEXCLAMATION);
}

// The automation walk with its exceptions turned into status codes.
int RunWalk(CPpApplication& app, const PowerPointWalk& walk, const PowerPointFault& onException)
{
    int status = kBridgeOk;
    int code = kBridgeOk;
    try
    {
        walk(app, status);
        return status;
    }
    catch (const CDispatchException&)
    {
        code = kBridgeDispatchException;
    }
    catch (const COleCallException&)
    {
        code = kBridgeOleException;
    }
    catch (...)
    {
        code = kBridgeOleException;
    }
    // While a busy marker is set the caller wants the status as it stood.
    if (gpServerBusy)
        return status;
    if (onException)
        onException(code);
    return code;
}

} // namespace

int RunPowerPointCall(SlideShowCheck check, const PowerPointWalk& walk, const PowerPointFault& onException)
{
    if (check == SlideShowCheck::Required && !IsSlideShowRunning())
        return kBridgeNoSlideShow;

    if (FAILED(CoInitialize(nullptr)))
        return kBridgeComInitFailed;

    int status = kBridgeOk;
    {
        CLSID clsid = {};
        CLSIDFromProgID(L"PowerPoint.Application", &clsid);
        IUnknown* running = nullptr;
        if (FAILED(GetActiveObject(clsid, nullptr, &running)))
        {
            CoUninitialize();
            return kBridgeNotRunning;
        }

        CPpApplication app;
        if (running)
        {
            IDispatch* dispatch = nullptr;
            HRESULT hr = running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
            running->Release();
            if (FAILED(hr))
            {
                CoUninitialize();
                return kBridgeNoDispatch;
            }
            app.AttachDispatch(dispatch);
        }
        if (app.IsNull())
        {
            CoUninitialize();
            ShowUnavailableMessage();
            return kBridgeNoAutomationObject;
        }
#ifdef _DEBUG
        OutputDebugStringA("起動されています\n");
#endif
        status = RunWalk(app, walk, onException);
    }
    CoUninitialize();
    return status;
}
