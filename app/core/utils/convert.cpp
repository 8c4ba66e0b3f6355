#include "utils/convert.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "utils/server_date.h"

namespace zunaro {
namespace {

const Json kNull;

// How far past the last key found a key is looked for before searching the
// whole map, and the size up to which a map is searched by a plain scan
// (the JSON library's own search hashes larger maps).
constexpr std::size_t kLookAhead = 4;
constexpr std::size_t kScannedUpTo = 18;

// The shared "now" of the outermost live Convert::SharedNow of this thread.
thread_local std::optional<QDateTime>* tSharedNow = nullptr;

// While the outermost Convert::SharedNow of a thread lives, the short texts
// and the dates that a reply repeats (statuses, names, the lines' dates) are
// converted once and shared by the records read: equal values, one copy,
// and no text decoded twice. Each is kept in a slot chosen by its bytes, a
// newer one taking the place of an older; the bytes are copied, as a record
// may be read from a map that dies first. A scope's values count only in
// that scope; what the slots still hold afterwards is bounded.
struct SharedTexts {
  static constexpr std::size_t kSlots = 256;
  static constexpr std::size_t kLongest = 32;

  template <class Value>
  struct Slot {
    std::uint64_t scope{0};  // the scope that kept it; 0: none
    std::size_t length{0};
    char bytes[kLongest]{};
    Value value{};

    bool holds(std::uint64_t current, std::string_view text) const {
      return scope == current && length == text.size() &&
             std::memcmp(bytes, text.data(), text.size()) == 0;
    }
    void keep(std::uint64_t current, std::string_view text, Value made) {
      scope = current;
      length = text.size();
      std::memcpy(bytes, text.data(), text.size());
      value = std::move(made);
    }
  };

  static std::size_t slotOf(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return (hash ^ (hash >> 16)) % kSlots;
  }

  std::uint64_t scope{0};  // the live scope; 0: none
  std::uint64_t lastScope{0};
  Slot<QString> texts[kSlots];
  Slot<std::optional<QDateTime>> dates[kSlots];
};

// Made on a thread's first scope, kept for the thread.
thread_local std::unique_ptr<SharedTexts> tSharedTexts;

// The shared values when a scope is live.
SharedTexts* liveSharedTexts() {
  return tSharedTexts && tSharedTexts->scope != 0 ? tSharedTexts.get() : nullptr;
}

QString fromJsonString(const boost::json::string& s) {
  const std::string_view text(s.data(), s.size());
  // The empty text stays as fromUtf8 makes it.
  SharedTexts* shared = liveSharedTexts();
  if (shared && !text.empty() && text.size() <= SharedTexts::kLongest) {
    auto& slot = shared->texts[SharedTexts::slotOf(text)];
    if (!slot.holds(shared->scope, text)) {
      slot.keep(shared->scope, text,
                QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    return slot.value;
  }
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString doubleText(double d) {
  std::string text;
  appendDoubleText(text, d);
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

bool isDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHexDigit(QChar c) {
  return isDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Null is none; a JSON number of a kind the type holds is taken as it is;
// anything else is read from its text form.
template <class T>
std::optional<T> numberOrNull(const Json& value, std::optional<T> (*parse)(QStringView)) {
  if (value.is_null()) return std::nullopt;
  if (value.is_int64()) return static_cast<T>(value.get_int64());
  if constexpr (std::is_floating_point_v<T>) {
    if (value.is_double()) return value.get_double();
  }
  return parse(Convert::textForm(value));
}

}  // namespace

const Json& Convert::valueAt(const Json& map, std::string_view key) {
  if (!map.is_object()) return kNull;
  const auto& object = map.get_object();
  const auto it = object.find(boost::json::string_view(key.data(), key.size()));
  return it == object.end() ? kNull : it->value();
}

QString Convert::textForm(const Json& value) {
  switch (value.kind()) {
    case boost::json::kind::string:
      return fromJsonString(value.get_string());
    case boost::json::kind::int64:
      return QString::number(value.get_int64());
    case boost::json::kind::uint64:
      return QString::number(value.get_uint64());
    case boost::json::kind::double_:
      return doubleText(value.get_double());
    case boost::json::kind::bool_:
      return value.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case boost::json::kind::null:
      return QStringLiteral("null");
    case boost::json::kind::array:
    case boost::json::kind::object:
      break;
  }
  return writeJsonString(value);
}

std::optional<qint64> Convert::parseInt(QStringView text) {
  const QStringView t = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
    negative = t[i] == QLatin1Char('-');
    ++i;
  }
  const bool hex = i + 1 < t.size() && t[i] == QLatin1Char('0') &&
                   (t[i + 1] == QLatin1Char('x') || t[i + 1] == QLatin1Char('X'));
  if (hex) i += 2;
  const QStringView digits = t.mid(i);
  if (digits.isEmpty()) return std::nullopt;
  for (QChar c : digits) {
    if (hex ? !isHexDigit(c) : !isDigit(c)) return std::nullopt;
  }
  const std::string ascii = digits.toLatin1().toStdString();
  if (hex) {
    // Sixteen hex digits cover the 64-bit pattern; it reads as two's complement.
    quint64 magnitude = 0;
    const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), magnitude, 16);
    if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) return std::nullopt;
    const quint64 bits = negative ? (~magnitude + 1) : magnitude;
    return static_cast<qint64>(bits);
  }
  quint64 magnitude = 0;
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), magnitude, 10);
  if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) return std::nullopt;
  constexpr quint64 kMax = static_cast<quint64>(std::numeric_limits<qint64>::max());
  if (negative) {
    if (magnitude > kMax + 1) return std::nullopt;
    return magnitude == kMax + 1 ? std::numeric_limits<qint64>::min()
                                 : -static_cast<qint64>(magnitude);
  }
  if (magnitude > kMax) return std::nullopt;
  return static_cast<qint64>(magnitude);
}

std::optional<double> Convert::parseDouble(QStringView text) {
  const QStringView t = text.trimmed();
  qsizetype i = 0;
  const auto skipDigits = [&]() {
    const qsizetype start = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    return i - start;
  };
  if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
  qsizetype mantissaDigits = skipDigits();
  if (i < t.size() && t[i] == QLatin1Char('.')) {
    ++i;
    mantissaDigits += skipDigits();
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
    ++i;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
    if (skipDigits() == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  std::string ascii = t.toLatin1().toStdString();
  // from_chars takes no leading "+".
  if (!ascii.empty() && ascii.front() == '+') ascii.erase(0, 1);
  double out = 0;
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), out);
  if (r.ptr != ascii.data() + ascii.size()) return std::nullopt;
  if (r.ec == std::errc::result_out_of_range) {
    // Overflow reads as infinity and underflow as zero, as a parser of
    // decimal text should.
    const bool negative = ascii.front() == '-';
    const bool tiny = ascii.find_first_of("eE") != std::string::npos &&
                      ascii[ascii.find_first_of("eE") + 1] == '-';
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  if (r.ec != std::errc()) return std::nullopt;
  return out;
}

bool Convert::toBool(const Json& value, std::optional<bool> defaultValue) {
  switch (value.kind()) {
    case boost::json::kind::null:
      return defaultValue.value_or(false);
    case boost::json::kind::bool_:
      return value.get_bool();
    case boost::json::kind::int64:
      return value.get_int64() == 1;
    case boost::json::kind::uint64:
      return value.get_uint64() == 1;
    case boost::json::kind::double_:
      return value.get_double() == 1.0;
    case boost::json::kind::string: {
      const auto& s = value.get_string();
      return s == "true" || s == "1";
    }
    case boost::json::kind::array:
    case boost::json::kind::object:
      break;
  }
  return false;
}

std::optional<qint64> Convert::toIntOrNull(const Json& value) {
  return numberOrNull<qint64>(value, &Convert::parseInt);
}

qint64 Convert::toIntOrZero(const Json& value) {
  return toIntOrNull(value).value_or(0);
}

std::optional<double> Convert::toDoubleOrNull(const Json& value) {
  return numberOrNull<double>(value, &Convert::parseDouble);
}

double Convert::toDoubleOrZero(const Json& value) {
  return toDoubleOrNull(value).value_or(0.0);
}

std::optional<QString> Convert::toStringOrNull(const Json& value) {
  if (value.is_null()) return std::nullopt;
  return textForm(value);
}

QString Convert::toStringOrEmpty(const Json& value, const std::optional<QString>& defaultValue) {
  if (value.is_null()) return defaultValue.value_or(QString());
  return textForm(value);
}

namespace {

std::optional<QDateTime> utcDateTime(std::string_view text) {
  const auto parsed = parseServerDateTime(text);
  if (!parsed) return std::nullopt;
  return parsed->timeSpec() == Qt::UTC ? *parsed : parsed->toUTC();
}

}  // namespace

std::optional<QDateTime> Convert::toDateTimeOrNull(const Json& value) {
  if (!value.is_string() || value.get_string().empty()) return std::nullopt;
  const auto& string = value.get_string();
  const std::string_view text(string.data(), string.size());
  SharedTexts* shared = liveSharedTexts();
  if (shared && text.size() <= SharedTexts::kLongest) {
    auto& slot = shared->dates[SharedTexts::slotOf(text)];
    if (!slot.holds(shared->scope, text)) slot.keep(shared->scope, text, utcDateTime(text));
    return slot.value;
  }
  return utcDateTime(text);
}

QDateTime Convert::toDateTimeOrNow(const Json& value, const Clock& clock) {
  if (auto parsed = toDateTimeOrNull(value)) return *parsed;
  if (!clock && tSharedNow) {
    if (!*tSharedNow) *tSharedNow = QDateTime::currentDateTime();
    return **tSharedNow;
  }
  return nowFrom(clock).toLocalTime();
}

Convert::SharedNow::SharedNow() {
  if (tSharedNow) return;
  tSharedNow = &now_;
  outermost_ = true;
  if (!tSharedTexts) tSharedTexts = std::make_unique<SharedTexts>();
  tSharedTexts->scope = ++tSharedTexts->lastScope;
}

Convert::SharedNow::~SharedNow() {
  if (!outermost_) return;
  tSharedNow = nullptr;
  tSharedTexts->scope = 0;
}

const Json& MapFields::operator()(std::string_view key) {
  if (!object_) return kNull;
  if (next_ < object_->size()) {
    const auto& entry = object_->begin()[next_];
    // Lengths first: a call to compare the bytes only for a likely match.
    const auto found = entry.key();
    if (found.size() == key.size() && std::memcmp(found.data(), key.data(), key.size()) == 0) {
      ++next_;
      return entry.value();
    }
  }
  return search(key);
}

const Json& MapFields::search(std::string_view key) {
  const boost::json::key_value_pair* entries = object_->begin();
  const std::size_t size = object_->size();
  // Keys compared by length first: most differ in it, and a map holds each
  // key once.
  const auto sameKey = [&](std::size_t i) {
    const auto k = entries[i].key();
    return k.size() == key.size() && std::memcmp(k.data(), key.data(), key.size()) == 0;
  };
  const auto foundAt = [&](std::size_t i) -> const Json& {
    next_ = i + 1;
    return entries[i].value();
  };
  // Readers skip keys they do not read, so look a few places on first.
  const std::size_t aheadEnd = std::min(size, next_ + kLookAhead);
  for (std::size_t i = next_ + 1; i < aheadEnd; ++i) {
    if (sameKey(i)) return foundAt(i);
  }
  if (size > kScannedUpTo) {
    const auto it = object_->find(boost::json::string_view(key.data(), key.size()));
    if (it == object_->end()) return kNull;
    return foundAt(static_cast<std::size_t>(it - entries));
  }
  for (std::size_t i = aheadEnd; i < size; ++i) {
    if (sameKey(i)) return foundAt(i);
  }
  for (std::size_t i = 0; i < std::min(next_, size); ++i) {
    if (sameKey(i)) return foundAt(i);
  }
  return kNull;
}

}  // namespace zunaro
