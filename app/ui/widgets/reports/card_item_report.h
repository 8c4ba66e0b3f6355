#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace zunaro {

// A card of the reports menu: the icon or picture in a rounded square of
// the primary colour at 10 %, drawn in the primary colour, and the title
// centred under it. Pointed at, it grows to 103 % over 160 ms (ease-out),
// with an accented border and a deeper shadow; the pointer is a hand. A
// click runs its action.
class CardItemReport : public QWidget {
  Q_OBJECT

 public:
  // `icon`: a kit icon name (assets/icons/kit); else `picture`: a report
  // picture's class name (AssetIncreasingGraphic …), drawn at 60.
  CardItemReport(QString title, QString icon, QString picture, std::function<void()> action,
                 QWidget* parent = nullptr);

  const QString& title() const { return title_; }
  bool hovered() const { return hovered_; }
  double scale() const { return scale_; }
  // The icon or picture as drawn (primary colour), for tests.
  const QImage& symbol() const { return symbol_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void animateTo(double scale);
  void renderSymbol();

  QString title_;
  QString icon_;
  QString picture_;
  std::function<void()> action_;
  bool hovered_{false};
  double scale_{1.0};
  QVariantAnimation* grow_{};
  QImage symbol_;
};

}  // namespace zunaro
