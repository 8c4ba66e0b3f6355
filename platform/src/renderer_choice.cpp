#include "platform/renderer_choice.h"

namespace platform {

void ChooseRenderer(const std::string& executableFolder) {
  (void)executableFolder;
}

}  // namespace platform
