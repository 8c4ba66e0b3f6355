#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include "service/api/report_service.h"
#include "utils/clock.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;
class NotifierDefault;

// The spreadsheet export of a report: the confirmation, the download with
// `export` true, and the save. Only a 2xx reply whose body is a workbook
// (non-empty, starting "PK\x03\x04") is handed to Feedback::saveFile, as
// prefix + the local date and time "dd/MM/yyyy HH:mm:ss" + ".xlsx"; a JSON
// map with `message` is the server's refusal, shown in an alert; anything
// else (an HTML page, an empty body) alerts the reply's `message` or
// "Erro desconhecido no servidor.". The holder's isLoading is set meanwhile.
//
//   ReportExport export_{*this, api, feedback, "bestSellerReport_",
//   &ReportService::bestSellerDownload}; void alertDownloadReport() {
//     if (validatePeriod()) fireAndForget(export_.alertDownloadReport(searchBody()));
//   }
class ReportExport {
 public:
  ReportExport(NotifierDefault& holder, Api& api, Feedback* feedback, QString prefix,
               ReportCall download, Clock clock = {});

  // "Salvar relatório" with its message, "Cancelar" and "Exportar"; on
  // "Exportar", downloadReport(body). The caller checks the period first.
  [[nodiscard]] QCoro::Task<void> alertDownloadReport(Json body);
  // Sends the body with `export` true and saves or alerts as above.
  [[nodiscard]] QCoro::Task<void> downloadReport(Json body);

  static bool isWorkbook(int httpStatus, const QByteArray& bytes);
  QString fileName() const;
  static QString confirmMessage();
  // "Salvar relatório" with its message, "Cancelar" and "Exportar" (every
  // list export asks it): true on "Exportar".
  [[nodiscard]] static QCoro::Task<bool> confirmExport(Feedback* feedback);

 private:
  NotifierDefault& holder_;
  Api& api_;
  Feedback* feedback_;
  QString prefix_;
  ReportCall download_;
  Clock clock_;
};

}  // namespace zunaro
