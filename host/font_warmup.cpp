#include "font_warmup.h"

#ifdef ZUNARO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace zunaro::host {

std::thread WarmFontConfiguration() {
#ifdef ZUNARO_HAVE_FONTCONFIG
  // Reading the configuration files and the font caches is most of what the
  // toolkit's font database costs the first time it is asked. fontconfig
  // keeps one configuration per process and builds it safely from any
  // thread: whichever thread comes first builds it, the other uses it.
  return std::thread([] { FcInit(); });
#else
  return {};
#endif
}

}  // namespace zunaro::host
