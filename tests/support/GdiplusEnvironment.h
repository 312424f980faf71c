// GDI+ started for the whole test program: register it once with
// ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment).
#pragma once

#include <windows.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

class GdiplusEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(m_token); }

private:
    ULONG_PTR m_token = 0;
};
