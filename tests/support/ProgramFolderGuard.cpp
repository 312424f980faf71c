// Linked into every test program: the edition's data files beside the test
// programs (settings, tool-bar, menu and key files) are the program folder of
// code that runs in-process with per-user data folders off, so a test that
// changes settings there would leave them changed for every later test. They
// are read when the test program starts and put back as they were when it
// ends.
#include <windows.h>

#include <string>
#include <vector>

namespace {

class ProgramFolderGuard
{
public:
    ProgramFolderGuard()
    {
        char path[MAX_PATH];
        GetModuleFileNameA(NULL, path, MAX_PATH);
        std::string folder = path;
        folder.erase(folder.find_last_of('\\') + 1);
        for (const char* pattern : {"Vextrum*.def", "Vextrum*.dat", "Vextrum*.dor", "Vextrum*.ior"})
        {
            WIN32_FIND_DATAA found;
            HANDLE find = FindFirstFileA((folder + pattern).c_str(), &found);
            if (find == INVALID_HANDLE_VALUE)
                continue;
            do
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    Keep(folder + found.cFileName);
            while (FindNextFileA(find, &found));
            FindClose(find);
        }
    }
    ~ProgramFolderGuard()
    {
        for (const Kept& k : kept_)
            if (Read(k.path) != k.bytes)
                Write(k.path, k.bytes);
    }

private:
    struct Kept
    {
        std::string path, bytes;
    };

    void Keep(const std::string& path) { kept_.push_back({path, Read(path)}); }

    static std::string Read(const std::string& path)
    {
        std::string bytes;
        HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0,
                               NULL);
        if (f == INVALID_HANDLE_VALUE)
            return bytes;
        char buffer[65536];
        DWORD got = 0;
        while (ReadFile(f, buffer, sizeof buffer, &got, NULL) && got > 0)
            bytes.append(buffer, got);
        CloseHandle(f);
        return bytes;
    }

    static void Write(const std::string& path, const std::string& bytes)
    {
        HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        if (f == INVALID_HANDLE_VALUE)
            return;
        DWORD written = 0;
        WriteFile(f, bytes.data(), (DWORD)bytes.size(), &written, NULL);
        CloseHandle(f);
    }

    std::vector<Kept> kept_;
};

ProgramFolderGuard gProgramFolderGuard;

} // namespace
