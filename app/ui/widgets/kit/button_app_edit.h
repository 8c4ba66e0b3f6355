#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>
#include <optional>

#include "widgets/kit/kit_icon_text.h"

class QPainter;

namespace zunaro {

class ButtonApp;

// The small edit button at the side of list cards: 33 high, caption at the
// start, pencil at the end, in the surface colour.
class ButtonAppEdit : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    std::function<void()> onPressed{};
    QString text{};
    // Default: the theme's secondary colour.
    std::optional<QColor> color{};
    // Default: the pencil.
    QIcon icon{};
  };

  explicit ButtonAppEdit(Options options, QWidget* parent = nullptr);
  ButtonApp* button() const { return button_; }

  // The flat side button both edit and delete buttons are; without a fill,
  // the theme's secondary colour as it is when painting.
  static ButtonApp* makeSideButton(std::function<void()> onPressed, const QString& text,
                                   std::optional<QColor> fill, const QIcon& icon, QWidget* parent);
  // The side button's caption and icon, for rows that paint it; it is 33
  // high with corners of 14/3.
  static KitIconText::Options sideButtonRow(const QString& text, const QIcon& icon);
  // Paints a side button in `rect` for a row that draws it instead of
  // holding one: the fill, lighter under the pointer and darker while
  // pressed, and the caption in the middle.
  static void paintSideButton(QPainter& painter, const QRect& rect, const QColor& fill,
                              const KitIconText::Options& caption, bool hovered, bool pressed,
                              qreal ratio);
  static constexpr int kSideButtonHeight = 33;
  static constexpr double kSideButtonRadius = 14.0 / 3.0;

 private:
  ButtonApp* button_{};
};

}  // namespace zunaro
