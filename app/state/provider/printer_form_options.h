#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "translations/translations.h"

namespace zunaro {

// One choice of a printer form's dropdown: what it shows and what it stores.
struct PrinterOptionItem {
  QString label;
  QString value;

  bool operator==(const PrinterOptionItem&) const = default;
};

// The lists the printer forms choose from, and how a stored value finds its
// item.
struct PrinterFormOptions {
  // "58mm" and "80mm".
  static QList<PrinterOptionItem> paperItems() {
    return {{QStringLiteral("58mm"), QStringLiteral("58mm")},
            {QStringLiteral("80mm"), QStringLiteral("80mm")}};
  }
  // Normal, medium and big, with translated labels.
  static QList<PrinterOptionItem> fontSizeItems() {
    return {{Translations::tr(QStringLiteral("normal")), QStringLiteral("small")},
            {Translations::tr(QStringLiteral("medio")), QStringLiteral("medium")},
            {Translations::tr(QStringLiteral("grande")), QStringLiteral("big")}};
  }
  // The same with the local form's fixed labels.
  static QList<PrinterOptionItem> fixedFontSizeItems() {
    return {{QStringLiteral("Normal"), QStringLiteral("small")},
            {QStringLiteral("Médio"), QStringLiteral("medium")},
            {QStringLiteral("Grande"), QStringLiteral("big")}};
  }
  // Low, normal and high: the names of PrinterSpeedEnum.
  static QList<PrinterOptionItem> speedItems() {
    return {{Translations::tr(QStringLiteral("baixa")), QStringLiteral("low")},
            {Translations::tr(QStringLiteral("normal")), QStringLiteral("normal")},
            {Translations::tr(QStringLiteral("alta")), QStringLiteral("high")}};
  }

  // The item holding `value`; none when no item does.
  static std::optional<PrinterOptionItem> find(const QList<PrinterOptionItem>& items,
                                               const QString& value) {
    for (const PrinterOptionItem& item : items) {
      if (item.value == value) return item;
    }
    return std::nullopt;
  }
  // The item holding `value`, else the one at `fallback`.
  static PrinterOptionItem findOr(const QList<PrinterOptionItem>& items, const QString& value,
                                  qsizetype fallback) {
    if (auto found = find(items, value)) return *found;
    return items.at(fallback);
  }
};

}  // namespace zunaro
