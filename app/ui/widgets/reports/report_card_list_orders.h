#pragma once

#include <QColor>
#include <QDateTime>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "models/order.h"
#include "utils/clock.h"

class QPainter;

namespace zunaro {

class Feedback;

// The order card of the orders and deleted orders reports, drawn by paint()
// so that a grid of thousands paints only the cards in view:
// - a header: the type icon in a tinted square, the name (one line, cut
//   with an ellipsis) over the type label, the total and, with a discount,
//   "- " and the discount's value in the error colour;
// - a divider, then the facts: the items (amounts summed as they are,
//   "item" for exactly 1, else "itens"), the client, the service percentage
//   and the delivery value when above 0;
// - the chips (status only for an order not deleted; origin always) and
//   the dates: event date (retroactive: history icon, bold orange), close
//   date, deletion date with how long ago.
class ReportCardListOrders : public QWidget {
  Q_OBJECT

 public:
  // A chip as drawn: its label and colour.
  struct Chip {
    QString label;
    QColor color;
  };
  // What the card shows, worked out once per paint.
  struct Texts {
    QString name;
    QString typeLabel;
    QString total;
    QString discount;  // empty without a discount
    QString items;
    QString client;    // empty without a client
    QString service;   // empty at 0
    QString delivery;  // empty at 0
    std::optional<Chip> status;
    Chip origin;
    QString eventDate;
    bool retroactive{false};
    QString closeDate;    // empty when not closed
    QString deletedDate;  // empty when not deleted
    QString deletedAgo;
  };

  static constexpr QRgb kRetroactiveColor = 0xFFFFAE71;

  // `clock` dates the deletion line ("hoje", "ontem", "ha_x_dias").
  static Texts textsFor(const Order& order, const Clock& clock = {});
  // The item count's text: the amounts summed, "1 item", "1,5 itens".
  static QString itemsText(const Order& order);
  static std::optional<Chip> statusChip(const Order& order);
  static Chip originChip(const Order& order);
  // The card drawn in `box` (the whole cell: the card keeps a margin).
  static void paint(QPainter& painter, const QRectF& box, const Order& order, const Clock& clock,
                    qreal devicePixelRatio);
  // The card laid out for a box of `size` once (texts worked out, cut to
  // their room and shaped; icons and chips placed), then drawn as often as
  // wanted: a grid keeps them (ReportOrderCardLayouts).
  struct Prepared;
  static std::shared_ptr<const Prepared> prepare(const Order& order, const QSizeF& size,
                                                 const Clock& clock = {});
  static void paint(QPainter& painter, const QRectF& box, const Prepared& prepared,
                    qreal devicePixelRatio);
  // Whether a laid-out card still holds for a box of `size` today.
  static bool fits(const Prepared& prepared, const QSizeF& size, const Clock& clock);
  // Where a chip is drawn in a card of `box` (tests read its colour there).
  static QRectF statusChipRect(const QRectF& box, const Order& order);

  // A single card: a tap hands the order to `onTap`, or, without one,
  // opens the order view on its id.
  ReportCardListOrders(Order order, std::function<void(const Order&)> onTap, Feedback* feedback,
                       Clock clock = {}, QWidget* parent = nullptr);

  const Order& order() const { return order_; }
  // The tap as the card answers it.
  void tap();

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return width / 2; }
  QSize sizeHint() const override { return {380, 190}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Order order_;
  std::function<void(const Order&)> onTap_;
  Feedback* feedback_{};
  Clock clock_;
};

// The laid-out cards of a grid of orders by index: a card is laid out when
// first painted and drawn from its layout after, until the rows are
// replaced (another `generation`), the cells change size or the day turns.
class ReportOrderCardLayouts {
 public:
  void paint(QPainter& painter, const QRectF& box, int index, const Order& order,
             quint64 generation, const Clock& clock, qreal devicePixelRatio);

 private:
  static constexpr size_t kKept = 600;
  std::unordered_map<int, std::shared_ptr<const ReportCardListOrders::Prepared>> cards_;
  quint64 generation_{0};
};

// Opens the order view on the order's id (the orders report's tap).
void openReportOrder(Feedback* feedback, const Order& order);

}  // namespace zunaro
