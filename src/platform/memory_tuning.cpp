#include "platform/memory_tuning.h"

// <cstdlib> first: it defines __GLIBC__, which the test below needs.
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>
#endif

namespace tovmira {

void PreferHugePageMalloc(char** argv) {
#if defined(__linux__) && defined(__GLIBC__)
    static const char kTunable[] = "glibc.malloc.hugetlb";
    if (std::getenv("TOVMIRA_NO_HUGE_PAGES")) return;
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables && std::strstr(tunables, kTunable)) return;
    std::string value = tunables && *tunables ? std::string(tunables) + ":" : std::string();
    value += kTunable;
    value += "=1";
    if (setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // Only reached when the restart failed: go on as we are, and do not try again
    // in a child process either.
    setenv("TOVMIRA_NO_HUGE_PAGES", "1", 1);
#else
    (void)argv;
#endif
}

}  // namespace tovmira
