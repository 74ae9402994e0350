// Preloaded into Chromium by bench/page_bench.py: the processor count a program asks of the system is
// the count of cores it may run on. Pinned with taskset to two cores of a larger machine, SwiftShader
// would otherwise start a worker for every core of the machine and time-slice them all on the two (Mesa's
// llvmpipe on the desktop already counts the cores it may run on), which a two-core phone never sees.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sched.h>
#include <sys/sysinfo.h>
#include <unistd.h>

static int allowedCores(void) {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    return CPU_COUNT(&set);
}

long sysconf(int name) {
    static long (*real)(int);
    if (name == _SC_NPROCESSORS_ONLN || name == _SC_NPROCESSORS_CONF) {
        const int n = allowedCores();
        if (n > 0) return n;
    }
    if (!real) real = (long (*)(int))dlsym(RTLD_NEXT, "sysconf");
    return real(name);
}

int get_nprocs(void) {
    const int n = allowedCores();
    return n > 0 ? n : 1;
}

int get_nprocs_conf(void) {
    return get_nprocs();
}
