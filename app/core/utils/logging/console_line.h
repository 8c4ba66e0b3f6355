#pragma once

#include <QString>

namespace zunaro {

// One diagnostic line on the process's standard output, as the live-event
// dispatcher and the dashboard print theirs (not through a logging
// category: these lines are the product's own console output).
void printConsoleLine(const QString& text);

}  // namespace zunaro
