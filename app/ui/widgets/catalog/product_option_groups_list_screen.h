#pragma once

#include <QFrame>
#include <QList>
#include <QWidget>

#include "models/product_option_group.h"
#include "widgets/kit/toolbar_app.h"

class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace zunaro {

class AppScope;
class ErrorPage;
class Feedback;
class LoadingMore;
class ProductOptionGroupsListProvider;
class SearchBox;
class SearchBoxProvider;

// "single", "multiple" or "quantity" · the options count with "opcoes_do_grupo"
// in lower case (the list row and the product form's section).
QString optionGroupDetails(const ProductOptionGroup& group);
// The selection type's symbol: a radio button, a check box or ±.
QString optionGroupIconName(OptionGroupSelectionTypeEnum type);

// One option group of the list: the type's symbol, the name with the
// "obrigatorio_label" badge, the details line and, for users who manage
// registrations, the options menu.
class ProductOptionGroupCardList : public QFrame {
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
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ProductOptionGroup group_;
  QToolButton* menuButton_{};
  QMenu* menu_{};
  QLabel* required_{};
};

// The route "/product-option-groups/list": the company's option groups,
// searched by name, created and edited in the form's dialog and deleted
// after a confirmation.
class ProductOptionGroupsListScreen : public QWidget {
  Q_OBJECT

 public:
  explicit ProductOptionGroupsListScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  ProductOptionGroupsListScreen(ProductOptionGroupsListProvider* provider, Feedback* feedback,
                                ToolbarDeps toolbar, QWidget* parent = nullptr);
  ~ProductOptionGroupsListScreen() override;

  ProductOptionGroupsListProvider& provider() const { return *provider_; }
  const QList<ProductOptionGroupCardList*>& rows() const { return rows_; }
  SearchBox* searchBox() const { return search_; }
  QStackedWidget* body() const { return stack_; }
  ErrorPage* errorPage() const { return error_; }
  ErrorPage* emptyPage() const { return empty_; }
  QScrollArea* list() const { return scroll_; }
  // Null without the permission.
  QPushButton* addButton() const { return add_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void openForm(const std::optional<ProductOptionGroup>& group,
                std::function<void(const std::optional<ProductOptionGroup>&)> onSaved);
  void placeAddButton();

  ProductOptionGroupsListProvider* provider_{};
  Feedback* feedback_{};
  SearchBoxProvider* searchProvider_{};
  SearchBox* search_{};
  QStackedWidget* stack_{};
  QWidget* skeleton_{};
  ErrorPage* error_{};
  ErrorPage* empty_{};
  QScrollArea* scroll_{};
  QVBoxLayout* listLayout_{};
  LoadingMore* loadingMore_{};
  QList<ProductOptionGroupCardList*> rows_;
  QPushButton* add_{};
};

}  // namespace zunaro
