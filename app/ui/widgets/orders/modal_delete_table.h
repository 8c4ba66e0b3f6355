#pragma once

#include <functional>

#include "models/order.h"
#include "widgets/kit/kit_dialog.h"

class QLabel;
class QPushButton;

namespace zunaro {

// The confirmation before one order is deleted. A table with a QR link
// (`table_ref`) is warned in red that its QR code must be generated again.
// "cancelar" and a tap outside close it; "excluir" closes it and then runs
// the confirmation.
class ModalDeleteTable : public KitDialog {
  Q_OBJECT

 public:
  ModalDeleteTable(const Order& order, std::function<void()> onConfirm, QWidget* parent = nullptr);

  // A table order that carries a table reference.
  static bool isFixedTable(const Order& order);

  QLabel* titleLabel() const { return title_; }
  QLabel* questionLabel() const { return question_; }
  QLabel* explanationLabel() const { return explanation_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* deleteButton() const { return delete_; }
  // The delete button's fill.
  QColor deleteColor() const { return deleteColor_; }

 private:
  std::function<void()> onConfirm_;
  QLabel* title_{};
  QLabel* question_{};
  QLabel* explanation_{};
  QPushButton* cancel_{};
  QPushButton* delete_{};
  QColor deleteColor_;
};

}  // namespace zunaro
