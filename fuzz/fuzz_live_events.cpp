// Live-event frames as the channel's socket delivers them, through the
// channel, the event handler and the dashboard's streams into the three
// board holders (open orders, free tables, online orders). One input is a
// run of frames split at 0x1E, so sequences (created, updated, deleted,
// created again) are explored. A board is made per input, with a REST client
// that was never started: nothing reaches the network. Besides crashes and
// undefined behaviour: no board ever lists an order twice.
#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <memory>

#include "fuzz_support.h"
#include "provider/dashboard_streams.h"
#include "provider/online_order_widget_provider.h"
#include "provider/opened_orders_widget_provider.h"
#include "provider/tables_order_widget_provider.h"
#include "service/api/api.h"
#include "service/live/order_websocket_handler.h"
#include "service/live/reverb_service.h"
#include "singleton/preferences_store.h"
#include "support/fake_feedback.h"
#include "utils/logging/error_logger.h"

namespace {

using namespace zunaro;

// Live for the process, as an application object does (reachable, so the
// leak check at exit does not count them).
QCoreApplication* liveApp = nullptr;
QTemporaryDir* liveFolder = nullptr;

// Everything between a frame and the three boards, as the dashboard wires it.
struct LiveBoard {
  explicit LiveBoard(const QString& prefsPath)
      : store([&prefsPath] {
          PreferencesStore::Options options;
          options.filePath = prefsPath;
          return options;
        }()),
        api(store, logger),
        channel(ReverbConfig::fromOrigin(QStringLiteral("http://127.0.0.1:1"), "k"), api, store),
        handler(channel, store, nullptr, [](const QString&) {}),
        opened(OpenedOrdersDeps{api, store, streams, feedback, {}, {}, &logger}),
        tables(TablesOrderDeps{api, streams, feedback}),
        online(OnlineOrderDeps{
            api, store, streams, feedback, {}, [](const QString&) { return true; }, &logger}) {
    // The handler's own subscriptions, without starting the channel.
    QObject::connect(&channel, &ReverbService::onOrderCreated, &handler,
                     &OrderWebSocketHandler::handleOrderCreated);
    QObject::connect(&channel, &ReverbService::onOrderUpdated, &handler,
                     &OrderWebSocketHandler::handleOrderUpdated);
    QObject::connect(&channel, &ReverbService::onOrderQuickSale, &handler,
                     &OrderWebSocketHandler::handleOrderQuickSale);
    QObject::connect(&channel, &ReverbService::onWaiterCallChanged, &handler,
                     &OrderWebSocketHandler::handleWaiterCallChanged);
    handler.onNewOrder([this](const OrderCreatedEvent& e) { streams.publishNewOrder(e.order); });
    handler.onOrderQuickSale(
        [this](const OrderCreatedEvent& e) { streams.publishNewOrder(e.order); });
    handler.onOrderUpdated(
        [this](const OrderUpdatedEvent& e) { streams.publishOrderUpdated(e.order); });
    handler.addWaiterCallChangedCallback(
        [this](const WaiterCallChangedEvent& e) { streams.publishWaiterCallChanged(e); });
  }
  ~LiveBoard() {
    opened.dispose();
    tables.dispose();
    online.dispose();
    channel.dispose();
  }

  ErrorLogger logger{ErrorLogger::ConsoleOnly{}};
  PreferencesStore store;
  Api api;
  ReverbService channel;
  OrderWebSocketHandler handler;
  DashboardStreams streams;
  testing_support::FakeFeedback feedback;
  OpenedOrdersWidgetProvider opened;
  TablesOrderWidgetProvider tables;
  OnlineOrderWidgetProvider online;
};

// Runs what the last step queued: the channel, the streams and the holders
// each hand on after the current step.
void settleLive() {
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

bool listsOnce(const QList<Order>& orders) {
  QSet<QString> seen;
  for (const Order& order : orders) {
    if (seen.contains(order.id)) return false;
    seen.insert(order.id);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::quietQt();
  liveApp = new QCoreApplication(*argc, *argv);
  liveFolder = new QTemporaryDir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzz_support::require;
  const QList<QByteArray> frames =
      QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\x1E');
  if (frames.size() > 64) return 0;
  QFile::remove(liveFolder->filePath(QStringLiteral("prefs.json")));
  auto board = std::make_unique<LiveBoard>(liveFolder->filePath(QStringLiteral("prefs.json")));
  settleLive();
  for (const QByteArray& frame : frames) {
    board->channel.routeFrame(QString::fromUtf8(frame));
    settleLive();
    require(listsOnce(board->opened.items()), "the open orders list each order once");
    require(listsOnce(board->tables.tables()), "the free tables list each order once");
    require(listsOnce(board->online.orders()), "the online orders list each order once");
  }
  board.reset();
  settleLive();
  return 0;
}
