#pragma once

#include <string>
#include <vector>

namespace platform {

// Gives the process a console for diagnostics when there is one to use.
// Windows: attach to the parent's console, or open one under a debugger.
// Linux: true when standard output leads somewhere (a terminal, pipe or file).
bool AttachOrCreateConsole();

// COM for an apartment thread on Windows; nothing elsewhere.
void InitializeCom();
void UninitializeCom();

// The command-line arguments without the program path, as UTF-8. An argument
// that cannot be converted is kept as an empty string so positions hold.
// Windows reads GetCommandLineW and ignores argc/argv.
std::vector<std::string> CommandLineArgumentsUtf8(int argc, char** argv);

}  // namespace platform
