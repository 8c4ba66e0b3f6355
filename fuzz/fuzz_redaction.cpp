// The redaction of logged text, with its promise: a secret planted under a
// secret key, anywhere in any text, never reaches the output.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <random>

#include "fuzz_support.h"
#include "utils/logging/secret_redaction.h"

namespace {

// A marker the input does not already hold.
QByteArray markerFor(const QByteArray& input, std::mt19937_64& random) {
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (;;) {
    QByteArray marker = "Mk";
    for (int i = 0; i < 14; ++i) marker += kDigits[random() % 36];
    if (!input.contains(marker)) return marker;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::quietQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::mt19937_64 random(20240501);
  if (size < 2) return 0;
  // The first two bytes choose the planted form and where it goes.
  const int form = data[0] % 4;
  const QByteArray input(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
  const qsizetype at = input.isEmpty() ? 0 : data[1] * (input.size() + 1) / 256;

  const QByteArray marker = markerFor(input, random);
  QByteArray planted;
  switch (form) {
    case 0:
      planted = "\"password\":\"" + marker + "\"";
      break;
    case 1:
      planted = "password=" + marker;
      break;
    case 2:
      planted = "Bearer " + marker;
      break;
    default:
      planted = "password: " + marker;
      break;
  }
  QByteArray text = input;
  text.insert(at, planted);

  const QString body = zunaro::redactBodyText(text);
  fuzz_support::require(!body.contains(QString::fromLatin1(marker)), "no planted secret survives");
  const QString any = zunaro::redactSecretsInText(QString::fromUtf8(text));
  fuzz_support::require(!any.contains(QString::fromLatin1(marker)),
                        "no planted secret survives in text");

  // The unplanted text through the other readers, for crashes only.
  (void)zunaro::redactBodyText(input);
  (void)zunaro::redactUrl(QUrl(QString::fromUtf8(input)));
  return 0;
}
