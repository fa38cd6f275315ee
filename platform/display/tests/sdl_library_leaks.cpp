// SDL never shuts libdbus down, so the bus library keeps a few allocations
// to the end; the leak check of sanitizer builds leaves those alone. libdbus
// is held loaded past SDL's own unloading so that the check can name it.
#include <dlfcn.h>

extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace {

[[maybe_unused]] void* const kBusLibrary = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NODELETE);

}  // namespace
