/*
 * Opens the order view's money, split, options and transfer dialogs, and answers as a coroutine
 * once the dialog has closed. Dialogs that change one figure come from a table and share
 * reportingDialog; the other three have their own branch in openOrderMoneyDialog. Where a dialog
 * can change the order, its report callback stores the new order and closes the dialog, and the
 * waiting coroutine then returns it. An empty answer means that no changed order was reported.
 */
#include "pages/order/order_money_dialogs.h"

#include <QDialog>

#include <memory>

#include <qcorosignal.h>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "main/app_sessions.h"
#include "main/app_scope.h"
#include "pages/order/order_view_dialogs.h"
#include "provider/auth_provider.h"
#include "service/api/api.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "service/api/logo_cache_service.h"
#include "utils/files/file_utils.h"
#include "utils/files/pdf_generator.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/order_money/artistic_couvert_widget.h"
#include "widgets/order_money/order_cash_change_value_widget.h"
#include "widgets/order_money/order_discount_apply_widget.h"
#include "widgets/order_money/service_percentage_widget.h"
#include "widgets/order_money/split_account_widget.h"
#include "widgets/order_transfer/transfer_items_widget.h"
#include "widgets/order_view/menu_order_screen_widget.h"

namespace zunaro {
namespace {

// The result can be null; dialogDeps and OrderPdfSession::from test it before they read the user.
AuthProvider* sessionAuth(AppScope& scope) {
  return scope.authProvider();
}

OrderDialogDeps dialogDeps(AppScope& scope) {
  OrderDialogDeps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = scope.find<Feedback>();
  deps.replyErrors = [](const Json& reply) { fireAndForget(Alerts::showAlertListError(reply)); };
  // Without a session the couvert value keeps the default from OrderDialogDeps.
  if (AuthProvider* auth = sessionAuth(scope)) {
    deps.companyCouvertValue = auth->user().company.configuration.couvertValue;
  }
  return deps;
}

// A dialog or sheet whose holder reports the changed order: the report
// closes it and becomes the answer. A custom dialog is shown through the
// dialog service; a sheet shows itself.
using DialogMaker = std::function<QDialog*(std::function<void(Order)> report)>;

QCoro::Task<std::optional<Order>> reportingDialog(DialogMaker make, bool showsItself) {
  // Both values are shared with the report callback, which the dialog may hold for longer than
  // this coroutine's frame exists. The dialog pointer is filled in after make returns, since the
  // callback has to exist before the dialog does.
  auto result = std::make_shared<std::optional<Order>>();
  auto shown = std::make_shared<QPointer<QDialog>>();
  QDialog* dialog = make([result, shown](Order order) {
    *result = std::move(order);
    // The order is stored before the dialog closes, because closing is what lets the coroutine go
    // on and read it.
    if (*shown) (*shown)->accept();
  });
  *shown = dialog;
  // Either way only the closing matters. The dialog's result code is dropped, and a dialog closed
  // without a report leaves the answer empty.
  if (showsItself) {
    QCoro::Task<void> waiting = untilClosed(dialog);
    co_await std::move(waiting);
  } else {
    QCoro::Task<int> waiting = DialogService::instance().show(dialog);
    co_await std::move(waiting);
  }
  co_return *result;
}

// The order's money dialogs that change one figure of the order: each is
// opened alike and answers with the order the server sent back.
using MoneyDialogOpener = QDialog* (*)(QWidget* context, Order order, OrderDialogDeps deps,
                                       std::function<void(Order)> report);

// Gives each opener the exact signature the table needs. A pointer to a function that returns a
// derived dialog type does not convert to one that returns QDialog, but the returned pointer
// itself does.
template <auto open>
QDialog* moneyDialog(QWidget* context, Order order, OrderDialogDeps deps,
                     std::function<void(Order)> report) {
  return open(context, std::move(order), std::move(deps), std::move(report));
}

struct MoneyDialog {
  OrderViewDialog which;
  MoneyDialogOpener open;
  // True if the opener shows the sheet itself; false if the dialog service has to show it. A wrong
  // value would show the dialog twice or not at all.
  bool sheet;
};

// A kind added here also needs its case in isOrderMoneyDialog, which keeps a list of its own.
const MoneyDialog kMoneyDialogs[] = {
    {OrderViewDialog::discount, &moneyDialog<&OrderDiscountApplyWidget::create>, false},
    {OrderViewDialog::servicePercentage, &moneyDialog<&ServicePercentageWidget::create>, false},
    {OrderViewDialog::couvert, &moneyDialog<&ArtisticCouvertWidget::openSheet>, true},
    {OrderViewDialog::cashChange, &moneyDialog<&OrderCashChangeValueWidget::openSheet>, true},
};

// Null means that the kind is not in the table, and the caller goes on to its switch. Other
// results point into the constant table and stay valid.
const MoneyDialog* moneyDialogFor(OrderViewDialog which) {
  for (const MoneyDialog& dialog : kMoneyDialogs) {
    if (dialog.which == which) return &dialog;
  }
  return nullptr;
}

// What the order PDF reads of the session: the company and its settings,
// and where its logo comes from.
struct OrderPdfSession {
  // A copy, so a PDF made later does not depend on the session object. It stays empty when there
  // is no session.
  std::optional<Company> company;
  QPointer<LogoCacheService> logos;

  static OrderPdfSession from(AppScope& scope) {
    OrderPdfSession session;
    if (AuthProvider* auth = sessionAuth(scope)) session.company = auth->user().company;
    session.logos = &scope.get<LogoCacheService>();
    return session;
  }
};

// The order as an A4 PDF, saved where the user chooses.
QCoro::Task<void> savePdf(FileAccess files, OrderPdfSession session, Order order) {
  // The arguments are taken by value because optionsSheet starts this without waiting, and it may
  // still run after the sheet has gone. The document, phone and logo stay empty unless the
  // company's settings ask for them.
  std::optional<QString> document;
  std::optional<QString> phone;
  std::optional<QByteArray> logo;
  QString name;
  QString symbol;
  if (session.company) {
    const Company& company = *session.company;
    const Configuration& config = company.configuration;
    name = company.name;
    symbol = config.currencySymbol.value_or(QString());
    if (config.printPhoneDocument) {
      document = company.document;
      phone = company.phone;
    }
    // The logo is fetched only if the setting is on, the company has a non-empty logo and the
    // cache service still exists; otherwise the PDF is made without it.
    if (config.printLogoOnOrder && company.logo && !company.logo->isEmpty() && session.logos) {
      QCoro::Task<std::optional<QByteArray>> fetching = session.logos->getLogo(*company.logo);
      logo = co_await std::move(fetching);
    }
  }
  QCoro::Task<std::optional<QString>> saved = PdfGenerator::saveOrderPdfWithDialog(
      files, document, name, phone, symbol, logo, std::move(order));
  // The returned path is not used, so the caller does not learn whether a file was written.
  co_await std::move(saved);
}

QCoro::Task<std::optional<Order>> optionsSheet(MenuOrderSession session, FileAccess files,
                                               OrderPdfSession pdf, QPointer<QWidget> context,
                                               Order order,
                                               std::function<void(OrderViewMenuEntry)> chosen) {
  // Filled in only when openSheet returns, after the callbacks that need it have been made.
  auto sheet = std::make_shared<QPointer<BottomSheetDialog>>();
  // The entries that lead to another dialog close the sheet first.
  auto closing = [sheet, chosen](OrderViewMenuEntry entry) {
    return [sheet, chosen, entry] {
      // The choice is passed on before the sheet closes, so the caller already has it when this
      // coroutine ends.
      if (chosen) chosen(entry);
      if (*sheet) (*sheet)->accept();
    };
  };
  MenuOrderScreenWidget::Callbacks callbacks;
  callbacks.onReopen = closing(OrderViewMenuEntry::reopen);
  callbacks.onCashChange = closing(OrderViewMenuEntry::cashChange);
  callbacks.onTransfer = closing(OrderViewMenuEntry::transferItems);
  // Unlike the entries above, this one leaves the sheet open. Saving runs by itself on copies of
  // the order and the session data.
  callbacks.onSavePdf = [files, pdf, order] { fireAndForget(savePdf(files, pdf, order)); };
  *sheet =
      MenuOrderScreenWidget::openSheet(context, order, std::move(session), std::move(callbacks));
  QCoro::Task<void> waiting = untilClosed(sheet->data());
  co_await std::move(waiting);
  // The sheet changes no order itself; what was picked reaches the caller through chosen.
  co_return std::nullopt;
}

QCoro::Task<std::optional<Order>> transferDialog(AppScope& scope, QPointer<QWidget> context,
                                                 OrderViewDialogRequest request) {
  TransferItemsDeps deps;
  deps.dialog = dialogDeps(scope);
  deps.showLoading = orderViewLoading(context);
  deps.reloadOrder = std::move(request.reloadOrder);
  // Works like reportingDialog: the callback stores the order and closes the dialog, and closing
  // it without a transfer leaves the answer empty.
  auto result = std::make_shared<std::optional<Order>>();
  auto shown = std::make_shared<QPointer<KitDialog>>();
  KitDialog* dialog = TransferItemsWidget::create(
      context, std::move(request.order), std::move(request.lineIds), std::move(deps),
      sessionAuth(scope), [result, shown](Order origin) {
        *result = std::move(origin);
        if (*shown) (*shown)->accept();
      });
  *shown = dialog;
  co_await DialogService::instance().show(dialog);
  co_return *result;
}

}  // namespace

// Answers true for the kinds openOrderMoneyDialog can open: the four in the table and the three in
// its switch. The lists must agree, or a kind accepted here would open nothing there.
bool isOrderMoneyDialog(OrderViewDialog which) {
  switch (which) {
    case OrderViewDialog::discount:
    case OrderViewDialog::servicePercentage:
    case OrderViewDialog::couvert:
    case OrderViewDialog::cashChange:
    case OrderViewDialog::splitAccount:
    case OrderViewDialog::menu:
    case OrderViewDialog::transferDestination:
      return true;
    default:
      return false;
  }
}

QCoro::Task<std::optional<Order>> openOrderMoneyDialog(AppScope& scope, QPointer<QWidget> context,
                                                       OrderViewDialogRequest request) {
  // The guarded context may already have been destroyed, and then no dialog is opened.
  if (!context) co_return std::nullopt;
  Order order = std::move(request.order);
  if (const MoneyDialog* money = moneyDialogFor(request.which)) {
    OrderDialogDeps deps = dialogDeps(scope);
    deps.reloadOrder = std::move(request.reloadOrder);
    // The opener and the order are copied into the lambda below, so it does not refer to this
    // function's locals.
    MoneyDialogOpener open = money->open;
    QCoro::Task<std::optional<Order>> shown = reportingDialog(
        [context, order, deps, open](std::function<void(Order)> report) {
          return open(context, order, deps, std::move(report));
        },
        money->sheet);
    co_return co_await std::move(shown);
  }
  switch (request.which) {
    case OrderViewDialog::splitAccount: {
      QPointer<BottomSheetDialog> sheet =
          SplitAccountWidget::openSheet(context, std::move(order), scope.find<Feedback>());
      QCoro::Task<void> waiting = untilClosed(sheet.data());
      co_await std::move(waiting);
      // This sheet is given no report callback, so there is no changed order to hand back.
      co_return std::nullopt;
    }
    case OrderViewDialog::menu: {
      QCoro::Task<std::optional<Order>> shown = optionsSheet(
          menuOrderSessionFrom(scope), fileAccessFrom(scope), OrderPdfSession::from(scope), context,
          std::move(order), std::move(request.menuChosen));
      co_return co_await std::move(shown);
    }
    case OrderViewDialog::transferDestination: {
      // The order was moved out of the request at the top and has to be put back, or the transfer
      // would start from a moved-from order.
      request.order = std::move(order);
      QCoro::Task<std::optional<Order>> shown = transferDialog(scope, context, std::move(request));
      co_return co_await std::move(shown);
    }
    // Kinds not handled here open nothing and get the empty answer.
    default:
      break;
  }
  co_return std::nullopt;
}

}  // namespace zunaro
