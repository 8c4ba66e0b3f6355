#pragma once

#include <QList>
#include <QWidget>

#include "models/stock_movimentation.h"
#include "provider/movimentations_history_screeen_provider.h"
#include "widgets/kit/painted_row.h"
#include "widgets/kit/record_list_screen.h"

class QPainter;

namespace zunaro {

class AppScope;
class KitIconButton;

// One movement, drawn in one paint: the direction badge, the product with
// the reason, the signed quantity, the type and date with the user, and the
// stock before and after. A movement is only read: the row has no targets
// and takes no focus.
class StockMovimentationCardList : public PaintedRow {
  Q_OBJECT

 public:
  explicit StockMovimentationCardList(const StockMovimentation& movement,
                                      QWidget* parent = nullptr);

  const StockMovimentation& movement() const { return movement_; }
  // "+2,5" for an entry, "3,0" for an exit (a point in English).
  QString quantityText() const;
  // The stock before and after the movement, as the two boxes show them.
  QString previousStockText() const;
  QString newStockText() const;
  // The user's line: empty without a user.
  QString userText() const;
  QString typeText() const;
  QString dateText() const;

  QList<Target> targets() const override { return {}; }
  // Draws the card into `p` at the card's own size.
  void paintCard(QPainter& p) const;

 protected:
  void paintRow(QPainter& painter, const State&) override { paintCard(painter); }

 private:
  StockMovimentation movement_;
};

// The route "stock-movimentations/list": the movement history with its
// filter sheet and the movement form.
class MovimentationsHistoryScreeen
    : public RecordListScreen<MovimentationsHistoryScreeenProvider, StockMovimentationCardList> {
  Q_OBJECT

 public:
  explicit MovimentationsHistoryScreeen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over; `scope` opens the form and pickers
  // (none: they do nothing).
  MovimentationsHistoryScreeen(MovimentationsHistoryScreeenProvider* provider, AppScope* scope,
                               ToolbarDeps toolbar, QWidget* parent = nullptr);

  KitIconButton* filterButton() const { return filter_; }

 private:
  AppScope* scope_{};
  KitIconButton* filter_{};
};

}  // namespace zunaro
