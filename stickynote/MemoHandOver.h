// What the main program hands over with WM_COPYDATA to open a memo: the memo
// file it just wrote and the ink's place on its page. The bytes are the same
// from a 32-bit and a 64-bit sender.
#pragma once

#include <cstdint>

const int32_t MEMO_HANDOVER_MAGIC = 2026;
const int MEMO_HANDOVER_PATH_SIZE = 260;

#pragma pack(push, 1)
struct MemoHandOver
{
    int32_t magic; // MEMO_HANDOVER_MAGIC
    int32_t page;  // the main program's current page, 1-based
    int32_t left;  // the ink's bounding box on that page
    int32_t top;
    int32_t right;
    int32_t bottom;
    char path[MEMO_HANDOVER_PATH_SIZE]; // full path of the memo file, code page 932, zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(MemoHandOver) == 284, "the memo hand-over is 284 bytes");
