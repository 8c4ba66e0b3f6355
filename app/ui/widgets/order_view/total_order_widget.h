#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

#include "models/order.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class AuthProvider;

// The company settings the totals card reads: whether the service line is
// hidden and its own name for it.
struct TotalsConfiguration {
  bool hideServicePercentage{false};
  QString servicePercentageDescription;

  // The signed-in company's (the defaults without a session).
  static TotalsConfiguration fromSession(const AuthProvider* session);
};

// The status row of an order from the online menu: a meal icon and the
// status as the customer reads it; an open order's row ends in an arrow and
// reports taps.
class OrderStatusWidget : public QWidget {
  Q_OBJECT

 public:
  explicit OrderStatusWidget(const Order& order, QWidget* parent = nullptr);

  QString label() const;
  bool tappable() const { return tappable_; }

 Q_SIGNALS:
  void tapped();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* label_{};
  bool tappable_{false};
};

// The order's money card: discount, service, cover charge, surcharges paid,
// delivery fee, paid, total and what is left to pay, the last shown as the
// headline, then the credit-sale badge. With `showDetails` it also carries
// the details block (given through setDetails) and, for an online-menu
// order that is no longer pending, its status row.
class TotalOrderWidget : public QWidget {
  Q_OBJECT

 public:
  TotalOrderWidget(Order order, bool showDetails, std::function<void(const Order&)> onStatusTap,
                   std::function<void()> onAttendantTap = {}, QWidget* parent = nullptr);

  void setOrder(const Order& order);
  const Order& order() const { return order_; }
  void setConfiguration(TotalsConfiguration configuration);
  // Takes `details` over and shows it in the details slot; null empties it.
  void setDetails(QWidget* details);
  QWidget* details() const { return details_; }
  const std::function<void()>& onAttendantTap() const { return onAttendantTap_; }

  // The amount of the line with this label key ("total", "valor_a_pagar" …),
  // empty when the line is not shown; whether it is the headline.
  QString figure(const QString& key) const;
  bool isHeadline(const QString& key) const;
  // The label keys of the shown lines, top to bottom.
  QStringList lineKeys() const { return lineKeys_; }
  // The credit badge's key ("fiado_pendente", "fiado_pago"), or empty.
  QString badge() const { return badge_; }
  OrderStatusWidget* statusRow() const { return status_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // One line of figures.
  struct Line {
    QString key;
    QString label;
    double amount{};
    bool headline{};
    QString help;
  };
  std::vector<Line> linesOf(const Order& order) const;
  void rebuild();
  void addLine(const Line& line);

  Order order_;
  bool showDetails_;
  std::function<void(const Order&)> onStatusTap_;
  std::function<void()> onAttendantTap_;
  TotalsConfiguration configuration_;
  QVBoxLayout* column_{};
  QWidget* content_{};
  QVBoxLayout* lines_{};
  QVBoxLayout* detailsSlot_{};
  QPointer<QWidget> details_;
  OrderStatusWidget* status_{};
  QHash<QString, QLabel*> figures_;
  QHash<QString, bool> headline_;
  QStringList lineKeys_;
  QString badge_;
  // What the rows show but their amounts: the same again only puts the new
  // amounts in place.
  QString shape_;
};

}  // namespace zunaro
