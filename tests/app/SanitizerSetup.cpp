// The window tests open and close the system's GL driver and D-Bus through SDL in this process.
// Those libraries keep a few allocations until exit, and SDL unloads the GL driver, which would
// leave its allocations without a name; the driver is kept loaded so the leak checker of
// sanitizer builds can tell them apart from ours, and is told they are not ours.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:swrast_dri.so\nleak:libGLX_mesa.so\nleak:libEGL_mesa.so\n"
         "leak:libglapi.so\nleak:libLLVM\n";
}

namespace {
const bool kDriversPinned = [] {
  for (const char* lib : {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "libglapi.so.0",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
  return true;
}();
}  // namespace
