#pragma once

#include <QFrame>
#include <QWidget>

#include "models/neighborhood_delivery_price.h"
#include "widgets/kit/toolbar_app.h"

class QLabel;
class QMenu;
class QToolButton;

namespace zunaro {

class Api;
class AppScope;
class Feedback;
class NeighborhoodPriceListScreenProvider;
class RecordListBody;

// One delivery fee: the neighbourhood, the city and state, the price chip
// and the menu (alterar, copiar, excluir). A tap on the card edits it.
class NeighborhoodCardList : public QFrame {
  Q_OBJECT

 public:
  explicit NeighborhoodCardList(const NeighborhoodDeliveryPrice& price, QWidget* parent = nullptr);

  QLabel* neighborhoodLabel() const { return neighborhood_; }
  QLabel* placeLabel() const { return place_; }
  QLabel* priceChip() const { return price_; }
  QToolButton* menuButton() const { return menuButton_; }
  QMenu* menu() const { return menu_; }

 Q_SIGNALS:
  void tapped();
  // "update", "copy" or "delete".
  void menuChosen(const QString& action);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* neighborhood_{};
  QLabel* place_{};
  QLabel* price_{};
  QToolButton* menuButton_{};
  QMenu* menu_{};
};

// The route "settings/neighborhoodPriceList": the company's delivery fees
// by neighbourhood, page by page, kept in the form's dialog.
class NeighborhoodPriceListScreen : public QWidget {
  Q_OBJECT

 public:
  explicit NeighborhoodPriceListScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  NeighborhoodPriceListScreen(NeighborhoodPriceListScreenProvider* provider, Api* api,
                              Feedback* feedback, ToolbarDeps toolbar, QWidget* parent = nullptr);

  NeighborhoodPriceListScreenProvider& provider() const { return *provider_; }
  RecordListBody* body() const { return body_; }
  NeighborhoodCardList* card(int index) const;

 private:
  QWidget* makeCard(int index);

  NeighborhoodPriceListScreenProvider* provider_{};
  Api* api_{};
  Feedback* feedback_{};
  RecordListBody* body_{};
};

}  // namespace zunaro
