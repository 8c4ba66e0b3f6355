/*
 * Runs batch mode on the open orders: marks live on the rows themselves, and this object holds
 * only whether selecting is on. Deleting and closing copy the marked orders first, send one
 * request with their ids, then take the finished rows off and end the mode. Every step after a
 * wait first checks that this object still exists and that the holder is not disposed. A close
 * whose reply was lost is settled by reading each order back from the server.
 */
#include "provider/opened_orders_batch.h"

#include <QPointer>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "feedback/feedback.h"
#include "provider/ask_confirmation.h"
#include "provider/notifier_default.h"
#include "provider/opened_orders_rows.h"
#include "service/api/api.h"
#include "service/api/api_reply.h"
#include "service/api/order_service.h"
#include "service/api/reply_outcome.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/json.h"

namespace zunaro {
namespace {

// The orders' ids, for a batch request.
JsonArray batchOrderIds(const QList<Order>& orders) {
  JsonArray ids;
  for (const Order& order : orders) ids.emplace_back(jsonString(order.id));
  return ids;
}

QString batchExceptionText(const std::exception& error) {
  return QString::fromUtf8(error.what());
}

}  // namespace

OpenedOrdersBatch::OpenedOrdersBatch(OpenedOrdersRows& rows, NotifierDefault& holder, Api& api,
                                     Feedback& feedback, QObject* parent)
    : QObject(parent), rows_(rows), holder_(holder), api_(api), feedback_(feedback) {}

// Reads holder_ through this object, so after a wait the QPointer must be tested first, as in
// "!self || gone()".
bool OpenedOrdersBatch::gone() const {
  return holder_.isDisposed();
}

void OpenedOrdersBatch::toast(const QString& message, ToastOverlayTypeEnum type) {
  ToastOptions options;
  options.type = type;
  feedback_.toast(message, std::move(options));
}

void OpenedOrdersBatch::setIsSelecting(bool value) {
  isSelecting_ = value;
  holder_.notifyListeners();
}

void OpenedOrdersBatch::onHoldOrder(const Order& order) {
  try {
    // Flips the mode and notifies before any mark has changed; the second notification below
    // covers the marks.
    setIsSelecting(!isSelecting_);
    if (isSelecting_) {
      const int index = rows_.rowOf(order.id);
      // An order no longer among the rows gives a negative index: batch mode is on, but nothing is
      // marked.
      if (index >= 0) rows_.setMarked(index, true);
    } else {
      rows_.clearMarks();
    }
    holder_.notifyListeners();
  } catch (const std::exception& error) {
    toast(batchExceptionText(error), ToastOverlayTypeEnum::error);
  }
}

void OpenedOrdersBatch::selectOrder(const Order& order) {
  const int index = rows_.rowOf(order.id);
  if (index >= 0) rows_.setMarked(index, !rows_.items()[index].isSelected);
  holder_.notifyListeners();
}

void OpenedOrdersBatch::cancelSelection() {
  // Set directly rather than through setIsSelecting, so listeners hear once, after the marks are
  // cleared too.
  isSelecting_ = false;
  rows_.clearMarks();
  holder_.notifyListeners();
}

QList<Order> OpenedOrdersBatch::selectedOrders() const {
  QList<Order> selected;
  for (const Order& item : rows_.items())
    if (item.isSelected) selected.append(item);
  return selected;
}

int OpenedOrdersBatch::selectedCount() const {
  const QList<Order>& items = rows_.items();
  return int(
      std::count_if(items.begin(), items.end(), [](const Order& item) { return item.isSelected; }));
}

QCoro::Task<void> OpenedOrdersBatch::alertDeleteSelected() {
  // The marks as they are now: the alert may stay open while events arrive.
  QList<Order> orders = selectedOrders();
  if (orders.isEmpty()) co_return;
  QPointer<OpenedOrdersBatch> self(this);
  QString message = Translations::tr(QStringLiteral("confirmar_exclusao_pedidos_lote"));
  // The translated text carries '#' where the count goes: with three marked orders it becomes 3.
  message.replace(QLatin1Char('#'), QString::number(orders.size()));
  QCoro::Task<bool> asked =
      confirmedFor(holder_, &feedback_, message, Translations::tr(QStringLiteral("excluir")),
                   Translations::tr(QStringLiteral("cancelar")),
                   Translations::tr(QStringLiteral("excluir_pedidos")), /*destructive=*/true);
  // The wait comes first in the condition, so self is tested after the alert has closed. The batch
  // may have been destroyed while it was open.
  if (!co_await std::move(asked) || !self) co_return;
  QCoro::Task<void> deleting = _deleteSelectedOrders(std::move(orders));
  co_await std::move(deleting);
}

QCoro::Task<void> OpenedOrdersBatch::_deleteSelectedOrders(QList<Order> orders) {
  QPointer<OpenedOrdersBatch> self(this);
  // Filled by a refusal or an exception and shown at the end, because co_await is not allowed
  // inside a catch block and both ways share one toast.
  QString failure;
  try {
    JsonObject body;
    body["ids"] = batchOrderIds(orders);
    QCoro::Task<ApiReply<Json>> sent = OrderService::deleteBatch(api_, Json(std::move(body)));
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || gone()) co_return;
    if (reply.ok()) {
      // Gone on the server: not left on screen (or in the copy) until
      // their live events arrive.
      QSet<QString> deleted;
      // The ids come from the orders that were sent, not from the reply or the current marks,
      // which may have changed during the wait.
      for (const Order& order : orders) deleted.insert(order.id);
      rows_.removeOrdersIf([&deleted](const Order& item) { return deleted.contains(item.id); });
      cancelSelection();
      // Comes after the removal and the cleared marks, so the copy is requested for the list as it
      // now stands.
      rows_.saveCopy();
      co_return;
    }
    const ApiError& error = reply.error();
    // An error flagged as handled gets no second message; the rows and marks stay as they are.
    if (error.handled) co_return;
    failure = refusalText(error, "falha_ao_executar_operacao");
  } catch (const std::exception& error) {
    failure = batchExceptionText(error);
  }
  // Checked again because an exception from the wait jumps past the check inside the try block.
  if (!self || gone()) co_return;
  ToastOptions options;
  options.type = ToastOverlayTypeEnum::error;
  // Options are built here because the toast() helper takes no duration; this message stays for 10
  // seconds.
  options.duration = std::chrono::milliseconds(kBatchDeleteToastMs);
  feedback_.toast(failure, std::move(options));
}

QCoro::Task<void> OpenedOrdersBatch::_closeSelectedOrders(std::optional<PaymentMethod> method) {
  // Copied before the first wait, so marks changed later affect neither the request nor the
  // settling of a lost reply.
  const QList<Order> orders = selectedOrders();
  if (orders.isEmpty()) co_return;
  QPointer<OpenedOrdersBatch> self(this);
  QString failure;
  try {
    JsonObject body;
    // The close request names its list "order_ids", while the delete request uses "ids".
    body["order_ids"] = batchOrderIds(orders);
    // Without a method the key is still sent, with null as its value.
    body["payment_method_id"] = method ? Json(method->id) : Json(nullptr);
    QCoro::Task<ApiReply<CloseBatchResult>> sent =
        OrderService::closeBatch(api_, Json(std::move(body)));
    const ApiReply<CloseBatchResult> reply = co_await std::move(sent);
    if (!self || gone()) co_return;
    if (reply.ok()) {
      const CloseBatchResult& result = reply.value();
      // Here the server's answer decides which rows go. If five orders are sent and two are
      // skipped, three rows leave, the toast says 3 and the alert lists two lines of name and
      // reason.
      const QSet<QString> closed(result.closed.begin(), result.closed.end());
      rows_.removeOrdersIf([&closed](const Order& item) { return closed.contains(item.id); });
      // Skipped orders stay, no longer marked.
      cancelSelection();
      QString done = Translations::tr(QStringLiteral("pedidos_fechados_com_sucesso"));
      done.replace(QLatin1Char('#'), QString::number(result.closed.size()));
      toast(done, ToastOverlayTypeEnum::ok);
      if (!result.skipped.isEmpty()) {
        QStringList lines;
        for (const CloseBatchResult::Skipped& skipped : result.skipped)
          lines << skipped.orderName + QStringLiteral(": ") + skipped.reason;
        AlertOptions options;
        options.title = Translations::tr(QStringLiteral("atencao"));
        options.titleOk = Translations::tr(QStringLiteral("ok"));
        const QString text =
            Translations::tr(QStringLiteral("alguns_pedidos_nao_puderam_ser_fechados")) +
            QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
        // Not awaited: the close is finished here, whether or not the user has dismissed the
        // alert.
        fireAndForget(feedback_.alert(text, std::move(options)));
      }
      co_return;
    }
    const ApiError& error = reply.error();
    if (error.handled) co_return;
    if (outcomeUnknown(error)) {
      // The reply was lost, not the close: show what the server holds.
      QCoro::Task<void> reading = _settleLostBatchClose(orders, error.message);
      co_await std::move(reading);
      co_return;
    }
    failure = refusalText(error, "erro_ao_fechar_pedidos");
  } catch (const std::exception& error) {
    failure = batchExceptionText(error);
  }
  if (!self || gone()) co_return;
  toast(failure, ToastOverlayTypeEnum::error);
}

QCoro::Task<void> OpenedOrdersBatch::_settleLostBatchClose(QList<Order> orders,
                                                           QString lostMessage) {
  QPointer<OpenedOrdersBatch> self(this);
  QSet<QString> closed;
  bool allClosed = true;
  // The orders are read one after another, so ten orders take ten requests. Nothing on the board
  // changes until the loop ends, and leaving early changes nothing.
  for (const Order& order : orders) {
    QCoro::Task<ApiReply<Order>> reading = OrderService::getById(api_, order.id);
    const ApiReply<Order> fresh = co_await std::move(reading);
    if (!self || gone()) co_return;
    // Only a successful read with a close date counts as closed. A failed read proves nothing, so
    // its row stays.
    if (fresh.ok() && fresh.value().closeDate) {
      closed.insert(order.id);
    } else {
      allClosed = false;
    }
  }
  rows_.removeOrdersIf([&closed](const Order& item) { return closed.contains(item.id); });
  // Batch mode ends whatever the reads found, even if no order was closed.
  cancelSelection();
  // Both toasts can appear: with four orders sent and three found closed, the first says 3 and the
  // connection message follows for the fourth.
  if (!closed.isEmpty()) {
    QString done = Translations::tr(QStringLiteral("pedidos_fechados_com_sucesso"));
    done.replace(QLatin1Char('#'), QString::number(closed.size()));
    toast(done, ToastOverlayTypeEnum::ok);
  }
  // Orders still open (or not read) keep the connection message.
  if (!allClosed) toast(lostMessage, ToastOverlayTypeEnum::error);
}

}  // namespace zunaro
