// A stand-in for the presentation program in the bridge's tests: answers
// automation calls by DISPID from a script and logs every call.
#include "FakePresentationServer.h"
#include <windows.h>
#include <oleauto.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Rule {
    std::string object;
    std::string kind;
    long dispid = 0;
    std::string action;
    std::string value;
};

std::vector<Rule> gRules;
bool gPlain = false;
FILE* gLog = nullptr;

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

bool LoadScript(const char* path)
{
    FILE* f = fopen(path, "rb");
    if (!f)
        return false;
    char line[1024];
    while (fgets(line, sizeof line, f)) {
        std::string s(line);
        if (size_t hash = s.find('#'); hash != std::string::npos)
            s.erase(hash);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
            s.pop_back();
        if (s.empty())
            continue;
        if (s == "@plain") {
            gPlain = true;
            continue;
        }
        std::istringstream in(s);
        Rule r;
        std::string id;
        in >> r.object >> r.kind >> id >> r.action;
        r.dispid = std::strtol(id.c_str(), nullptr, 0);
        std::getline(in >> std::ws, r.value);
        gRules.push_back(r);
    }
    fclose(f);
    return true;
}

const Rule* FindRule(const std::string& object, const std::string& kind, long dispid)
{
    const Rule* found = nullptr;
    for (const Rule& r : gRules) {
        if (r.object == object && r.kind == kind && r.dispid == dispid)
            found = &r;
    }
    return found;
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
    switch (v.vt) {
    case VT_I4: snprintf(text, sizeof text, "i4:%ld", static_cast<long>(v.lVal)); return text;
    case VT_I2: snprintf(text, sizeof text, "i2:%d", v.iVal); return text;
    case VT_R4: snprintf(text, sizeof text, "r4:%g", v.fltVal); return text;
    case VT_BSTR: return "bstr:" + Narrow(v.bstrVal);
    case VT_ERROR:
        if (v.scode == DISP_E_PARAMNOTFOUND)
            return "missing";
        snprintf(text, sizeof text, "error:%08lx", static_cast<unsigned long>(v.scode));
        return text;
    default: snprintf(text, sizeof text, "vt%d", v.vt); return text;
    }
}

class FakeObject;
std::map<std::string, FakeObject*> gObjects;

class FakeObject final : public IDispatch {
public:
    explicit FakeObject(std::string name) : m_name(std::move(name)) {}
    virtual ~FakeObject() = default;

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
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* info, UINT*) override
    {
        std::string kind = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) ? "put"
                           : (flags == DISPATCH_METHOD)                               ? "method"
                                                                                      : "get";
        std::string line = m_name + " " + kind + " " + std::to_string(id);
        for (UINT i = params ? params->cArgs : 0; i-- > 0;)
            line += " " + DescribeArg(params->rgvarg[i]);
        if (kind == "put" && !(params && params->cNamedArgs == 1 &&
                               params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT)) {
            Log(line + " noputid");
            return DISP_E_PARAMNOTFOUND;
        }
        const Rule* rule = FindRule(m_name, kind, id);
        if (!rule) {
            Log(line + " unscripted");
            return DISP_E_MEMBERNOTFOUND;
        }
        Log(line);
        return Answer(*rule, result, info);
    }

private:
    static HRESULT Answer(const Rule& rule, VARIANT* result, EXCEPINFO* info)
    {
        const std::string& a = rule.action;
        if (a == "raise") {
            if (info) {
                *info = EXCEPINFO{};
                info->scode = static_cast<SCODE>(std::strtoul(rule.value.c_str(), nullptr, 16));
                info->bstrSource = SysAllocString(L"FakePresentationServer");
                info->bstrDescription = SysAllocString(L"scripted error");
            }
            return DISP_E_EXCEPTION;
        }
        if (a == "fail")
            return static_cast<HRESULT>(std::strtoul(rule.value.c_str(), nullptr, 16));
        if (a == "quit")
            ExitProcess(3);
        if (!result)
            return S_OK;
        VariantInit(result);
        if (a == "object") {
            result->vt = VT_DISPATCH;
            result->pdispVal = Named(rule.value);
        } else if (a == "null") {
            result->vt = VT_DISPATCH;
            result->pdispVal = nullptr;
        } else if (a == "int") {
            result->vt = VT_I4;
            result->lVal = std::strtol(rule.value.c_str(), nullptr, 0);
        } else if (a == "float") {
            result->vt = VT_R4;
            result->fltVal = std::strtof(rule.value.c_str(), nullptr);
        } else if (a == "string") {
            result->vt = VT_BSTR;
            result->bstrVal = SysAllocString(Widen(rule.value).c_str());
        }
        return S_OK;
    }

public:
    // The one object of this name, with a reference for the caller.
    static IDispatch* Named(const std::string& name)
    {
        FakeObject*& object = gObjects[name];
        if (!object) {
            object = new FakeObject(name);
            object->AddRef(); // kept by the table for the server's run
        }
        object->AddRef();
        return object;
    }

private:
    std::string m_name;
    ULONG m_refs = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    if (!LoadScript(argv[1]))
        return 2;
    gLog = fopen(argv[2], "wb");
    if (!gLog)
        return 2;
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]);
    if (!ready)
        return 2;

    // The message queue must exist before the test can post WM_QUIT.
    MSG msg;
    PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    if (FAILED(CoInitialize(nullptr)))
        return 2;

    CLSID clsid;
    if (FAILED(CLSIDFromProgID(L"" FAKE_PPT_PROGID, &clsid)))
        return 2;
    IDispatch* application = FakeObject::Named("Application");
    DWORD cookie = 0;
    HRESULT hr = RegisterActiveObject(application, clsid, ACTIVEOBJECT_STRONG, &cookie);
    application->Release();
    if (FAILED(hr))
        return 2;
    SetEvent(ready);
    CloseHandle(ready);

    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }

    RevokeActiveObject(cookie, nullptr);
    for (auto& entry : gObjects) {
        CoDisconnectObject(entry.second, 0);
        entry.second->Release();
    }
    CoUninitialize();
    fclose(gLog);
    return 0;
}
