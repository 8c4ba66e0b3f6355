/*
 * Lets the user choose which unsent lines of an order go to the kitchen, then sends them.
 * initSelection seeds a list of line ids and switches, toggle edits it, and sendToKitchen turns it
 * into ids with idsToFire, awaits the service and merges the reply into its own copy of the order
 * through applyFireReply. The selection knows lines only by id, so it is matched against the order
 * again at send time. The static helpers work on their arguments alone and touch no provider
 * state.
 */
#include "provider/send_to_kitchen_modal_provider.h"

#include <QPointer>

#include <charconv>
#include <cmath>
#include <exception>

#include "feedback/feedback.h"
#include "service/api/kds_service.h"
#include "translations/translations.h"
#include "utils/convert.h"

namespace zunaro {
namespace {

bool isUnsentForKitchen(const OrderItem& item) {
  return !item.ticketId.has_value();
}

QString kitchenFailureText() {
  return Translations::tr(QStringLiteral("erro_ao_enviar_para_cozinha"));
}

}  // namespace

SendToKitchenModalProvider::SendToKitchenModalProvider(Api& api, Feedback* feedback,
                                                       QObject* parent)
    : NotifierDefault(feedback, parent), api_(api) {}

void SendToKitchenModalProvider::initSelection(const Order& order) {
  // Switches the user has already moved survive a second call. Lines that join the order later get
  // no entry here, so isSelected answers false for them until toggle adds one.
  if (!selection_.isEmpty()) return;
  for (const OrderItem& item : order.items) {
    if (!isUnsentForKitchen(item)) continue;
    // A line without a product counts as a kitchen line. A line with a delivery date is still
    // listed but starts off: sendToKitchen true with a date set gives {id, false}.
    const bool toKitchen = !item.product || item.product->sendToKitchen;
    selection_.append({item.id, toKitchen && !item.deliveryDate});
  }
}

int SendToKitchenModalProvider::selectedCount() const {
  int count = 0;
  for (const auto& [id, on] : selection_) count += on ? 1 : 0;
  return count;
}

bool SendToKitchenModalProvider::isSelected(qint64 lineId) const {
  for (const auto& [id, on] : selection_) {
    if (id == lineId) return on;
  }
  return false;
}

void SendToKitchenModalProvider::toggle(qint64 lineId, bool on) {
  bool found = false;
  for (auto& [id, value] : selection_) {
    if (id != lineId) continue;
    value = on;
    found = true;
    break;
  }
  // An unknown id is added, not ignored, so a line initSelection never saw can still be switched
  // on. Its place at the end does not matter for sending, because idsToFire follows the order's
  // lines.
  if (!found) selection_.append({lineId, on});
  notifyListeners();
}

QList<qint64> SendToKitchenModalProvider::idsToFire(const Order& order,
                                                    const Selection& selection) {
  QList<qint64> ids;
  for (const OrderItem& item : order.items) {
    if (!isUnsentForKitchen(item)) continue;
    for (const auto& [id, on] : selection) {
      if (id == item.id && on) {
        ids.append(item.id);
        // Stops at the first match, so an id listed twice in the selection is still fired once.
        break;
      }
    }
  }
  return ids;
}

void SendToKitchenModalProvider::applyFireReply(Order& order, const Json& data) {
  const Json& items = Convert::valueAt(data, "items");
  if (!items.is_array()) return;
  for (const Json& entry : items.get_array()) {
    if (!entry.is_object()) continue;
    const std::optional<qint64> id = Convert::toIntOrNull(Convert::valueAt(entry, "id"));
    if (!id) continue;
    for (OrderItem& line : order.items) {
      if (line.id != *id) continue;
      // These are overwrites, not a merge: a value that converts to nothing empties the field, and
      // a line left without a ticketId counts as unsent again.
      line.ticketId = Convert::toIntOrNull(Convert::valueAt(entry, "ticket_id"));
      line.kdsStatus = Convert::toStringOrNull(Convert::valueAt(entry, "kds_status"));
      line.kdsPrintLocale = Convert::toStringOrNull(Convert::valueAt(entry, "kds_print_locale"));
      line.kdsStartedAt = Convert::toDateTimeOrNull(Convert::valueAt(entry, "kds_started_at"));
      line.kdsReadyAt = Convert::toDateTimeOrNull(Convert::valueAt(entry, "kds_ready_at"));
      break;
    }
  }
}

QString SendToKitchenModalProvider::fireFailureText(const ApiError& error) {
  const Json& code = Convert::valueAt(Convert::valueAt(error.body, "error"), "code");
  // The two known codes are tested before the error kind, so their own texts win over any message
  // the server sent.
  if (code.is_string()) {
    const QString text = Convert::toStringOrEmpty(code);
    if (text == QStringLiteral("kds_fire_no_items")) {
      return Translations::tr(QStringLiteral("nenhum_item_para_enviar"));
    }
    if (text == QStringLiteral("kds_fire_invalid_items")) {
      return Translations::tr(QStringLiteral("alguns_itens_ja_foram_enviados"));
    }
  }
  switch (error.kind) {
    case ApiErrorKind::Refused:
    case ApiErrorKind::Malformed:
      // The message is shown only when it is marked as the server's and is not empty; otherwise
      // the general text stands in.
      return error.serverMessage && !error.message.isEmpty() ? error.message : kitchenFailureText();
    case ApiErrorKind::NotSent:
      return kitchenFailureText();
    default:
      // A transport failure: its own text says what went wrong.
      return error.message.isEmpty() ? kitchenFailureText() : error.message;
  }
}

QString SendToKitchenModalProvider::lineLabel(const OrderItem& item) {
  QString amount;
  // The finite test keeps out NaN and infinity, and the size limit keeps the cast to qint64 in
  // range. An amount of 2.0 therefore prints as 2, without a point.
  if (std::isfinite(item.amount) && item.amount == std::trunc(item.amount) &&
      std::abs(item.amount) < 1e15) {
    amount = QString::number(qint64(item.amount));
  } else {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // with a point in every locale: 1.5 gives 1.5. It adds no terminating null, so the length
    // comes from ptr.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, item.amount);
    amount = QString::fromLatin1(buffer, int(written.ptr - buffer));
  }
  return amount + QStringLiteral("x  ") + item.name;
}

QCoro::Task<std::optional<Order>> SendToKitchenModalProvider::sendToKitchen(Order order) {
  // The provider can be destroyed during the wait, so self is tested before any member is used
  // after it. The toast lambda captures the feedback pointer and not this for the same reason.
  QPointer<SendToKitchenModalProvider> self(this);
  Feedback* feedback = this->feedback();
  auto toast = [feedback](const QString& text, ToastOverlayTypeEnum type) {
    if (feedback) feedback->toast(text, type);
  };
  setSending(true);
  std::optional<Order> sent;
  try {
    // The selection is read before the wait, while the provider is sure to exist.
    const QList<qint64> ids = idsToFire(order, selection_);
    if (ids.isEmpty()) {
      toast(Translations::tr(QStringLiteral("nenhum_item_selecionado_para_enviar")),
            ToastOverlayTypeEnum::warn);
    } else {
      QCoro::Task<ApiReply<Json>> firing = KdsService::fire(api_, ids, order.id);
      ApiReply<Json> reply = co_await std::move(firing);
      if (reply.ok()) {
        applyFireReply(order, reply.value());
        toast(Translations::tr(QStringLiteral("itens_enviados_com_sucesso")),
              ToastOverlayTypeEnum::ok);
        sent = std::move(order);
      } else if (!reply.error().handled) {
        // An error marked as handled shows no toast here, yet the answer is still empty.
        toast(fireFailureText(reply.error()), ToastOverlayTypeEnum::error);
      }
    }
  } catch (const std::exception&) {
    toast(kitchenFailureText(), ToastOverlayTypeEnum::error);
    sent.reset();
  }
  // Success, refusal, empty selection and a caught exception all arrive here, so the sending flag
  // is cleared on each of them.
  if (self) setSending(false);
  co_return sent;
}

}  // namespace zunaro
