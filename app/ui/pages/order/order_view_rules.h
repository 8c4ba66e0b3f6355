#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "models/order.h"
#include "widgets/order_view/modern_button.h"

namespace zunaro {

// What the order view shows for an order and a session: which body, which
// top bar and grid actions, which tabs, which lines may be deleted. Plain
// rules, no widgets.
class OrderViewRules {
 public:
  enum class Body { loading, error, waiterCall, closedTable, narrow, normal };
  enum class TopAction { unlock, locked, refresh, shortcuts, decline, closeTable };
  enum class GridAction { archive, delivery, print, discount, percentage, split, couvert, options };

  struct TopBarEntry {
    TopAction action;
    QString tooltipKey;
    QString icon;
    bool enabled;
  };
  struct GridEntry {
    GridAction action;
    QString labelKey;
    QString icon;
    bool disabled;
    ButtonColorScheme scheme;
  };
  using Permission = std::function<bool(const QString& alias)>;

  static constexpr int kNarrowWidth = 700;
  static constexpr int kWideWidth = 1150;
  static constexpr double kGridGap = 7.5;
  static constexpr int kAuditLogTab = 2;

  // Which body an order gets, first match winning; `width` is the space the
  // body has.
  static Body chooseBody(bool loading, bool hasError, const Order& order, int width);
  // The top bar's icon actions, left to right.
  static QList<TopBarEntry> topBarEntries(const Order& order, const Permission& can);
  // The action grid, in reading order (left column first in each row).
  static QList<GridEntry> gridEntries(const Order& order, const Permission& can);
  // The tab keys of the item side.
  static QStringList tabKeys(const Permission& can);
  // Whether a line's card offers deleting it.
  static bool mayDelete(const Order& order, const OrderItem& item, bool useKds,
                        const Permission& can);
  // Whether a line still waits to be sent to the kitchen display.
  static bool hasUnsentLines(const Order& order);
};

}  // namespace zunaro
