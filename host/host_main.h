#pragma once

#include <string>

namespace zunaro {
struct EngineProject;
}

namespace zunaro::host {

inline constexpr const char* kWindowTitle = "Zunaro Pedidos";
inline constexpr int kWindowX = 10;
inline constexpr int kWindowY = 10;
inline constexpr int kWindowWidth = 1280;
inline constexpr int kWindowHeight = 720;

// The engine project for the "data" folder beside the executable.
EngineProject BuildEngineProject(const std::string& dataFolder);

// The whole start-up, the message loop and the exit code (0 after the main
// window is closed, 1 when it cannot be opened).
int RunHost(int argc, char** argv);

}  // namespace zunaro::host
