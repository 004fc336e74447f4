// Under the address sanitizer, this program reports the allocations that Mesa's GL driver (loaded
// and unloaded through dlopen, so its frames have no module name left to suppress by) and D-Bus
// leave at exit. Memory errors are still caught; leak checks of the engine's own data run in the
// other test programs.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
