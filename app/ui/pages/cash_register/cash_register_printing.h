#pragma once

#include <QPointer>

#include <optional>

#include "models/cash_register.h"
#include "models/cash_register_summary.h"
#include "provider/printer_selection_modal_provider.h"

class QWidget;

namespace zunaro {

class AuthProvider;
class BottomSheetDialog;
class Feedback;

// What the till's screens print with: the session (company and user
// names), the printer picker's collaborators and where toasts go.
struct CashPrintDeps {
  QPointer<AuthProvider> auth;
  Feedback* feedback{};
  PrinterPickerDeps printers{};
};

// The shift report through the printer picker: the document is built for
// the printer chosen, naming the signed-in user who prints it. Without a
// summary or a session: the toast "erro_nao_foi_possivel_carregar" and no
// picker (null).
BottomSheetDialog* printCashRegisterReport(QWidget* context, const CashPrintDeps& deps,
                                           std::optional<CashRegister> shift,
                                           std::optional<CashRegisterSummary> summary);

}  // namespace zunaro
