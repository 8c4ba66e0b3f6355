/*
 * Keeps a table of secret texts and replaces them in log text while somebody holds them. hold()
 * stores a cleaned list under a new id and returns a Hold for that id; when the Hold ends, the
 * list is erased and mask() stops looking for it. Each Hold points weakly at the table, so it may
 * end after the registry does. secretValuesIn() gathers the texts under secret keys in a body.
 */
#include "utils/logging/held_secrets.h"

#include <QUrl>

#include <algorithm>
#include <utility>

#include "utils/logging/secret_redaction.h"

namespace zunaro {

// Each hold has its own entry, so when two hold the same value, ending one leaves it masked for
// the other. Ids start at 1; 0 marks a Hold without an entry.
struct HeldSecrets::Hold::State {
  std::map<quint64, QStringList> held;
  quint64 nextId{1};
};

HeldSecrets::Hold::Hold(Hold&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

HeldSecrets::Hold& HeldSecrets::Hold::operator=(Hold&& other) noexcept {
  if (this != &other) {
    // The old entry must go before its id is overwritten, or nothing could erase it and its values
    // would stay masked.
    release();
    state_ = std::move(other.state_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

HeldSecrets::Hold::~Hold() {
  release();
}

void HeldSecrets::Hold::release() {
  if (const std::shared_ptr<State> state = state_.lock()) state->held.erase(id_);
  state_.reset();
  id_ = 0;
}

HeldSecrets::HeldSecrets() : state_(std::make_shared<Hold::State>()) {}

HeldSecrets::Hold HeldSecrets::hold(const QStringList& values) {
  QStringList kept;
  for (const QString& value : values) {
    if (!value.isEmpty() && !kept.contains(value)) kept.append(value);
  }
  if (kept.isEmpty()) return {};
  const quint64 id = state_->nextId++;
  state_->held.emplace(id, std::move(kept));
  return Hold(state_, id);
}

bool HeldSecrets::isEmpty() const {
  return state_->held.empty();
}

namespace {

// JSON's escaping as a PHP server writes it by default: "/" escaped and
// everything beyond ASCII as \uXXXX.
QString heldAsciiJson(const QString& value, bool upperHex) {
  QString out;
  for (const QChar c : value) {
    const char16_t u = c.unicode();
    if (u == u'"' || u == u'\\' || u == u'/') {
      out += u'\\';
      out += c;
    } else if (u < 0x20 || u > 0x7E) {
      const QString hex = QStringLiteral("%1").arg(uint(u), 4, 16, QLatin1Char('0'));
      out += QStringLiteral("\\u") + (upperHex ? hex.toUpper() : hex);
    } else {
      out += c;
    }
  }
  return out;
}

// Every way a value may be written in an entry.
QStringList heldForms(const QString& value) {
  QStringList forms{value};
  const auto add = [&forms](const QString& form) {
    if (!form.isEmpty() && !forms.contains(form)) forms.append(form);
  };
  QString json = writeJsonString(jsonString(value));
  // Drops the surrounding quotes, since the value may stand inside a longer string.
  add(json.mid(1, json.size() - 2));
  add(heldAsciiJson(value, false));
  add(heldAsciiJson(value, true));
  const QString percent = QString::fromLatin1(QUrl::toPercentEncoding(value));
  add(percent);
  // Form encoding writes a space as "+": "a b" is looked for as "a%20b" and as "a+b".
  add(QString(percent).replace(QStringLiteral("%20"), QStringLiteral("+")));
  return forms;
}

}  // namespace

QString HeldSecrets::mask(const QString& text) const {
  if (state_->held.empty()) return text;
  // Longer forms first, so a value held inside another is not masked half.
  QStringList forms;
  for (const auto& [id, values] : state_->held) {
    for (const QString& value : values) forms += heldForms(value);
  }
  std::sort(forms.begin(), forms.end(),
            [](const QString& a, const QString& b) { return a.size() > b.size(); });
  QString out = text;
  const QString masked = QString::fromLatin1(kRedactedValue);
  for (const QString& form : forms) out.replace(form, masked);
  return out;
}

namespace {

// underSecret is handed down, so strings at any depth below a secret key are collected, whatever
// their own keys are.
void collectHeldValues(const Json& value, bool underSecret, QStringList& out) {
  if (value.is_object()) {
    for (const auto& member : value.get_object()) {
      const QString key = QString::fromUtf8(member.key().data(), qsizetype(member.key().size()));
      collectHeldValues(member.value(), underSecret || isSecretKey(key), out);
    }
  } else if (value.is_array()) {
    for (const Json& element : value.get_array()) collectHeldValues(element, underSecret, out);
  } else if (underSecret && value.is_string()) {
    const auto& text = value.get_string();
    out.append(QString::fromUtf8(text.data(), qsizetype(text.size())));
  }
}

}  // namespace

HeldSecrets& heldSecretsForLogs() {
  static HeldSecrets held;
  return held;
}

QStringList secretValuesIn(const Json& body) {
  QStringList values;
  collectHeldValues(body, false, values);
  return values;
}

}  // namespace zunaro
