#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

#include "widgets/kit/kit_theme.h"

class QPainter;

namespace zunaro {

// A small chip with a label in a colour, an optional kit icon, symbol or
// emoji before it and an optional tooltip; tinted (a light fill of the colour) or filled.
class ProductMetaChip : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    QString label{};
    QColor color{};
    // A colour of the theme over `color`, read when painting.
    std::optional<KitThemeColor> themeColor{};
    QString symbol{};
    QString tooltip{};
    bool filled{false};
    int maxWidth{0};  // 0: as wide as its text
    QString icon{};   // a kit icon's name drawn before the text, in its colour
  };

  static constexpr int kHeight = 22;

  explicit ProductMetaChip(Options options, QWidget* parent = nullptr);

  const Options& options() const { return options_; }
  QString text() const;
  QSize sizeHint() const override;

  // A chip's text as shown: the symbol, a space and the label.
  static QString textOf(const Options& options);
  // The width a chip asks for (at most its maxWidth), kHeight high.
  static int widthOf(const Options& options);
  // Paints a chip in `box`, as the widget does, for rows that paint their
  // chips themselves.
  static void paint(QPainter& painter, const QRect& box, const Options& options, qreal ratio);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Options options_;
  int width_{0};
};

}  // namespace zunaro
