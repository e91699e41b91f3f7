// Sanitizer builds only: libraries that the display stack opens at run time
// (the software GL driver, its LLVM and drm helpers) are unloaded when the
// window closes, and what they allocated then shows up as a leak of an
// "<unknown module>" that no suppression can name. Unloading nothing keeps
// their globals mapped, so LeakSanitizer sees that memory as reachable and
// still reports the project's own leaks. The process exits soon after, so
// nothing is lost by keeping the mappings.
extern "C" int dlclose(void*) { return 0; }
