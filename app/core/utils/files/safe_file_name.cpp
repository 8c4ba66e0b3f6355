#include "utils/files/safe_file_name.h"

#include <QRegularExpression>

namespace zunaro {
namespace {

constexpr qsizetype kSafeNameMaxLength = 200;

bool safeNameRefusedChar(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) return true;  // C0, DEL, C1
  switch (u) {
    case u'/':
    case u'\\':
    case u':':
    case u'<':
    case u'>':
    case u'"':
    case u'|':
    case u'?':
    case u'*':
      return true;
    default:
      return false;
  }
}

// Windows opens the device instead of a file for these base names, whatever
// extension follows ("con.txt", "COM1 .pdf").
bool safeNameIsDevice(const QString& name) {
  static const QRegularExpression device(
      QStringLiteral("^(con|prn|aux|nul|conin\\$|conout\\$|clock\\$|com[0-9\\x{B9}\\x{B2}\\x{B3}]|"
                     "lpt[0-9\\x{B9}\\x{B2}\\x{B3}])[ .]*(\\..*)?$"),
      QRegularExpression::CaseInsensitiveOption);
  return device.match(name).hasMatch();
}

QString safeNameTrimEnd(QString name) {
  while (!name.isEmpty() && (name.endsWith(u'.') || name.endsWith(u' '))) name.chop(1);
  return name;
}

}  // namespace

QString safeFileName(const QString& name, const QString& fallback) {
  QString out;
  out.reserve(name.size());
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name.at(i);
    if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
      out += c;
      out += name.at(++i);
    } else if (c.isSurrogate() || safeNameRefusedChar(c)) {
      // A lone surrogate half has no UTF-8 form for a Linux name.
      out += u'_';
    } else {
      out += c;
    }
  }
  out = safeNameTrimEnd(out);
  if (out.size() > kSafeNameMaxLength) {
    const qsizetype dot = out.lastIndexOf(u'.');
    const qsizetype extension = dot > 0 && out.size() - dot <= 16 ? out.size() - dot : 0;
    qsizetype keep = kSafeNameMaxLength - extension;
    if (keep > 0 && out.at(keep - 1).isHighSurrogate()) --keep;
    out = safeNameTrimEnd(out.left(keep)) + out.right(extension);
  }
  if (out.isEmpty() || out.count(u'.') == out.size()) return fallback;
  if (safeNameIsDevice(out)) {
    // The mark may push a name at the limit over it: its tail goes, the
    // leading mark keeps it from naming a device again.
    out.prepend(u'_');
    if (out.size() > kSafeNameMaxLength) {
      qsizetype keep = kSafeNameMaxLength;
      if (out.at(keep - 1).isHighSurrogate()) --keep;
      out = safeNameTrimEnd(out.left(keep));
    }
  }
  return out;
}

QString orderPdfBaseName(qint64 millisecondsSinceEpoch) {
  return QStringLiteral("pedido_%1").arg(millisecondsSinceEpoch);
}

}  // namespace zunaro
