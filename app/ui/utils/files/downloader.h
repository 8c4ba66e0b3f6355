#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

#include "service/api/reply_file.h"
#include "utils/files/file_utils.h"

namespace zunaro {

// The spreadsheet type of exports.
struct SpreadsheetType {
  static constexpr const char* kLabel = "Excel";
  static constexpr const char* kMediaType =
      "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
  static constexpr const char* kUniformType = "org.openxmlformats.spreadsheetml.sheet";
  static constexpr const char* kExtension = "xlsx";
  // The save dialog's filter: "Excel (*.xlsx)".
  static QString nameFilter();
};

// The name proposed for an export: every "/" and ":" becomes "_" and spaces
// go ("clientes_01/02/2025 10:20:30.xlsx" → "clientes_01_02_202510_20_30.xlsx"),
// then safeFileName makes it a single file name on every system.
QString suggestedExportName(const QString& name);

// Saves an export where the user chooses in a save dialog offering the
// spreadsheet type only, then toasts "Arquivo salvo com sucesso: <path>" with
// the file written;
// a tap on that toast shows the file in the file manager. The copy runs off
// the UI thread and replaces the chosen file only once it is whole. A
// cancelled dialog shows nothing; a failed write shows an error toast and
// leaves what was there. The saved path, or none.
[[nodiscard]] QCoro::Task<std::optional<QString>> saveDownloadedFile(FileAccess files,
                                                                     ReplyFile file, QString name);
// The same for an export already in memory.
[[nodiscard]] QCoro::Task<std::optional<QString>> saveDownloadedFile(FileAccess files,
                                                                     QByteArray bytes,
                                                                     QString name);

}  // namespace zunaro
