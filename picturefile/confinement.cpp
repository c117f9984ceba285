// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "confinement.h"

#include "hevclibrary.h"

#include <seccomp.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/close_range.h>
#include <memory>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

// AddressSanitizer maps terabytes of shadow memory, and its leak check reads /proc and stops the
// world with ptrace: a sanitized build keeps the limits on time, cores and file sizes, and no other.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The file, the result, and a copy or two of the file for a library's own stream.
constexpr rlim_t kDecoderDescriptors = 4;

bool limit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit value{soft, hard};
    return setrlimit(resource, &value) == 0;
}

// What reading and decoding needs, found by strace over pictures of every format: reading the file
// and sizing it, copies of its descriptor for the libraries that read through a C stream of their
// own (dup, fcntl, close: no new file is opened), memory, the threads libheif, libde265 and dav1d
// start and their waits, the time, and the result written to descriptor 1.
bool installFilter()
{
    const std::unique_ptr<void, void (*)(scmp_filter_ctx)> filter(seccomp_init(SCMP_ACT_KILL_PROCESS), seccomp_release);
    if (!filter)
        return false;
    const auto allow = [&](int call) { return seccomp_rule_add(filter.get(), SCMP_ACT_ALLOW, call, 0) == 0; };
    for (const int call : {SCMP_SYS(read),
                           SCMP_SYS(pread64),
                           SCMP_SYS(lseek),
                           SCMP_SYS(newfstatat),
                           SCMP_SYS(dup),
                           SCMP_SYS(fcntl),
                           SCMP_SYS(close),
                           SCMP_SYS(mmap),
                           SCMP_SYS(munmap),
                           SCMP_SYS(mprotect),
                           SCMP_SYS(mremap),
                           SCMP_SYS(brk),
                           SCMP_SYS(madvise),
                           SCMP_SYS(futex),
                           SCMP_SYS(set_robust_list),
                           SCMP_SYS(rseq),
                           SCMP_SYS(rt_sigprocmask),
                           SCMP_SYS(sched_getaffinity),
                           SCMP_SYS(sched_yield),
                           SCMP_SYS(getpid),
                           SCMP_SYS(clock_gettime),
                           SCMP_SYS(exit),
                           SCMP_SYS(exit_group)})
        if (!allow(call))
            return false;
    // Writes to the result alone.
    if (seccomp_rule_add(filter.get(), SCMP_ACT_ALLOW, SCMP_SYS(write), 1, SCMP_A0(SCMP_CMP_EQ, 1)) != 0)
        return false;
    // dav1d names its threads, which is all of prctl it may do.
    if (seccomp_rule_add(filter.get(), SCMP_ACT_ALLOW, SCMP_SYS(prctl), 1, SCMP_A0(SCMP_CMP_EQ, PR_SET_NAME)) != 0)
        return false;
    // Threads, and nothing else clone makes: a new process, or a thread outside this address space.
    constexpr scmp_datum_t kThread = CLONE_THREAD | CLONE_VM;
    if (seccomp_rule_add(filter.get(), SCMP_ACT_ALLOW, SCMP_SYS(clone), 1,
                         SCMP_A0(SCMP_CMP_MASKED_EQ, kThread, kThread))
        != 0)
        return false;
    // clone3 passes its flags in memory, where a filter cannot look: told it does not exist, the C
    // library falls back on clone.
    if (seccomp_rule_add(filter.get(), SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) != 0)
        return false;
    return seccomp_load(filter.get()) == 0;
}

} // namespace

bool confineDecoder()
{
    // A library loaded from here on would be opened past the filter's reach, or killed by it.
    endLibraryLoading();
    // Threads with stacks of 2 MiB rather than the C library's 8: a picture's threads, some thirty on a
    // large machine, would otherwise spend half the address space the process is allowed on stacks.
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    const bool stacks = pthread_attr_setstacksize(&attributes, kDecoderThreadStack) == 0
            && pthread_setattr_default_np(&attributes) == 0;
    pthread_attr_destroy(&attributes);
    if (!stacks)
        return false;
    // The C library sets up its threads' signal handlers with the first thread it starts: started
    // and ended here, one thread spares the filter rt_sigaction.
    std::thread([] {}).join();
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    if (close_range(2, ~0U, 0) != 0)
        return false;
    if (!limit(RLIMIT_CPU, kDecoderCpuSeconds, kDecoderCpuSeconds + 1) || !limit(RLIMIT_CORE, 0, 0)
        || !limit(RLIMIT_FSIZE, 0, 0))
        return false;
    if (kSanitized)
        return true;
    return limit(RLIMIT_AS, kDecoderAddressSpace, kDecoderAddressSpace)
            && limit(RLIMIT_NOFILE, kDecoderDescriptors, kDecoderDescriptors) && installFilter();
}
