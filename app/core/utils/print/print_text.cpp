#include "utils/print/print_text.h"

#include "utils/string_extensions.h"

namespace zunaro {

QString PrintText::sanitize(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\r' || u == u'\t' || u == u'\n') {
      out.append(u' ');
    } else if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
      continue;
    } else {
      out.append(c);
    }
  }
  return out;
}

QString PrintText::cleaned(const QString& text) {
  return StringExtensions::clean(sanitize(text));
}

}  // namespace zunaro
