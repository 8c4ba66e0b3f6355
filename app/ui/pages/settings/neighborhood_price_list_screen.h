#pragma once

#include <QWidget>

#include "models/neighborhood_delivery_price.h"
#include "provider/neighborhood_price_list_screen_provider.h"
#include "widgets/kit/painted_row.h"
#include "widgets/kit/record_list_screen.h"

class QMenu;

namespace zunaro {

class Api;
class AppScope;
class Feedback;

// One delivery fee: the neighbourhood, the city and state, the price chip
// and the menu (alterar, copiar, excluir in the error colour). A tap on the
// card edits it. The card paints itself (no child widgets, no style
// sheet), and its menu is made on the first tap of the dots, so a page of
// cards costs little to build. Tab reaches the card and then its dots.
class NeighborhoodCardList : public PaintedRow {
  Q_OBJECT

 public:
  explicit NeighborhoodCardList(const NeighborhoodDeliveryPrice& price, QWidget* parent = nullptr);

  // The texts as given; the painting elides what does not fit.
  const QString& neighborhood() const { return neighborhood_; }
  const QString& place() const { return place_; }
  const QString& priceText() const { return price_; }
  // Where the menu's dots are; a press there opens the menu.
  QRect menuRect() const;
  // The menu ("update", "copy", "delete"), made on first use.
  QMenu* menu();

  QSize sizeHint() const override;
  // The card, then its dots.
  QList<Target> targets() const override;

 Q_SIGNALS:
  void tapped();
  // "update", "copy" or "delete".
  void menuChosen(const QString& action);

 protected:
  void paintRow(QPainter& painter, const State& state) override;
  QString rowToolTip() const override { return neighborhood_; }
  double focusRadius(int target) const override;

 private:
  QRect chipRect() const;
  void onActivated(int target);

  QString neighborhood_;
  QString place_;
  QString price_;
  int priceWidth_{0};
  QMenu* menu_{};
};

// The route "settings/neighborhoodPriceList": the company's delivery fees
// by neighbourhood, page by page, kept in the form's dialog.
class NeighborhoodPriceListScreen
    : public RecordListScreen<NeighborhoodPriceListScreenProvider, NeighborhoodCardList> {
  Q_OBJECT

 public:
  explicit NeighborhoodPriceListScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  NeighborhoodPriceListScreen(NeighborhoodPriceListScreenProvider* provider, Api* api,
                              Feedback* feedback, ToolbarDeps toolbar, QWidget* parent = nullptr);

  NeighborhoodCardList* card(int index) const;

 private:
  QWidget* makeCard(int index);

  Api* api_{};
  Feedback* feedback_{};
};

}  // namespace zunaro
