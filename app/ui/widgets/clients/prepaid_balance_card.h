#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include <optional>

class QLabel;

namespace zunaro {

// The prepaid balance: a wallet icon, "saldo_pre_pago", the balance as
// money in large type and, when given, the client's name. Green from 0.005
// up, grey below (no balance, or a negative one).
class PrepaidBalanceCard : public QFrame {
  Q_OBJECT

 public:
  explicit PrepaidBalanceCard(double balance, const std::optional<QString>& clientName = {},
                              QWidget* parent = nullptr);

  void setBalance(double balance);
  double balance() const { return balance_; }
  QColor accent() const;
  QLabel* amountLabel() const;

  static QColor accentFor(double balance);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  class FittedAmount;
  void restyle();

  double balance_{0};
  QLabel* icon_{};
  FittedAmount* amount_{};
};

}  // namespace zunaro
