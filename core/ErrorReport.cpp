#include "ErrorReport.h"

#include "MessageDialogs.h"
#include "PathHelpers.h"
#include "Roles.h"

#include <cstdio>

CString gstrErrorLogPath;

namespace {
// Who to tell when even the log cannot be written.
const char kSupportLine[] = "お手数ですが、このエラー内容を控えて、サポート窓口までご連絡ください。";
} // namespace

void SetErrorLogBesideProgram()
{
    gstrErrorLogPath = GetExeFolderPath("Vextrum.LOG");
}

CString FormatErrorLogLine(const SYSTEMTIME& st, const char* message)
{
    CString date, time, line;
    date.Format("%04d/%02d/%02d", st.wYear, st.wMonth, st.wDay);
    time.Format("%02d:%02d:%02d", st.wHour, st.wMinute, st.wSecond);
    line.Format("\"%s %s\",\"QV %s \"", (LPCSTR)date, (LPCSTR)time, message);
    return line;
}

bool WriteErrorLogLine(const char* message)
{
    if (gstrErrorLogPath.IsEmpty())
        return false;
    FILE* log = fopen(gstrErrorLogPath, "at");
    if (log == NULL)
        return false;
    SYSTEMTIME st;
    GetLocalTime(&st);
    fprintf(log, "%s\n", (LPCSTR)FormatErrorLogLine(st, message));
    fclose(log);
    return true;
}

void ReportError(const char* where, const char* detail)
{
    if (gstrErrorLogPath.IsEmpty())
        return;
    CString message, text;
    message.Format("Vextrumエラー %s %s", where != NULL ? where : "", detail != NULL ? detail : "");
    text.Format("%s\n\nエラー情報は %s に保存されます。", (LPCSTR)message, (LPCSTR)gstrErrorLogPath);
    // (Work an outside program waits for shows no box; the line below keeps
    // the report.)
    if (!IsQuietWork())
        PromptMessage(text, MB_OK);

    if (!WriteErrorLogLine(message))
    {
        CString failed;
        failed.Format("%s\n\nエラー情報のログ保存失敗（%s）\n\n%s", (LPCSTR)message, (LPCSTR)gstrErrorLogPath,
                      kSupportLine);
        PromptMessage(failed, MB_OK);
    }
}
