#include "platform/window.h"

namespace platform {

int ScaleToPhysical(int logical, unsigned dpi) {
  const double scale = static_cast<double>(dpi) / 96.0;
  return static_cast<int>(logical * scale);  // truncation toward zero
}

}  // namespace platform
