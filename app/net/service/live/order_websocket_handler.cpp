/*
 * Passes live order and waiter-call events from the channel to the callbacks registered for them,
 * and plays the new-order sound. initialize() connects the channel's signals before it starts the
 * channel; an event then arrives as a JSON map at a handle function, and dispatch() decodes it and
 * runs the callbacks in that kind's list. Each kind has its own list, while the handles come from
 * one shared counter. The sound is a separate path: notifySong() starts a player, its completion
 * reports start the repeats, and cutTimer_ ends them all. alive_ guards the closures that may
 * outlive the handler.
 */
#include "service/live/order_websocket_handler.h"

#include <QTimer>

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "interface/platform_plugins.h"
#include "service/live/reverb_service.h"
#include "singleton/preferences_store.h"
#include "utils/logging/console_line.h"
#include "utils/logging/log_categories.h"

namespace zunaro {
namespace {

constexpr int kDefaultPlays = 10;
constexpr int kMaxPlays = 20;
const char* const kPrefix = "[OrderWebSocketHandler] ";

QString line(const char* text) {
  return QString::fromUtf8(kPrefix) + QString::fromUtf8(text);
}

}  // namespace

OrderWebSocketHandler::OrderWebSocketHandler(ReverbService& channel, PreferencesStore& store,
                                             AudioPlayerPlugin* audio, Print print,
                                             SoundTimings timings, QObject* parent)
    : QObject(parent),
      channel_(channel),
      store_(store),
      audio_(audio),
      print_(std::move(print)),
      timings_(timings),
      cutTimer_(new QTimer(this)) {
  cutTimer_->setSingleShot(true);
  connect(cutTimer_, &QTimer::timeout, this, [this] { stopSound(); });
}

OrderWebSocketHandler::~OrderWebSocketHandler() {
  // Expires the weak pointers first, so a removal action or player report that comes from here on
  // does nothing.
  alive_.reset();
  unsubscribe();
  if (player_) {
    // The reports are taken off before stop(), which might otherwise call back into a handler
    // being destroyed.
    player_->onCompleted = nullptr;
    player_->onFailed = nullptr;
    player_->stop();
  }
}

void OrderWebSocketHandler::print(const QString& text) const {
  if (print_) {
    print_(text);
  } else {
    printConsoleLine(text);
  }
}

// --- the channel ------------------------------------------------------------

void OrderWebSocketHandler::unsubscribe() {
  for (const QMetaObject::Connection& connection : subscriptions_) QObject::disconnect(connection);
  subscriptions_.clear();
}

void OrderWebSocketHandler::subscribe() {
  // Without this a second initialize() would connect the signals again and run the callbacks twice
  // for one order.
  unsubscribe();
  subscriptions_.push_back(connect(&channel_, &ReverbService::onOrderCreated, this,
                                   &OrderWebSocketHandler::handleOrderCreated));
  subscriptions_.push_back(connect(&channel_, &ReverbService::onOrderUpdated, this,
                                   &OrderWebSocketHandler::handleOrderUpdated));
  subscriptions_.push_back(connect(&channel_, &ReverbService::onOrderQuickSale, this,
                                   &OrderWebSocketHandler::handleOrderQuickSale));
  subscriptions_.push_back(connect(&channel_, &ReverbService::onWaiterCallChanged, this,
                                   &OrderWebSocketHandler::handleWaiterCallChanged));
  subscriptions_.push_back(connect(
      &channel_, &ReverbService::connectionState, this,
      [this](ReverbConnectionState s) { print(line("estado do Reverb: ") + reverbStateText(s)); }));
  subscriptions_.push_back(
      connect(&channel_, &ReverbService::errors, this,
              [this](const QString& text) { print(line("❌ erro do Reverb: ") + text); }));
  subscriptions_.push_back(
      connect(&channel_, &ReverbService::resubscribed, this, &OrderWebSocketHandler::resubscribed));
}

QCoro::Task<void> OrderWebSocketHandler::initialize(QString companyId) {
  // Connected first, so the states and errors that the start itself reports are printed too.
  subscribe();
  auto starting = channel_.initialize(std::move(companyId));
  co_await starting;
}

bool OrderWebSocketHandler::isConnected() const {
  return channel_.isConnected();
}

QCoro::Task<void> OrderWebSocketHandler::reconnect() {
  auto again = channel_.reconnect();
  co_await again;
}

// --- callbacks ----------------------------------------------------------------

template <class Event>
OrderWebSocketHandler::Handle OrderWebSocketHandler::add(CallbackList<Event>& list,
                                                         Callback<Event> callback) {
  // One counter serves the four lists, so a handle given to the remove function of another kind
  // matches nothing there.
  const Handle handle = nextHandle_++;
  list.entries.push_back({handle, std::move(callback)});
  // dispatch() compares this number to see that a callback changed the list under it.
  ++list.version;
  return handle;
}

template <class Event>
void OrderWebSocketHandler::remove(CallbackList<Event>& list, Handle handle) {
  auto found = std::find_if(list.entries.begin(), list.entries.end(),
                            [handle](const auto& entry) { return entry.handle == handle; });
  // No match leaves the version as it is, so a second removal during an event does not end that
  // event.
  if (found == list.entries.end()) return;
  list.entries.erase(found);
  ++list.version;
}

template <class Event>
OrderWebSocketHandler::RemoveAction OrderWebSocketHandler::addRemovable(CallbackList<Event>& list,
                                                                        Callback<Event> callback) {
  const Handle handle = add(list, std::move(callback));
  // Safe to run after the handler is gone, and more than once.
  return [this, &list, handle, alive = std::weak_ptr<bool>(alive_)] {
    // The list is a member of the handler, so it may be touched only after this test.
    if (!alive.expired()) remove(list, handle);
  };
}

OrderWebSocketHandler::RemoveAction OrderWebSocketHandler::onNewOrder(
    Callback<OrderCreatedEvent> callback) {
  return addRemovable(created_, std::move(callback));
}
OrderWebSocketHandler::RemoveAction OrderWebSocketHandler::onOrderUpdated(
    Callback<OrderUpdatedEvent> callback) {
  return addRemovable(updated_, std::move(callback));
}
OrderWebSocketHandler::RemoveAction OrderWebSocketHandler::onOrderQuickSale(
    Callback<OrderCreatedEvent> callback) {
  return addRemovable(quickSale_, std::move(callback));
}

OrderWebSocketHandler::Handle OrderWebSocketHandler::addCallback(
    Callback<OrderCreatedEvent> callback) {
  return add(created_, std::move(callback));
}
OrderWebSocketHandler::Handle OrderWebSocketHandler::addOrderUpdatedCallback(
    Callback<OrderUpdatedEvent> callback) {
  return add(updated_, std::move(callback));
}
OrderWebSocketHandler::Handle OrderWebSocketHandler::addWaiterCallChangedCallback(
    Callback<WaiterCallChangedEvent> callback) {
  return add(waiterCall_, std::move(callback));
}
void OrderWebSocketHandler::removeCallback(Handle handle) {
  remove(created_, handle);
}
void OrderWebSocketHandler::removeOrderUpdatedCallback(Handle handle) {
  remove(updated_, handle);
}
void OrderWebSocketHandler::removeWaiterCallChangedCallback(Handle handle) {
  remove(waiterCall_, handle);
}

template <class Event>
void OrderWebSocketHandler::dispatch(CallbackList<Event>& list, const Json& data, const char* kind,
                                     const char* label, bool quickSale) {
  print(line(kind) + QStringLiteral(" recebido — callbacks=") +
        QString::number(list.entries.size()));
  std::size_t position = 0;  // the callback that failed, counted from 1; 0 while decoding
  const auto failed = [&](const QString& text) {
    print(line("❌ Erro em ") + QString::fromUtf8(label) + QStringLiteral(": ") + text +
          QStringLiteral("\n    em ") +
          (position == 0
               ? QStringLiteral("leitura do evento")
               : QStringLiteral("callback %1 de %2").arg(position).arg(list.entries.size())));
  };
  try {
    // Decoded inside the try: if fromJson() throws, the failure is logged with position still 0
    // and no callback runs.
    Event event = Event::fromJson(data);
    // Quick sales share the created event's type, so their order type is set here, on the decoded
    // copy. The compile-time test leaves the assignment out for the other event types.
    if constexpr (std::is_same_v<Event, OrderCreatedEvent>) {
      if (quickSale) event.order.orderType = OrderTypeEnum::quickSale;
    }
    const quint64 version = list.version;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
      // A copy: the callback may remove itself (and is then told so below).
      const Callback<Event> callback = list.entries[i].callback;
      // Set before the call so that a throw names the right one: the second of three failing
      // prints "callback 2 de 3".
      position = i + 1;
      callback(event);
      // An add or remove may have moved the entries, so the loop does not go on. The remaining
      // callbacks miss this event, the change is logged as an error, and the next event uses the
      // new list.
      if (list.version != version)
        throw std::logic_error("the callbacks changed while an event was handled");
    }
  } catch (const std::exception& error) {
    failed(QString::fromUtf8(error.what()));
  } catch (...) {
    // Nothing thrown by a callback leaves dispatch(), which runs inside a signal of the channel.
    failed(QStringLiteral("unknown exception"));
  }
}

void OrderWebSocketHandler::handleOrderCreated(const Json& data) {
  dispatch(created_, data, "onOrderCreated", "order.created", false);
}
void OrderWebSocketHandler::handleOrderUpdated(const Json& data) {
  dispatch(updated_, data, "onOrderUpdated", "order.updated", false);
}
void OrderWebSocketHandler::handleOrderQuickSale(const Json& data) {
  dispatch(quickSale_, data, "onOrderQuickSale", "order.quick-sale", true);
}
void OrderWebSocketHandler::handleWaiterCallChanged(const Json& data) {
  dispatch(waiterCall_, data, "onWaiterCallChanged", "waiter-call.changed", false);
}

// --- the new-order sound --------------------------------------------------------

QCoro::Task<void> OrderWebSocketHandler::notifySong() {
  // Lets go of a player still at work, so a second order starts the count again instead of
  // sounding over the first.
  stopSound();
  const QString file =
      store_.getString(QStringLiteral("notificationSound")).value_or(QStringLiteral("ring.mp3"));
  const qint64 times =
      store_.getInt(QStringLiteral("notificationSoundTimes")).value_or(kDefaultPlays);
  // A stored 0 or negative number plays once, and 50 plays 20 times.
  plays_ = static_cast<int>(std::clamp<qint64>(times, 1, kMaxPlays));
  std::unique_ptr<AudioPlayback> player = audio_ ? audio_->createPlayer() : nullptr;
  if (!player) {
    print(QStringLiteral("Erro ao reproduzir som: ") + QStringLiteral("sem saída de áudio"));
    co_return;
  }
  player_ = std::move(player);
  soundFile_ = QStringLiteral("songs/") + file;
  played_ = 1;
  // Reports of a player already let go are ignored.
  const AudioPlayback* current = player_.get();
  player_->onCompleted = [this, current, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired() && player_.get() == current) playbackCompleted();
  };
  player_->onFailed = [this, current, alive = std::weak_ptr<bool>(alive_)](const QString& reason) {
    if (alive.expired() || player_.get() != current) return;
    print(QStringLiteral("Erro ao reproduzir som: ") + reason);
    stopSound();
  };
  QString error;
  if (!player_->play(soundFile_, &error)) {
    print(QStringLiteral("Erro ao reproduzir som: ") + error);
    stopSound();
    co_return;
  }
  // Runs from the first play and is not restarted by the repeats, so the limit covers all plays
  // together.
  cutTimer_->start(timings_.cut);
}

void OrderWebSocketHandler::playbackCompleted() {
  if (!player_) return;
  // With plays_ at 3, the first two completions start plays 2 and 3, and the third one stops the
  // sound.
  if (played_ >= plays_) {
    stopSound();
    return;
  }
  ++played_;
  QString error;
  if (!player_->play(soundFile_, &error)) {
    print(QStringLiteral("Erro ao reproduzir som: ") + error);
    stopSound();
  }
}

QCoro::Task<void> OrderWebSocketHandler::stopNotifySong() {
  // Stops before the task is even awaited, since a QCoro task runs at once up to its first
  // suspension.
  stopSound();
  co_return;
}

void OrderWebSocketHandler::stopSound() {
  cutTimer_->stop();
  if (!player_) return;
  // Emptying player_ before stop() makes isPlaying() false at once and keeps a report sent by
  // stop() from matching its player. The queued lambda then keeps the player alive until it has
  // run.
  std::shared_ptr<AudioPlayback> player(std::move(player_));
  player->stop();
  // Possibly inside the player's own report: release it on the next turn.
  QMetaObject::invokeMethod(
      this, [player] { Q_UNUSED(player) }, Qt::QueuedConnection);
}

}  // namespace zunaro
