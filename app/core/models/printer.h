#pragma once

#include "utils/enum/print_locale_enum.h"
#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zunaro {

// One receipt or kitchen printer: a network printer of the company (from the
// server), a local spooler queue or a Bluetooth LE printer (both kept on the
// machine), told apart by `printerType`.
class Printer {
 public:
  static constexpr int kDefaultChunkSize = 128;

  qint64 id{};  // network: the server's id; local: creation time in ms; Bluetooth: 0
  QString printerName;
  std::optional<QString> printerCustomName{QString()};
  QString printerAddress;
  QString printerPort;
  QString printerType;  // "network", "local" or "bluetooth"
  QString printerSize;  // "58mm" or "80mm"
  qint64 companyId{};
  QDateTime createdAt{QDateTime::currentDateTime()};
  QDateTime updatedAt{QDateTime::currentDateTime()};
  std::optional<QDateTime> deletedAt;
  QString platform;
  QString printerFontSize{QStringLiteral("small")};
  QString printerFontSizeKitchen{QStringLiteral("small")};
  QString printerFontSizeCompanyName{QStringLiteral("big")};
  std::optional<PrintLocaleEnum> printLocale;  // nothing: every sector
  qint64 chunkSize{kDefaultChunkSize};
  bool hasAutoCut{true};

  static Printer fromMap(const Json& map);
  Json toMap() const;
};

}  // namespace zunaro
