#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace zunaro {

class OrderItem;

// What a state chip shows: the text, its colours and, for the payment chip,
// the kit icon drawn in front of the text ("check_circle", or empty for the
// clock).
struct OrderItemChip {
  QString text;
  QColor foreground;
  QColor background;
  QString icon;
  bool clockIcon{false};
};

// A small rounded chip; draws nothing and takes no space without a state.
class OrderItemChipWidget : public QWidget {
  Q_OBJECT
 public:
  explicit OrderItemChipWidget(std::optional<OrderItemChip> chip, QWidget* parent = nullptr);

  const std::optional<OrderItemChip>& chip() const { return chip_; }
  QString text() const { return chip_ ? chip_->text : QString(); }

  // A chip's size and its drawing in a box, for owners that paint it
  // themselves.
  static QSize sizeFor(const OrderItemChip& chip);
  static void paint(QPainter& painter, const OrderItemChip& chip, const QRectF& box,
                    qreal devicePixelRatio);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<OrderItemChip> chip_;
};

// Where a line stands on the kitchen display: not sent yet, queued, being
// prepared, ready or canceled; nothing without the kitchen display, for a
// delivered line or for a status it does not know.
class KdsStatusBadge : public OrderItemChipWidget {
  Q_OBJECT
 public:
  KdsStatusBadge(const OrderItem& item, bool useKds, QWidget* parent = nullptr);

  static std::optional<OrderItemChip> chipFor(const OrderItem& item, bool useKds);
};

// How much of a line is paid: all of it (within 0.01), or part of it with
// the paid and total quantities; nothing while nothing is paid.
class OrderItemPaymentBadge : public OrderItemChipWidget {
  Q_OBJECT
 public:
  OrderItemPaymentBadge(double amount, double amountPaid, QWidget* parent = nullptr);

  static std::optional<OrderItemChip> chipFor(double amount, double amountPaid);
  // The partial chip's quantities: whole numbers without decimals, others
  // with two decimals less trailing zeros, with a point (2, 1.5, 0.25).
  static QString formatQuantity(double value);
};

}  // namespace zunaro
