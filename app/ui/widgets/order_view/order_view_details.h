#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>

#include "models/order.h"
#include "utils/clock.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class Api;
class Feedback;
class AuthProvider;
class UrlLauncherPlugin;

// One row of the details: an icon and a text; a tap calls onTap when one is
// given (the row then shows a hand cursor).
class OrderViewDetailsRow : public QWidget {
  Q_OBJECT

 public:
  OrderViewDetailsRow(const QIcon& icon, const QString& text, const QColor& color, bool bold,
                      std::function<void()> onTap, QWidget* parent = nullptr);

  QString text() const;
  QColor color() const { return color_; }
  bool isBold() const { return bold_; }
  bool reactsToTaps() const { return static_cast<bool>(onTap_); }
  QString iconName() const { return property("iconName").toString(); }
  // Puts a widget at the end of the row (the map button).
  void addTrailing(QWidget* widget);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* text_{};
  QColor color_;
  bool bold_;
  std::function<void()> onTap_;
};

// The facts of one order under its totals: type, delivery payment method
// and change, coupon, address, dates and stay time, client and chat,
// attendant. Rows whose condition fails are left out. It keeps no state and
// calls no server; its taps go out as signals (connectActions wires them to
// the application's own actions).
class OrderViewDetails : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    Order order;
    // Starts the change of attendant; may be absent (the waiter-call view).
    std::function<void()> onAttendantTap{};
    // AuthProvider::hasAdminPermission without alias: owners and admins.
    bool isAdmin{false};
    // "Now" for the stay time of an order not closed yet.
    Clock clock{};
  };

  explicit OrderViewDetails(Options options, QWidget* parent = nullptr);

  // The coupon sheet, the clipboard, the map chooser, the client profile and
  // the chat dialog, over this widget's window.
  // `auth` gives the chat's receipt text its company (none: an empty one).
  void connectActions(Api& api, Feedback& feedback, UrlLauncherPlugin* launcher,
                      const AuthProvider* auth = nullptr);

  const Order& order() const { return options_.order; }
  // The row by its name ("type", "payment", "coupon", "address", "eventDate",
  // "closeDate", "stay", "client", "chat", "attendantLink", "attendant");
  // null when it is left out.
  OrderViewDetailsRow* row(const QString& name) const;
  QWidget* mapButton() const { return mapButton_; }

  // The stay time between two local moments: "permanencia", a blank and the
  // hours and minutes joined by " <conjuncao_e> ", days in front from one
  // day on.
  static QString stayText(const QDateTime& start, const QDateTime& end);
  // The delivery payment method's text (with the change to bring).
  static QString paymentText(const Order& order);

 Q_SIGNALS:
  void couponTapped();
  void addressTapped();
  void mapTapped();
  // Only for a client with a uuid.
  void clientTapped(const QString& clientUuid);
  void chatTapped();

 private:
  void build();
  OrderViewDetailsRow* addRow(const QString& name, const QString& icon, const QString& text,
                              std::function<void()> onTap, const QColor& color = {},
                              bool bold = false);
  void addDivider();
  void addCaption(const QString& text);

  Options options_;
  QVBoxLayout* column_{};
  QWidget* mapButton_{};
};

}  // namespace zunaro
