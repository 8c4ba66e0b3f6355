#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "models/order.h"
#include "utils/clock.h"

namespace zunaro {

class AuthProvider;

// Everything a card reads besides its order: the company switches, the
// user's permissions, the theme's colours and the clock of the stay time.
// The grid that owns the cards builds it once per refresh, not per card.
struct OrderCardEnvironment {
  // The session holder exists; without it the undelivered-items colours
  // never apply.
  bool authAvailable{false};
  bool showClientInDashboardCard{false};
  bool showPermanenceTime{true};
  bool notifyUndeliveredOrders{false};
  // Alias → whether the signed-in user holds it; empty: holds nothing.
  std::function<bool(const QString&)> hasPermission;
  QColor primary{0xFF1E487B};
  QColor outline{0xFF00C19D};
  QColor surface{Qt::white};
  QColor tone10{0xFF001B3D};
  QColor tone50{0xFF1E487B};
  // The five colours above taken from the kit's theme whenever a card is
  // laid out, so a board left open follows a change of the brand.
  bool followBrand{false};
  Clock clock;

  // From the session holder (may be null) and the current theme.
  static OrderCardEnvironment fromSession(const AuthProvider* auth);

  bool notifyUndelivered() const { return authAvailable && notifyUndeliveredOrders; }
  bool holds(const QString& alias) const { return hasPermission && hasPermission(alias); }
};

// What each grid decides a card's gestures do; the card changes nothing.
struct OrderCardCallbacks {
  // The order the order view handed back when it closed.
  std::function<void(const Order&)> onOrderReturned;
  // The order and the chosen menu value; absent: no options button.
  std::function<void(const Order&, const QString&)> onMenuSelected;
  // Which orders get the options button when onMenuSelected is given;
  // absent: all of them.
  std::function<bool(const Order&)> hasMenu;
  std::function<void(const Order&)> onCardLongPress;
  // Present: a tap runs it instead of opening the order view.
  std::function<void(const Order&)> onCardTap;
};

struct OrderCardMenuEntry {
  QString value;     // handed to onMenuSelected
  QString labelKey;  // translation key of the label
  QString icon;      // kit icon name
};

enum class OrderCardPart {
  Band,
  TypeIcon,
  TypeLabel,
  MenuButton,
  WaiterPanel,
  WaiterName,
  WaiterText,
  WaiterTime,
  Name,
  ClientChip,
  PendingBadge,
  CleaningChip,
  FreeChip,
  ValueChip,
  EventRow,
  CloseRow,
  StayChip,
  SelectionBorder,
};

// One drawn piece of a card: where it stands, its text, its colours.
struct OrderCardElement {
  OrderCardPart part{OrderCardPart::Band};
  QRectF rect;
  QString text;
  QColor color;   // text (or the fill of a plain surface)
  QColor fill;    // chip background; invalid: none
  QColor border;  // invalid: none
  QString icon;   // kit icon name; empty: none
  QColor iconColor;
  QRectF iconRect;  // where a lone icon stands (the waiter call's bell)
  double fontSize{12};
  int weight{400};
};

// A card laid out for one size: what paint() draws and hitTest() reads.
struct OrderCardLayout {
  QRectF rect;
  QColor bandColor;
  double radius{10};
  double scale{1};
  std::vector<OrderCardElement> elements;

  const OrderCardElement* find(OrderCardPart part) const;
  bool has(OrderCardPart part) const { return find(part) != nullptr; }
  // Every text drawn, top to bottom.
  QStringList texts() const;
};

enum class OrderCardHit { None, Card, MenuButton };

struct OrderCardPaintState {
  bool hovered{false};
  bool pressed{false};
  // Phase of the pending badge's pulse, 0 to 1.
  double pulse{0};
};

// The order card of every order grid, laid out: a grid of thousands of
// orders creates no widget per card, it lays out and paints (through
// OrderCardPainter) only the cards on screen (OrderCardDelegate), and the
// single-card widget uses the same functions.
class OrderCardListDashboard {
 public:
  // The band colour: Order::resolveColor, with the undelivered-items rules
  // only while a session holder exists and the company asks for them.
  static QColor statusColor(const Order& order, const OrderCardEnvironment& env);
  static bool isFreeTable(const Order& order);
  // Whether the options button shows: the order can change and the grid
  // handles menu choices.
  static bool showsMenuButton(const Order& order, bool hasMenuCallback);
  // The options menu's entries, in order, for the user's permissions.
  static std::vector<OrderCardMenuEntry> menuEntries(
      const Order& order, const std::function<bool(const QString&)>& hasPermission);
  // Stay time from `start` to `now`: "02h e 05m", "1d 03h e 00m".
  static QString stayText(const QDateTime& start, const QDateTime& now);
  // "dd/MM HH:mm" in local time.
  static QString shortDateTime(const QDateTime& value);

  static OrderCardLayout layout(const Order& order, const OrderCardEnvironment& env,
                                const QRectF& rect, bool hasMenuCallback);
  static OrderCardHit hitTest(const OrderCardLayout& layout, const QPointF& point);
  // Whether the card animates (a pending badge): grids repaint only these.
  static bool animates(const Order& order);
};

}  // namespace zunaro
