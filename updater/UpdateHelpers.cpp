#include "UpdateHelpers.h"

CString GetUpdaterFolderFile(LPCSTR name)
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, path, MAX_PATH);
    return CutToFolder(path) + "\\" + name;
}

CString CutToFolder(const CString& path)
{
    int last = path.ReverseFind('\\');
    return last < 0 ? CString() : path.Left(last);
}

int GetOSBitness()
{
    // Missing before Windows XP: looked up by name.
    typedef void(WINAPI * NativeInfoFn)(LPSYSTEM_INFO);
    SYSTEM_INFO si = {};
    NativeInfoFn native = NULL;
    if (HMODULE kernel = ::GetModuleHandleA("kernel32.dll"))
        native =
            reinterpret_cast<NativeInfoFn>(reinterpret_cast<void*>(::GetProcAddress(kernel, "GetNativeSystemInfo")));
    if (native != NULL)
        native(&si);
    else
        ::GetSystemInfo(&si);
    return si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ? 64 : 32;
}

int GetFileDateNumber(LPCSTR path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return -1;
    SYSTEMTIME st;
    if (!::FileTimeToSystemTime(&data.ftLastWriteTime, &st))
        return -1;
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

int GetFileCreateTimeNumber(LPCSTR path)
{
    HANDLE h = ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    FILETIME created, local;
    SYSTEMTIME st;
    BOOL ok = ::GetFileTime(h, &created, NULL, NULL) && ::FileTimeToLocalFileTime(&created, &local) &&
              ::FileTimeToSystemTime(&local, &st);
    ::CloseHandle(h);
    return ok ? st.wHour * 100 + st.wMinute : -1;
}

bool IsUpdatableBuild(int dateNumber, int createTimeNumber)
{
    static const int kBuilds[] = {20110722, 20110727, 20110817, 20110906, 20111124, 20120702};
    for (int build : kBuilds)
    {
        if (dateNumber == build)
            return true;
    }
    // That day saw two builds; only the afternoon one is of the 4.0.x series.
    return dateNumber == 20120126 && createTimeNumber == 1552;
}
