#include "COleMessageFilter.h"

#include "CException.h"
#include "CWinApp.h"

#include <oledlg.h>

IMPLEMENT_DYNAMIC(COleMessageFilter, CCmdTarget)

namespace {

// Retries of a call the server asked to repeat later are this far apart.
const DWORD kRetryInterval = 100;

thread_local COleMessageFilter* tFilter = NULL;
thread_local bool tOleInitialised = false;

} // namespace

COleMessageFilter::COleMessageFilter()
    : m_xFilter(this), m_nTimeout(5000), m_nRetryReply(10000), m_bEnableNotResponding(TRUE), m_bRegistered(FALSE),
      m_bInDialog(FALSE), m_nNextPrompt(0), m_nLastTick(0)
{
}

COleMessageFilter::~COleMessageFilter()
{
    Revoke();
}

BOOL COleMessageFilter::Register()
{
    if (m_bRegistered)
        return TRUE;
    IMessageFilter* pOld = NULL;
    if (FAILED(::CoRegisterMessageFilter(&m_xFilter, &pOld)))
        return FALSE;
    if (pOld != NULL)
        pOld->Release();
    m_bRegistered = TRUE;
    return TRUE;
}

void COleMessageFilter::Revoke()
{
    if (!m_bRegistered)
        return;
    IMessageFilter* pOld = NULL;
    ::CoRegisterMessageFilter(NULL, &pOld);
    // Another filter registered after ours stays in place.
    if (pOld != NULL && pOld != &m_xFilter)
    {
        IMessageFilter* pMine = NULL;
        ::CoRegisterMessageFilter(pOld, &pMine);
        pOld->Release();
    }
    m_bRegistered = FALSE;
}

BOOL COleMessageFilter::OnNotRespondingDialog(HTASK htaskBusy)
{
    OLEUIBUSYA busy = {};
    busy.cbStruct = sizeof(busy);
    busy.hWndOwner = ::GetActiveWindow();
    busy.hTask = htaskBusy;
    UINT answer = ::OleUIBusyA(&busy);
    // Only an explicit cancel gives the call up; a dialog that cannot be
    // shown leaves the call waiting, as if no one had been asked.
    return answer != OLEUI_CANCEL;
}

BOOL COleMessageFilter::AskUser(HTASK htaskBusy)
{
    if (m_bInDialog)
        return TRUE;
    m_bInDialog = TRUE;
    BOOL bWait = TRUE;
    try
    {
        bWait = OnNotRespondingDialog(htaskBusy);
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
    m_bInDialog = FALSE;
    return bWait;
}

DWORD COleMessageFilter::RetryRejectedCall(HTASK htaskCallee, DWORD dwTickCount, DWORD dwRejectType)
{
    // A server that refuses outright will not change its mind.
    if (dwRejectType != SERVERCALL_RETRYLATER)
        return (DWORD)-1;
    // A smaller tick count than last time is a new call.
    if (dwTickCount < m_nLastTick || m_nNextPrompt == 0)
        m_nNextPrompt = m_nRetryReply;
    m_nLastTick = dwTickCount;
    if (dwTickCount < m_nNextPrompt)
        return kRetryInterval;
    if (!m_bEnableNotResponding || !AskUser(htaskCallee))
    {
        m_nNextPrompt = 0;
        return (DWORD)-1;
    }
    // Waited on: ask again after another retry period.
    m_nNextPrompt = dwTickCount + (m_nRetryReply > 0 ? m_nRetryReply : kRetryInterval);
    return kRetryInterval;
}

DWORD COleMessageFilter::MessagePending(HTASK htaskCallee, DWORD dwTickCount)
{
    if (dwTickCount >= m_nTimeout && m_bEnableNotResponding && !m_bInDialog)
    {
        if (!AskUser(htaskCallee))
            return PENDINGMSG_CANCELCALL;
    }
    // Paint and activation go on; input waits until the call returns.
    return PENDINGMSG_WAITDEFPROCESS;
}

STDMETHODIMP COleMessageFilter::XMessageFilter::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == NULL)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IMessageFilter))
    {
        *ppv = static_cast<IMessageFilter*>(this);
        return S_OK;
    }
    *ppv = NULL;
    return E_NOINTERFACE;
}

STDMETHODIMP_(DWORD) COleMessageFilter::XMessageFilter::HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO)
{
    return SERVERCALL_ISHANDLED;
}

STDMETHODIMP_(DWORD)
COleMessageFilter::XMessageFilter::RetryRejectedCall(HTASK htaskCallee, DWORD dwTickCount, DWORD dwRejectType)
{
    return m_pOwner->RetryRejectedCall(htaskCallee, dwTickCount, dwRejectType);
}

STDMETHODIMP_(DWORD) COleMessageFilter::XMessageFilter::MessagePending(HTASK htaskCallee, DWORD dwTickCount, DWORD)
{
    return m_pOwner->MessagePending(htaskCallee, dwTickCount);
}

BOOL AfxOleInit()
{
    if (tOleInitialised)
        return TRUE;
    HRESULT hr = ::OleInitialize(NULL);
    if (FAILED(hr))
        return FALSE;
    tOleInitialised = true;
    COleMessageFilter* pFilter = new COleMessageFilter;
    if (!pFilter->Register())
    {
        delete pFilter;
        pFilter = NULL;
    }
    tFilter = pFilter;
    return TRUE;
}

void AfxOleTerm()
{
    if (!tOleInitialised)
        return;
    delete tFilter;
    tFilter = NULL;
    ::OleUninitialize();
    tOleInitialised = false;
}

COleMessageFilter* AfxOleGetMessageFilter()
{
    return tFilter;
}

void AfxEnableControlContainer()
{
    AfxOleInit();
}
