/*
 * Carries out what staff do to the lines of the order on screen: adding, changing, deleting and
 * transferring them, and handling their add-ons. The alert methods open a question or dialog
 * first, and a separate method sends the request. Results are written into the order held by
 * deps_.view, and orderChanged then tells the screen. A reload can replace that order while a
 * request runs, so lines are found again by id once the reply is in.
 */
#include "provider/order_view_line_actions.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

#include "feedback/feedback.h"
#include "provider/order_on_screen.h"
#include "provider/order_view_print_actions.h"
#include "provider/order_view_prompts.h"
#include "service/api/api.h"
#include "service/api/api_reply.h"
#include "service/api/order_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

QString lineText(const char* key) {
  return Translations::tr(QString::fromUtf8(key));
}

// The reply's own message, or the fixed text.
QString replyMessage(const ApiError& error, const char* fallback) {
  // The error's text counts only if it came from the server and is more than blanks; a message of
  // three spaces gives the translated fallback.
  if (error.serverMessage && !error.message.trimmed().isEmpty()) return error.message;
  return lineText(fallback);
}

}  // namespace

// useKds may be left empty; deletions then ask the plain question. It is called anew for each
// deletion, so its answer may change over time.
OrderViewLineActions::OrderViewLineActions(OrderViewActionDeps deps,
                                           OrderViewPrintActions& printing,
                                           std::function<bool()> useKds, QObject* parent)
    : QObject(parent), deps_(deps), printing_(printing), useKds_(std::move(useKds)) {}

// Position of the line with this id, or -1 once it is gone. The result holds only until the list
// changes, so ask again after a co_await instead of keeping it.
int OrderViewLineActions::lineIndex(qint64 id) const {
  const std::vector<OrderItem>& items = deps_.view.order().items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].id == id) return int(i);
  }
  return -1;
}

// Does not notify: callers follow up with orderChanged. A line that has gone is ignored.
void OrderViewLineActions::setLineBusy(qint64 id, bool busy) {
  const int at = lineIndex(id);
  if (at >= 0) deps_.view.changeOrder().items[std::size_t(at)].isBusy = busy;
}

// ---- adding products -----------------------------------------------------------

QCoro::Task<void> OrderViewLineActions::selectProduct() {
  if (deps_.view.order().orderType == OrderTypeEnum::table && !deps_.view.order().isOpen) {
    ToastOptions options;
    options.type = ToastOverlayTypeEnum::error;
    options.position = ToastPosition::bottom;
    deps_.feedback.toast(lineText("inicie_atendimento_para_adicionar_produtos"),
                         std::move(options));
    co_return;
  }
  if (!deps_.prompts.canOpenDialogs()) co_return;
  QPointer<OrderViewLineActions> self(this);
  // Tells three outcomes apart after the dialog: unset means no lines were handed over, an empty
  // list calls for a reload alone, and a filled list goes through signal, print and reload.
  std::optional<std::vector<OrderItem>> added;
  OrderViewDialogRequest request{OrderViewDialog::selectProduct, deps_.view.order(), std::nullopt,
                                 std::nullopt};
  request.linesAdded = [self, &added](std::vector<OrderItem> lines) {
    if (!self) return;
    // At once on screen; the reload below brings the server's totals.
    for (const OrderItem& line : lines) self->deps_.view.changeOrder().items.push_back(line);
    self->deps_.view.orderChanged();
    added = std::move(lines);
  };
  QCoro::Task<bool> shown = deps_.prompts.awaitDialog(std::move(request));
  if (!co_await std::move(shown) || !added) co_return;
  if (added->empty()) {
    // The picker lost the save's reply: what the server holds is shown.
    co_await deps_.view.loadOrder();
    co_return;
  }
  // Goes out before the reload, so listeners get the lines as the picker returned them.
  Q_EMIT linesAdded(*added);
  // The print sheet opens for the new lines when the company asks for it;
  // the reload does not wait for it.
  fireAndForget(printing_.autoPrint(*added));
  co_await deps_.view.loadOrder();
}

// ---- one line ------------------------------------------------------------------

QCoro::Task<void> OrderViewLineActions::alertChangeAmount(OrderItem item) {
  // The save runs inside the dialog: lineEdited passes the edited copy to updateItem and returns
  // its bool. Nothing is left to do once the dialog has ended, so its own result is dropped.
  if (!deps_.prompts.canOpenDialogs()) co_return;
  QPointer<OrderViewLineActions> self(this);
  OrderViewDialogRequest request{OrderViewDialog::changeAmount, deps_.view.order(), item,
                                 std::nullopt};
  request.lineEdited = [self](OrderItem edited) -> QCoro::Task<bool> {
    if (!self) co_return false;
    // The sheet closes only after a successful save.
    co_return co_await self->updateItem(std::move(edited));
  };
  QCoro::Task<bool> shown = deps_.prompts.awaitDialog(std::move(request));
  co_await std::move(shown);
}

// Saves the passed copy of a line and returns whether the server took it. The line on screen keeps
// its old values and a busy mark until the reply, whose version then replaces it whole. The result
// is also false when the line is not in the order, or when this object is destroyed during the
// request.
QCoro::Task<bool> OrderViewLineActions::updateItem(OrderItem item,
                                                   std::function<void()> executeOnSucces) {
  const qint64 id = item.id;
  if (lineIndex(id) < 0) co_return false;
  QPointer<OrderViewLineActions> self(this);
  setLineBusy(id, true);
  deps_.view.orderChanged();
  bool saved = false;
  try {
    QCoro::Task<ApiReply<OrderItem>> sent = OrderItemService::update(deps_.api, item.toMap(), id);
    ApiReply<OrderItem> reply = co_await std::move(sent);
    if (!self) co_return false;
    // Looked up afresh: if the line was at index 3 and a reload dropped an earlier one, it is now
    // at 2, and the old index would overwrite its neighbour.
    const int at = lineIndex(id);
    if (at < 0) {
      // Removed meanwhile (a reload): it is not brought back.
      deps_.view.orderChanged();
      co_return false;
    }
    if (reply.ok()) {
      deps_.view.changeOrder().items[std::size_t(at)] = std::move(reply).value();
      // Set before the callback, so a callback that throws brings a toast but the result stays
      // true: the server has the change.
      saved = true;
      if (executeOnSucces) executeOnSucces();
    } else {
      const ApiError& error = reply.error();
      // The server's current state of the line, when it sent one: a refusal's
      // data is often its message and errors, never taken for the line.
      const Json* data = nullptr;
      if (error.body.is_object()) data = error.body.as_object().if_contains("data");
      if (data && data->is_object()) {
        OrderItem current = OrderItem::fromMap(*data);
        // Without the id check, data about something else could take the line's place.
        if (current.id == id) deps_.view.changeOrder().items[std::size_t(at)] = std::move(current);
      }
      if (!error.handled && !reply.cancelled()) {
        deps_.feedback.toast(replyMessage(error, "falha_ao_executar_operacao"),
                             ToastOverlayTypeEnum::warn);
      }
    }
  } catch (const std::exception& error) {
    if (!self) co_return false;
    deps_.feedback.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  // The callback may have destroyed this object; the save still counts.
  if (!self) co_return saved;
  setLineBusy(id, false);
  deps_.view.orderChanged();
  co_return saved;
}

QCoro::Task<void> OrderViewLineActions::alertDeleteItem(OrderItem item) {
  if (!deps_.feedback.hasContext()) co_return;
  QPointer<OrderViewLineActions> self(this);
  AlertAnswer answer = AlertAnswer::Dismissed;
  try {
    const bool kds = useKds_ && useKds_();
    // Starts one of two questions. The warning needs both the setting and a line that cannot be
    // edited; with the setting off, a locked line gets the plain question.
    QCoro::Task<AlertAnswer> asked = [&]() {
      if (kds && !item.canEditOrDelete()) {
        // The kitchen has the line already: say so before deleting it.
        QString message = lineText("confirmar_exclusao_item_bloqueado_kds");
        message.replace(QStringLiteral("#ITEM#"), item.name);
        // A locked line that is not being prepared is worded as ready.
        message.replace(QStringLiteral("#STATUS#"),
                        lineText(item.isPreparing() ? "preparando" : "pronto").toLower());
        return deps_.feedback.confirm(message, lineText("excluir"), lineText("cancelar"),
                                      lineText("atencao_maiusculo"), /*destructive=*/true);
      }
      QString message = lineText("confirmar_exclusao_item");
      message.replace(QLatin1Char('#'), item.name);
      return deps_.feedback.confirm(message, lineText("excluir"), lineText("cancelar"),
                                    lineText("excluir_item"), /*destructive=*/true);
    }();
    answer = co_await std::move(asked);
  } catch (const std::exception& error) {
    if (self) deps_.feedback.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    co_return;
  }
  if (!self || answer != AlertAnswer::Confirmed) co_return;
  co_await deleteItem(std::move(item));
}

// Waits for the server before taking the line off the screen, unlike deleteAdditionalItem. Until
// the reply the line stays visible and busy; a refusal or an exception clears the mark and leaves
// the line in place.
QCoro::Task<void> OrderViewLineActions::deleteItem(OrderItem item) {
  const qint64 id = item.id;
  if (lineIndex(id) < 0) co_return;
  QPointer<OrderViewLineActions> self(this);
  setLineBusy(id, true);
  deps_.view.orderChanged();
  try {
    QCoro::Task<ApiReply<Json>> sent = OrderItemService::remove(deps_.api, id);
    ApiReply<Json> reply = co_await std::move(sent);
    if (!self) co_return;
    const int at = lineIndex(id);
    // If a reload removed the line meanwhile there is nothing to undo, so even a refusal raises no
    // toast.
    if (at >= 0) {
      if (reply.ok()) {
        // The totals on screen follow from the lines left.
        std::vector<OrderItem>& items = deps_.view.changeOrder().items;
        items.erase(items.begin() + at);
      } else {
        deps_.view.changeOrder().items[std::size_t(at)].isBusy = false;
        if (!reply.error().handled && !reply.cancelled()) {
          deps_.feedback.toast(replyMessage(reply.error(), "erro_excluir_tente_mais_tarde"),
                               ToastOverlayTypeEnum::warn);
        }
      }
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    setLineBusy(id, false);
    deps_.feedback.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (self) deps_.view.orderChanged();
}

// ---- add-ons -------------------------------------------------------------------

QCoro::Task<void> OrderViewLineActions::alertAddAdditional(OrderItem item) {
  if (!deps_.prompts.canOpenDialogs()) co_return;
  QPointer<OrderViewLineActions> self(this);
  OrderViewDialogRequest request{OrderViewDialog::addAdditional, deps_.view.order(), item,
                                 std::nullopt};
  request.additionalChosen = [self, item](Additional chosen) -> QCoro::Task<void> {
    if (!self) co_return;
    co_await self->addAdditionalToItem(std::move(chosen), item);
  };
  QCoro::Task<bool> shown = deps_.prompts.awaitDialog(std::move(request));
  co_await std::move(shown);
}

// Saves the add-on and appends the server's record of it rather than the chosen one, since
// deleteAdditionalItem finds and removes add-ons by that record's id.
QCoro::Task<void> OrderViewLineActions::addAdditionalToItem(Additional additional, OrderItem item) {
  if (!deps_.feedback.hasContext()) co_return;
  QPointer<OrderViewLineActions> self(this);
  std::unique_ptr<OrderViewLoading> loading = deps_.prompts.showLoading(false);
  try {
    JsonObject body;
    body["name"] = additional.name.toStdString();
    body["value"] = additional.value;
    body["cost"] = additional.cost;
    body["additional_id"] = additional.id;
    body["order_items_id"] = item.id;
    QCoro::Task<ApiReply<OrderItemAdditional>> sent =
        OrderItemAdditionalService::save(deps_.api, Json(std::move(body)));
    ApiReply<OrderItemAdditional> reply = co_await std::move(sent);
    // No early return when this object has gone: the loading display belongs to the coroutine and
    // must still be closed below.
    if (self) {
      if (reply.ok()) {
        const int at = lineIndex(item.id);
        // If the line vanished during the request, the add-on is saved but there is no line here
        // to show it on.
        if (at >= 0) {
          deps_.view.changeOrder().items[std::size_t(at)].additionals.push_back(
              std::move(reply).value());
        }
        deps_.view.orderChanged();
      } else if (reply.error().kind == ApiErrorKind::Malformed) {
        // The reply could not be read, so there is no record to append. The text says that the
        // add-on was included and the list not updated, instead of reporting a refusal.
        deps_.feedback.toast(lineText("adicional_incluido_lista_nao_atualizada"),
                             ToastOverlayTypeEnum::warn);
      } else {
        deps_.prompts.showReplyErrors(reply.error());
      }
    }
  } catch (const std::exception& error) {
    if (self) deps_.feedback.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (loading) loading->close();
}

QCoro::Task<void> OrderViewLineActions::alertDeleteAdditional(OrderItem item,
                                                              OrderItemAdditional additional) {
  QPointer<OrderViewLineActions> self(this);
  AlertAnswer answer = AlertAnswer::Dismissed;
  try {
    QString message = lineText("confirmar_exclusao_adicional");
    message.replace(QLatin1Char('#'), additional.name);
    QCoro::Task<AlertAnswer> asked = deps_.feedback.confirm(
        message, lineText("excluir"), lineText("cancelar"), lineText("excluir_adicional"),
        /*destructive=*/true);
    answer = co_await std::move(asked);
  } catch (const std::exception& error) {
    // An exception counts as no answer: nothing is deleted.
    if (self) deps_.feedback.toast(QString::fromUtf8(error.what()));
    co_return;
  }
  if (!self || answer != AlertAnswer::Confirmed) co_return;
  co_await deleteAdditionalItem(std::move(item), std::move(additional));
}

// Takes the add-on off the screen before the server is asked. The passed copies serve for their
// ids; the change is made in the held order. If the line or the add-on is gone already, the screen
// is refreshed and no request is sent.
QCoro::Task<void> OrderViewLineActions::deleteAdditionalItem(OrderItem item,
                                                             OrderItemAdditional additional) {
  QPointer<OrderViewLineActions> self(this);
  const int at = lineIndex(item.id);
  if (at < 0) {
    deps_.view.orderChanged();
    co_return;
  }
  // This reference points into the held order and must not be used after the co_await, as a reload
  // may have replaced the list. The refusal branch therefore fetches it again.
  std::vector<OrderItemAdditional>& addOns =
      deps_.view.changeOrder().items[std::size_t(at)].additionals;
  const auto found = std::find_if(addOns.begin(), addOns.end(), [&](const OrderItemAdditional& a) {
    return a.id == additional.id;
  });
  if (found == addOns.end()) {
    deps_.view.orderChanged();
    co_return;
  }
  // Gone at once; put back if the server refuses.
  const std::size_t formerPosition = std::size_t(found - addOns.begin());
  // A copy, because erase invalidates `found` and a refusal needs the whole add-on back.
  const OrderItemAdditional removed = *found;
  addOns.erase(found);
  deps_.view.orderChanged();
  try {
    QCoro::Task<ApiReply<Json>> sent = OrderItemAdditionalService::remove(deps_.api, removed.id);
    ApiReply<Json> reply = co_await std::move(sent);
    if (!self) co_return;
    if (!reply.ok()) {
      const int now = lineIndex(item.id);
      if (now >= 0) {
        std::vector<OrderItemAdditional>& current =
            deps_.view.changeOrder().items[std::size_t(now)].additionals;
        // Clamped, as the list may have shrunk meanwhile: former position 2 with one add-on left
        // gives min(2, 1) = 1, the end of the list. Unclamped, the iterator would lie past the
        // end.
        current.insert(current.begin() + std::min(formerPosition, current.size()), removed);
        deps_.view.orderChanged();
      }
      if (!reply.error().handled && !reply.cancelled()) {
        deps_.feedback.toast(replyMessage(reply.error(), "erro_excluir_tente_mais_tarde"));
      }
    }
  } catch (const std::exception& error) {
    if (!self) co_return;
    deps_.feedback.toast(QString::fromUtf8(error.what()));
  }
  if (self) deps_.view.orderChanged();
}

// ---- moving lines --------------------------------------------------------------

QCoro::Task<void> OrderViewLineActions::transferItems() {
  if (deps_.view.order().items.empty()) {
    deps_.feedback.toast(lineText("pedido_sem_itens_para_transferir"), ToastOverlayTypeEnum::warn);
    co_return;
  }
  QList<qint64> marked;
  QList<qint64> all;
  for (const OrderItem& item : deps_.view.order().items) {
    all.append(item.id);
    if (item.isSelected) marked.append(item.id);
  }
  // With no line checked there is nothing to choose between, so all lines go without a question.
  if (marked.isEmpty()) {
    co_await openTransferDestinationSheet(std::move(all));
    co_return;
  }
  if (!deps_.feedback.hasContext()) co_return;
  QPointer<OrderViewLineActions> self(this);
  AlertAnswer answer = AlertAnswer::Dismissed;
  try {
    QString onlyMarked = lineText("apenas_selecionados_qtd");
    onlyMarked.replace(QLatin1Char('#'), QString::number(marked.size()));
    QString every = lineText("todos_os_itens_qtd");
    every.replace(QLatin1Char('#'), QString::number(all.size()));
    // The two buttons are two choices, not yes and no: confirm stands for all lines, cancel for
    // the checked ones. With 5 lines, 2 of them checked, the labels carry 5 and 2.
    QCoro::Task<AlertAnswer> asked =
        deps_.feedback.confirm(lineText("transferir_itens_como_proceder"), every, onlyMarked,
                               lineText("transferir_itens"));
    answer = co_await std::move(asked);
  } catch (const std::exception& error) {
    if (self) deps_.feedback.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    co_return;
  }
  if (!self) co_return;
  // A dismissed question matches neither branch and transfers nothing. Treating it like Cancelled
  // would open the sheet for the checked lines.
  if (answer == AlertAnswer::Confirmed) {
    co_await openTransferDestinationSheet(std::move(all));
  } else if (answer == AlertAnswer::Cancelled) {
    co_await openTransferDestinationSheet(std::move(marked));
  }
}

QCoro::Task<void> OrderViewLineActions::openTransferDestinationSheet(QList<qint64> ids) {
  if (ids.isEmpty()) {
    deps_.feedback.toast(lineText("pedido_sem_itens_para_transferir"), ToastOverlayTypeEnum::warn);
    co_return;
  }
  if (!deps_.prompts.canOpenDialogs() || !deps_.feedback.hasContext()) co_return;
  QPointer<OrderViewLineActions> self(this);
  OrderViewDialogRequest request{OrderViewDialog::transferDestination, deps_.view.order(),
                                 std::nullopt, std::nullopt};
  request.lineIds = std::move(ids);
  // The dialog can ask for a reload, which runs without being waited for.
  request.reloadOrder = [self] {
    if (self) fireAndForget(self->deps_.view.loadOrder());
  };
  // Handed to awaitDialog by pointer, so it must live until the wait is over. If it stays empty or
  // the dialog yields false, the held order is left as it is.
  std::optional<Order> source;
  QCoro::Task<bool> shown = deps_.prompts.awaitDialog(std::move(request), &source);
  if (!co_await std::move(shown) || !source) co_return;
  // setOrder clears every check mark.
  deps_.view.setOrder(std::move(*source));
}

}  // namespace zunaro
