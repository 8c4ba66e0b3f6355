#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

#include "models/order.h"
#include "utils/files/file_utils.h"

namespace zunaro {

// Saves an order as an A4 PDF where the user chooses. Stateless.
class PdfGenerator {
 public:
  // Lays the order out (off the UI thread), asks where to save it
  // ("salvar_pdf", proposing "pedido_<ms>.pdf"), writes the file and only
  // then confirms with an ok toast whose tap shows the file in the file
  // manager. The saved path; none when cancelled or on a failure, which is
  // shown as an error toast. Logo bytes that are no picture are left out.
  [[nodiscard]] static QCoro::Task<std::optional<QString>> saveOrderPdfWithDialog(
      FileAccess files, std::optional<QString> companyDocument, QString companyName,
      std::optional<QString> companyPhone, QString currencySymbol, std::optional<QByteArray> logo,
      Order order);

 private:
  [[nodiscard]] static QCoro::Task<void> _revealInFileExplorer(Feedback* feedback, QString path);
};

}  // namespace zunaro
