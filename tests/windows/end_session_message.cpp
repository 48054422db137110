// Sends a program's window what Windows sends it at a log-off, one message at a time, so that a
// test can look between them: the query whether the session may end (WM_QUERYENDSESSION), or
// the news that it does not end after all (WM_ENDSESSION with FALSE, as when the user cancels).
//
//   end_session_message.exe <window title> query|cancel
//
// Each is sent and waited for, as Windows does; the query's answer is printed (1: may end).
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: end_session_message <window title> query|cancel\n");
        return 2;
    }
    const bool query = std::strcmp(argv[2], "query") == 0;
    if (!query && std::strcmp(argv[2], "cancel") != 0) return 2;
    HWND window = FindWindowA(nullptr, argv[1]);
    if (!window) {
        std::fprintf(stderr, "no window \"%s\"\n", argv[1]);
        return 3;
    }
    DWORD_PTR answer = 0;
    const UINT message = query ? WM_QUERYENDSESSION : WM_ENDSESSION;
    const WPARAM ending = query ? 0 : FALSE;
    if (!SendMessageTimeoutA(window, message, ending, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 30000,
                             &answer)) {
        std::fprintf(stderr, "the window did not answer (error %lu)\n", GetLastError());
        return 4;
    }
    if (query) std::printf("%d\n", answer != 0 ? 1 : 0);
    return 0;
}
