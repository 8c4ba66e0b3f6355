#pragma once

#include <functional>

#include "models/order.h"
#include "widgets/kit/kit_dialog.h"

class QLabel;

namespace zunaro {

class ButtonApp;

// The confirmation before one order is deleted. A table with a QR link
// (`table_ref`) is warned in red that its QR code must be generated again.
// "cancelar" (with the focus, so that Enter does not delete), Esc and a
// tap outside close it; "excluir" closes it and then runs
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
  ButtonApp* cancelButton() const { return cancel_; }
  ButtonApp* deleteButton() const { return delete_; }
  // The delete button's fill as painted now.
  QColor deleteColor() const;

 private:
  std::function<void()> onConfirm_;
  QLabel* title_{};
  QLabel* question_{};
  QLabel* explanation_{};
  ButtonApp* cancel_{};
  ButtonApp* delete_{};
};

}  // namespace zunaro
