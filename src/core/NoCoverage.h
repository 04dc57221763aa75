// Marks a per-pixel loop that the fuzz build leaves without coverage feedback, as it does the standard library's
// loops (fuzz/coverage_ignore.txt): tracing each pixel's loop comparison costs more than the drawing itself and
// says nothing about a reader's branches. The sanitizers still check every access. No effect in other builds.
#pragma once

#if defined(__clang__)
#define HM_NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define HM_NO_COVERAGE
#endif
