#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

#include "widgets/kit/kit_theme.h"

namespace zunaro {

// A short text on a rounded fill of a light tint, painted as one widget (an
// option's "2×", a line's total).
class TintChip : public QWidget {
 public:
  struct Look {
    QColor tint;
    double fontSize{11};
    double fillAlpha{0.15};
    double radius{5};
    // Beside the text, both sides together.
    int horizontalPadding{10};
    // None: the text's height and 8.
    std::optional<int> height{};
    // None: the tint.
    std::optional<QColor> textColor{};
    // A colour of the theme over `tint`, read when painting.
    std::optional<KitThemeColor> themeTint{};
  };

  TintChip(QString text, Look look, QWidget* parent = nullptr);
  const QString& text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  Look look_;
};

}  // namespace zunaro
