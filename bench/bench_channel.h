#pragma once

// What the live-event benchmarks share: the dispatcher's channel started for
// the demo company and waited for.
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <optional>

#include "service/live/order_websocket_handler.h"
#include "service/live/reverb_service.h"

namespace bench {

// Starts the channel for company 1; the start's task (keep it alive) once
// connected, nothing after 10 s without a connection.
inline std::optional<QCoro::Task<void>> startChannel(zunaro::ReverbService& channel,
                                                     zunaro::OrderWebSocketHandler& handler) {
  QEventLoop ready;
  QObject::connect(&channel, &zunaro::ReverbService::connectionState, &ready,
                   [&ready](zunaro::ReverbConnectionState s) {
                     if (s == zunaro::ReverbConnectionState::connected) ready.quit();
                   });
  QTimer::singleShot(10000, &ready, [&ready] { ready.exit(1); });
  QCoro::Task<void> starting = handler.initialize(QStringLiteral("1"));
  if (ready.exec() != 0) return std::nullopt;
  return std::optional<QCoro::Task<void>>(std::move(starting));
}

}  // namespace bench
