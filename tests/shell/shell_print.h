#pragma once

#include <QString>

#include <ostream>

// Readable failure messages for texts (and lists of them) in this binary.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
