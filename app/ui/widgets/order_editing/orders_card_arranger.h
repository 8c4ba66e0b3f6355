#pragma once

#include <QSize>

#include <optional>
#include <vector>

class QPainter;
class QRectF;

namespace zunaro {
namespace orders_card {
struct CardArrangement;
struct CardFace;
}  // namespace orders_card

// What a card's arrangement takes from its controls: the check box's size
// (none: no check box), the delivered mark, and the action buttons shown.
struct OrdersCardControls {
  std::optional<QSize> check;
  bool delivered{false};
  // The widths of the quantity buttons shown (-1, the amount, +1).
  std::vector<int> quantityWidths;
  // How many of the buttons on the right (edit, add add-ons, delete,
  // print) show.
  int rightButtons{0};
};

// Lays an order line's card out for a width (what is painted where, and
// where its controls go) and paints it. The card (OrdersCardItem) keeps the
// line, the controls and the taps.
class OrdersCardArranger {
 public:
  // The width a card is measured at before it has one of its own.
  static constexpr int kNominalWidth = 560;

  // The card's height at `width`; with `out`, what is painted where and
  // where the controls go.
  static int arrange(const orders_card::CardFace& face, const OrdersCardControls& controls,
                     int width, orders_card::CardArrangement* out);
  // Paints the steps that meet `dirty`, on a device of `ratio`.
  static void paint(QPainter& painter, const orders_card::CardArrangement& arranged,
                    const QRectF& dirty, qreal ratio);
};

}  // namespace zunaro
