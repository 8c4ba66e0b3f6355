#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "models/additional.h"
#include "provider/additionals_list_screen_provider.h"
#include "widgets/kit/painted_row.h"
#include "widgets/kit/record_list_screen.h"

class QMenu;

namespace zunaro {

class AppScope;
class SearchBox;
class SearchBoxProvider;

// One add-on of the list, painted: a tinted square with its category's
// icon (or "➕"), the name over the category's name, the price in a framed
// pill and, for users who manage registrations, the options button whose
// menu is made on its first click (or key). A page of rows is only data and
// paint: no child widgets, no style sheets.
class AdditionalCardList : public PaintedRow {
  Q_OBJECT

 public:
  static constexpr int kHeight = 62;

  AdditionalCardList(const Additional& additional, bool canManage, QWidget* parent = nullptr);

  const Additional& additional() const { return additional_; }
  // The symbol in the square: the category's icon, "➕" without one.
  const QString& symbolText() const { return symbol_; }
  // Empty without a category.
  QString categoryText() const;
  QString valueText() const;
  // False without the permission: no options button.
  bool hasMenu() const { return canManage_; }
  // Where the options button is drawn (empty without the permission).
  QRect menuButtonRect() const;
  // The options menu ("update", "delete"), made on first use; null without
  // the permission.
  QMenu* menu();
  // Opens the menu under its button, as a click on it does.
  void openMenu();

  // The options button alone, with the permission.
  QList<Target> targets() const override;

 Q_SIGNALS:
  // "update" or "delete".
  void menuChosen(const QString& entry);

 protected:
  void paintRow(QPainter& painter, const State& state) override;
  QString rowToolTip() const override { return additional_.name; }

 private:
  Additional additional_;
  QString symbol_;
  QString value_;
  bool canManage_{false};
  QMenu* menu_{};
};

// The route "/additionals/list": the add-ons searched by name, filtered by
// category in the filter sheet, reordered by their handles while nothing
// filters, deleted after a confirmation and added or edited in the form's
// dialog.
class AdditionalsListScreen
    : public RecordListScreen<AdditionalsListScreenProvider, AdditionalCardList> {
  Q_OBJECT

 public:
  explicit AdditionalsListScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  AdditionalsListScreen(AdditionalsListScreenProvider* provider, ToolbarDeps toolbar,
                        QWidget* parent = nullptr);

  QWidget* filterButton() const { return filter_; }

 private:
  void build(ToolbarDeps toolbar);
  QWidget* makeRow(int index);

  SearchBoxProvider* searchProvider_{};
  QWidget* filter_{};
  std::shared_ptr<QPointer<QWidget>> context_{std::make_shared<QPointer<QWidget>>()};
};

// The add-on list's collaborators from the scope: the REST client, the
// feedback, the user's rights, the form's dialog and the filter sheet over
// the screen in `context`.
AdditionalsListDeps additionalsListDepsFrom(AppScope& scope,
                                            std::shared_ptr<QPointer<QWidget>> context);

}  // namespace zunaro
