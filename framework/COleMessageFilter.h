// The thread's OLE message filter: it decides how long an outgoing call to a
// busy or rejecting server is retried, and whether the user is asked what to
// do once the server has not answered for a while. AfxOleInit initialises OLE
// for the calling thread and registers the application's filter, which
// AfxOleGetMessageFilter then answers.
#pragma once

#include "CCmdTarget.h"

#include <objidl.h>

class COleMessageFilter : public CCmdTarget
{
    DECLARE_DYNAMIC(COleMessageFilter)
public:
    COleMessageFilter();
    ~COleMessageFilter() override;

    // Becomes (or stops being) the filter of the calling thread.
    BOOL Register();
    void Revoke();

    // After this many milliseconds of waiting for an outgoing call with
    // messages pending, the not-responding dialog is offered.
    void SetMessagePendingDelay(DWORD nTimeout = 5000) { m_nTimeout = nTimeout; }
    // A call the server answers with "retry later" is retried for this many
    // milliseconds; then the user is asked (or, without the dialog, it fails).
    void SetRetryReply(DWORD nRetryReply = 0) { m_nRetryReply = nRetryReply; }
    void EnableNotRespondingDialog(BOOL bEnabled = TRUE) { m_bEnableNotResponding = bEnabled; }

    // The filter's interface, as registered with COM.
    IMessageFilter* GetInterface() { return &m_xFilter; }

protected:
    // Asks the user about a server that does not answer: TRUE waits (retries)
    // further, FALSE gives the call up.
    virtual BOOL OnNotRespondingDialog(HTASK htaskBusy);

private:
    class XMessageFilter : public IMessageFilter
    {
    public:
        explicit XMessageFilter(COleMessageFilter* pOwner) : m_pOwner(pOwner) {}
        STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
        STDMETHOD_(ULONG, AddRef)() override { return 1; }
        STDMETHOD_(ULONG, Release)() override { return 1; }
        STDMETHOD_(DWORD, HandleInComingCall)
        (DWORD dwCallType, HTASK htaskCaller, DWORD dwTickCount, LPINTERFACEINFO lpInterfaceInfo) override;
        STDMETHOD_(DWORD, RetryRejectedCall)(HTASK htaskCallee, DWORD dwTickCount, DWORD dwRejectType) override;
        STDMETHOD_(DWORD, MessagePending)(HTASK htaskCallee, DWORD dwTickCount, DWORD dwPendingType) override;

    private:
        COleMessageFilter* m_pOwner;
    };
    friend class XMessageFilter;

    DWORD RetryRejectedCall(HTASK htaskCallee, DWORD dwTickCount, DWORD dwRejectType);
    DWORD MessagePending(HTASK htaskCallee, DWORD dwTickCount);
    // Shows the dialog, never from inside itself.
    BOOL AskUser(HTASK htaskBusy);

    XMessageFilter m_xFilter;
    DWORD m_nTimeout;
    DWORD m_nRetryReply;
    BOOL m_bEnableNotResponding;
    BOOL m_bRegistered;
    BOOL m_bInDialog;
    // The tick count of the current call at which the user is asked next.
    DWORD m_nNextPrompt;
    DWORD m_nLastTick;
};

// Initialises OLE for the calling thread and registers the application's
// message filter there (once per thread). FALSE when OLE cannot be initialised.
BOOL AfxOleInit();
// Revokes the filter and ends OLE for the thread that AfxOleInit initialised.
void AfxOleTerm();
// The filter AfxOleInit registered for the calling thread, or NULL.
COleMessageFilter* AfxOleGetMessageFilter();
// Lets windows host ActiveX controls; that needs OLE on the thread, which is
// initialised here when it is not yet.
void AfxEnableControlContainer();
