// A clipboard format's bytes read or written whole, for tests, probes and
// benchmarks that hand blocks to the board through the real clipboard.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

// The format's bytes as the clipboard holds them (its memory block's whole
// size); empty when the clipboard is busy or holds no such format.
inline std::vector<uint8_t> ReadClipboardBytes(UINT format)
{
    std::vector<uint8_t> bytes;
    if (!OpenClipboard(NULL))
        return bytes;
    if (HANDLE h = GetClipboardData(format))
    {
        const uint8_t* p = static_cast<const uint8_t*>(GlobalLock(h));
        if (p != nullptr)
        {
            bytes.assign(p, p + GlobalSize(h));
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return bytes;
}

// Empties the clipboard and puts the bytes on it in the format alone, owned
// by `owner`; false (and nothing put) when the clipboard is busy or takes
// no memory.
inline bool PutClipboardBytes(UINT format, const std::vector<uint8_t>& bytes, HWND owner)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
    void* p = block != NULL ? GlobalLock(block) : nullptr;
    if (p == nullptr)
    {
        if (block != NULL)
            GlobalFree(block);
        return false;
    }
    if (!bytes.empty())
        std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(block);
    if (!OpenClipboard(owner))
    {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    const bool put = SetClipboardData(format, block) != NULL;
    if (!put)
        GlobalFree(block);
    CloseClipboard();
    return put;
}
