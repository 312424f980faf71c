// Stands in for the clean-up program: writes "Dunmarrow.ran" beside itself,
// so that a test sees which copy was started.
#include <windows.h>

#include <cstring>

int main()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(NULL, path, MAX_PATH);
    char* slash = strrchr(path, '\\');
    if (slash == NULL)
        return 1;
    strcpy(slash + 1, "Dunmarrow.ran");
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return 1;
    CloseHandle(h);
    return 0;
}
