#include "platform/environment_probe.h"

namespace platform {

void RunEnvironmentProbe() {}

}  // namespace platform
