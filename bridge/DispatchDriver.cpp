#include "DispatchDriver.h"
#include <vector>

CDispArg::CDispArg()
{
    VariantInit(&m_value);
}

CDispArg::CDispArg(const CDispArg& other)
{
    VariantInit(&m_value);
    HRESULT hr = VariantCopy(&m_value, const_cast<VARIANT*>(&other.m_value));
    if (FAILED(hr))
        throw COleCallException(hr);
}

CDispArg::~CDispArg()
{
    VariantClear(&m_value);
}

CDispArg CDispArg::Int(int32_t value)
{
    CDispArg a;
    a.m_value.vt = VT_I4;
    a.m_value.lVal = value;
    return a;
}

CDispArg CDispArg::Short(int16_t value)
{
    CDispArg a;
    a.m_value.vt = VT_I2;
    a.m_value.iVal = value;
    return a;
}

CDispArg CDispArg::Float(float value)
{
    CDispArg a;
    a.m_value.vt = VT_R4;
    a.m_value.fltVal = value;
    return a;
}

CDispArg CDispArg::String(const char* ansi)
{
    CDispArg a;
    int n = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
    std::wstring wide(n > 0 ? n : 1, L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, ansi, -1, &wide[0], n);
    BSTR text = SysAllocString(wide.c_str());
    if (!text)
        throw COleCallException(E_OUTOFMEMORY);
    a.m_value.vt = VT_BSTR;
    a.m_value.bstrVal = text;
    return a;
}

CDispArg CDispArg::Missing()
{
    CDispArg a;
    a.m_value.vt = VT_ERROR;
    a.m_value.scode = DISP_E_PARAMNOTFOUND;
    return a;
}

void CDispatchDriver::AttachDispatch(IDispatch* dispatch)
{
    if (dispatch == m_lpDispatch)
        return;
    ReleaseDispatch();
    m_lpDispatch = dispatch;
}

void CDispatchDriver::ReleaseDispatch()
{
    if (m_lpDispatch)
    {
        m_lpDispatch->Release();
        m_lpDispatch = nullptr;
    }
}

void CDispatchDriver::Invoke(DISPID id, WORD flags, std::initializer_list<CDispArg> args, VARIANT* result)
{
    if (!m_lpDispatch)
        throw COleCallException(E_POINTER);

    // IDispatch takes the arguments last first. The VARIANTs are borrowed.
    std::vector<VARIANT> reversed;
    reversed.reserve(args.size());
    for (auto it = args.end(); it != args.begin();)
        reversed.push_back((--it)->m_value);

    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params = {};
    params.rgvarg = reversed.empty() ? nullptr : reversed.data();
    params.cArgs = static_cast<UINT>(reversed.size());
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
    {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }

    EXCEPINFO info = {};
    UINT argError = 0;
    if (result)
        VariantInit(result);
    HRESULT hr = m_lpDispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &info, &argError);
    if (hr == DISP_E_EXCEPTION)
    {
        if (info.pfnDeferredFillIn)
            info.pfnDeferredFillIn(&info);
        SCODE scode = info.scode ? info.scode : MAKE_HRESULT(SEVERITY_ERROR, FACILITY_DISPATCH, info.wCode);
        std::wstring description = info.bstrDescription ? info.bstrDescription : L"";
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrHelpFile);
        if (result)
            VariantClear(result);
        throw CDispatchException(scode, std::move(description));
    }
    if (FAILED(hr))
    {
        if (result)
            VariantClear(result);
        throw COleCallException(hr);
    }
}

namespace {

// Holds a result VARIANT and clears it on every way out.
struct ResultVariant
{
    VARIANT v;
    ResultVariant() { VariantInit(&v); }
    ~ResultVariant() { VariantClear(&v); }
    void ChangeType(VARTYPE type)
    {
        if (v.vt == type)
            return;
        HRESULT hr = VariantChangeType(&v, &v, 0, type);
        if (FAILED(hr))
            throw COleCallException(hr);
    }
    // Hands the object over to the caller; null when the server gave none.
    IDispatch* TakeDispatch()
    {
        if (v.vt == VT_EMPTY || v.vt == VT_NULL)
            return nullptr;
        ChangeType(VT_DISPATCH);
        IDispatch* dispatch = v.pdispVal;
        v.vt = VT_EMPTY;
        v.pdispVal = nullptr;
        return dispatch;
    }
};

} // namespace

IDispatch* CDispatchDriver::GetObjectProperty(DISPID id)
{
    ResultVariant r;
    Invoke(id, DISPATCH_PROPERTYGET, {}, &r.v);
    return r.TakeDispatch();
}

int32_t CDispatchDriver::GetIntProperty(DISPID id)
{
    ResultVariant r;
    Invoke(id, DISPATCH_PROPERTYGET, {}, &r.v);
    r.ChangeType(VT_I4);
    return r.v.lVal;
}

float CDispatchDriver::GetFloatProperty(DISPID id)
{
    ResultVariant r;
    Invoke(id, DISPATCH_PROPERTYGET, {}, &r.v);
    r.ChangeType(VT_R4);
    return r.v.fltVal;
}

std::string CDispatchDriver::GetStringProperty(DISPID id)
{
    ResultVariant r;
    Invoke(id, DISPATCH_PROPERTYGET, {}, &r.v);
    r.ChangeType(VT_BSTR);
    const wchar_t* wide = r.v.bstrVal ? r.v.bstrVal : L"";
    int wideLen = static_cast<int>(SysStringLen(r.v.bstrVal));
    if (wideLen == 0)
        return std::string();
    int n = WideCharToMultiByte(CP_ACP, 0, wide, wideLen, nullptr, 0, nullptr, nullptr);
    std::string text(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_ACP, 0, wide, wideLen, &text[0], n, nullptr, nullptr);
    return text;
}

void CDispatchDriver::SetIntProperty(DISPID id, int32_t value)
{
    Invoke(id, DISPATCH_PROPERTYPUT, {CDispArg::Int(value)}, nullptr);
}

void CDispatchDriver::SetFloatProperty(DISPID id, float value)
{
    Invoke(id, DISPATCH_PROPERTYPUT, {CDispArg::Float(value)}, nullptr);
}

void CDispatchDriver::CallMethod(DISPID id, std::initializer_list<CDispArg> args)
{
    ResultVariant r;
    Invoke(id, DISPATCH_METHOD, args, &r.v);
}

IDispatch* CDispatchDriver::CallObjectMethod(DISPID id, std::initializer_list<CDispArg> args)
{
    ResultVariant r;
    Invoke(id, DISPATCH_METHOD, args, &r.v);
    return r.TakeDispatch();
}
