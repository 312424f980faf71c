// A Wine program whose processes go on starting others while the session
// around it ends, as Wine's own services start further services for seconds
// after a session's first program.
//
//   late_starter start CODE LAUNCHER EXE   starts a copy that streams waiting
//       copies, and through a shell one more copy half a minute later
//       (LAUNCHER EXE runs this program under Wine): a process of the session
//       that is not yet a Wine program when the session ends; marks the registry;
//       prints "started" and ends with exit code CODE
//   late_starter stream   starts waiting copies one after another
//   late_starter wait     waits for ever
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Enough copies to be starting new ones all through a session's end; few
// enough that a session that never ends cannot fill the machine.
const int kStreamedCopies = 30;

bool Start(const char* application, std::string commandLine) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(application, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    std::fprintf(stderr, "could not start %s: error %lu\n", commandLine.c_str(), GetLastError());
    return false;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

bool StartCopy(const char* mode) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  return Start(nullptr, std::string("\"") + self + "\" " + mode);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "wait") == 0) {
    Sleep(INFINITE);
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "stream") == 0) {
    for (int i = 0; i < kStreamedCopies; ++i) StartCopy("wait");
    Sleep(INFINITE);
    return 0;
  }
  if (argc < 5 || std::strcmp(argv[1], "start") != 0) {
    std::fprintf(stderr, "usage: late_starter start CODE LAUNCHER EXE | stream | wait\n");
    return 2;
  }
  // The shell is a Linux program of the session: it turns into a Wine
  // program only after its pause, long after any session's end began.
  std::string late = std::string("sh -c \"sleep 30; exec '") + argv[3] + "' '" + argv[4] + "' wait\"";
  HKEY key;
  bool ok = StartCopy("stream") && Start("Z:\\bin\\sh", late) &&
            RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\VextrumTests", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr) == ERROR_SUCCESS;
  if (ok) {
    const char mark[] = "kept";
    ok = RegSetValueExA(key, "SessionEnd", 0, REG_SZ, reinterpret_cast<const BYTE*>(mark), sizeof mark) ==
         ERROR_SUCCESS;
    RegCloseKey(key);
  }
  if (!ok) return 3;
  std::printf("started\n");
  std::fflush(stdout);
  return std::atoi(argv[2]);
}
