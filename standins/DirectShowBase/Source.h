// Push sources: a filter that owns output streams (CSource), each a pin with
// its own streaming thread that fills and delivers samples (CSourceStream).
#pragma once

#include "AMThread.h"
#include "BasePin.h"

class CSourceStream;

class CSource : public CBaseFilter
{
public:
    CSource(DbgName name, LPUNKNOWN outer, CLSID clsid, HRESULT* phr);
    CSource(DbgName name, LPUNKNOWN outer, CLSID clsid);
    ~CSource() override;

    int GetPinCount() override;
    CBasePin* GetPin(int n) override;
    // Pins are found by their number ("1", "2" ...), as their ids give it.
    STDMETHODIMP FindPin(LPCWSTR id, IPin** pin) override;

    CCritSec* pStateLock() { return &m_cStateLock; }
    // Streams add and remove themselves as they are made and destroyed.
    HRESULT AddPin(CSourceStream* stream);
    HRESULT RemovePin(CSourceStream* stream);
    // The position of a stream's pin, -1 when it is not ours.
    int FindPinNumber(IPin* pin);

protected:
    int m_iPins = 0;
    CSourceStream** m_paStreams = nullptr;
    CCritSec m_cStateLock;
};

class CSourceStream : public CAMThread, public CBaseOutputPin
{
public:
    CSourceStream(DbgName name, HRESULT* phr, CSource* filter, LPCWSTR pinName);
    ~CSourceStream() override;

    // Fills a sample with data and its times: S_OK to deliver it, S_FALSE to
    // end the stream, an error to abort it.
    virtual HRESULT FillBuffer(IMediaSample* sample) = 0;

    virtual HRESULT OnThreadCreate() { return S_OK; }
    virtual HRESULT OnThreadDestroy() { return S_OK; }
    virtual HRESULT OnThreadStartPlay() { return S_OK; }

    // The filter's state changes: the thread is made when the filter leaves
    // the stopped state and ended when it returns to it.
    HRESULT Active() override;
    HRESULT Inactive() override;

    // One media type at position 0 (GetMediaType(CMediaType*)), and only that
    // type is accepted; a stream with several types overrides both.
    HRESULT GetMediaType(int position, CMediaType* type) override;
    virtual HRESULT GetMediaType(CMediaType* type);
    HRESULT CheckMediaType(const CMediaType* type) override;

    STDMETHODIMP QueryId(LPWSTR* id) override;

protected:
    enum Command
    {
        CMD_INIT,
        CMD_PAUSE,
        CMD_RUN,
        CMD_STOP,
        CMD_EXIT
    };
    HRESULT Init() { return static_cast<HRESULT>(CallWorker(CMD_INIT)); }
    HRESULT Exit() { return static_cast<HRESULT>(CallWorker(CMD_EXIT)); }
    HRESULT Run() { return static_cast<HRESULT>(CallWorker(CMD_RUN)); }
    HRESULT Pause() { return static_cast<HRESULT>(CallWorker(CMD_PAUSE)); }
    HRESULT Stop() { return static_cast<HRESULT>(CallWorker(CMD_STOP)); }
    Command GetRequest() { return static_cast<Command>(CAMThread::GetRequest()); }
    BOOL CheckRequest(Command* command)
    {
        DWORD param = 0;
        BOOL waiting = CAMThread::CheckRequest(&param);
        if (waiting && command)
            *command = static_cast<Command>(param);
        return waiting;
    }

    DWORD ThreadProc() override;
    // Fills and delivers samples until told to stop (S_FALSE) or the stream
    // ends (S_OK) or fails (the error, after EC_ERRORABORT).
    virtual HRESULT DoBufferProcessingLoop();

    CSource* m_pFilter;
};
