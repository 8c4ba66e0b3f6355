/*
 * Gives list cards a side button in two forms: a real ButtonApp from makeSideButton, or the same
 * look drawn by paintSideButton for rows that hold no widget. sideButtonRow supplies the caption
 * and icon settings for either, and the constructor wraps a real button in a layout without
 * margins.
 */
#include "widgets/kit/button_app_edit.h"

#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_icon_text.h"
#include "widgets/kit/kit_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zunaro {

KitIconText::Options ButtonAppEdit::sideButtonRow(const QString& text, const QIcon& icon) {
  KitIconText::Options row;
  row.text = text;
  row.style.color = KitTheme::current().surface;
  row.style.size = 13;
  row.style.weight = 400;
  row.icon = icon;
  row.iconSize = 15;
  row.gap = 10;
  row.spread = true;
  row.paddingLeft = 10;
  row.paddingRight = 10;
  return row;
}

void ButtonAppEdit::paintSideButton(QPainter& painter, const QRect& rect, const QColor& fill,
                                    const KitIconText::Options& caption, bool hovered, bool pressed,
                                    qreal ratio) {
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect), kSideButtonRadius, kSideButtonRadius);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(shape, fill);
  // Pressed wins over hovered, so at most one overlay lies on the fill.
  if (pressed) {
    painter.fillPath(shape, QColor(0, 0, 0, 38));
  } else if (hovered) {
    painter.fillPath(shape, QColor(255, 255, 255, 26));
  }
  painter.restore();
  const QSizeF size = KitIconText::rowSize(caption);
  const int w = int(std::ceil(size.width()));
  const int h = int(std::ceil(size.height()));
  // Centred on whole pixels: content 61 wide in a rect of 100 starts (100 - 61) / 2 = 19 from the
  // left.
  KitIconText::paintRow(
      painter,
      QRectF(rect.left() + (rect.width() - w) / 2, rect.top() + (rect.height() - h) / 2, w, h),
      caption, ratio);
}

ButtonApp* ButtonAppEdit::makeSideButton(std::function<void()> onPressed, const QString& text,
                                         std::optional<QColor> fill, const QIcon& icon,
                                         QWidget* parent) {
  ButtonApp::Options button;
  button.onPressed = std::move(onPressed);
  button.text = text;
  button.radius = kSideButtonRadius;
  // An empty fill lets themeFill decide at paint time; a given colour wins over it.
  button.color = fill;
  button.themeFill = ButtonApp::Options::ThemeFill::secondary;
  button.height = kSideButtonHeight;
  // Made without a parent, since ButtonApp adopts its child while it is being constructed.
  button.child = new KitIconText(sideButtonRow(text, icon));
  auto* made = new ButtonApp(std::move(button), parent);
  // Set after construction, because ButtonApp's rebuild gives a button without a fixed width the
  // Preferred policy.
  made->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return made;
}

ButtonAppEdit::ButtonAppEdit(Options options, QWidget* parent) : QWidget(parent) {
  const QIcon icon =
      options.icon.isNull() ? KitPainting::icon(QStringLiteral("edit")) : options.icon;
  button_ = makeSideButton(std::move(options.onPressed), options.text, options.color, icon, this);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(button_);
}

}  // namespace zunaro
