#pragma once

#include "models/theme_palette.h"
#include "widgets/kit/kit_icon.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace zunaro {

class KitFlatButton;

struct EmptyPageOptions {
  QString title{};
  QString message{};
  KitIcon icon{KitIcon::Inbox};
  std::function<void()> onPressed{};
  std::optional<QString> buttonText{};
  KitIcon buttonIcon{KitIcon::Add};
};

// The circular illustration of EmptyPage: a ring of twelve dots, an outlined
// circle and a filled disc holding the icon, in the brand palette's tones.
class HeroIllustration : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDotCount = 12;
  static constexpr double kDotRadius = 2.5;

  HeroIllustration(KitIcon icon, int side, QWidget* parent = nullptr);

  // Dot centres for a square of side `side`: the first straight above the
  // centre, the others clockwise.
  static QList<QPointF> dotCentres(double side);
  static double ringRadius(double side) { return 0.46 * side; }
  static double outlineDiameter(double side) { return 0.65 * side; }
  static double discDiameter(double side) { return 0.42 * side; }
  static double iconSize(double side) { return 0.28 * side; }

  QColor dotColor() const { return kitPaletteTone80(); }
  // How many times the dot ring has been drawn into its cache.
  int dotPaints() const { return dotPaints_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static QColor kitPaletteTone80();

  KitIcon icon_;
  int side_;
  QPixmap dots_;
  QColor dotsColor_;
  int dotPaints_{};
};

// The page of a list or screen with nothing to show yet: the illustration,
// a title (none when empty), a message and, when both an action and its text
// are given, a call-to-action button. When the space is short the
// illustration is left out first; then it scrolls.
class EmptyPage : public QWidget {
  Q_OBJECT

 public:
  explicit EmptyPage(EmptyPageOptions options, QWidget* parent = nullptr);

  HeroIllustration* illustration() const { return illustration_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* messageLabel() const { return message_; }
  // Null when the page has no button.
  KitFlatButton* button() const { return button_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // A page too short for everything leaves the illustration out before it
  // scrolls, so the message and the button stay whole.
  void fitHeight();

  EmptyPageOptions options_;
  QWidget* content_{};
  QWidget* illustrationGap_{};
  HeroIllustration* illustration_{};
  QLabel* title_{};
  QLabel* message_{};
  KitFlatButton* button_{};
};

}  // namespace zunaro
