// What the board and the main controller hand to a piece that does not exist
// yet writes one line to the error log, once for each place, so that a
// missing piece is never silent.
#pragma once

#include "ErrorReport.h"

#include <atomic>

#define VX_NOT_BUILT(what)                                                                                             \
    do                                                                                                                 \
    {                                                                                                                  \
        static std::atomic_flag reported = ATOMIC_FLAG_INIT;                                                           \
        if (!reported.test_and_set())                                                                                  \
            WriteErrorLogLine(CString("not built yet: ") + (what) + " (" + __func__ + ")");                            \
    } while (0)
