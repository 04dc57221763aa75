// Marks a per-pixel loop that the fuzz build leaves without coverage feedback, as it does the standard library's
// loops (fuzz/coverage_ignore.txt): tracing each pixel's loop comparison costs more than the drawing itself and
// says nothing about a reader's branches. The sanitizers still check every access. No effect in other builds.
// Such a function is kept out of line there: inlined into its caller, it would be traced as the caller is.
#pragma once

#if defined(__clang__) && defined(__has_feature)
#if __has_feature(coverage_sanitizer)
#define HM_NO_COVERAGE __attribute__((no_sanitize("coverage"), noinline))
#endif
#endif
#ifndef HM_NO_COVERAGE
#define HM_NO_COVERAGE
#endif
