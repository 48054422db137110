// Stands in for the file reader beside the Windows program under test, as the shell scripts of
// the Linux scenarios do there. What it does comes from the environment the program passes on,
// VELT_READER_STAND_IN:
//   count:FILE   runs the real reader, vantor-velt-probe.real.exe beside it, on the same command
//                line, answers as it did, then adds a line to FILE (a Windows path): a test
//                waits for that rather than for a time a loaded machine may exceed
//   hang         never answers
//   crash        dies of an access violation, as a demuxer's fault would end the real one
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

int runRealReader(const wchar_t* countFile)
{
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length == 0 || length == MAX_PATH) return 70;
    std::wstring real(self, length);
    real.replace(real.rfind(L".exe"), 4, L".real.exe");
    // The command line as it came: the real reader parses it itself.
    std::wstring commandLine = GetCommandLineW();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(real.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process))
        return 71;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (FILE* count = _wfopen(countFile, L"ab")) {
        std::fputs("answered\n", count);
        std::fclose(count);
    }
    return static_cast<int>(status);
}

}  // namespace

int main()
{
    const wchar_t* behaviour = _wgetenv(L"VELT_READER_STAND_IN");
    if (!behaviour) return 64;
    if (std::wcsncmp(behaviour, L"count:", 6) == 0) return runRealReader(behaviour + 6);
    if (std::wcscmp(behaviour, L"hang") == 0) {
        Sleep(INFINITE);
        return 0;
    }
    if (std::wcscmp(behaviour, L"crash") == 0) {
        // Ended by the fault, as the real reader's handler ends it
        // (src/probe/ReaderProcess_win.cpp).
        SetErrorMode(SEM_NOGPFAULTERRORBOX);
        SetUnhandledExceptionFilter(
            [](EXCEPTION_POINTERS*) -> LONG { return EXCEPTION_EXECUTE_HANDLER; });
        *static_cast<volatile int*>(nullptr) = 1;
    }
    return 64;
}
