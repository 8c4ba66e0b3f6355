#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

#include "translations/translations.h"

namespace zunaro {

// Names an enumeration's table and the type name of its text form. Each enum
// header specialises it right after its table, deriving from
// enum_table::Traits; the generic toWire/labelKey/toString below then serve it.
template <class E>
struct EnumTraits;

namespace enum_table {

// One member of an enumeration: its name in code, its wire string and the
// translation key of its label (empty when the member has none). Tables list
// members in declaration order, so a member's index is its position.
template <class E>
struct Entry {
  E value;
  std::string_view name;
  std::string_view wire;
  std::string_view labelKey{};
};

inline QString text(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

template <class E, std::size_t N>
const Entry<E>& entry(const std::array<Entry<E>, N>& table, E value) {
  return table[static_cast<std::size_t>(value)];
}

template <class E, std::size_t N>
std::optional<E> byWire(const std::array<Entry<E>, N>& table, QStringView wire) {
  for (const Entry<E>& e : table) {
    if (wire == QLatin1String(e.wire.data(), static_cast<qsizetype>(e.wire.size()))) return e.value;
  }
  return std::nullopt;
}

template <class E, std::size_t N>
std::optional<E> byName(const std::array<Entry<E>, N>& table, QStringView name) {
  for (const Entry<E>& e : table) {
    if (name == QLatin1String(e.name.data(), static_cast<qsizetype>(e.name.size()))) return e.value;
  }
  return std::nullopt;
}

// The member's label in the current language (its key while no window is
// up to give a language).
template <class E, std::size_t N>
QString label(const std::array<Entry<E>, N>& table, E value) {
  return Translations::tr(text(entry(table, value).labelKey));
}

// The text form used in logs: "TypeName.member".
template <class E, std::size_t N>
QString textForm(std::string_view typeName, const std::array<Entry<E>, N>& table, E value) {
  return text(typeName) + QLatin1Char('.') + text(entry(table, value).name);
}

// A type name given as a template argument ("OrderTypeEnum").
template <std::size_t N>
struct TypeName {
  char chars[N]{};
  constexpr TypeName(const char (&s)[N]) { std::copy_n(s, N, chars); }
  constexpr std::string_view view() const { return {chars, N - 1}; }
};

// Whether an enumeration's wire text ever leaves the machine.
enum class Sending { sent, neverSent };

template <TypeName Name, const auto& Table, Sending S = Sending::sent>
struct Traits {
  static constexpr std::string_view typeName = Name.view();
  static constexpr const auto& table = Table;
  static constexpr bool sent = S == Sending::sent;
};

template <class E>
concept Tabled = std::is_enum_v<E> && requires {
  EnumTraits<E>::table;
  EnumTraits<E>::typeName;
};

template <class T>
constexpr bool everyMemberLabelled(const T& table) {
  return std::all_of(table.begin(), table.end(), [](const auto& e) { return !e.labelKey.empty(); });
}

// Members carry translated labels.
template <class E>
concept Labelled = Tabled<E> && everyMemberLabelled(EnumTraits<E>::table);

template <class E>
concept Sent = Tabled<E> && EnumTraits<E>::sent;

template <Tabled E>
const Entry<E>& entry(E value) {
  return entry(EnumTraits<E>::table, value);
}

template <Tabled E>
std::optional<E> fromWire(QStringView wire) {
  return byWire(EnumTraits<E>::table, wire);
}

template <Tabled E>
std::optional<E> fromName(QStringView name) {
  return byName(EnumTraits<E>::table, name);
}

// The member of that wire text; nothing for no text.
template <Tabled E>
std::optional<E> fromOptionalWire(const std::optional<QString>& wire) {
  if (!wire) return std::nullopt;
  return fromWire<E>(*wire);
}

// The member of that name (or wire text); `fallback` for any other text.
template <Tabled E>
E fromNameOr(QStringView name, E fallback) {
  return fromName<E>(name).value_or(fallback);
}
template <Tabled E>
E fromWireOr(QStringView wire, E fallback) {
  return fromWire<E>(wire).value_or(fallback);
}

template <Labelled E>
QString label(E value) {
  return label(EnumTraits<E>::table, value);
}

// The label of a member, or nothing for no member.
template <Labelled E>
std::optional<QString> label(const std::optional<E>& value) {
  if (!value) return std::nullopt;
  return label(*value);
}

}  // namespace enum_table

// The text the server sends and receives.
template <enum_table::Sent E>
QString toWire(E v) {
  return enum_table::text(enum_table::entry(v).wire);
}

// Translation key of the member's label.
template <enum_table::Labelled E>
QString labelKey(E v) {
  return enum_table::text(enum_table::entry(v).labelKey);
}

// The text form used in logs: "TypeName.member".
template <enum_table::Tabled E>
QString toString(E v) {
  return enum_table::textForm(EnumTraits<E>::typeName, EnumTraits<E>::table, v);
}

}  // namespace zunaro
