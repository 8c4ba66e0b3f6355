#pragma once

#include <QColor>
#include <QFrame>

#include <functional>

#include "models/client_prepaid_statement.h"
#include "widgets/kit/pressable.h"

class QLabel;

namespace zunaro {

// One movement of a prepaid balance: the type's icon and label, the
// details (method · user · date), the observations, "ver_pedido" when it
// opens an order, and the signed value over the balance after it. Sign and
// colour follow the credit flag; the icon follows the type. Answers a tap
// only when given `onTap`.
class PrepaidMovementTile : public Pressable<QFrame> {
  Q_OBJECT

 public:
  explicit PrepaidMovementTile(const ClientPrepaidMovement& movement,
                               std::function<void()> onTap = {}, QWidget* parent = nullptr);

  QLabel* valueLabel() const { return value_; }
  QLabel* typeLabel() const { return type_; }
  QLabel* detailsLabel() const { return details_; }
  QLabel* orderLink() const { return orderLink_; }
  QString iconName() const { return iconName_; }
  QColor accent() const { return accent_; }

  static QString iconFor(PrepaidMovementTypeEnum type);
  // "+ R$ 10,00" for a credit, "- R$ 10,00" otherwise.
  static QString signedValue(const ClientPrepaidMovement& movement);
  // Method, user and local date ("dd/MM/yy HH:mm") joined by " · ".
  static QString details(const ClientPrepaidMovement& movement);

 protected:
  bool isTappable() const override { return bool(onTap_); }
  void tap() override { onTap_(); }

 private:
  std::function<void()> onTap_;
  QString iconName_;
  QColor accent_;
  QLabel* type_{};
  QLabel* details_{};
  QLabel* value_{};
  QLabel* orderLink_{};
};

}  // namespace zunaro
