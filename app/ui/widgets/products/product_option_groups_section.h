#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace zunaro {

class DragHandleList;
class ProductRegisterPageProvider;

// The option groups linked to the product in the product form: the caption
// with the add button, then the groups in order with drag handles and a
// remove button each, or `nenhum_grupo_vinculado`. Moves and removals go to
// the form's holder.
class ProductOptionGroupsSection : public QWidget {
  Q_OBJECT

 public:
  ProductOptionGroupsSection(ProductRegisterPageProvider& form, std::function<void()> onAdd,
                             QWidget* parent = nullptr);

  // Shows the holder's groups again (not after a drag: the list moved its row).
  void refresh();
  DragHandleList* list() const { return list_; }
  QPushButton* addButton() const { return add_; }
  QLabel* emptyText() const { return empty_; }

 private:
  ProductRegisterPageProvider& form_;
  std::function<void()> onAdd_;
  QPushButton* add_{};
  QLabel* empty_{};
  DragHandleList* list_{};
  // The ids shown, in order: a refresh with the same list keeps the rows.
  QList<qint64> shown_;
};

}  // namespace zunaro
