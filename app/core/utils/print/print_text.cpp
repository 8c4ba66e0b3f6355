#include "utils/print/print_text.h"

#include "utils/string_extensions.h"

#include <array>

namespace zunaro {
namespace {

// `clean` of each Latin-1 character alone. Latin-1 holds no emoji and no
// combining marks, so a Latin-1 text is cleaned character by character
// (the whole of a receipt, nearly always) without normalising it twice.
const std::array<QString, 256>& cleanedLatin1() {
  static const std::array<QString, 256> table = [] {
    std::array<QString, 256> made;
    for (int c = 0; c < 256; ++c) made[size_t(c)] = StringExtensions::clean(QString(QChar(c)));
    return made;
  }();
  return table;
}

}  // namespace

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
  const QString sane = sanitize(text);
  const auto& table = cleanedLatin1();
  // The usual text: every character Latin-1 and cleaned into one character.
  QString out(sane.size(), Qt::Uninitialized);
  QChar* to = out.data();
  for (const QChar c : sane) {
    if (c.unicode() > 0xFF || table[c.unicode()].size() != 1) {
      to = nullptr;
      break;
    }
    *to++ = table[c.unicode()].front();
  }
  if (to) return out;
  for (const QChar c : sane) {
    if (c.unicode() > 0xFF) return StringExtensions::clean(sane);
  }
  out.clear();
  for (const QChar c : sane) out += table[c.unicode()];
  return out;
}

}  // namespace zunaro
