#include "pages/order/order_view_print_sheet.h"

#include <QDialog>

#include <qcorosignal.h>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/holder_stubs.h"
#include "provider/auth_provider.h"
#include "provider/print_order_widget_provider.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/print/print_order_widget.h"

namespace zunaro {
namespace {

QList<Printer> printersOf(AppScope& scope) {
  QList<Printer> printers;
  if (auto* auth = dynamic_cast<AuthProvider*>(scope.find<AuthSession>())) {
    printers = auth->user().company.configuration.printers;
    printers += auth->printersIos();
  }
  printers += scope.get<LocalPrinterProvider>().printers();
  return printers;
}

QCoro::Task<void> showPrintSheet(AppScope* scope, QPointer<QWidget> context,
                                 PrintSheetRequest request) {
  if (!context) co_return;
  Feedback* feedback = &scope->get<Feedback>();
  auto* provider =
      new PrintOrderWidgetProvider(request.isSelectedItems, std::move(request.order),
                                   std::move(request.onPrint), printersOf(*scope), feedback);
  std::function<void()> onSettings;
  if (request.showSettings) {
    onSettings = [feedback] { fireAndForget(feedback->openRoute(QStringLiteral("/settings"))); };
  }
  QPointer<BottomSheetDialog> sheet = PrintOrderWidget::open(context, provider, onSettings);
  if (sheet && sheet->isVisible()) co_await qCoro(sheet.data(), &QDialog::finished);
}

}  // namespace

OrderViewPrinting orderViewPrinting(AppScope& scope, QPointer<QWidget> context) {
  OrderViewPrinting printing = OrderViewPrinting::fromScope(scope);
  AppScope* where = &scope;
  printing.sheet = [where, context](PrintSheetRequest request) {
    return showPrintSheet(where, context, std::move(request));
  };
  return printing;
}

}  // namespace zunaro
