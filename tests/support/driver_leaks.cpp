#include "support/driver_leaks.h"

#include <cstddef>

#include <dlfcn.h>
#include <link.h>

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgallium\nleak:_dri.so\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libglapi\nleak:libLLVM\n"
         "leak:libdrm\nleak:libSDL2\nleak:libgbm\n"
         // Fontconfig keeps the fonts that cairo's text looked up for the life of the process.
         "leak:libfontconfig\n";
}

namespace sashay::test {

void KeepDriverLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) -> int {
        if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace sashay::test
