#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace zunaro {

class KitText;

// A chart legend line: a 30 × 30 swatch with corners of 7 in the row's
// colour, its title, and at the right end a bold text with an optional
// dimmer line under it. The row is drawn on the surface colour, or on the
// highlight while one is set.
class LegendRow : public QWidget {
  Q_OBJECT
 public:
  LegendRow(QColor swatch, const QString& title, const QString& trailing,
            const QString& trailingDetail = {}, QWidget* parent = nullptr);

  QColor swatchColor() const { return swatch_; }
  QRect swatchRect() const;
  // An invalid colour puts the row back on the surface.
  void setHighlight(const QColor& highlight);
  QColor background() const;

  KitText* titleText() const { return title_; }
  KitText* trailingText() const { return trailing_; }
  // Null when the row has no second line at its end.
  KitText* detailText() const { return detail_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor swatch_;
  QColor highlight_;
  KitText* title_{};
  KitText* trailing_{};
  KitText* detail_{};
};

}  // namespace zunaro
