// An outside program that asks the running Vextrum.exe for something through
// its message interface for outside programs, as a launcher or a pen
// device's menu does: one WM_COPYDATA request to the window "Vextrum "
// with the 560-byte record (filled by byte offsets, as any client fills it).
//   lesson_request.exe CODE [ARG [TEXT]]   prints the program's answer
// ARG is the int at offset 28, TEXT the keyword or path at offset 48.
// Exit code 0 when answered, 1 when the program or its answer is missing.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4)
    {
        fprintf(stderr, "usage: lesson_request.exe CODE [ARG [TEXT]]\n");
        return 2;
    }
    HWND main = FindWindowA(NULL, "Vextrum ");
    if (main == NULL)
    {
        fprintf(stderr, "no window \"Vextrum \"\n");
        return 1;
    }
    std::vector<unsigned char> record(560, 0);
    const unsigned arg = argc > 2 ? static_cast<unsigned>(atoi(argv[2])) : 0;
    for (int i = 0; i < 4; ++i)
        record[28 + i] = static_cast<unsigned char>(arg >> (8 * i));
    // The command line reaches here in the ANSI code page, as the program
    // reads the text.
    if (argc > 3)
        strncpy(reinterpret_cast<char*>(&record[48]), argv[3], 511);
    COPYDATASTRUCT data = {static_cast<ULONG_PTR>(atoi(argv[1])), static_cast<DWORD>(record.size()), record.data()};
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 15000, &answer) == 0)
    {
        fprintf(stderr, "no answer\n");
        return 1;
    }
    printf("%ld\n", static_cast<long>(answer));
    return 0;
}
