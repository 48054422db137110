// Preloaded into the program by the crash scenario: stops the program (SIGSTOP) right after the
// Nth rename that replaces its settings file, N from VELT_STOP_AFTER_RENAME, so that a kill lands
// between two section writes however fast the file system is; a kill timed by the clock alone
// misses that moment where writes never wait (a tmpfs).
#include <dlfcn.h>

#include <csignal>
#include <cstdlib>
#include <string_view>

namespace {

int g_renames = 0;

bool isSettingsFile(std::string_view path)
{
    return path.ends_with("/vantor-velt.ini");
}

void stopIfDue(int result, const char* newPath)
{
    if (result != 0 || !isSettingsFile(newPath)) return;
    const char* wanted = std::getenv("VELT_STOP_AFTER_RENAME");
    if (wanted && ++g_renames == std::atoi(wanted)) std::raise(SIGSTOP);
}

template <typename Function>
Function* next(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int rename(const char* oldPath, const char* newPath)
{
    const int result = next<int(const char*, const char*)>("rename")(oldPath, newPath);
    stopIfDue(result, newPath);
    return result;
}

int renameat(int oldFolder, const char* oldPath, int newFolder, const char* newPath)
{
    const int result = next<int(int, const char*, int, const char*)>("renameat")(
        oldFolder, oldPath, newFolder, newPath);
    stopIfDue(result, newPath);
    return result;
}

int renameat2(int oldFolder, const char* oldPath, int newFolder, const char* newPath,
              unsigned int flags)
{
    const int result = next<int(int, const char*, int, const char*, unsigned int)>("renameat2")(
        oldFolder, oldPath, newFolder, newPath, flags);
    stopIfDue(result, newPath);
    return result;
}

}  // extern "C"
