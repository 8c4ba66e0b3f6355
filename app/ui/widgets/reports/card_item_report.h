#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

#include "widgets/kit/pressable.h"

class QVariantAnimation;

namespace zunaro {

// A card of the reports menu: the icon or picture in a rounded square of
// the primary colour at 10 %, drawn in the primary colour, and the title
// centred under it. Pointed at, it grows to 103 % over 160 ms (ease-out),
// with an accented border and a deeper shadow; the pointer is a hand. A
// click runs its action, as do Space, Return and Enter on the card Tab
// reached, which shows a thicker accented border.
class CardItemReport : public Pressable<> {
  Q_OBJECT

 public:
  // `icon`: a kit icon name (assets/icons/kit); else `picture`: a report
  // picture's class name (AssetIncreasingGraphic …), drawn at 60.
  CardItemReport(QString title, QString icon, QString picture, std::function<void()> action,
                 QWidget* parent = nullptr);

  const QString& title() const { return title_; }
  bool hovered() const { return isHovered(); }
  double scale() const { return scale_; }
  // The icon or picture as drawn (primary colour), for tests.
  const QImage& symbol() const { return symbol_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hoverChanged() override;
  bool isTappable() const override { return static_cast<bool>(action_); }
  void tap() override { action_(); }

 private:
  void animateTo(double scale);
  void renderSymbol();

  QString title_;
  QString icon_;
  QString picture_;
  std::function<void()> action_;
  double scale_{1.0};
  QVariantAnimation* grow_{};
  QImage symbol_;
  // The brand colour the symbol was tinted in: painting tints it again
  // when the brand changed since.
  QColor symbolTint_;
};

}  // namespace zunaro
