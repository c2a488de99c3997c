// The sanitizer's options of every fuzz target, built into it so that a run by hand measures
// an input as the tests do. The limits per input (-rss_limit_mb, -malloc_limit_mb) count the
// process's memory, and AddressSanitizer's quarantine of freed blocks (256 MB by default)
// grows across inputs until it alone nears the limit: a run then failed or passed by the luck
// of its random seed, not by the cost of any input. A small quarantine still catches a use
// after free within one input.

extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16:detect_leaks=0";
}
