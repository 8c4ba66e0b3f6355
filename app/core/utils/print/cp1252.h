#pragma once

#include <QByteArray>
#include <QString>

namespace zunaro {

// Printer text as CP1252 bytes, one byte per character. The typographic
// apostrophe and the acute accent print as "'", "»" as '"', the no-break
// spaces as spaces and the bullet as "."; the 27 CP1252 letters and signs
// of 0x80..0x9F take their bytes; a character left in U+0080..U+009F is
// the layout's own (the euro of `clean`, the report's dash) and keeps its
// byte. Line feeds stay; any other control or unmappable character becomes
// "?", so one character never fails a document and no text byte becomes a
// printer command.
class Cp1252 {
 public:
  static QByteArray encode(const QString& text);
  // The same bytes appended to `out`.
  static void appendTo(QByteArray& out, const QString& text);
};

}  // namespace zunaro
