// A small late-bound automation client: holds one IDispatch pointer and calls
// its members by DISPID with typed arguments. Failed calls throw; the exports
// catch at their boundary, so nothing is thrown out of the library.
#pragma once
#include <windows.h>
#include <oleauto.h>
#include <cstdint>
#include <initializer_list>
#include <string>

// The server answered DISP_E_EXCEPTION: it raised an error of its own.
class CDispatchException
{
public:
    CDispatchException(SCODE scode, std::wstring description) : m_scode(scode), m_description(std::move(description)) {}
    SCODE m_scode;
    std::wstring m_description;
};

// Any other failed call: the transport, an unknown member, a result of the
// wrong type, or a call on an empty driver.
class COleCallException
{
public:
    explicit COleCallException(HRESULT hr) : m_hr(hr) {}
    HRESULT m_hr;
};

// One argument of an automation call. Owns what its VARIANT holds.
class CDispArg
{
public:
    static CDispArg Int(int32_t value);
    static CDispArg Short(int16_t value);
    static CDispArg Float(float value);
    static CDispArg String(const char* ansi);
    // An optional argument left out: VT_ERROR with DISP_E_PARAMNOTFOUND.
    static CDispArg Missing();

    CDispArg(const CDispArg& other);
    CDispArg& operator=(const CDispArg&) = delete;
    ~CDispArg();

    VARIANT m_value;

private:
    CDispArg();
};

class CDispatchDriver
{
public:
    CDispatchDriver() = default;
    // Takes ownership of the pointer.
    explicit CDispatchDriver(IDispatch* dispatch) : m_lpDispatch(dispatch) {}
    CDispatchDriver(const CDispatchDriver&) = delete;
    CDispatchDriver& operator=(const CDispatchDriver&) = delete;
    virtual ~CDispatchDriver() { ReleaseDispatch(); }

    // Takes ownership of the pointer; the one held before is released.
    void AttachDispatch(IDispatch* dispatch);
    void ReleaseDispatch();
    bool IsNull() const { return m_lpDispatch == nullptr; }
    IDispatch* m_lpDispatch = nullptr;

    // One IDispatch::Invoke. flags is DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT or
    // DISPATCH_METHOD; args in the member's own order; result may be null.
    void Invoke(DISPID id, WORD flags, std::initializer_list<CDispArg> args, VARIANT* result);

    // Object results are new references owned by the caller, null when the
    // server returned none.
    IDispatch* GetObjectProperty(DISPID id);
    int32_t GetIntProperty(DISPID id);
    float GetFloatProperty(DISPID id);
    // Converted to the ANSI code page.
    std::string GetStringProperty(DISPID id);
    void SetIntProperty(DISPID id, int32_t value);
    void SetFloatProperty(DISPID id, float value);
    void CallMethod(DISPID id, std::initializer_list<CDispArg> args = {});
    IDispatch* CallObjectMethod(DISPID id, std::initializer_list<CDispArg> args = {});
};
