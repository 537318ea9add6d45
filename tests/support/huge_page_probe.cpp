// Runs the huge-page restart as a program's main() does, then reports what the
// tests need to see from outside: whether this is the restarted program, and the
// GLIBC_TUNABLES the programs it starts would get.
//
//   huge_page_probe BYTES     the file to be read has BYTES bytes
//   huge_page_probe files ARG...   the arguments name the files to be read
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/memory_tuning.h"

int main(int argc, char* argv[]) {
    if (argc < 2) return 2;
    if (std::strcmp(argv[1], "files") == 0)
        tovmira::PreferHugePageMalloc(argv);
    else
        tovmira::PreferHugePageMalloc(argv, [&] { return std::atoll(argv[1]); });

    // The environment this program image was started with: setenv and unsetenv
    // leave it as it was.
    std::ifstream environ("/proc/self/environ", std::ios::binary);
    const std::string started((std::istreambuf_iterator<char>(environ)),
                              std::istreambuf_iterator<char>());
    const bool restarted = started.find("glibc.malloc.hugetlb=1") != std::string::npos;
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    std::printf("restarted=%d\ntunables=%s\n", restarted ? 1 : 0, tunables ? tunables : "(none)");
    return 0;
}
