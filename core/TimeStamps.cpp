#include "TimeStamps.h"

#include <cstdlib>

namespace {

SYSTEMTIME Now()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return st;
}

int SecondsOfDay(const CString& stamp)
{
    CString t = stamp.Right(6);
    return atoi(t.Left(2)) * 3600 + atoi(t.Mid(2, 2)) * 60 + atoi(t.Mid(4, 2));
}

} // namespace

CString MakeTimeStampYMDHM()
{
    SYSTEMTIME st = Now();
    CString r;
    r.Format("%02d%02d%02d-%02d%02d", st.wYear % 100, st.wMonth, st.wDay, st.wHour, st.wMinute);
    return r;
}

CString MakeTimeStampYMDHMS()
{
    SYSTEMTIME st = Now();
    CString r;
    r.Format("%02d%02d%02d%02d%02d%02d", st.wYear % 100, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return r;
}

CString MakeTimeStampYMD_HMS()
{
    SYSTEMTIME st = Now();
    CString r;
    r.Format("%02d%02d%02d-%02d%02d%02d", st.wYear % 100, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return r;
}

CString MakeTimeStampYYYYMDHMS()
{
    SYSTEMTIME st = Now();
    CString r;
    r.Format("%04d%02d%02d%02d%02d%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return r;
}

CString ElapsedTimeText(const CString& start, const CString& end)
{
    int span = SecondsOfDay(end) - SecondsOfDay(start);
    if (span < 0)
        span += 24 * 3600; // the run went past midnight
    CString r;
    r.Format("%02d:%02d:%02d", span / 3600, span / 60 % 60, span % 60);
    return r;
}
