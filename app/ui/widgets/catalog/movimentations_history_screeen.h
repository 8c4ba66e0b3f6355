#pragma once

#include <QList>
#include <QWidget>

#include "models/stock_movimentation.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/toolbar_app.h"

class QPainter;

namespace zunaro {

class AppScope;
class KitIconButton;
class MovimentationsHistoryScreeenProvider;

// One movement, drawn in one paint: the direction badge, the product with
// the reason, the signed quantity, the type and date with the user, and the
// stock before and after.
class StockMovimentationCardList : public QWidget {
  Q_OBJECT

 public:
  explicit StockMovimentationCardList(const StockMovimentation& movement,
                                      QWidget* parent = nullptr);

  const StockMovimentation& movement() const { return movement_; }
  // "+2.5" for an entry, "3.0" for an exit.
  QString quantityText() const;
  // The user's line: empty without a user.
  QString userText() const;
  QString typeText() const;
  QString dateText() const;

  QSize sizeHint() const override;
  // Draws the card into `p` at the card's own size.
  void paintCard(QPainter& p) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  StockMovimentation movement_;
};

// The route "stock-movimentations/list": the movement history with its
// filter sheet and the movement form.
class MovimentationsHistoryScreeen : public QWidget {
  Q_OBJECT

 public:
  explicit MovimentationsHistoryScreeen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over; `scope` opens the form and pickers
  // (none: they do nothing).
  MovimentationsHistoryScreeen(MovimentationsHistoryScreeenProvider* provider, AppScope* scope,
                               ToolbarDeps toolbar, QWidget* parent = nullptr);

  MovimentationsHistoryScreeenProvider& provider() const { return *provider_; }
  QList<StockMovimentationCardList*> rows() const {
    return body_->rowsAs<StockMovimentationCardList>();
  }
  KitIconButton* filterButton() const { return filter_; }
  // The pages (skeleton, error, empty, movements) and the add button.
  RecordListBody* listBody() const { return body_; }

 private:
  MovimentationsHistoryScreeenProvider* provider_{};
  AppScope* scope_{};
  KitIconButton* filter_{};
  RecordListBody* body_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
