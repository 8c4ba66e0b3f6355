/*
 * Turns audit log entries into the text and colours shown to the user. For an entry, titleFor
 * gives the heading, buildDetails the lines below it, actionColor the tint, and shouldSuppress
 * tells whether the entry is mere noise. Details come from the list of changes for updates, and
 * from the JSON snapshot for creations, deletions and transfers. Snapshot values are read through
 * textAt and readNumber, which turn missing keys and nulls into empty optionals, so a line is
 * built from whatever parts are present. The functions keep no state besides lookup tables and
 * patterns built on first use.
 */
#include "pages/order/audit_log_wording.h"

#include <QHash>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "utils/quantity_formatter.h"

namespace zunaro::audit_log_wording {
namespace {

using Entity = AuditLogEntityTypeEnum;
using Action = AuditLogActionEnum;

QString tr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

QString money(double value) {
  return CurrencyInputMask::formatDouble(value);
}

// Gives empty text for anything but a string. The size is passed explicitly because JSON text may
// hold embedded null characters.
QString textOf(const Json& value) {
  if (value.is_string()) {
    const auto& text = value.as_string();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
  }
  return {};
}

// A missing key and a JSON null both give nullopt, but an empty string comes back as present and
// empty, which is why callers also test isEmpty.
std::optional<QString> textAt(const JsonObject& map, std::string_view key) {
  const Json* value = map.if_contains(key);
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_string()) return textOf(*value);
  return Convert::textForm(*value);
}

// The default text form: text as it is, numbers as decoded (a whole
// number without its decimal part), anything else as JSON.
QString plainText(const Json& value) {
  if (value.is_string()) return textOf(value);
  if (value.is_int64()) return QString::number(value.as_int64());
  if (value.is_uint64()) return QString::number(value.as_uint64());
  if (value.is_double()) {
    const double number = value.as_double();
    // Whole doubles lose their decimal part: 3.0 reads "3", while 2.5 stays "2.5". The bound lies
    // just under 2^53, up to which a double holds every whole number exactly, and it also keeps
    // the cast to qint64 in range.
    if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 9.0e15) {
      return QString::number(qint64(number));
    }
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 reads "0.3".
    return QString::number(number, 'g', 15);
  }
  return Convert::textForm(value);
}

// Amounts may arrive as JSON numbers or as text, so strings are parsed too. Null is answered
// before the parse so that it counts as no value rather than as text.
std::optional<double> numberOf(const Json& value) {
  if (value.is_number()) return value.to_number<double>();
  if (value.is_null()) return std::nullopt;
  return Convert::parseDouble(value.is_string() ? textOf(value) : Convert::textForm(value));
}

// Fields listed here are shown as currency by formatChangeValue. A percentage such as
// service_percentage is left out and keeps its plain number.
bool isMoneyField(const QString& field) {
  static const QStringList fields = {
      QStringLiteral("value"),          QStringLiteral("cost"),
      QStringLiteral("discount"),       QStringLiteral("couvert_value"),
      QStringLiteral("delivery_value"), QStringLiteral("tax_value"),
      QStringLiteral("extra_value"),    QStringLiteral("cash_change_value")};
  return fields.contains(field);
}

const QRegularExpression& datePrefix() {
  static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}"));
  return re;
}
const QRegularExpression& tzOffset() {
  static const QRegularExpression re(QStringLiteral("[+-]\\d{2}:?\\d{2}$"));
  return re;
}
const QRegularExpression& hasTimePart() {
  static const QRegularExpression re(QStringLiteral("\\d{2}:\\d{2}"));
  return re;
}

}  // namespace

QRgb actionColor(std::optional<AuditLogActionEnum> action) {
  // An entry without a known action gets the same neutral grey as the fallback at the end.
  if (!action) return 0xFF757575;
  switch (*action) {
    case Action::created:
      return 0xFF2E7D32;
    case Action::updated:
      return 0xFFB26A00;
    case Action::deleted:
      return 0xFFC62828;
    case Action::transferredIn:
    case Action::transferredOut:
      return 0xFF1565C0;
  }
  return 0xFF757575;
}

// True only for an update in which every change is to order_id. Changes to order_id and amount
// together keep the entry visible, and so does an update with no changes at all.
bool shouldSuppress(const AuditLog& entry) {
  if (entry.action != Action::updated || entry.changes.empty()) return false;
  for (const AuditLogChange& change : entry.changes) {
    if (change.field != QLatin1String("order_id")) return false;
  }
  return true;
}

// Joins an entity word and a verb into a translation key: orderItem with deleted gives
// "audit_log_title_item_deleted". Transfers give nullopt because titleFor words them itself for
// order items; for another entity a transfer therefore ends with an empty title.
std::optional<QString> titleKey(std::optional<AuditLogEntityTypeEnum> entity,
                                std::optional<AuditLogActionEnum> action) {
  if (!entity || !action) return std::nullopt;
  const char* name = nullptr;
  switch (*entity) {
    case Entity::order:
      name = "order";
      break;
    case Entity::orderItem:
      name = "item";
      break;
    case Entity::additional:
      name = "additional";
      break;
    case Entity::flavor:
      name = "flavor";
      break;
    case Entity::option:
      name = "option";
      break;
    case Entity::payment:
      name = "payment";
      break;
  }
  const char* verb = nullptr;
  switch (*action) {
    case Action::created:
      verb = "created";
      break;
    case Action::updated:
      verb = "updated";
      break;
    case Action::deleted:
      verb = "deleted";
      break;
    case Action::transferredIn:
    case Action::transferredOut:
      return std::nullopt;
  }
  if (!name || !verb) return std::nullopt;
  return QStringLiteral("audit_log_title_%1_%2").arg(QLatin1String(name), QLatin1String(verb));
}

QString titleFor(const AuditLog& entry) {
  if (entry.entityType == Entity::orderItem &&
      (entry.action == Action::transferredIn || entry.action == Action::transferredOut)) {
    const bool in = entry.action == Action::transferredIn;
    std::optional<QString> name;
    // The snapshot names the other order of the move: the source for an incoming transfer, the
    // destination for an outgoing one. Without a name, the shorter title that mentions no order is
    // used.
    if (entry.snapshot) name = textAt(*entry.snapshot, in ? "from_order_name" : "to_order_name");
    if (name && !name->isEmpty()) {
      QString title = tr(in ? "audit_log_title_item_transferred_in_from"
                            : "audit_log_title_item_transferred_out_to");
      // The translated text marks the place of the order's name with '#', so translations of these
      // two titles must keep that character.
      return title.replace(QLatin1Char('#'), *name);
    }
    return tr(in ? "audit_log_title_item_transferred_in" : "audit_log_title_item_transferred_out");
  }
  const std::optional<QString> key = titleKey(entry.entityType, entry.action);
  return key ? Translations::tr(*key) : QString();
}

// Each changed field gives one "label: before → after" line, a creation or deletion at most one
// line, and a transfer one line for each item that can be described. An entry without an action
// gives an empty list.
QStringList buildDetails(const AuditLog& entry) {
  QStringList lines;
  if (!entry.action) return lines;
  switch (*entry.action) {
    case Action::updated:
      for (const AuditLogChange& change : entry.changes) {
        lines.append(fieldLabel(change.field) + QStringLiteral(": ") +
                     formatChangeValue(change.field, change.before) + QStringLiteral(" → ") +
                     formatChangeValue(change.field, change.after));
      }
      break;
    case Action::created:
    case Action::deleted:
      if (auto line = snapshotLine(entry.entityType, entry.snapshot)) lines.append(*line);
      break;
    case Action::transferredIn:
    case Action::transferredOut:
      lines = transferredItemsLines(entry.snapshot);
      break;
  }
  return lines;
}

std::optional<double> readNumber(const JsonObject& map, std::string_view key) {
  const Json* value = map.if_contains(key);
  if (!value) return std::nullopt;
  return numberOf(*value);
}

// Picks the wording by entity, since each kind of snapshot has its own keys. Nullopt means there
// is nothing to show, and buildDetails then adds no line.
std::optional<QString> snapshotLine(std::optional<AuditLogEntityTypeEnum> entity,
                                    const std::optional<JsonObject>& snapshot) {
  if (!snapshot || !entity) return std::nullopt;
  switch (*entity) {
    case Entity::orderItem:
    case Entity::additional:
    case Entity::flavor:
      return amountNameValueLine(*snapshot);
    case Entity::option:
      return optionLine(*snapshot);
    case Entity::payment: {
      const std::optional<double> value = readNumber(*snapshot, "value");
      if (!value) return std::nullopt;
      return money(*value);
    }
    case Entity::order: {
      const std::optional<QString> name = textAt(*snapshot, "name");
      // An order with a missing or empty name falls back to its id, so id "42" reads "#42".
      if (name && !name->isEmpty()) return *name;
      if (const std::optional<QString> id = textAt(*snapshot, "id")) {
        return QStringLiteral("#") + *id;
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Builds lines like "2x Suco (price)". An amount of exactly 1 is left out, but 0 or 0.5 is shown.
// Missing parts are skipped without stray spaces, so a map with only a value gives just the price
// in brackets, and one with nothing usable gives nullopt.
std::optional<QString> amountNameValueLine(const JsonObject& map) {
  QStringList parts;
  const std::optional<double> amount = readNumber(map, "amount");
  if (amount && *amount != 1.0) parts.append(QuantityFormatter::format(*amount) + u'x');
  const QString name = textAt(map, "name").value_or(QString());
  if (!name.isEmpty()) parts.append(name);
  QString line = parts.join(u' ');
  if (const std::optional<double> value = readNumber(map, "value")) {
    const QString price = u'(' + money(*value) + u')';
    line = line.isEmpty() ? price : line + u' ' + price;
  }
  if (line.isEmpty()) return std::nullopt;
  return line;
}

// Builds lines like "2x Molho: Barbecue (+price)". Unlike the value in amountNameValueLine, an
// extra of zero is left out, as it adds nothing to the price.
std::optional<QString> optionLine(const JsonObject& map) {
  QString line;
  const std::optional<double> amount = readNumber(map, "amount");
  if (amount && *amount != 1.0) line += QuantityFormatter::format(*amount) + QStringLiteral("x ");
  const QString group = textAt(map, "group_name").value_or(QString());
  if (!group.isEmpty()) line += group + QStringLiteral(": ");
  const QString option = textAt(map, "option_name").value_or(QString());
  if (!option.isEmpty()) line += option;
  const std::optional<double> extra = readNumber(map, "extra_value");
  if (extra && *extra != 0.0) line += QStringLiteral(" (+") + money(*extra) + u')';
  // The pieces carry their own separators, so trimming removes what is left at the ends when some
  // are missing: an amount alone gives "2x " and becomes "2x".
  line = line.trimmed();
  if (line.isEmpty()) return std::nullopt;
  return line;
}

QStringList transferredItemsLines(const std::optional<JsonObject>& snapshot) {
  QStringList lines;
  if (!snapshot) return lines;
  const Json* items = snapshot->if_contains("items");
  // A snapshot without an items array gives no lines. Within the array, entries that are not
  // objects are passed over and the rest still listed.
  if (!items || !items->is_array()) return lines;
  for (const Json& item : items->as_array()) {
    if (!item.is_object()) continue;
    if (auto line = amountNameValueLine(item.as_object())) lines.append(*line);
  }
  return lines;
}

// The table is built on the first call and stores translation keys, not translated text, so the
// translation is looked up anew at each call. A field missing from the table is shown under its
// raw name.
QString fieldLabel(const QString& field) {
  static const QHash<QString, QString> keys = [] {
    QHash<QString, QString> map;
    for (const char* name : {"amount",
                             "cost",
                             "observations",
                             "name",
                             "discount",
                             "service_percentage",
                             "couvert_value",
                             "status",
                             "delivery_value",
                             "payment_method_id",
                             "tax_value",
                             "extra_value",
                             "peoples_couvert",
                             "address",
                             "is_open",
                             "attendant_id",
                             "event_date",
                             "order_type",
                             "client_id",
                             "table_ref",
                             "needs_cleaning",
                             "is_printed",
                             "is_locked",
                             "discount_type",
                             "origin",
                             "cash_change_value",
                             "cancel_observations",
                             "kds_status"}) {
      map.insert(QString::fromLatin1(name),
                 QStringLiteral("audit_log_field_") + QLatin1String(name));
    }
    map.insert(QStringLiteral("is_credit"), QStringLiteral("audit_log_field_is_credit"));
    // Both credit fields share one label, which is why they are entered by hand instead of through
    // the loop, where the key follows from the field name.
    map.insert(QStringLiteral("is_credit_paid"), QStringLiteral("audit_log_field_is_credit"));
    return map;
  }();
  const auto found = keys.constFind(field);
  return found == keys.constEnd() ? field : Translations::tr(*found);
}

// Both field and value must match, because the same value occurs under several fields: "pending"
// and "canceled" belong to status and to kds_status. A pair not listed gives nullopt, and the
// caller then shows the value as it stands.
std::optional<QString> enumLabel(const QString& field, const QString& value) {
  struct Row {
    const char* field;
    const char* value;
    const char* key;
  };
  static constexpr Row rows[] = {
      {"order_type", "local", "local"},
      {"order_type", "table", "mesa"},
      {"order_type", "delivery", "delivery"},
      {"order_type", "withdrawal", "retirada"},
      {"status", "opened", "aberto"},
      {"status", "closed", "fechado"},
      {"status", "canceled", "cancelado"},
      {"status", "pending", "pendente"},
      {"discount_type", "fixed", "audit_log_value_fixed"},
      {"discount_type", "percent", "audit_log_value_percent"},
      {"origin", "system", "sistema"},
      {"origin", "online_menu", "cardapio_digital"},
      {"kds_status", "pending", "pendente"},
      {"kds_status", "preparing", "preparando"},
      {"kds_status", "ready", "pronto"},
      {"kds_status", "canceled", "cancelado"},
  };
  for (const Row& row : rows) {
    if (field == QLatin1String(row.field) && value == QLatin1String(row.value)) {
      return tr(row.key);
    }
  }
  return std::nullopt;
}

// Checks only the first ten characters, so text that merely starts like a date passes too;
// parseAsUtc has the final say on whether it is one.
bool looksLikeDate(const QString& text) {
  return text.size() >= 10 && datePrefix().match(text).hasMatch();
}

QDateTime parseAsUtc(const QString& text) {
  QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!parsed.isValid()) return {};
  // A time with its own zone mark is already a definite moment and must not be reinterpreted.
  if (text.endsWith(u'Z') || tzOffset().match(text).hasMatch()) return parsed;
  // A bare date stays at local midnight. Read as UTC it would slip a day west of Greenwich:
  // "2024-05-10" would show as 09/05/2024 21:00 at UTC-3. With a time, "2024-05-10T14:30:00" is
  // taken as UTC and shows there as 11:30.
  if (!hasTimePart().match(text).hasMatch()) return parsed;
  // A date and time without a zone: the server's wall clock is UTC.
  return QDateTime(parsed.date(), parsed.time(), QTimeZone::utc());
}

// The order of the tests matters. Null and booleans are settled first, since neither should reach
// the number or text handling. Money comes before plain text so that a price is not shown as a
// bare number, and an unreadable amount falls through to be shown as text. Enum labels are tried
// before dates.
QString formatChangeValue(const QString& field, const Json& value) {
  if (value.is_null()) return QStringLiteral("—");
  if (value.is_bool()) return tr(value.as_bool() ? "sim" : "nao");
  if (isMoneyField(field)) {
    if (const std::optional<double> number = numberOf(value)) return money(*number);
  }
  const QString text = plainText(value);
  if (const std::optional<QString> label = enumLabel(field, text)) return *label;
  // Only JSON strings are tried as dates, and one that does not parse is returned unchanged, so
  // free text beginning with digits is not lost.
  if (value.is_string() && looksLikeDate(text)) {
    const QDateTime moment = parseAsUtc(text);
    if (moment.isValid()) {
      return moment.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    }
  }
  return text;
}

}  // namespace zunaro::audit_log_wording
