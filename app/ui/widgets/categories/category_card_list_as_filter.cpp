/*
 * Paints one category chip by hand and turns a left click on it into a callback. The chip works on
 * its own copy of the category, and nothing here changes that copy. A tap just reports the wanted
 * tick; to show it, the owner has to build another chip.
 */
#include "widgets/categories/category_card_list_as_filter.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "translations/translations.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

CategoryCardListAsFilter::CategoryCardListAsFilter(const Category& category,
                                                   std::function<void(const Category&, bool)> onTap,
                                                   QWidget* parent)
    : QWidget(parent), category_(category), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("category_%1").arg(category.id));
  setFixedSize(200, 56);
  setCursor(Qt::PointingHandCursor);
  setToolTip(label());
}

// Serves both the tooltip and the painted name, so a name cut short on the chip can be read in
// full by hovering.
QString CategoryCardListAsFilter::label() const {
  if (category_.activeOnMenu) return category_.name;
  return category_.name + QStringLiteral(" (") + Translations::tr(QStringLiteral("inativo")) + u')';
}

void CategoryCardListAsFilter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!category_.activeOnMenu) painter.setOpacity(0.5);
  // Selected: the accent (the tertiary colour) at 50 of 255 behind, and a
  // 2-pixel border in it; otherwise the surface colour for both.
  const KitTheme& theme = KitTheme::current();
  const QColor accent = theme.tertiary.isValid() ? theme.tertiary : theme.secondary;
  QColor fill = theme.surface;
  QColor border = theme.surface;
  if (category_.isSelected) {
    fill = accent;
    fill.setAlpha(50);
    border = accent;
  }
  // The pen is centred on the outline, so the rectangle runs 1 pixel inside each edge, from 1 to
  // 199 across; otherwise the outer half of the border would be clipped.
  painter.setPen(QPen(border, 2));
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
  const QColor primary = theme.primary;
  painter.setPen(category_.isSelected ? primary : KitTheme::current().onSurface);
  painter.setFont(kit::font(16));
  painter.drawText(QRect(0, 4, width(), 24), Qt::AlignCenter, category_.icon);
  const QFont nameFont = kit::font(12.5, 600);
  painter.setFont(nameFont);
  const QRect nameBox(8, 28, width() - 16, 22);
  painter.drawText(nameBox, Qt::AlignCenter,
                   QFontMetrics(nameFont).elidedText(label(), Qt::ElideRight, nameBox.width()));
}

void CategoryCardListAsFilter::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed, even if the pointer has left it, so
  // letting go outside cancels the tap.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (onTap_) onTap_(category_, !category_.isSelected);
}

}  // namespace zunaro
