// A reference clock for the tests: real time sped up by a factor, plus jumps
// the test makes, so that seconds of stream time pass in milliseconds and a
// slow frame can be made exactly as slow as the test needs.
#pragma once

#include <windows.h>
#include <strmif.h>

#include <atomic>

class CScaledClock : public IReferenceClock
{
public:
    explicit CScaledClock(LONGLONG factor) : m_factor(factor)
    {
        QueryPerformanceCounter(&m_base);
        QueryPerformanceFrequency(&m_frequency);
    }

    void Advance(REFERENCE_TIME by) { m_offset += by; }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IReferenceClock)
        {
            *ppv = static_cast<IReferenceClock*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    // Lives on the test's stack; the graph's references only count.
    STDMETHODIMP_(ULONG) Release() override { return --m_refs; }

    STDMETHODIMP GetTime(REFERENCE_TIME* time) override
    {
        if (!time)
            return E_POINTER;
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        const LONGLONG ticks = now.QuadPart - m_base.QuadPart;
        const LONGLONG units =
            ticks / m_frequency.QuadPart * 10000000 + ticks % m_frequency.QuadPart * 10000000 / m_frequency.QuadPart;
        *time = units * m_factor + m_offset.load();
        return S_OK;
    }
    STDMETHODIMP AdviseTime(REFERENCE_TIME, REFERENCE_TIME, HEVENT, DWORD_PTR*) override { return E_NOTIMPL; }
    STDMETHODIMP AdvisePeriodic(REFERENCE_TIME, REFERENCE_TIME, HSEMAPHORE, DWORD_PTR*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD_PTR) override { return E_NOTIMPL; }

private:
    const LONGLONG m_factor;
    LARGE_INTEGER m_base;
    LARGE_INTEGER m_frequency;
    std::atomic<REFERENCE_TIME> m_offset{0};
    std::atomic<ULONG> m_refs{1};
};
