#pragma once

#include <thread>

namespace zunaro::host {

// Loads the system's font configuration on a thread of its own, so that it
// is ready when the first text is laid out instead of being read then, on
// the UI thread. Where the toolkit does not use fontconfig the answer is a
// thread that was never started.
std::thread WarmFontConfiguration();

}  // namespace zunaro::host
