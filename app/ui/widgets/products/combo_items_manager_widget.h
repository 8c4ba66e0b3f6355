#pragma once

#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QWidget>

#include <functional>

#include "models/combo_item.h"
#include "widgets/kit/pressable.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class QVariantAnimation;

namespace zunaro {

// One component of a combo: its name, the quantity field (kept in step with
// the item: what the user typed stays while it means the item's quantity)
// and the remove button.
class ComboItemCard : public Hoverable<QWidget> {
  Q_OBJECT

 public:
  ComboItemCard(ComboItem item, std::function<void(const ComboItem&)> onRemove,
                std::function<void(const ComboItem&, double)> onQuantity,
                QWidget* parent = nullptr);

  // The card rebuilt with the item's new state.
  void setItem(ComboItem item);
  const ComboItem& item() const { return item_; }
  QLineEdit* quantityField() const { return quantity_; }
  QPushButton* removeButton() const { return remove_; }
  QLabel* nameLabel() const { return name_; }
  double lastQuantity() const { return lastQuantity_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The card's tint fades in and out with the pointer.
  void hoverChanged() override;

 private:
  void textEdited(const QString& text);
  void editingFinished();

  ComboItem item_;
  std::function<void(const ComboItem&)> onRemove_;
  std::function<void(const ComboItem&, double)> onQuantity_;
  QLabel* name_{};
  QLineEdit* quantity_{};
  QPushButton* remove_{};
  double lastQuantity_{0};
  double hover_{0};
  QVariantAnimation* hoverAnimation_{};
};

// The combo's components in the product form: the header, the add button,
// and one card per item in list order (or the empty box). Cards keep their
// state while their product stays in the list.
class ComboItemsManagerWidget : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    std::function<void()> onAdd{};
    std::function<void(const ComboItem&)> onRemove{};
    std::function<void(const ComboItem&, double quantity)> onQuantity{};
  };

  ComboItemsManagerWidget(Options options, QWidget* parent = nullptr);

  // Shows these items: cards of products still listed are kept and updated.
  void setItems(const QList<ComboItem>& items);
  QPushButton* addButton() const { return add_; }
  QWidget* emptyBox() const { return empty_; }
  QList<ComboItemCard*> cards() const { return order_; }
  ComboItemCard* cardFor(qint64 productId) const { return cards_.value(productId); }

 private:
  Options options_;
  QPushButton* add_{};
  QWidget* empty_{};
  QVBoxLayout* list_{};
  QHash<qint64, ComboItemCard*> cards_;
  QList<ComboItemCard*> order_;
};

}  // namespace zunaro
