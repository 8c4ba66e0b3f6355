#pragma once

namespace platform {

// Logs what the machine is (system version, graphics adapters, the best
// graphics level) through the start-up log. Never fails start-up.
void RunEnvironmentProbe();

}  // namespace platform
