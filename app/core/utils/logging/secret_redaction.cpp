#include "utils/logging/secret_redaction.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <array>
#include <vector>

namespace zunaro {
namespace {

constexpr std::array<const char*, 10> kSecretWords = {
    "password", "senha",  "token",     "refresh", "secret",
    "api_key",  "apikey", "chave_api", "wallet",  "authorization"};

// Keys longer than this are not looked for between quotes: no real key is
// that long, and it keeps text full of quotes from being read quadratically.
constexpr qsizetype kMaxQuotedKey = 256;
// A percent-escape can be doubly encoded ("%2570" is "%70" is "p").
constexpr int kPercentDecodeRounds = 3;

Json redactedJson() {
  return Json(kRedactedValue);
}

int hexValue(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  return -1;
}

// Decodes each well-formed %XX and keeps every malformed one as it is, the
// way most servers read a form key; Qt instead decodes nothing of a key that
// has one malformed escape, which would hide "pass%77ord%".
QString leniently(const QString& key) {
  QByteArray bytes;
  bytes.reserve(key.size());
  const QByteArray utf8 = key.toUtf8();
  for (qsizetype i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '%' && i + 2 < utf8.size()) {
      const int high = hexValue(QLatin1Char(utf8[i + 1]));
      const int low = hexValue(QLatin1Char(utf8[i + 2]));
      if (high >= 0 && low >= 0) {
        bytes.append(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    bytes.append(utf8[i]);
  }
  return QString::fromUtf8(bytes);
}

// A form or query key names a secret when its text does, when Qt's decoding
// of it does, or when a lenient decoding (repeated, for double encoding) does.
bool isSecretFormKey(const QString& key) {
  if (isSecretKey(key)) return true;
  if (isSecretKey(QUrl::fromPercentEncoding(key.toUtf8()))) return true;
  QString decoded = key;
  for (int round = 0; round < kPercentDecodeRounds && decoded.contains(u'%'); ++round) {
    const QString next = leniently(decoded);
    if (next == decoded) break;
    if (isSecretKey(next)) return true;
    decoded = next;
  }
  return false;
}

// ---- Masking inside any text -------------------------------------------

struct Span {
  qsizetype begin;
  qsizetype end;  // one past the last masked character
};

bool isSpace(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

bool isLineBreak(QChar c) {
  return c == u'\n' || c == u'\r';
}

// Characters that end a form key when read backwards from its "=".
bool endsFormKey(QChar c) {
  switch (c.unicode()) {
    case u'&':
    case u'=':
    case u'"':
    case u'\'':
    case u',':
    case u';':
    case u'?':
    case u'{':
    case u'}':
    case u'(':
    case u')':
    case u'<':
    case u'>':
      return true;
    default:
      return isSpace(c);
  }
}

bool isHeaderKeyChar(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'_' || c == u'-' || c == u'.';
}

// RFC 6750's token characters, plus "%" for an encoded one.
bool isBearerTokenChar(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'-' || c == u'.' || c == u'_' || c == u'~' || c == u'+' || c == u'/' || c == u'=' ||
         c == u'%';
}

class TextRedactor {
 public:
  explicit TextRedactor(QStringView text) : t_(text), n_(text.size()) {}

  QString run() {
    matchBrackets();
    for (qsizetype i = 0; i < n_; ++i) {
      const QChar c = t_[i];
      if (c == u'"' || c == u'\'') quotedKeyAt(i);
      if (c == u'=') formKeyBefore(i);
      if (c == u':') headerKeyBefore(i);
      if (c == u'b' || c == u'B') bearerAt(i);
    }
    return masked();
  }

 private:
  // Brackets outside double-quoted strings, paired in one pass, so that an
  // object or list after a secret key is masked whole without rescanning.
  void matchBrackets() {
    match_.assign(static_cast<std::size_t>(n_), n_);
    std::vector<qsizetype> open;
    bool inString = false;
    for (qsizetype i = 0; i < n_; ++i) {
      const QChar c = t_[i];
      if (inString) {
        if (c == u'\\') {
          ++i;
        } else if (c == u'"') {
          inString = false;
        }
      } else if (c == u'"') {
        inString = true;
      } else if (c == u'{' || c == u'[') {
        open.push_back(i);
      } else if ((c == u'}' || c == u']') && !open.empty()) {
        match_[static_cast<std::size_t>(open.back())] = i + 1;
        open.pop_back();
      }
    }
  }

  // The end of a quoted text whose opening quote (of `width` characters) is
  // at `at`: the index of its closing quote, or n_ when it is not closed
  // (or, with a limit, not closed within it).
  qsizetype closingQuote(qsizetype at, bool escapedQuote, qsizetype limit) const {
    const QChar quote = t_[at + (escapedQuote ? 1 : 0)];
    const qsizetype stop = std::min(n_, limit);
    for (qsizetype i = at + (escapedQuote ? 2 : 1); i < stop; ++i) {
      if (escapedQuote) {
        if (t_[i] == u'\\' && i + 1 < n_ && t_[i + 1] == quote) return i;
      } else if (t_[i] == u'\\') {
        ++i;
      } else if (t_[i] == quote) {
        return i;
      }
    }
    return n_;
  }

  static QString unescaped(QStringView raw) {
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
      if (raw[i] != u'\\' || i + 1 >= raw.size()) {
        out += raw[i];
        continue;
      }
      const QChar next = raw[++i];
      if (next == u'u' && i + 4 < raw.size()) {
        bool ok = false;
        const ushort unit = raw.mid(i + 1, 4).toUShort(&ok, 16);
        if (ok) {
          out += QChar(unit);
          i += 4;
          continue;
        }
      }
      out += next;
    }
    return out;
  }

  // "key": value, with the key in double or single quotes, or in escaped
  // double quotes (JSON inside a JSON string).
  void quotedKeyAt(qsizetype at) {
    // After a backslash the quote may open an escaped key or a plain one.
    if (t_[at] == u'"' && at > 0 && t_[at - 1] == u'\\') quotedKeyAt(at, true);
    quotedKeyAt(at, false);
  }

  void quotedKeyAt(qsizetype at, bool escaped) {
    const qsizetype open = escaped ? at - 1 : at;
    const qsizetype width = escaped ? 2 : 1;
    const qsizetype close = closingQuote(open, escaped, open + width + kMaxQuotedKey);
    if (close >= n_) return;
    const QStringView raw = t_.mid(open + width, close - open - width);
    qsizetype i = close + width;
    while (i < n_ && isSpace(t_[i])) ++i;
    if (i >= n_ || t_[i] != u':') return;
    if (!isSecretKey(raw) && !isSecretKey(unescaped(raw))) return;
    ++i;
    while (i < n_ && isSpace(t_[i])) ++i;
    maskValueAt(i);
  }

  void maskValueAt(qsizetype i) {
    if (i >= n_) return;
    const QChar c = t_[i];
    if (c == u'"' || c == u'\'' || (c == u'\\' && i + 1 < n_ && t_[i + 1] == u'"')) {
      const bool escaped = c == u'\\';
      const qsizetype width = escaped ? 2 : 1;
      mask(i + width, closingQuote(i, escaped, n_));
      return;
    }
    if (c == u'{' || c == u'[') {
      mask(i, match_[static_cast<std::size_t>(i)]);
      return;
    }
    qsizetype end = i;
    while (end < n_ && t_[end] != u',' && t_[end] != u'}' && t_[end] != u']' &&
           !isLineBreak(t_[end])) {
      ++end;
    }
    mask(i, end);
  }

  // key=value: the value runs to the next "&" or line break.
  void formKeyBefore(qsizetype equals) {
    qsizetype begin = equals;
    while (begin > 0 && !endsFormKey(t_[begin - 1])) --begin;
    if (begin == equals) return;
    if (!isSecretFormKey(t_.mid(begin, equals - begin).toString())) return;
    qsizetype end = equals + 1;
    while (end < n_ && t_[end] != u'&' && !isLineBreak(t_[end])) ++end;
    mask(equals + 1, end);
  }

  // Key: value, as in a header line: the value runs to the line's end.
  void headerKeyBefore(qsizetype colon) {
    qsizetype keyEnd = colon;
    while (keyEnd > 0 && (t_[keyEnd - 1] == u' ' || t_[keyEnd - 1] == u'\t')) --keyEnd;
    qsizetype begin = keyEnd;
    while (begin > 0 && isHeaderKeyChar(t_[begin - 1])) --begin;
    if (begin == keyEnd || !isSecretKey(t_.mid(begin, keyEnd - begin))) return;
    qsizetype i = colon + 1;
    while (i < n_ && (t_[i] == u' ' || t_[i] == u'\t')) ++i;
    qsizetype end = i;
    while (end < n_ && !isLineBreak(t_[end])) ++end;
    mask(i, end);
  }

  // "Bearer <token>", also with the space encoded as "+" or "%20".
  void bearerAt(qsizetype at) {
    static constexpr QLatin1String kBearer("bearer");
    if (!t_.mid(at, kBearer.size()).startsWith(kBearer, Qt::CaseInsensitive)) return;
    qsizetype i = at + kBearer.size();
    const qsizetype separatorStart = i;
    while (i < n_) {
      if (t_[i] == u' ' || t_[i] == u'\t' || t_[i] == u'+') {
        ++i;
      } else if (t_.mid(i, 3) == QLatin1String("%20")) {
        i += 3;
      } else {
        break;
      }
    }
    if (i == separatorStart) return;
    qsizetype end = i;
    while (end < n_ && isBearerTokenChar(t_[end])) ++end;
    mask(i, end);
  }

  void mask(qsizetype begin, qsizetype end) {
    if (end > begin) spans_.push_back({begin, end});
  }

  QString masked() {
    if (spans_.empty()) return t_.toString();
    std::sort(spans_.begin(), spans_.end(),
              [](const Span& a, const Span& b) { return a.begin < b.begin; });
    QString out;
    out.reserve(n_);
    qsizetype copied = 0;
    for (std::size_t k = 0; k < spans_.size();) {
      const qsizetype begin = spans_[k].begin;
      qsizetype end = spans_[k].end;
      for (++k; k < spans_.size() && spans_[k].begin <= end; ++k) {
        end = std::max(end, spans_[k].end);
      }
      out += t_.mid(copied, begin - copied);
      out += QLatin1String(kRedactedValue);
      copied = end;
    }
    out += t_.mid(copied);
    return out;
  }

  QStringView t_;
  qsizetype n_;
  std::vector<qsizetype> match_;
  std::vector<Span> spans_;
};

// A clean form: key=value pairs of unreserved characters and well-formed
// percent-escapes only. Anything else is read as text.
bool isCleanForm(const QByteArray& body) {
  if (body.isEmpty() || !body.contains('=')) return false;
  for (const QByteArray& pair : body.split('&')) {
    if (pair.count('=') != 1 || pair.startsWith('=')) return false;
    for (qsizetype i = 0; i < pair.size(); ++i) {
      const char c = pair[i];
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                         c == '+' || c == '*' || c == '=';
      if (plain) continue;
      if (c != '%' || i + 2 >= pair.size() || hexValue(QLatin1Char(pair[i + 1])) < 0 ||
          hexValue(QLatin1Char(pair[i + 2])) < 0) {
        return false;
      }
      i += 2;
    }
  }
  return true;
}

}  // namespace

bool isSecretKey(QStringView key) {
  for (const char* word : kSecretWords) {
    if (key.contains(QLatin1String(word), Qt::CaseInsensitive)) return true;
  }
  // "X-Api-Key", "chave-api": a hyphen where the words have an underscore.
  if (key.contains(u'-')) {
    QString underscored = key.toString();
    underscored.replace(u'-', u'_');
    return isSecretKey(underscored);
  }
  return false;
}

QString redactSecretsInText(QStringView text) {
  return TextRedactor(text).run();
}

Json redactSecrets(const Json& value) {
  if (value.is_object()) {
    JsonObject out;
    out.reserve(value.get_object().size());
    for (const auto& entry : value.get_object()) {
      const QString key =
          QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size()));
      // A key is text too: "password=x" as a key must not keep its x.
      const QString shownKey = redactSecretsInText(key);
      const std::string keyBytes = shownKey.toStdString();
      out[keyBytes] = isSecretKey(key) ? redactedJson() : redactSecrets(entry.value());
    }
    return out;
  }
  if (value.is_array()) {
    JsonArray out;
    out.reserve(value.get_array().size());
    for (const auto& item : value.get_array()) out.push_back(redactSecrets(item));
    return out;
  }
  if (value.is_string()) {
    const auto& s = value.get_string();
    const QString text = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    const QString shown = redactSecretsInText(text);
    if (shown != text) return jsonString(shown);
  }
  return value;
}

QUrlQuery redactQuery(const QUrlQuery& query) {
  QUrlQuery out;
  for (const auto& item : query.queryItems(QUrl::FullyEncoded)) {
    out.addQueryItem(item.first, isSecretFormKey(item.first) ? QString::fromLatin1(kRedactedValue)
                                                             : item.second);
  }
  return out;
}

QUrl redactUrl(const QUrl& url) {
  QUrl out = url;
  out.setPassword(QString());
  if (url.hasQuery()) out.setQuery(redactQuery(QUrlQuery(url)));
  return out;
}

QString redactBodyText(const QByteArray& body) {
  if (auto json = parseJson(body)) return writeJsonString(redactSecrets(*json));
  if (isCleanForm(body)) {
    const QString form =
        redactQuery(QUrlQuery(QString::fromUtf8(body))).toString(QUrl::FullyEncoded);
    // A value may still carry a bearer token.
    return redactSecretsInText(form);
  }
  return redactSecretsInText(QString::fromUtf8(body));
}

}  // namespace zunaro
