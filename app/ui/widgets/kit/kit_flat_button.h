#pragma once

#include <QIcon>

#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_theme.h"

#include <QAbstractButton>
#include <QColor>

#include <optional>

namespace zunaro {

// A filled, rounded button with a caption and an optional symbol, drawn in
// the kit's look. Used where a kit component needs a plain button of its own.
class KitFlatButton : public QAbstractButton {
  Q_OBJECT

 public:
  struct Look {
    QColor fill{};
    QColor foreground{Qt::white};
    // Colours of the theme as it is when painting, over `fill` and
    // `foreground`, so a change of the brand shows at once.
    std::optional<KitThemeColor> themeFill{};
    std::optional<KitThemeColor> themeForeground{};
    int radius{7};
    int height{50};
    double textSize{16};
    int weight{600};
    KitIcon icon{KitIcon::None};
    // Any icon, drawn in the foreground colour; wins over `icon`.
    QIcon image{};
    int iconSize{24};
    bool iconFirst{};
    int gap{8};
    int horizontalPadding{16};
  };

  KitFlatButton(const QString& text, Look look, QWidget* parent = nullptr);

  const Look& look() const { return look_; }
  void setLook(const Look& look);

  // The colours painted now: the theme's or the look's own.
  QColor fillColor() const;
  QColor foregroundColor() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The caption of this width with the symbol and the gap beside it.
  int contentWidth(int textWidth) const;

  Look look_;
};

}  // namespace zunaro
