/*
 * Reads and lays out phone numbers through a separately loaded library, reached by a versioned
 * table of functions. PhoneModule() searches the candidate paths once and keeps the outcome, a
 * null one included, for the life of the process. Parsing goes through ParseWithPhoneModule(),
 * which converts the Qt strings and turns a failure into nullopt; the public functions then check
 * region and country code themselves. Without the library the parsers give nothing, dialling codes
 * are 0 and formatAsTyped() returns the bare digits.
 */
#include "utils/phone/phone_numbers.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <string>

#include "platform/folders.h"
#include "utils/logging/log_categories.h"
#include "utils/phone/phone_module_api.h"

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace zunaro {
namespace {

#ifdef _WIN32
constexpr auto kPhoneModuleFile = QLatin1String("phone.dll");
#else
constexpr auto kPhoneModuleFile = QLatin1String("phone.so");
#endif

// Where the phone library may sit: beside the library holding this code
// (data/app.so → data/phone.so; the tests' and benchmarks' copy of the
// application in lib/ has its own copy beside it), else in data/ beside the
// executable. ZUNARO_PHONE_MODULE names another file instead.
QStringList PhoneModuleCandidates() {
  // The override replaces the whole search: when it is set, a missing or unusable file there is
  // not followed by a try at the usual places.
  const QString chosen = qEnvironmentVariable("ZUNARO_PHONE_MODULE");
  if (!chosen.isEmpty()) return {chosen};
  QStringList candidates;
#ifndef _WIN32
  Dl_info info{};
  // dladdr tells which loaded image holds this function's own address, so the search follows the
  // library wherever it was installed and not the working directory.
  if (dladdr(reinterpret_cast<const void*>(&PhoneModuleCandidates), &info) != 0 &&
      info.dli_fname != nullptr) {
    const QDir own = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteDir();
    candidates << own.filePath(kPhoneModuleFile)
               << own.filePath(QStringLiteral("data/") + kPhoneModuleFile);
  }
#endif
  const QString beside = QDir(QString::fromStdString(platform::ExecutableFolder()))
                             .filePath(QStringLiteral("data/") + kPhoneModuleFile);
  // The two searches can meet: with this code in data/app.so both name data/phone.so. The check
  // keeps the file from being tried and reported twice.
  if (!candidates.contains(beside)) candidates << beside;
  return candidates;
}

// Takes the first candidate that loads and answers with a table of the right version. The reasons
// for passing over the others are collected and logged as one warning, only when no candidate
// works.
const ZunaroPhoneApi* LoadPhoneModule() {
  QStringList failures;
  for (const QString& path : PhoneModuleCandidates()) {
    if (!QFileInfo::exists(path)) {
      failures << path + QStringLiteral(": not found");
      continue;
    }
    QLibrary library(path);
    // The table's functions live in the library, so it must stay mapped after `library` goes out
    // of scope. resolve() loads the file implicitly, so the hint has to be set before it.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    auto entry = reinterpret_cast<ZunaroPhoneEntry>(library.resolve(kPhoneModuleEntry));
    const ZunaroPhoneApi* api = entry != nullptr ? entry() : nullptr;
    // The version must match exactly, and is checked before a function of the table is called: a
    // table laid out differently would have its pointers read from the wrong places.
    if (api != nullptr && api->version == ZUNARO_PHONE_API_VERSION) return api;
    failures << (api != nullptr ? path + QStringLiteral(": another version")
                                : library.errorString());
  }
  qCWarning(lcPhone).noquote() << "phone numbers off, no number will be read or laid out:"
                               << failures.join(QStringLiteral("; "));
  return nullptr;
}

// Loaded once, on the first call that needs it, from whichever thread; null
// when the library is missing (then nothing parses and no country has a code).
const ZunaroPhoneApi* PhoneModule() {
  // A failed search is not repeated either: the warning comes once, and a library installed later
  // is found only after a restart.
  static const ZunaroPhoneApi* const api = LoadPhoneModule();
  return api;
}

std::optional<ZunaroPhoneParsed> ParseWithPhoneModule(const QString& text, const QString& region) {
  const ZunaroPhoneApi* api = PhoneModule();
  if (api == nullptr) return std::nullopt;
  ZunaroPhoneParsed parsed{};
  // The temporary strings live until the end of this full expression, so the c_str() pointers stay
  // valid during the call. A result of 0 means the text did not parse.
  if (api->parse(text.toStdString().c_str(), region.toStdString().c_str(), &parsed) == 0) {
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

std::optional<PhoneNumbers::Parsed> PhoneNumbers::parse(const QString& international) {
  // "ZZ" is the customary code for an unknown region: no country is assumed, so the text has to
  // carry its own dialling code.
  const std::optional<ZunaroPhoneParsed> number =
      ParseWithPhoneModule(international, QStringLiteral("ZZ"));
  if (!number) return std::nullopt;
  const QString region = QString::fromUtf8(number->region);
  // "001" is the code for the whole world, given to numbers that belong to no single country; they
  // have a dialling code but no ISO country to report.
  if (region.isEmpty() || region == QLatin1String("ZZ") || region == QLatin1String("001")) {
    return std::nullopt;
  }
  const QString national = QString::fromUtf8(number->national);
  if (national.isEmpty()) return std::nullopt;
  Parsed parsed;
  parsed.iso = region;
  parsed.national = national;
  parsed.dialCode = number->countryCode;
  return parsed;
}

std::optional<PhoneNumbers::Parsed> PhoneNumbers::parse(const QString& text,
                                                        const QString& defaultIso) {
  const QString trimmed = text.trimmed();
  if (trimmed.startsWith(u'+')) return parse(trimmed);
  // "005541999998888" becomes "+5541999998888". In both international cases `defaultIso` plays no
  // part.
  if (trimmed.startsWith(QLatin1String("00"))) return parse(u'+' + trimmed.mid(2));
  const QString digits = digitsOf(trimmed);
  if (digits.isEmpty()) return std::nullopt;
  const std::optional<ZunaroPhoneParsed> number =
      ParseWithPhoneModule(digits, defaultIso.toUpper());
  if (!number) return std::nullopt;
  const QString national = QString::fromUtf8(number->national);
  // A number read under another dialling code than the default country's is refused, so `iso` and
  // `dialCode` of the result agree. The result then keeps the caller's country and not the
  // library's region, which matters where countries share a code, as the US and Canada share 1.
  if (national.isEmpty() || number->countryCode != dialCodeOf(defaultIso)) return std::nullopt;
  Parsed parsed;
  parsed.iso = defaultIso.toUpper();
  parsed.national = national;
  parsed.dialCode = number->countryCode;
  return parsed;
}

QString PhoneNumbers::e164(const QString& iso, const QString& digits) {
  const QString typed = digitsOf(digits);
  const int code = dialCodeOf(iso);
  if (typed.isEmpty() || code <= 0) return {};
  QString national = typed;
  const std::optional<ZunaroPhoneParsed> number = ParseWithPhoneModule(typed, iso.toUpper());
  // The library's national number replaces the typed digits only if it belongs to the same
  // dialling code; otherwise `code` would be put before another country's number. When parsing
  // fails the typed digits are used as they are, so a half-typed number still gets an answer.
  if (number && number->countryCode == code && number->national[0] != '\0') {
    national = QString::fromUtf8(number->national);
  }
  return u'+' + QString::number(code) + national;
}

QString PhoneNumbers::formatAsTyped(const QString& iso, const QString& digits) {
  const QString typed = digitsOf(digits);
  const ZunaroPhoneApi* api = PhoneModule();
  if (typed.isEmpty() || api == nullptr) return typed;
  const std::string region = iso.toUpper().toStdString();
  const std::string input = typed.toStdString();
  // The layout adds a few blanks, dashes and brackets to the digits.
  std::string shown(input.size() * 2 + 16, '\0');
  int length = api->formatAsTyped(region.c_str(), input.c_str(), shown.data(), shown.size());
  if (length < 0) return typed;
  // The returned length leaves out the terminating zero, so a length equal to the buffer's size is
  // already too long. Eleven digits get 38 bytes at first; a longer layout is asked for again with
  // exactly length + 1.
  if (static_cast<size_t>(length) >= shown.size()) {
    shown.assign(static_cast<size_t>(length) + 1, '\0');
    length = api->formatAsTyped(region.c_str(), input.c_str(), shown.data(), shown.size());
    if (length < 0 || static_cast<size_t>(length) >= shown.size()) return typed;
  }
  shown.resize(static_cast<size_t>(length));
  return QString::fromStdString(shown);
}

QString PhoneNumbers::digitsOf(const QString& text) {
  QString digits;
  digits.reserve(text.size());
  for (const QChar c : text) {
    // Compares with the ASCII digits on purpose: QChar::isDigit() would also accept the digits of
    // other scripts.
    if (c >= u'0' && c <= u'9') digits.append(c);
  }
  return digits;
}

int PhoneNumbers::dialCodeOf(const QString& iso) {
  const ZunaroPhoneApi* api = PhoneModule();
  return api != nullptr ? api->countryCodeForRegion(iso.toUpper().toStdString().c_str()) : 0;
}

void PhoneNumbers::warmUp() {
  if (const ZunaroPhoneApi* api = PhoneModule()) api->warmUp();
}

}  // namespace zunaro
