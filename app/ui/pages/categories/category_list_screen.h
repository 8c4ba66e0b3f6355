#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

#include <QPointer>

#include <functional>
#include <memory>

#include "models/category.h"
#include "provider/category_list_screen_provider.h"
#include "widgets/kit/painted_row.h"
#include "widgets/kit/record_list_screen.h"

namespace zunaro {

class AppScope;

// One category of the list, painted: its icon in large type, the name, the
// red "inativo" chip when it is off the menu and, for users who manage
// registrations, "alterar" over "excluir". A divider follows it. The row is
// only data and paint; Tab reaches "alterar" and then "excluir".
class CategoryCardList : public PaintedRow {
  Q_OBJECT

 public:
  CategoryCardList(const Category& category, bool canManage, QWidget* parent = nullptr);

  const Category& category() const { return category_; }
  // Whether the "inativo" chip shows.
  bool showsInactive() const { return !category_.activeOnMenu; }
  // Whether the row offers "alterar" and "excluir".
  bool hasActions() const { return actions_; }
  // Where the two buttons are drawn; empty without them.
  QRect editRect() const;
  QRect deleteRect() const;

  // "alterar", then "excluir", with the permission.
  QList<Target> targets() const override;

 Q_SIGNALS:
  void editRequested();
  void deleteRequested();

 protected:
  void paintRow(QPainter& painter, const State& state) override;
  QString rowToolTip() const override { return category_.name; }
  double focusRadius(int) const override { return 7; }
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Category category_;
  bool actions_{false};
  int buttonWidth_{0};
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
