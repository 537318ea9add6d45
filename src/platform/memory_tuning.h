#pragma once

#include <functional>

namespace tovmira {

// A journal of a million rows is a million small strings. On Linux with glibc,
// malloc backed by transparent huge pages builds them faster, because the kernel
// then faults memory in 2 MB pieces instead of 4 KB ones; glibc only takes that
// setting from the environment at program start. So the program can start itself
// once more with the setting added. That second start has a price of its own
// (loading the program and its libraries again), which only a large file repays:
// the restart is made only for a file of at least kHugePageFileBytes.
//
// Nothing happens elsewhere, when TOVMIRA_NO_HUGE_PAGES is set, when the user's
// GLIBC_TUNABLES already names the setting, or when the restart cannot be made
// (the program then simply goes on). In the restarted program the user's own
// GLIBC_TUNABLES, or its absence, is put back before anything else runs, so the
// programs it starts in turn get the environment the user started it with.
//
// bench/startup.sh measures where the restart pays.
inline constexpr long long kHugePageFileBytes = 16LL * 1024 * 1024;

// fileBytes gives the size of the file the program is about to read; it is only
// called when a restart could be made.
void PreferHugePageMalloc(char** argv, const std::function<long long()>& fileBytes);

// For a program whose arguments name the files it reads: the largest regular file
// among the arguments decides.
void PreferHugePageMalloc(char** argv);

}  // namespace tovmira
