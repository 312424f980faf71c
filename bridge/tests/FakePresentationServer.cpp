// A stand-in for the presentation program in the bridge's tests: answers
// automation calls by DISPID from a script and logs every call. Its editing
// window is a frame with a slide pane that draws a rectangle when it is
// dragged on with the rectangle tool, onto a slide of shapes in z-order.
#include "FakePresentationServer.h"
#include <windows.h>
#include <windowsx.h>
#include <oleauto.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Rule
{
    std::string object;
    std::string kind;
    long dispid = 0;
    int callNumber = 0; // 0: every call
    std::string action;
    std::string value;
};

enum class DrawMode
{
    Now,
    Late,
    Never
};

struct ScriptedFrame
{
    bool present = false;
    std::string className;
    RECT rect = {};
    std::string state; // "", "hidden" or "minimised"
};

struct ScriptedPane
{
    bool present = false;
    RECT rect = {};
    bool hidden = false;
};

std::vector<Rule> gRules;
bool gPlain = false;
FILE* gLog = nullptr;
ScriptedFrame gFrame;
ScriptedPane gPane;
double gSlideOriginX = 0, gSlideOriginY = 0, gPointsPerPixelX = 1, gPointsPerPixelY = 1;
DrawMode gDrawMode = DrawMode::Now;
UINT gDrawDelayMs = 0;
bool gSlideShapes = false;
int gExistingShapes = 0;

std::wstring Widen(const std::string& text)
{
    int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(n > 0 ? n : 1, L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], n);
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

std::string Narrow(const wchar_t* wide)
{
    if (!wide)
        return std::string();
    int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string text(n > 0 ? n : 1, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_ACP, 0, wide, -1, &text[0], n, nullptr, nullptr);
    text.resize(strlen(text.c_str()));
    return text;
}

RECT ReadRect(std::istream& in)
{
    long x = 0, y = 0, w = 0, h = 0;
    in >> x >> y >> w >> h;
    return RECT{x, y, x + w, y + h};
}

void ReadDirective(const std::string& line)
{
    std::istringstream in(line);
    std::string name;
    in >> name;
    if (name == "@plain")
    {
        gPlain = true;
    }
    else if (name == "@frame")
    {
        gFrame.present = true;
        in >> gFrame.className;
        gFrame.rect = ReadRect(in);
        in >> gFrame.state;
    }
    else if (name == "@pane")
    {
        gPane.present = true;
        gPane.rect = ReadRect(in);
        std::string state;
        in >> state;
        gPane.hidden = state == "hidden";
    }
    else if (name == "@slide")
    {
        in >> gSlideOriginX >> gSlideOriginY >> gPointsPerPixelX >> gPointsPerPixelY;
    }
    else if (name == "@draw")
    {
        std::string mode;
        in >> mode;
        gDrawMode = mode == "never" ? DrawMode::Never : mode == "late" ? DrawMode::Late : DrawMode::Now;
        in >> gDrawDelayMs;
    }
    else if (name == "@shapes")
    {
        gSlideShapes = true;
        in >> gExistingShapes;
    }
}

bool LoadScript(const char* path)
{
    FILE* f = fopen(path, "rb");
    if (!f)
        return false;
    char line[1024];
    while (fgets(line, sizeof line, f))
    {
        std::string s(line);
        if (size_t hash = s.find('#'); hash != std::string::npos)
            s.erase(hash);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
            s.pop_back();
        if (s.empty())
            continue;
        if (s[0] == '@')
        {
            ReadDirective(s);
            continue;
        }
        std::istringstream in(s);
        Rule r;
        std::string id;
        in >> r.object >> r.kind >> id >> r.action;
        r.dispid = std::strtol(id.c_str(), nullptr, 0);
        if (size_t at = id.find('@'); at != std::string::npos)
            r.callNumber = std::atoi(id.c_str() + at + 1);
        std::getline(in >> std::ws, r.value);
        gRules.push_back(r);
    }
    fclose(f);
    return true;
}

// The last line for the first of names that has one.
const Rule* FindRule(const std::vector<std::string>& names, const std::string& kind, long dispid, int callNumber)
{
    for (const std::string& object : names)
    {
        const Rule* found = nullptr;
        for (const Rule& r : gRules)
        {
            if (r.object == object && r.kind == kind && r.dispid == dispid &&
                (r.callNumber == 0 || r.callNumber == callNumber))
                found = &r;
        }
        if (found)
            return found;
    }
    return nullptr;
}

void Log(const std::string& line)
{
    fputs(line.c_str(), gLog);
    fputc('\n', gLog);
    fflush(gLog);
}

std::string DescribeArg(const VARIANT& v)
{
    char text[64];
    switch (v.vt)
    {
    case VT_I4:
        snprintf(text, sizeof text, "i4:%ld", static_cast<long>(v.lVal));
        return text;
    case VT_I2:
        snprintf(text, sizeof text, "i2:%d", v.iVal);
        return text;
    case VT_R4:
        snprintf(text, sizeof text, "r4:%g", v.fltVal);
        return text;
    case VT_BSTR:
        return "bstr:" + Narrow(v.bstrVal);
    case VT_ERROR:
        if (v.scode == DISP_E_PARAMNOTFOUND)
            return "missing";
        snprintf(text, sizeof text, "error:%08lx", static_cast<unsigned long>(v.scode));
        return text;
    default:
        snprintf(text, sizeof text, "vt%d", v.vt);
        return text;
    }
}

HRESULT Raise(EXCEPINFO* info, SCODE scode, const wchar_t* description)
{
    if (info)
    {
        *info = EXCEPINFO{};
        info->scode = scode;
        info->bstrSource = SysAllocString(L"FakePresentationServer");
        info->bstrDescription = SysAllocString(description);
    }
    return DISP_E_EXCEPTION;
}

// What the slide pane is doing with the rectangle tool.
bool gRectangleTool = false;
bool gDragging = false;
POINT gDragStart = {};
POINT gDragEnd = {};

class FakeObject;
std::map<std::string, FakeObject*> gObjects;
// The slide's shapes, bottom first; the list holds a reference to each.
std::vector<FakeObject*> gShapes;
std::map<std::string, int> gShapeSerials;
std::map<std::string, int> gCallCounts;

class FakeObject final : public IDispatch
{
public:
    // Rules are looked up under each of names in turn; the first is the
    // object's own name.
    explicit FakeObject(std::vector<std::string> names) : m_names(std::move(names)) {}
    virtual ~FakeObject() = default;

    const std::string& Name() const { return m_names.front(); }
    void SetProperty(DISPID id, float value) { m_properties[id] = value; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (riid == IID_IUnknown || (!gPlain && riid == IID_IDispatch))
            *out = static_cast<IDispatch*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (count)
            *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* info, UINT*) override
    {
        std::string kind = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) ? "put"
                           : (flags == DISPATCH_METHOD)                               ? "method"
                                                                                      : "get";
        std::string line = Name() + " " + kind + " " + std::to_string(id);
        int callNumber = ++gCallCounts[line];
        for (UINT i = params ? params->cArgs : 0; i-- > 0;)
            line += " " + DescribeArg(params->rgvarg[i]);
        if (kind == "put" && !(params && params->cNamedArgs == 1 && params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT))
        {
            Log(line + " noputid");
            return DISP_E_PARAMNOTFOUND;
        }
        const Rule* rule = FindRule(m_names, kind, id, callNumber);
        if (!rule)
        {
            Log(line + " unscripted");
            return DISP_E_MEMBERNOTFOUND;
        }
        Log(line);
        return Answer(*rule, id, params, result, info);
    }

    // The one object of this name, with a reference for the caller.
    static IDispatch* Named(const std::string& name)
    {
        FakeObject*& object = gObjects[name];
        if (!object)
        {
            object = new FakeObject({name});
            object->AddRef(); // kept by the table for the server's run
        }
        object->AddRef();
        return object;
    }

    // A new shape of this kind on top of the slide, held by the slide.
    static FakeObject* AddShape(const std::string& kind)
    {
        std::string name = kind + std::to_string(++gShapeSerials[kind]);
        auto* shape = new FakeObject({name, kind, "Shape"});
        shape->AddRef();
        gShapes.push_back(shape);
        return shape;
    }

private:
    // The argument at a position in call order, or null.
    static const VARIANT* Arg(const DISPPARAMS* params, UINT index)
    {
        if (!params || index >= params->cArgs)
            return nullptr;
        return &params->rgvarg[params->cArgs - 1 - index];
    }

    int SlidePosition() const
    {
        auto it = std::find(gShapes.begin(), gShapes.end(), this);
        return it == gShapes.end() ? 0 : static_cast<int>(it - gShapes.begin()) + 1;
    }

    static HRESULT ReturnObject(VARIANT* result, IDispatch* object)
    {
        if (result)
        {
            result->vt = VT_DISPATCH;
            result->pdispVal = object;
            if (object)
                object->AddRef();
        }
        return S_OK;
    }

    HRESULT Answer(const Rule& rule, DISPID id, const DISPPARAMS* params, VARIANT* result, EXCEPINFO* info)
    {
        const std::string& a = rule.action;
        if (a == "raise")
            return Raise(info, static_cast<SCODE>(std::strtoul(rule.value.c_str(), nullptr, 16)), L"scripted error");
        if (a == "fail")
            return static_cast<HRESULT>(std::strtoul(rule.value.c_str(), nullptr, 16));
        if (a == "quit")
            ExitProcess(3);
        if (result)
            VariantInit(result);

        if (a == "addline")
            return ReturnObject(result, AddShape("Line"));
        if (a == "range")
        {
            const VARIANT* index = Arg(params, 0);
            VARIANT n;
            VariantInit(&n);
            if (!index || FAILED(VariantChangeType(&n, const_cast<VARIANT*>(index), 0, VT_I4)) || n.lVal < 1 ||
                n.lVal > static_cast<long>(gShapes.size()))
                return Raise(info, E_INVALIDARG, L"index out of range");
            return ReturnObject(result, gShapes[n.lVal - 1]);
        }
        if (a == "zorder" || a == "delete")
        {
            int position = SlidePosition();
            if (position == 0)
                return Raise(info, E_ACCESSDENIED, L"the shape was deleted");
            if (a == "delete")
            {
                gShapes.erase(gShapes.begin() + (position - 1));
                Release();
                return S_OK;
            }
            if (result)
            {
                result->vt = VT_I4;
                result->lVal = position;
            }
            return S_OK;
        }
        if (a == "prop")
        {
            if (const VARIANT* value = Arg(params, 0))
            {
                VARIANT f;
                VariantInit(&f);
                if (FAILED(VariantChangeType(&f, const_cast<VARIANT*>(value), 0, VT_R4)))
                    return DISP_E_TYPEMISMATCH;
                m_properties[id] = f.fltVal;
            }
            else if (result)
            {
                result->vt = VT_R4;
                result->fltVal = m_properties[id];
            }
            return S_OK;
        }
        if (a == "paste")
        {
            if (CountClipboardFormats() == 0)
                return Raise(info, E_FAIL, L"the clipboard is empty");
            AddShape("Picture");
            return S_OK;
        }
        if (a == "tool")
        {
            const VARIANT* idMso = Arg(params, 0);
            if (!idMso || (idMso->vt == VT_BSTR && Narrow(idMso->bstrVal) == "ShapeRectangle"))
                gRectangleTool = true;
            return S_OK;
        }

        if (!result)
            return S_OK;
        if (a == "object")
        {
            result->vt = VT_DISPATCH;
            result->pdispVal = Named(rule.value);
        }
        else if (a == "null")
        {
            result->vt = VT_DISPATCH;
            result->pdispVal = nullptr;
        }
        else if (a == "int")
        {
            result->vt = VT_I4;
            result->lVal = std::strtol(rule.value.c_str(), nullptr, 0);
        }
        else if (a == "float")
        {
            result->vt = VT_R4;
            result->fltVal = std::strtof(rule.value.c_str(), nullptr);
        }
        else if (a == "string")
        {
            result->vt = VT_BSTR;
            result->bstrVal = SysAllocString(Widen(rule.value).c_str());
        }
        return S_OK;
    }

    std::vector<std::string> m_names;
    std::map<DISPID, float> m_properties;
    ULONG m_refs = 0;
};

// The rectangle the last drag drew, placed on the slide as the pane shows it.
void AddDrawnRectangle()
{
    FakeObject* shape = FakeObject::AddShape("Rectangle");
    shape->SetProperty(111, static_cast<float>((gDragStart.x - gSlideOriginX) * gPointsPerPixelX));
    shape->SetProperty(123, static_cast<float>((gDragStart.y - gSlideOriginY) * gPointsPerPixelY));
    shape->SetProperty(128, static_cast<float>((gDragEnd.x - gDragStart.x) * gPointsPerPixelX));
    shape->SetProperty(109, static_cast<float>((gDragEnd.y - gDragStart.y) * gPointsPerPixelY));
    Log("Pane adds " + shape->Name());
}

const UINT_PTR kLateDrawTimer = 1;

LRESULT CALLBACK PaneProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const char* name = message == WM_LBUTTONDOWN ? "down"
                       : message == WM_MOUSEMOVE ? "move"
                       : message == WM_LBUTTONUP ? "up"
                                                 : nullptr;
    if (name)
    {
        POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        char line[96];
        snprintf(line, sizeof line, "Pane %s %lu %ld,%ld", name, static_cast<unsigned long>(wParam), at.x, at.y);
        Log(line);
        if (message == WM_LBUTTONDOWN && gRectangleTool)
        {
            gDragging = true;
            gDragStart = at;
        }
        else if (message == WM_LBUTTONUP && gDragging)
        {
            // One rectangle per use of the tool, as the real tool does.
            gDragging = false;
            gRectangleTool = false;
            gDragEnd = at;
            if (gDrawMode == DrawMode::Now)
                AddDrawnRectangle();
            else if (gDrawMode == DrawMode::Late)
                SetTimer(hwnd, kLateDrawTimer, gDrawDelayMs, nullptr);
        }
        return 0;
    }
    if (message == WM_TIMER && wParam == kLateDrawTimer)
    {
        KillTimer(hwnd, kLateDrawTimer);
        AddDrawnRectangle();
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The editing window the script asks for. Visibility and the minimised state
// are set by style: they are all the bridge asks about.
bool CreateEditingWindow()
{
    if (!gFrame.present)
        return true;
    // The display maps the windows. With the pointer parked in the screen's
    // far corner (which scripts keep clear) the pane gets no mouse message
    // but the ones the bridge posts.
    SetCursorPos(GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1,
                 GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = instance;
    wc.lpszClassName = gFrame.className.c_str();
    if (!RegisterClassA(&wc))
        return false;
    const RECT& f = gFrame.rect;
    HWND frame = CreateWindowExA(0, wc.lpszClassName, "Fake presentation", WS_POPUP, f.left, f.top, f.right - f.left,
                                 f.bottom - f.top, nullptr, nullptr, instance, nullptr);
    if (!frame)
        return false;
    LONG_PTR style = GetWindowLongPtrA(frame, GWL_STYLE);
    if (gFrame.state != "hidden")
        style |= WS_VISIBLE;
    if (gFrame.state == "minimised")
        style |= WS_MINIMIZE;
    SetWindowLongPtrA(frame, GWL_STYLE, style);

    if (!gPane.present)
        return true;
    WNDCLASSA pc = {};
    pc.lpfnWndProc = PaneProc;
    pc.hInstance = instance;
    pc.lpszClassName = "paneClassDC";
    if (!RegisterClassA(&pc))
        return false;
    const RECT& p = gPane.rect;
    HWND pane = CreateWindowExA(0, pc.lpszClassName, "", WS_CHILD | (gPane.hidden ? 0 : WS_VISIBLE), p.left, p.top,
                                p.right - p.left, p.bottom - p.top, frame, nullptr, instance, nullptr);
    return pane != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    // Each way of failing has its own exit code, so a test can tell them apart.
    if (argc < 4)
        return 2;
    if (!LoadScript(argv[1]))
        return 3;
    gLog = fopen(argv[2], "wb");
    if (!gLog)
        return 4;
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]);
    if (!ready)
        return 5;

    // The message queue must exist before the test can post WM_QUIT.
    MSG msg;
    PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    if (FAILED(CoInitialize(nullptr)))
        return 6;
    if (!CreateEditingWindow())
        return 7;
    for (int i = 0; i < gExistingShapes; ++i)
        FakeObject::AddShape("Existing");

    CLSID clsid;
    if (FAILED(CLSIDFromProgID(L"" FAKE_PPT_PROGID, &clsid)))
        return 8;
    IDispatch* application = FakeObject::Named("Application");
    DWORD cookie = 0;
    HRESULT hr = RegisterActiveObject(application, clsid, ACTIVEOBJECT_STRONG, &cookie);
    application->Release();
    if (FAILED(hr))
        return 9;
    SetEvent(ready);
    CloseHandle(ready);

    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }

    RevokeActiveObject(cookie, nullptr);
    if (gSlideShapes)
    {
        std::string left = "Slide shapes:";
        for (FakeObject* shape : gShapes)
            left += " " + shape->Name();
        Log(left);
    }
    for (FakeObject* shape : gShapes)
    {
        CoDisconnectObject(shape, 0);
        shape->Release();
    }
    for (auto& entry : gObjects)
    {
        CoDisconnectObject(entry.second, 0);
        entry.second->Release();
    }
    CoUninitialize();
    fclose(gLog);
    return 0;
}
