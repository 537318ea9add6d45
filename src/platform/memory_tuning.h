#pragma once

namespace tovmira {

// A journal of a million rows is a million small strings. On Linux with glibc,
// malloc backed by transparent huge pages builds them about twice as fast, because
// the kernel then faults memory in 2 MB pieces instead of 4 KB ones; glibc only
// takes that setting from the environment at program start. So, once, the
// program starts itself again with the setting added. Does nothing elsewhere, when
// the setting is already there, when TOVMIRA_NO_HUGE_PAGES is set, or when the
// restart cannot be made (the program then simply goes on).
void PreferHugePageMalloc(char** argv);

}  // namespace tovmira
