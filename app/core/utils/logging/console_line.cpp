/*
 * Writes the text as UTF-8 with a newline and flushes, so it shows at once.
 */
#include "utils/logging/console_line.h"

#include <cstdio>

namespace zunaro {

void printConsoleLine(const QString& text) {
  const QByteArray bytes = text.toUtf8() + '\n';
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
  std::fflush(stdout);
}

}  // namespace zunaro
