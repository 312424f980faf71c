// The tests' wait for a state: it sees a state another thread makes, gives
// up on one that never comes only at its limit, and then tells what it waited
// for, unless the look was one that expects nothing.
#include "MessagePump.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

TEST(WaitUntil, SeesAStateMadeMeanwhile)
{
    std::atomic<bool> made{false};
    std::thread maker([&] {
        Sleep(300);
        made = true;
    });
    EXPECT_TRUE(WaitUntil("the other thread's flag", [&] { return made.load(); }));
    maker.join();
}

TEST(WaitUntil, GivesUpAtItsLimitAndTellsWhatItWaitedFor)
{
    struct Case
    {
        const char* what;
        DWORD limitMs;
        bool pump;
        const char* told;
    } cases[] = {
        {"a state that never comes", 300, false, "gave up waiting for a state that never comes after "},
        {"a pumped state that never comes", 300, true, "gave up waiting for a pumped state that never comes after "},
        {NULL, 300, false, ""},
        {NULL, 300, true, ""},
        {NULL, 0, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what != NULL ? c.what : "a quiet look");
        int looks = 0;
        const auto never = [&] {
            ++looks;
            return false;
        };
        testing::internal::CaptureStderr();
        const ULONGLONG start = GetTickCount64();
        const bool came = c.pump ? PumpMessagesUntil(never, c.limitMs, c.what) : WaitUntil(c.what, never, c.limitMs);
        const ULONGLONG waited = GetTickCount64() - start;
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(came);
        EXPECT_GE(waited, c.limitMs);
        EXPECT_GE(looks, 1);
        if (*c.told == '\0')
            EXPECT_EQ("", told);
        else
            EXPECT_EQ(0u, told.find(c.told)) << told;
    }
}
