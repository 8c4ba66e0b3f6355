#pragma once

#include <QFrame>
#include <QList>
#include <QVariant>
#include <QWidget>

#include <QPointer>

#include <functional>
#include <memory>

#include "models/category.h"
#include "provider/category_list_screen_provider.h"
#include "widgets/kit/record_list_screen.h"

class QLabel;
class QPushButton;

namespace zunaro {

class AppScope;

// One category of the list: its icon in large type, the name, the red
// "inativo" chip when it is off the menu and, for users who manage
// registrations, "alterar" over "excluir". A divider follows it.
class CategoryCardList : public QFrame {
  Q_OBJECT

 public:
  CategoryCardList(const Category& category, bool canManage, QWidget* parent = nullptr);

  const Category& category() const { return category_; }
  // Null when not shown.
  QLabel* inactiveChip() const { return inactive_; }
  QPushButton* editButton() const { return edit_; }
  QPushButton* deleteButton() const { return delete_; }

 Q_SIGNALS:
  void editRequested();
  void deleteRequested();

 private:
  Category category_;
  QLabel* inactive_{};
  QPushButton* edit_{};
  QPushButton* delete_{};
};

// The route "/category/list": the company's categories, reordered by their
// handles, deleted after a confirmation and added or edited in the form's
// dialog.
class CategoryListScreen : public RecordListScreen<CategoryListScreenProvider, CategoryCardList> {
  Q_OBJECT

 public:
  CategoryListScreen(AppScope& scope, const QVariant& arguments, QWidget* parent = nullptr);
  // The screen takes the holder over. `openForm` is set on the holder by
  // the caller (the scope's constructor shows the form's dialog).
  CategoryListScreen(CategoryListScreenProvider* provider, ToolbarDeps toolbar,
                     QWidget* parent = nullptr);

 private:
  void build(ToolbarDeps toolbar);
  QWidget* makeRow(int index);

  // Where the form's dialog opens (set once the screen exists).
  std::shared_ptr<QPointer<QWidget>> context_{std::make_shared<QPointer<QWidget>>()};
};

// The category list's collaborators from the scope: the REST client, the
// feedback, the user's rights and the form's dialog over `context`.
CategoryListDeps categoryListDepsFrom(AppScope& scope, std::shared_ptr<QPointer<QWidget>> context);

}  // namespace zunaro
