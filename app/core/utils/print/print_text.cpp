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
  // The usual text: every character Latin-1 and cleaned into one character,
  // sanitised and cleaned in one pass.
  static const std::array<char16_t, 256> single = [] {
    std::array<char16_t, 256> made{};
    const auto& table = cleanedLatin1();
    for (size_t c = 0; c < 256; ++c)
      made[c] = table[c].size() == 1 ? table[c].front().unicode() : 0;
    return made;
  }();
  QString out(text.size(), Qt::Uninitialized);
  QChar* to = out.data();
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\r' || u == u'\t' || u == u'\n') {
      *to++ = u' ';
    } else if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
      continue;
    } else if (u > 0xFF || single[u] == 0) {
      to = nullptr;
      break;
    } else {
      *to++ = single[u];
    }
  }
  if (to) {
    out.truncate(to - out.constData());
    return out;
  }
  const QString sane = sanitize(text);
  for (const QChar c : sane) {
    if (c.unicode() > 0xFF) return StringExtensions::clean(sane);
  }
  const auto& table = cleanedLatin1();
  out.clear();
  for (const QChar c : sane) out += table[c.unicode()];
  return out;
}

}  // namespace zunaro
