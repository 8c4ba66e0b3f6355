#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "models/order_events.h"
#include "utils/json.h"

class QTimer;

namespace zunaro {

class AudioPlayback;
class AudioPlayerPlugin;
class PreferencesStore;
class ReverbService;

// The new-order sound's limit; tests shorten it.
struct SoundTimings {
  std::chrono::milliseconds cut{59000};  // the sound stops after this at the latest
};

// Between the live-event channel and the rest of the application: turns each
// event map into its typed event and calls the callbacks registered for that
// kind, in registration order, one after the other. Automatic printing
// registers first (with the first frame), so it sees a new order before the
// dashboard does. Also starts the channel for a company, and plays the
// new-order sound.
//
//   auto remove = handler.onNewOrder([this](const OrderCreatedEvent& e) { print(e.order); });
//   ...
//   remove();   // before registering again
//
// A callback that throws ends only that event: the later callbacks do not
// see it, the next event is handled as usual.
class OrderWebSocketHandler : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(OrderWebSocketHandler)

 public:
  template <class Event>
  using Callback = std::function<void(const Event&)>;
  // Identifies a callback for its removal.
  using Handle = quint64;
  using RemoveAction = std::function<void()>;
  // Where the diagnostic lines go (standard output by default).
  using Print = std::function<void(const QString&)>;

  // `audio` may be null (no device): the sound then only reports the failure.
  OrderWebSocketHandler(ReverbService& channel, PreferencesStore& store, AudioPlayerPlugin* audio,
                        Print print = {}, SoundTimings timings = {}, QObject* parent = nullptr);
  ~OrderWebSocketHandler() override;

  // Renews the six subscriptions to the channel (never more than one each)
  // and starts the channel for the company.
  [[nodiscard]] QCoro::Task<void> initialize(QString companyId);
  bool isConnected() const;
  [[nodiscard]] QCoro::Task<void> reconnect();

  // Registration: the returned action removes the callback again.
  RemoveAction onNewOrder(Callback<OrderCreatedEvent> callback);
  RemoveAction onOrderUpdated(Callback<OrderUpdatedEvent> callback);
  RemoveAction onOrderQuickSale(Callback<OrderCreatedEvent> callback);
  Handle addCallback(Callback<OrderCreatedEvent> callback);
  Handle addOrderUpdatedCallback(Callback<OrderUpdatedEvent> callback);
  Handle addWaiterCallChangedCallback(Callback<WaiterCallChangedEvent> callback);
  // An unknown handle is ignored.
  void removeCallback(Handle handle);
  void removeOrderUpdatedCallback(Handle handle);
  void removeWaiterCallChangedCallback(Handle handle);

  // Plays the chosen sound the chosen number of times (1 to 20), for 59 s at
  // the most; a new call starts again from the first play.
  [[nodiscard]] QCoro::Task<void> notifySong();
  [[nodiscard]] QCoro::Task<void> stopNotifySong();
  bool isPlaying() const { return player_ != nullptr; }
  int playCount() const { return played_; }

  // One event map as the channel delivers it (also what the channel's
  // signals are connected to).
  void handleOrderCreated(const Json& data);
  void handleOrderUpdated(const Json& data);
  void handleOrderQuickSale(const Json& data);
  void handleWaiterCallChanged(const Json& data);

 Q_SIGNALS:
  // The channel was joined again after a drop: the events sent meanwhile
  // are lost, the lists read their first page again.
  void resubscribed();

 private:
  template <class Event>
  struct CallbackList {
    struct Entry {
      Handle handle;
      Callback<Event> callback;
    };
    std::vector<Entry> entries;
    quint64 version{0};  // changes with every add and remove
  };

  template <class Event>
  Handle add(CallbackList<Event>& list, Callback<Event> callback);
  template <class Event>
  void remove(CallbackList<Event>& list, Handle handle);
  template <class Event>
  RemoveAction addRemovable(CallbackList<Event>& list, Callback<Event> callback);
  template <class Event>
  void dispatch(CallbackList<Event>& list, const Json& data, const char* kind, const char* label,
                bool quickSale);
  void subscribe();
  void unsubscribe();
  void stopSound();
  void playbackCompleted();
  void print(const QString& line) const;

  ReverbService& channel_;
  PreferencesStore& store_;
  AudioPlayerPlugin* audio_;
  Print print_;
  SoundTimings timings_;

  CallbackList<OrderCreatedEvent> created_;
  CallbackList<OrderUpdatedEvent> updated_;
  CallbackList<OrderCreatedEvent> quickSale_;
  CallbackList<WaiterCallChangedEvent> waiterCall_;
  Handle nextHandle_{1};
  std::vector<QMetaObject::Connection> subscriptions_;

  std::unique_ptr<AudioPlayback> player_;
  QTimer* cutTimer_;
  QString soundFile_;
  int plays_{0};
  int played_{0};
  std::shared_ptr<bool> alive_{std::make_shared<bool>(true)};
};

}  // namespace zunaro
