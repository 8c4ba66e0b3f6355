#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QTest>

#include "standin_pusher.h"

// Waits on the stand-in's live-event side; only for binaries that link the
// stand-in. One deadline can be shared by several waits.
namespace testing_support {

namespace pusher_detail {
inline int remaining(const QDeadlineTimer& deadline) {
  return int(qMax<qint64>(0, deadline.remainingTime()));
}
}  // namespace pusher_detail

// Until the n-th client frame (a JSON object) has arrived, or the deadline.
inline bool waitForClientFrames(const standin::StandinPusher& pusher, int n,
                                QDeadlineTimer deadline = QDeadlineTimer(5000)) {
  return QTest::qWaitFor([&] { return pusher.clientFrames().size() >= n; },
                         pusher_detail::remaining(deadline));
}

// Until at least n sockets are subscribed to the channel, or the deadline.
inline bool waitForSubscribers(const standin::StandinPusher& pusher, const QString& channel, int n,
                               QDeadlineTimer deadline = QDeadlineTimer(5000)) {
  return QTest::qWaitFor([&] { return pusher.subscriberCount(channel) >= n; },
                         pusher_detail::remaining(deadline));
}

// Until exactly n sockets are open, or the deadline.
inline bool waitForConnections(const standin::StandinPusher& pusher, int n,
                               QDeadlineTimer deadline = QDeadlineTimer(5000)) {
  return QTest::qWaitFor([&] { return pusher.connectionCount() == n; },
                         pusher_detail::remaining(deadline));
}

}  // namespace testing_support
