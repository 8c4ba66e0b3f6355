/*
 * Adapts the print sheet to the order view: orderViewPrinting takes the printing setup made from
 * the scope and sets its sheet step to a coroutine that opens the sheet over a given widget. The
 * coroutine gathers the sheet's dependencies from the scope, builds its provider from the request
 * and ends when the sheet has closed, so a caller that awaits it continues only then.
 */
#include "pages/order/order_view_print_sheet.h"

#include <QDialog>

#include <qcorosignal.h>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/print_transports.h"
#include "provider/auth_provider.h"
#include "provider/local_printer_provider.h"
#include "provider/print_order_widget_provider.h"
#include "singleton/configurations_singleton.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/print/print_order_widget.h"

namespace zunaro {
namespace {

QCoro::Task<void> showPrintSheet(AppScope* scope, QPointer<QWidget> context,
                                 PrintSheetRequest request) {
  // The context is held weakly and may be gone by the time a sheet is asked for.
  if (!context) co_return;
  Feedback* feedback = &scope->get<Feedback>();
  PrintOrderWidgetDeps deps;
  deps.feedback = feedback;
  deps.store = &scope->get<ConfigurationsSingleton>().store();
  deps.auth = scope->authProvider();
  // The local printers are read through the window's context, as the
  // saved list is shown only where a window shows it.
  if (feedback->hasContext()) deps.localPrinters = &scope->get<LocalPrinterProvider>();
  deps.bluetooth = &scope->get<BluetoothProviderBase>();
  auto* provider = new PrintOrderWidgetProvider(request.isSelectedItems, std::move(request.order),
                                                std::move(request.onPrint), deps);
  auto openSettings = [feedback] {
    fireAndForget(feedback->openRoute(QStringLiteral("/settings")));
  };
  std::function<void()> onSettings;
  // onSettings stays empty unless the request asks for it; openSettings is passed to open in
  // either case.
  if (request.showSettings) onSettings = openSettings;
  QPointer<BottomSheetDialog> sheet =
      PrintOrderWidget::open(context, provider, onSettings, openSettings);
  if (!sheet) co_return;
  co_await untilClosed(sheet.data());
}

}  // namespace

OrderViewPrinting orderViewPrinting(AppScope& scope, QPointer<QWidget> context) {
  OrderViewPrinting printing = OrderViewPrinting::fromScope(scope);
  // The stored callback keeps a bare pointer, so the scope must outlive the returned printing.
  AppScope* where = &scope;
  printing.sheet = [where, context](PrintSheetRequest request) {
    return showPrintSheet(where, context, std::move(request));
  };
  return printing;
}

}  // namespace zunaro
