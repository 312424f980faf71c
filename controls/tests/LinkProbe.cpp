// Opened by the label tests through the shell: leaves a note beside itself.
#include <windows.h>

#include <string.h>

int main()
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, path, MAX_PATH);
    char* slash = strrchr(path, '\\');
    if (slash == NULL)
        return 1;
    lstrcpyA(slash + 1, "LinkProbe.opened");
    HANDLE h = ::CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return 1;
    ::CloseHandle(h);
    return 0;
}
