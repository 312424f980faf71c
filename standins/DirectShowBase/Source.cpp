#include "Source.h"

#include <cwchar>
#include <cwctype>
#include <new>

CSource::CSource(DbgName name, LPUNKNOWN outer, CLSID clsid, HRESULT* phr)
    : CBaseFilter(name, outer, &m_cStateLock, clsid, phr)
{
}

CSource::CSource(DbgName name, LPUNKNOWN outer, CLSID clsid) : CBaseFilter(name, outer, &m_cStateLock, clsid) {}

CSource::~CSource()
{
    // A filter released without being stopped first must not leave a
    // streaming thread running on streams about to be deleted.
    for (int i = 0; i < m_iPins; i++)
    {
        if (m_paStreams[i]->ThreadExists())
            m_paStreams[i]->Inactive();
    }
    // Each stream's destructor takes itself out of the array.
    while (m_iPins > 0)
        delete m_paStreams[m_iPins - 1];
    delete[] m_paStreams;
}

int CSource::GetPinCount()
{
    CAutoLock lock(&m_cStateLock);
    return m_iPins;
}

CBasePin* CSource::GetPin(int n)
{
    CAutoLock lock(&m_cStateLock);
    if (n < 0 || n >= m_iPins)
        return nullptr;
    return m_paStreams[n];
}

STDMETHODIMP CSource::FindPin(LPCWSTR id, IPin** pin)
{
    CheckPointer(pin, E_POINTER);
    *pin = nullptr;
    CheckPointer(id, E_POINTER);
    int number = 0;
    for (const WCHAR* c = id; *c; c++)
    {
        if (!iswdigit(*c) || number > 100000)
            return VFW_E_NOT_FOUND;
        number = number * 10 + (*c - L'0');
    }
    CBasePin* found = GetPin(number - 1);
    if (!found)
        return VFW_E_NOT_FOUND;
    *pin = found;
    found->AddRef();
    return S_OK;
}

HRESULT CSource::AddPin(CSourceStream* stream)
{
    CAutoLock lock(&m_cStateLock);
    auto** streams = new (std::nothrow) CSourceStream*[m_iPins + 1];
    if (!streams)
        return E_OUTOFMEMORY;
    for (int i = 0; i < m_iPins; i++)
        streams[i] = m_paStreams[i];
    streams[m_iPins] = stream;
    delete[] m_paStreams;
    m_paStreams = streams;
    m_iPins++;
    IncrementPinVersion();
    return S_OK;
}

HRESULT CSource::RemovePin(CSourceStream* stream)
{
    CAutoLock lock(&m_cStateLock);
    for (int i = 0; i < m_iPins; i++)
    {
        if (m_paStreams[i] == stream)
        {
            for (int j = i + 1; j < m_iPins; j++)
                m_paStreams[j - 1] = m_paStreams[j];
            m_iPins--;
            if (m_iPins == 0)
            {
                delete[] m_paStreams;
                m_paStreams = nullptr;
            }
            IncrementPinVersion();
            return S_OK;
        }
    }
    return S_FALSE;
}

int CSource::FindPinNumber(IPin* pin)
{
    CAutoLock lock(&m_cStateLock);
    for (int i = 0; i < m_iPins; i++)
    {
        if (static_cast<IPin*>(m_paStreams[i]) == pin)
            return i;
    }
    return -1;
}

CSourceStream::CSourceStream(DbgName name, HRESULT* phr, CSource* filter, LPCWSTR pinName)
    : CAMThread(phr), CBaseOutputPin(name, filter, filter->pStateLock(), phr, pinName), m_pFilter(filter)
{
    HRESULT hr = m_pFilter->AddPin(this);
    if (FAILED(hr) && phr)
        *phr = hr;
}

CSourceStream::~CSourceStream()
{
    m_pFilter->RemovePin(this);
}

HRESULT CSourceStream::Active()
{
    CAutoLock lock(m_pFilter->pStateLock());
    if (m_pFilter->IsActive())
        return S_FALSE;
    if (!IsConnected())
        return S_OK;
    HRESULT hr = CBaseOutputPin::Active();
    if (FAILED(hr))
        return hr;
    if (ThreadExists() || !Create())
        return E_FAIL;
    hr = Init();
    if (FAILED(hr))
    {
        // The thread ended after a failed start-up.
        Close();
        return hr;
    }
    return Pause();
}

HRESULT CSourceStream::Inactive()
{
    CAutoLock lock(m_pFilter->pStateLock());
    if (!IsConnected())
        return S_OK;
    // The allocator goes first, so a thread waiting for a buffer wakes up.
    HRESULT hr = CBaseOutputPin::Inactive();
    if (FAILED(hr))
        return hr;
    if (ThreadExists())
    {
        hr = Stop();
        if (FAILED(hr))
            return hr;
        hr = Exit();
        if (FAILED(hr))
            return hr;
        Close();
    }
    return S_OK;
}

DWORD CSourceStream::ThreadProc()
{
    Command command;
    do
    {
        command = GetRequest();
        if (command != CMD_INIT)
            Reply(static_cast<DWORD>(E_UNEXPECTED));
    } while (command != CMD_INIT);

    HRESULT hr = OnThreadCreate();
    if (FAILED(hr))
    {
        OnThreadDestroy();
        Reply(static_cast<DWORD>(hr));
        return 1;
    }
    Reply(S_OK);

    do
    {
        command = GetRequest();
        switch (command)
        {
        case CMD_EXIT:
            Reply(S_OK);
            break;
        case CMD_RUN:
        case CMD_PAUSE:
            Reply(S_OK);
            DoBufferProcessingLoop();
            break;
        case CMD_STOP:
            Reply(S_OK);
            break;
        default:
            Reply(static_cast<DWORD>(E_NOTIMPL));
            break;
        }
    } while (command != CMD_EXIT);

    return FAILED(OnThreadDestroy()) ? 1 : 0;
}

HRESULT CSourceStream::DoBufferProcessingLoop()
{
    OnThreadStartPlay();
    Command command;
    do
    {
        while (!CheckRequest(&command))
        {
            IMediaSample* sample = nullptr;
            HRESULT hr = GetDeliveryBuffer(&sample, nullptr, nullptr, 0);
            if (FAILED(hr) || !sample)
            {
                Sleep(1);
                continue;
            }
            hr = FillBuffer(sample);
            if (hr == S_OK)
            {
                hr = Deliver(sample);
                sample->Release();
                // Downstream refused or asked to stop: wait for a command.
                if (hr != S_OK)
                    return S_OK;
            }
            else if (hr == S_FALSE)
            {
                sample->Release();
                DeliverEndOfStream();
                return S_OK;
            }
            else
            {
                sample->Release();
                DeliverEndOfStream();
                m_pFilter->NotifyEvent(EC_ERRORABORT, hr, 0);
                return hr;
            }
        }
        if (command == CMD_RUN || command == CMD_PAUSE)
            Reply(S_OK);
        else if (command != CMD_STOP)
            Reply(static_cast<DWORD>(E_UNEXPECTED));
    } while (command != CMD_STOP);
    return S_FALSE;
}

HRESULT CSourceStream::GetMediaType(int position, CMediaType* type)
{
    CheckPointer(type, E_POINTER);
    CAutoLock lock(m_pFilter->pStateLock());
    if (position < 0)
        return E_INVALIDARG;
    if (position > 0)
        return VFW_S_NO_MORE_ITEMS;
    return GetMediaType(type);
}

HRESULT CSourceStream::GetMediaType(CMediaType*)
{
    return E_UNEXPECTED;
}

HRESULT CSourceStream::CheckMediaType(const CMediaType* type)
{
    CheckPointer(type, E_POINTER);
    CAutoLock lock(m_pFilter->pStateLock());
    CMediaType mine;
    HRESULT hr = GetMediaType(&mine);
    if (FAILED(hr))
        return hr;
    return mine == *type ? S_OK : E_FAIL;
}

STDMETHODIMP CSourceStream::QueryId(LPWSTR* id)
{
    CheckPointer(id, E_POINTER);
    int number = m_pFilter->FindPinNumber(this) + 1;
    if (number < 1)
        return VFW_E_NOT_FOUND;
    WCHAR text[16];
    swprintf(text, 16, L"%d", number);
    return AMGetWideString(text, id);
}
