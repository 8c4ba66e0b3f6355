#pragma once

#include <QList>
#include <QWidget>

#include "models/product_option_group.h"
#include "provider/product_option_groups_list_provider.h"
#include "widgets/kit/painted_row.h"
#include "widgets/kit/record_list_screen.h"

class QMenu;

namespace zunaro {

class AppScope;
class Feedback;
class SearchBox;

// "single", "multiple" or "quantity" · the options count with "opcoes_do_grupo"
// in lower case (the list row and the product form's section).
QString optionGroupDetails(const ProductOptionGroup& group);
// The selection type's symbol: a radio button, a check box or ±.
QString optionGroupIconName(OptionGroupSelectionTypeEnum type);

// One option group of the list, painted: the type's symbol, the name with
// the "obrigatorio_label" badge, the details line and, for users who manage
// registrations, the options button. With the permission a tap on the card
// (or Enter on it) opens the group, and Tab reaches the card and then its
// options; the menu is made on its first use.
class ProductOptionGroupCardList : public PaintedRow {
  Q_OBJECT

 public:
  ProductOptionGroupCardList(const ProductOptionGroup& group, bool canManage,
                             QWidget* parent = nullptr);

  const ProductOptionGroup& group() const { return group_; }
  // False without the permission: no options button and no tap.
  bool hasMenu() const { return canManage_; }
  // Where the options button is drawn; empty without the permission.
  QRect menuButtonRect() const;
  // The options menu ("update", "delete"), made on first use; null without
  // the permission.
  QMenu* menu();

  // The card, then its options, with the permission.
  QList<Target> targets() const override;

 Q_SIGNALS:
  void tapped();
  // "update" or "delete".
  void menuChosen(const QString& action);

 protected:
  void paintRow(QPainter& painter, const State& state) override;
  QString rowToolTip() const override { return group_.name; }
  double focusRadius(int target) const override { return target == 0 ? 10 : 6; }

 private:
  void onActivated(int target);

  ProductOptionGroup group_;
  QString details_;
  bool canManage_{false};
  QMenu* menu_{};
};

// The route "/product-option-groups/list": the company's option groups,
// searched by name, created and edited in the form's dialog and deleted
// after a confirmation.
class ProductOptionGroupsListScreen
    : public RecordListScreen<ProductOptionGroupsListProvider, ProductOptionGroupCardList> {
  Q_OBJECT

 public:
  explicit ProductOptionGroupsListScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  ProductOptionGroupsListScreen(ProductOptionGroupsListProvider* provider, Feedback* feedback,
                                ToolbarDeps toolbar, QWidget* parent = nullptr);

 private:
  QWidget* makeRow(int index);
  void openForm(const std::optional<ProductOptionGroup>& group,
                std::function<void(const std::optional<ProductOptionGroup>&)> onSaved);

  Feedback* feedback_{};
};

}  // namespace zunaro
