#include "PathWordBlock.h"

#include "PathRecorder.h"

#include <cstring>

CPathWordBlock::~CPathWordBlock()
{
    Free();
}

void CPathWordBlock::Free()
{
    if (m_block)
        GlobalFree(m_block);
    m_block = nullptr;
    m_count = 0;
}

int CPathWordBlock::Load(const void* words, int count)
{
    Free();
    if (count < 0 || (count > 0 && !words) || static_cast<size_t>(count) > (static_cast<size_t>(-1) - 100) / 2)
        return 0;
    const size_t bytes = 2 * static_cast<size_t>(count);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes + 100);
    if (!block)
        return 0;
    void* p = GlobalLock(block);
    if (!p)
    {
        GlobalFree(block);
        return 0;
    }
    if (bytes)
        std::memcpy(p, words, bytes);
    GlobalUnlock(block);
    m_block = block;
    m_count = count;
    return count;
}

int CPathWordBlock::LoadFromPayload(const void* payload, int payloadBytes, int count)
{
    // A count that the payload does not hold would copy bytes from beyond it.
    if (count < 0 || payloadBytes < 0 || static_cast<long long>(count) * 2 > payloadBytes)
    {
        Free();
        return 0;
    }
    return Load(payload, count);
}

int CPathWordBlock::LoadFromRecorder()
{
    const CPathRecorder& recorder = GetFigurePathRecorder();
    if (!recorder.GetWords())
    {
        Free();
        return 0;
    }
    return Load(recorder.GetWords(), recorder.GetWordCount());
}

bool CPathWordBlock::CopyToRecorder() const
{
    if (!m_block)
        return false;
    const int16_t* words = Lock();
    if (!words)
        return false;
    const bool ok = GetFigurePathRecorder().Replace(words, m_count);
    Unlock();
    return ok;
}

const int16_t* CPathWordBlock::Lock() const
{
    return m_block ? static_cast<const int16_t*>(GlobalLock(m_block)) : nullptr;
}

void CPathWordBlock::Unlock() const
{
    if (m_block)
        GlobalUnlock(m_block);
}
