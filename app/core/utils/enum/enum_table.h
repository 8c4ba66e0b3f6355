#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "translations/translations.h"

namespace zunaro::enum_table {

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

}  // namespace zunaro::enum_table
