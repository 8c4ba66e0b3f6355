#include "provider/transfer_items_widget_provider.h"

#include <QPointer>
#include <QSignalBlocker>

#include <exception>
#include <memory>

#include "feedback/feedback.h"
#include "service/api/api_reply.h"
#include "service/api/cancel_token.h"
#include "provider/opened_orders_widget_provider.h"
#include "service/api/order_service.h"
#include "translations/translations.h"

namespace zunaro {
namespace {

// Any failed page sets the error flag and warns with the reply's message, or
// "erro_ao_carregar_pedidos" when it has none; the list stays as it was and
// the paging too, so the same page is asked for again. An exception sets the
// error flag on any page as well.
PagedListRules listRules() {
  PagedListRules rules;
  rules.laterPage = PagedListRules::LaterPage::ErrorPage;
  rules.errorPageWarns = true;
  rules.laterPageText = Translations::tr("erro_ao_carregar_pedidos");
  rules.exceptionErrorPage = PagedListRules::ExceptionPage::Any;
  return rules;
}

}  // namespace

TransferItemsWidgetProvider::TransferItemsWidgetProvider(QList<qint64> ids, OnTransfer callback,
                                                         Order origin, TransferItemsDeps deps,
                                                         QObject* parent)
    : NotifierDefault(deps.dialog.feedback, parent),
      ids_(std::move(ids)),
      callback_(std::move(callback)),
      origin_(std::move(origin)),
      deps_(std::move(deps)),
      loader_(
          *this, deps_.dialog.feedback,
          [this](int page) {
            return OrderService::list(*deps_.dialog.api, listBody(page, search_));
          },
          [this](QList<Order> rows, bool replace) { applyPage(std::move(rows), replace); },
          listRules()) {}

Json TransferItemsWidgetProvider::listBody(int page, const QString& search) {
  JsonObject body = OpenedOrdersWidgetProvider::openOrdersQuery(page, kPerPage);
  const QString name = search.trimmed();
  if (!name.isEmpty()) body["name"] = name.toStdString();
  return Json(std::move(body));
}

QCoro::Task<void> TransferItemsWidgetProvider::loadOrders(bool reset) {
  if (!deps_.dialog.api) co_return;
  if (reset) {
    orders_.clear();
    loader_.reset();
  } else if (!loader_.canLoadMore()) {
    co_return;
  }
  {
    // The loader notifies once its flags are set.
    const QSignalBlocker quiet(this);
    setHasError(false);
  }
  QCoro::Task<bool> loading = loader_.load();
  co_await std::move(loading);
}

void TransferItemsWidgetProvider::applyPage(QList<Order> rows, bool replace) {
  if (replace) orders_.clear();
  // The origin is never a destination, even when the server lists it.
  for (Order& order : rows) {
    if (order.id != origin_.id) orders_.push_back(std::move(order));
  }
}

void TransferItemsWidgetProvider::dispose() {
  loader_.dispose();
  NotifierDefault::dispose();
}

QCoro::Task<void> TransferItemsWidgetProvider::searchByName(QString text) {
  search_ = std::move(text);
  co_await loadOrders(true);
}

QCoro::Task<void> TransferItemsWidgetProvider::confirmTransfer(Order destination) {
  Feedback* out = feedback();
  if (!out || transferring_) co_return;
  QString message = Translations::tr("confirmar_transferencia_msg");
  message.replace(QLatin1Char('#'), QString::number(ids_.size()));
  message.replace(QLatin1Char('@'), destination.name);
  QPointer<TransferItemsWidgetProvider> self(this);
  QCoro::Task<AlertAnswer> asked =
      out->confirm(message, Translations::tr("confirmar"), Translations::tr("cancelar"),
                   Translations::tr("transferir_itens"));
  const AlertAnswer answer = co_await std::move(asked);
  if (!self || answer != AlertAnswer::Confirmed) co_return;
  co_await transferTo(std::move(destination));
}

void TransferItemsWidgetProvider::reload() {
  if (deps_.reloadOrder) deps_.reloadOrder();
}

QCoro::Task<void> TransferItemsWidgetProvider::transferTo(Order destination) {
  Feedback* out = feedback();
  if (transferring_ || !out || !out->hasContext() || !deps_.dialog.api) co_return;
  QPointer<TransferItemsWidgetProvider> self(this);
  transferring_ = true;
  notifyListeners();

  // Dismissing the loading dialog cancels this request only.
  CancelToken token;
  std::unique_ptr<OrderViewLoading> loading;
  if (deps_.showLoading) loading = deps_.showLoading(true, [token] { token.cancel(); });
  try {
    JsonArray lines;
    for (qint64 id : std::as_const(ids_)) lines.emplace_back(id);
    JsonObject body;
    body["target_order_id"] = destination.id.toStdString();
    body["item_ids"] = std::move(lines);
    ApiCallOptions options;
    options.cancelToken = token;
    QCoro::Task<ApiReply<Order>> sent = OrderService::transferItems(
        *deps_.dialog.api, Json(std::move(body)), origin_.id, std::move(options));
    ApiReply<Order> reply = co_await std::move(sent);
    if (loading) loading->close();
    loading.reset();
    if (!self) co_return;
    const ApiErrorKind kind = reply.ok() ? ApiErrorKind::Refused : reply.error().kind;
    if (reply.ok() || kind == ApiErrorKind::Malformed) {
      out->toast(Translations::tr("itens_transferidos_com_sucesso"), ToastOverlayTypeEnum::ok);
      transferring_ = false;
      notifyListeners();
      if (reply.ok()) {
        // The opener closes the dialog, and this holder with it.
        if (callback_) callback_(std::move(reply).value());
      } else {
        // Moved, but the reply did not say how the origin looks now.
        reload();
      }
      co_return;
    }
    deps_.dialog.showReplyErrors(reply.error());
    // Cancelled, timed out or cut: the lines may have moved all the same.
    if (kind == ApiErrorKind::Cancelled || kind == ApiErrorKind::TimedOut ||
        kind == ApiErrorKind::Transport) {
      reload();
    }
  } catch (const std::exception& error) {
    if (loading) loading->close();
    if (self) out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (self) {
    transferring_ = false;
    notifyListeners();
  }
}

}  // namespace zunaro
