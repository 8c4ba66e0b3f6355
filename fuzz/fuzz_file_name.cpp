// The file-name sanitiser, from any text: what it proposes names one file in
// the chosen folder on Windows and on Linux, and a second pass keeps it.
#include <QRegularExpression>
#include <QString>

#include "fuzz_support.h"
#include "utils/files/safe_file_name.h"

namespace {

// Windows opens a device for these base names, whatever follows the first
// dot, and ignores trailing dots and spaces before it.
bool namesDevice(const QString& name) {
  static const QRegularExpression device(
      QStringLiteral("^(CON|PRN|AUX|NUL|CONIN\\$|CONOUT\\$|CLOCK\\$|COM[0-9¹²³]|LPT[0-9¹²³])$"),
      QRegularExpression::CaseInsensitiveOption);
  QString base = name.section(u'.', 0, 0);
  while (base.endsWith(u' ')) base.chop(1);
  return device.match(base).hasMatch();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::quietQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzz_support::require;
  // UTF-8 (lone surrogates cannot come from it) and raw UTF-16.
  const QString texts[] = {
      QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
      QString(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2))};
  for (const QString& given : texts) {
    const QString name = zunaro::safeFileName(given);
    require(!name.isEmpty() && name.size() <= 200, "1 to 200 characters");
    for (qsizetype i = 0; i < name.size(); ++i) {
      const char16_t c = name.at(i).unicode();
      require(c >= 0x20 && !(c >= 0x7F && c <= 0x9F), "no control character");
      require(!QStringView(u"/\\:<>\"|?*").contains(QChar(c)), "no separator or refused character");
      if (name.at(i).isHighSurrogate()) {
        require(i + 1 < name.size() && name.at(i + 1).isLowSurrogate(), "whole surrogate pairs");
        ++i;
      } else {
        require(!name.at(i).isLowSurrogate(), "no lone surrogate half");
      }
    }
    require(!name.endsWith(u'.') && !name.endsWith(u' '), "no trailing dot or space");
    require(name.count(u'.') != name.size(), "not only dots");
    require(!namesDevice(name), "no device name");
    require(zunaro::safeFileName(name) == name, "a safe name is kept as it is");
  }
  return 0;
}
