#pragma once

#include <QFrame>
#include <QList>
#include <QWidget>

#include "models/product_option_group.h"
#include "provider/product_option_groups_list_provider.h"
#include "widgets/kit/pressable.h"
#include "widgets/kit/record_list_screen.h"

class QLabel;
class QMenu;
class QToolButton;

namespace zunaro {

class AppScope;
class Feedback;
class SearchBox;

// "single", "multiple" or "quantity" · the options count with "opcoes_do_grupo"
// in lower case (the list row and the product form's section).
QString optionGroupDetails(const ProductOptionGroup& group);
// The selection type's symbol: a radio button, a check box or ±.
QString optionGroupIconName(OptionGroupSelectionTypeEnum type);

// One option group of the list: the type's symbol, the name with the
// "obrigatorio_label" badge, the details line and, for users who manage
// registrations, the options menu.
class ProductOptionGroupCardList : public Pressable<QFrame> {
  Q_OBJECT

 public:
  ProductOptionGroupCardList(const ProductOptionGroup& group, bool canManage,
                             QWidget* parent = nullptr);

  const ProductOptionGroup& group() const { return group_; }
  // Null without the permission.
  QToolButton* menuButton() const { return menuButton_; }
  QMenu* menu() const { return menu_; }
  QLabel* requiredBadge() const { return required_; }

 Q_SIGNALS:
  void tapped();
  // "update" or "delete".
  void menuChosen(const QString& action);

 protected:
  void tap() override { Q_EMIT tapped(); }

 private:
  ProductOptionGroup group_;
  QToolButton* menuButton_{};
  QMenu* menu_{};
  QLabel* required_{};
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
