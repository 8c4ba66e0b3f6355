#include "utils/decode_logged.h"

#include "utils/json.h"
#include "utils/logging/error_logger.h"

#include <QStringList>

namespace zunaro {
namespace {

// A list reply full of bad rows must not write a megabyte into the log.
constexpr qsizetype kMaxListed = 20;

}  // namespace

void logRecordProblems(ErrorLogger& logger, const QList<RecordProblem>& problems) {
  if (problems.isEmpty()) return;
  QStringList records;
  for (const RecordProblem& p : problems) {
    if (!records.contains(p.record)) records << p.record;
  }
  QString ignored;
  if (problems.size() == 1) {
    ignored = problems.first().skipped.join(QStringLiteral("; "));
  } else {
    // Several records: each one's elements stay together under its name.
    QStringList parts;
    for (qsizetype i = 0; i < problems.size() && i < kMaxListed; ++i) {
      parts << problems[i].record + QStringLiteral(": ") +
                   problems[i].skipped.join(QStringLiteral("; "));
    }
    ignored = parts.join(QStringLiteral(" | "));
    if (problems.size() > kMaxListed) {
      ignored += QStringLiteral(" | … e mais %1 registros").arg(problems.size() - kMaxListed);
    }
  }
  const QString record = records.join(QStringLiteral(", "));
  try {
    JsonObject data;
    data["Registro"] = jsonString(record);
    data["Ignorados"] = jsonString(ignored);
    logger.log(QStringLiteral("Elementos inválidos ignorados ao ler ") + record,
               QStringLiteral("Registros"), ErrorSeverity::warning, data);
  } catch (...) {
    // Logging never fails the decoding.
  }
}

}  // namespace zunaro
