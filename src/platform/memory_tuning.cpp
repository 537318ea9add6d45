#include "platform/memory_tuning.h"

// <cstdlib> first: it defines __GLIBC__, which the test below needs.
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__linux__) && defined(__GLIBC__)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tovmira {

#if defined(__linux__) && defined(__GLIBC__)

namespace {

constexpr char kTunables[] = "GLIBC_TUNABLES";
constexpr char kHugePages[] = "glibc.malloc.hugetlb";
// Set only for the restarted program: "+" and the user's GLIBC_TUNABLES, or "-"
// when the user had none.
constexpr char kUserTunables[] = "TOVMIRA_USER_GLIBC_TUNABLES";

void PutBackUserTunables(const char* saved) {
    if (saved[0] == '+')
        setenv(kTunables, saved + 1, 1);
    else
        unsetenv(kTunables);
    unsetenv(kUserTunables);
}

}  // namespace

void PreferHugePageMalloc(char** argv, const std::function<long long()>& fileBytes) {
    if (const char* saved = std::getenv(kUserTunables)) {
        // This is the restarted program: glibc has taken the setting already.
        const std::string copy = saved;
        PutBackUserTunables(copy.c_str());
        return;
    }
    if (std::getenv("TOVMIRA_NO_HUGE_PAGES")) return;
    const char* tunables = std::getenv(kTunables);
    if (tunables && std::strstr(tunables, kHugePages)) return;
    if (fileBytes() < kHugePageFileBytes) return;

    const std::string user = tunables ? std::string("+") + tunables : std::string("-");
    std::string value = tunables && *tunables ? std::string(tunables) + ":" : std::string();
    value += kHugePages;
    value += "=1";
    if (setenv(kUserTunables, user.c_str(), 1) != 0) return;
    if (setenv(kTunables, value.c_str(), 1) == 0) execv("/proc/self/exe", argv);
    // Only reached when the restart failed: go on as we are, with the environment
    // as it was.
    PutBackUserTunables(user.c_str());
}

void PreferHugePageMalloc(char** argv) {
    PreferHugePageMalloc(argv, [argv] {
        long long largest = 0;
        for (char** arg = argv && *argv ? argv + 1 : argv; arg && *arg; ++arg) {
            struct stat status;
            if (stat(*arg, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > largest)
                largest = status.st_size;
        }
        return largest;
    });
}

#else

void PreferHugePageMalloc(char**, const std::function<long long()>&) {}
void PreferHugePageMalloc(char**) {}

#endif

}  // namespace tovmira
