// The path words of one path figure, kept in a movable global-memory block of
// 2 x count + 100 bytes, zero-filled.
#pragma once

#include <windows.h>

#include <cstdint>

class CPathWordBlock
{
public:
    CPathWordBlock() = default;
    ~CPathWordBlock();
    CPathWordBlock(const CPathWordBlock&) = delete;
    CPathWordBlock& operator=(const CPathWordBlock&) = delete;

    // Takes count words from a record payload of payloadBytes bytes. A count below 0
    // or beyond the payload is refused. Returns the count; 0 on failure, after which
    // the block is gone and the count is 0.
    int LoadFromPayload(const void* payload, int payloadBytes, int count);
    // Takes the figure path recorder's words.
    int LoadFromRecorder();
    // Puts a copy of the words into the figure path recorder, for editing the outline.
    bool CopyToRecorder() const;

    void Free();

    int GetCount() const { return m_count; }
    HGLOBAL GetHandle() const { return m_block; }
    // Lock for reading; pair every successful Lock with Unlock.
    const int16_t* Lock() const;
    void Unlock() const;

private:
    int Load(const void* words, int count);

    HGLOBAL m_block = nullptr;
    int m_count = 0;
};
