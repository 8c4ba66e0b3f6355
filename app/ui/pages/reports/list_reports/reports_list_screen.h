#pragma once

#include <QList>
#include <QWidget>

#include "widgets/kit/card_grid.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/toolbar_app.h"

class QLineEdit;
class QScrollArea;

namespace zunaro {

class AppScope;
class CardItemReport;
class ErrorPage;
class Feedback;
class ReportsListScreenProvider;
class SearchBox;
class SearchBoxProvider;

// The grid of the reports menu's cards: columns by the width it has, cells
// of width / height 0.95, the cards not shown taking no cell.
class ReportsGrid : public CardGrid {
  Q_OBJECT

 public:
  static constexpr double kCellRatio = 0.95;

  explicit ReportsGrid(QWidget* parent = nullptr);

  // 3 below 600, 5 below 900, 6 below 1200, 8 below 1500, else 9.
  static int columnsFor(int width);
  // Places the visible cards in order and takes the height they need.
  void layoutCards();

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// The reports menu (route "/reports/list"): the top bar "relatorios", a
// search box that filters the cards as the user types, and the grid; when
// no card matches, "nada_a_ser_exibido". A card opens its report on top.
class ReportsListScreen : public QWidget {
  Q_OBJECT

 public:
  explicit ReportsListScreen(AppScope& scope, QWidget* parent = nullptr);
  ReportsListScreen(Feedback* feedback, ToolbarDeps toolbar, QWidget* parent = nullptr);
  ~ReportsListScreen() override;

  ReportsListScreenProvider& provider() const { return *provider_; }
  QLineEdit* searchField() const;
  ReportsGrid* grid() const { return grid_; }
  // Every card, shown or not, in the menu's order.
  const QList<CardItemReport*>& cards() const { return cards_; }
  // The cards shown now, in order.
  QList<CardItemReport*> shownCards() const;
  ErrorPage* emptyView() const { return empty_; }

 private:
  void refresh();

  ReportsListScreenProvider* provider_{};
  SearchBoxProvider* searchProvider_{};
  SearchBox* search_{};
  QScrollArea* scroll_{};
  ReportsGrid* grid_{};
  ErrorPage* empty_{};
  QList<CardItemReport*> cards_;
  HolderLink holderLink_;
};

}  // namespace zunaro
