#include "lister/ListerSandbox.h"

#include "probe/SeccompCondition.h"

#include <seccomp.h>

#include <fcntl.h>
#include <sched.h>
#include <cerrno>

namespace {

// Refused whatever their arguments.
constexpr const char* kRefused[] = {"socket",
                                    "socketpair",
                                    "connect",
                                    "bind",
                                    "listen",
                                    "accept",
                                    "accept4",
                                    "execve",
                                    "execveat",
                                    "fork",
                                    "vfork",
                                    "ptrace",
                                    "process_vm_writev",
                                    "kill",
                                    "creat",
                                    "unlink",
                                    "unlinkat",
                                    "rename",
                                    "renameat",
                                    "renameat2",
                                    "mkdir",
                                    "mkdirat",
                                    "rmdir",
                                    "link",
                                    "linkat",
                                    "symlink",
                                    "symlinkat",
                                    "truncate",
                                    "ftruncate",
                                    "chmod",
                                    "fchmod",
                                    "fchmodat",
                                    "chown",
                                    "fchown",
                                    "lchown",
                                    "fchownat",
                                    "mknod",
                                    "mknodat",
                                    "setxattr",
                                    "lsetxattr",
                                    "fsetxattr",
                                    "removexattr",
                                    "lremovexattr",
                                    "fremovexattr",
                                    "utimensat",
                                    "utimes",
                                    "utime",
                                    "mount",
                                    "umount2",
                                    "pivot_root",
                                    "chroot"};
// Flags of open() that write or create.
constexpr int kWritingFlags[] = {O_WRONLY, O_RDWR, O_CREAT, O_TRUNC, O_APPEND};

void refuse(scmp_filter_ctx filter, const char* name)
{
    const int call = seccomp_syscall_resolve_name(name);
    if (call != __NR_SCMP_ERROR) seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), call, 0);
}

}  // namespace

void forbidChanges()
{
    const scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (!filter) return;
    for (const char* name : kRefused) refuse(filter, name);
    for (const int flag : kWritingFlags) {
        const auto masked = scmp_datum_t(unsigned(flag));
        seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(open), 1,
                         maskedArgument(1, masked, masked));
        seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(openat), 1,
                         maskedArgument(2, masked, masked));
    }
    // openat2's flags are behind a pointer the filter cannot read: the C library falls back on
    // openat where the call is missing.
    seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(openat2), 0);
    // A new thread is allowed; a new process is not.
    seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1,
                     maskedArgument(0, scmp_datum_t(CLONE_THREAD), 0));
    seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0);
    seccomp_load(filter);
    seccomp_release(filter);
}
