#pragma once

#include <QList>
#include <QWidget>

namespace zunaro {

class CardListTableQrCode;

// The cards side by side: floor(order-grid columns ÷ 1.5) columns (at least
// one), 30 px apart both ways, each 1.1 times as high as it is wide.
class TableQrGrid : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kGap = 30;

  explicit TableQrGrid(QWidget* parent = nullptr);

  static int columnsFor(double width);
  // The columns follow the screen's content width, not the grid's own
  // (which the scroll bar narrows).
  void setLayoutWidth(int width);
  int columns() const { return columnsFor(layoutWidth_ > 0 ? layoutWidth_ : width()); }
  QList<CardListTableQrCode*> cards() const { return cards_; }
  // Adds a card after the others; only the new card is placed.
  void append(CardListTableQrCode* card);
  // Takes the cards from `from` on away.
  void truncate(int from);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();
  void placeCard(int index, int columns, double cardWidth);

  QList<CardListTableQrCode*> cards_;
  int layoutWidth_{0};
};

}  // namespace zunaro
