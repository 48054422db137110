#include "probe/ReaderSandbox.h"

#include "probe/SeccompCondition.h"

#include <fcntl.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace {

// Allowed whatever their arguments. Reading: the file's descriptor is the only one open besides
// the standard ones, and a read of stdin reads /dev/null. Memory, time, a thread's waits and
// signals as the C library and libav use them (abort() raises SIGABRT through rt_sigprocmask
// and tgkill; a sanitized build looks at its signal stack before every call that does not
// return), the CPU count libavcodec asks for, and ending.
constexpr int kAllowed[] = {
    SCMP_SYS(read),         SCMP_SYS(pread64),
    SCMP_SYS(readv),        SCMP_SYS(preadv),
    SCMP_SYS(lseek),        SCMP_SYS(fstat),
    SCMP_SYS(close),        SCMP_SYS(munmap),
    SCMP_SYS(mremap),       SCMP_SYS(brk),
    SCMP_SYS(madvise),      SCMP_SYS(clock_gettime),
    SCMP_SYS(clock_getres), SCMP_SYS(gettimeofday),
    SCMP_SYS(nanosleep),    SCMP_SYS(clock_nanosleep),
    SCMP_SYS(futex),        SCMP_SYS(getrandom),
    SCMP_SYS(sched_yield),  SCMP_SYS(sched_getaffinity),
    SCMP_SYS(rt_sigaction), SCMP_SYS(rt_sigprocmask),
    SCMP_SYS(rt_sigreturn), SCMP_SYS(sigaltstack),
    SCMP_SYS(getpid),       SCMP_SYS(gettid),
    SCMP_SYS(exit),         SCMP_SYS(exit_group),
};

bool allow(scmp_filter_ctx filter, int call)
{
    return seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0;
}

bool allowWhen(scmp_filter_ctx filter, int call, scmp_arg_cmp condition)
{
    return seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 1, condition) == 0;
}

// Everything else is refused with EPERM.
bool addRules(scmp_filter_ctx filter)
{
    for (const int call : kAllowed) {
        if (!allow(filter, call)) return false;
    }
    // Output to stdout (the answer) and stderr only.
    for (const int call : {SCMP_SYS(write), SCMP_SYS(writev)}) {
        for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
            if (!allowWhen(filter, call, argument(0, SCMP_CMP_EQ, scmp_datum_t(fd)))) return false;
        }
    }
    // The C library's fstat() is fstatat() with an empty path: of the descriptor, not a name.
    if (!allowWhen(filter, SCMP_SYS(newfstatat), maskedArgument(3, AT_EMPTY_PATH, AT_EMPTY_PATH)) ||
        !allowWhen(filter, SCMP_SYS(statx), maskedArgument(2, AT_EMPTY_PATH, AT_EMPTY_PATH)))
        return false;
    // Memory, but none that code can run from: a demuxer has nothing to compile.
    for (const int call : {SCMP_SYS(mmap), SCMP_SYS(mprotect)}) {
        if (!allowWhen(filter, call, maskedArgument(2, PROT_EXEC, 0))) return false;
    }
    // A signal to itself only (raise, abort).
    return allowWhen(filter, SCMP_SYS(tgkill), argument(0, SCMP_CMP_EQ, scmp_datum_t(::getpid())));
}

}  // namespace

bool enterReaderSandbox()
{
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ERRNO(EPERM));
    if (!filter) return false;
    // seccomp_init() sets no_new_privs, which an unprivileged process needs to load a filter.
    const bool entered = addRules(filter) && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return entered;
}
