#pragma once

#include <string>

namespace platform {

// Reads the renderer choice file and logs the decision. The renderer itself
// is fixed by the toolkit, so the answer only reaches the log.
void ChooseRenderer(const std::string& executableFolder);

}  // namespace platform
