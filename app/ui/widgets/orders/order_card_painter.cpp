/*
 * Draws one laid-out card as a fixed stack: the body gradient, the layout's elements in list
 * order, the press or hover tint, and last the edge or selection border. Everything except that
 * border is painted inside a rounded clip, so bands and panels follow the card's corners. Rects,
 * texts and most colours arrive ready in the elements; the code here picks a drawing routine for
 * each part and adds only shadows, glow and tints. The painter is saved on entry and restored on
 * exit, so one painter can draw card after card.
 */
#include "widgets/orders/order_card_painter.h"

#include <QFontMetricsF>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "provider/auth_provider.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/date_utils_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

// How an order card of the board is painted from its layout.

namespace zunaro {
namespace {

// Edge of an unselected card; a selected one takes its colour from the SelectionBorder element.
constexpr QRgb kCardEdge = 0xFFE3E5EA;

// The icon at a size and tint, decoded once per combination: a grid
// repaints the same few icons hundreds of times.
QPixmap cardIconPixmap(const QString& name, double size, const QColor& tint, qreal dpr) {
  return KitPainting::tintedIcon(name, size, tint, dpr);
}

// Draws an optional icon and then the text, both centred vertically in `box`. With font size 11
// and padX 8 the icon is 13 wide and the text starts 8 + 13 + 4 = 25 from the left edge; without
// an icon it starts at padX.
void drawCardIconText(QPainter& painter, const OrderCardElement& e, const QRectF& box,
                      double padX) {
  const QFont font = KitPainting::font(e.fontSize, e.weight);
  painter.setFont(font);
  const double iconSize = e.icon.isEmpty() ? 0 : e.fontSize + 2;
  double x = box.left() + padX;
  if (iconSize > 0) {
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    const QPixmap pixmap = cardIconPixmap(e.icon, iconSize, e.iconColor, dpr);
    painter.drawPixmap(QPointF(x, box.center().y() - iconSize / 2), pixmap);
    x += iconSize + 4 * (e.fontSize / 11.0);
  }
  painter.setPen(e.color);
  // The width leaves padX free on the right but gives one pixel back, so the text has a little
  // slack before it is cut.
  painter.drawText(QRectF(x, box.top(), box.right() - padX - x + 1, box.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, e.text);
}

}  // namespace

void OrderCardPainter::paint(QPainter& painter, const OrderCardLayout& layout,
                             OrderCardPaintState state) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // Half the width of the 1 px edge pen: a stroke straddles its path, so this inset keeps the edge
  // inside the card's rect.
  const QRectF card = layout.rect.adjusted(0.5, 0.5, -0.5, -0.5);
  const double r = layout.radius;
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1;
  QPainterPath clip;
  clip.addRoundedRect(card, r, r);

  // Body surface: a faint vertical gradient, under everything else.
  QLinearGradient surface(card.topLeft(), card.bottomLeft());
  surface.setColorAt(0, QColor(Qt::white));
  surface.setColorAt(1, QColor::fromRgba(0xFFF6F7F9));
  painter.setPen(Qt::NoPen);
  painter.setBrush(surface);
  painter.drawPath(clip);

  // The clip lives only until the matching restore, so the border drawn afterwards is not cut by
  // it.
  painter.save();
  painter.setClipPath(clip);
  // The list order is the stacking order: a later element covers an earlier one.
  for (const OrderCardElement& e : layout.elements) {
    switch (e.part) {
      case OrderCardPart::Band: {
        // A soft shadow of the band's own colour under its lower edge.
        for (int i = 3; i >= 1; --i) {
          // Three overlapping strips: 6 px high at alpha 0.075, 4 px at 0.10 and 2 px at 0.15.
          // They add up next to the band and fade downwards.
          QColor glow = e.color;
          glow.setAlphaF(0.30f / static_cast<float>(i + 1));
          painter.fillRect(QRectF(e.rect.left(), e.rect.bottom(), e.rect.width(), i * 2.0), glow);
        }
        painter.fillRect(e.rect, e.color);
        break;
      }
      case OrderCardPart::TypeIcon: {
        painter.setBrush(e.fill);
        painter.drawRoundedRect(e.rect, 6 * layout.scale, 6 * layout.scale);
        const double size = e.rect.width() * 0.7;
        painter.drawPixmap(QPointF(e.rect.center().x() - size / 2, e.rect.center().y() - size / 2),
                           cardIconPixmap(e.icon, size, e.iconColor, dpr));
        break;
      }
      case OrderCardPart::MenuButton: {
        const double size = 20 * layout.scale;
        painter.drawPixmap(QPointF(e.rect.center().x() - size / 2, e.rect.center().y() - size / 2),
                           cardIconPixmap(e.icon, size, e.iconColor, dpr));
        break;
      }
      case OrderCardPart::TypeLabel:
        painter.setFont(KitPainting::font(e.fontSize, e.weight));
        painter.setPen(e.color);
        painter.drawText(e.rect, Qt::AlignCenter, e.text);
        break;
      case OrderCardPart::WaiterPanel: {
        painter.fillRect(e.rect, e.color);
        // The icon is square and takes its size from the width of iconRect; the height is not
        // read.
        painter.drawPixmap(e.iconRect.topLeft(),
                           cardIconPixmap(e.icon, e.iconRect.width(), e.iconColor, dpr));
        break;
      }
      case OrderCardPart::WaiterName:
      case OrderCardPart::WaiterText:
      case OrderCardPart::WaiterTime:
      case OrderCardPart::Name:
        painter.setFont(KitPainting::font(e.fontSize, e.weight));
        painter.setPen(e.color);
        // Nothing is wrapped or elided here, so the layout has to hand over text that fits its
        // rect.
        painter.drawText(e.rect, Qt::AlignHCenter | Qt::AlignTop, e.text);
        break;
      case OrderCardPart::PendingBadge: {
        // Breathes about its centre with a glow of its own colour.
        const double grow = 0.96 + 0.08 * state.pulse;
        painter.save();
        // Scaling works about the origin, so the badge's centre is moved there and back. The scale
        // runs from 0.96 at pulse 0 through 1 at 0.5 to 1.04 at 1.
        painter.translate(e.rect.center());
        painter.scale(grow, grow);
        painter.translate(-e.rect.center());
        const double h = e.rect.height();
        QColor glow = e.fill;
        glow.setAlphaF(static_cast<float>(0.25 * state.pulse));
        painter.setBrush(glow);
        painter.drawRoundedRect(e.rect.adjusted(-3, -3, 3, 3), h / 2 + 3, h / 2 + 3);
        painter.setBrush(e.fill);
        painter.drawRoundedRect(e.rect, h / 2, h / 2);
        drawCardIconText(painter, e, e.rect, 8 * layout.scale);
        // Ends the scaling, which would otherwise reach the elements after the badge. It also
        // brings back the earlier pen, hence the reset that follows.
        painter.restore();
        painter.setPen(Qt::NoPen);
        break;
      }
      case OrderCardPart::ClientChip:
      case OrderCardPart::CleaningChip:
      case OrderCardPart::FreeChip:
      case OrderCardPart::ValueChip:
      case OrderCardPart::EventRow:
      case OrderCardPart::CloseRow:
      case OrderCardPart::StayChip: {
        const double h = e.rect.height();
        double padX = 0;
        // Only a piece with a fill gets a background and side padding; without one the text or
        // icon starts flush with the rect's left edge.
        if (e.fill.isValid()) {
          painter.setPen(e.border.isValid() ? QPen(e.border, 1) : QPen(Qt::NoPen));
          painter.setBrush(e.fill);
          // The radius never exceeds half the height: at scale 1 a chip 24 high gets 8, one 12
          // high gets 6.
          painter.drawRoundedRect(e.rect, std::min(h / 2, 8 * layout.scale),
                                  std::min(h / 2, 8 * layout.scale));
          painter.setPen(Qt::NoPen);
          padX = 8 * layout.scale;
        }
        drawCardIconText(painter, e, e.rect, padX);
        painter.setPen(Qt::NoPen);
        break;
      }
      // Drawn after the loop, once the clip is gone, so that no element can cover it.
      case OrderCardPart::SelectionBorder:
        break;
    }
  }
  // Ink: the whole card is one touch target.
  if (state.pressed) {
    // A pressed card is normally hovered too; press is tested first so the darker tint wins.
    painter.fillPath(clip, QColor(0, 0, 0, 38));
  } else if (state.hovered) {
    painter.fillPath(clip, QColor(0, 0, 0, 20));
  }
  painter.restore();

  const OrderCardElement* selection = layout.find(OrderCardPart::SelectionBorder);
  // The restore brought the body gradient back as the brush; left in place, it would fill the
  // border's shape over the whole card.
  painter.setBrush(Qt::NoBrush);
  if (selection) {
    // A 2 px pen on a path inset by 1 stays wholly inside the card's rect.
    painter.setPen(QPen(selection->color, 2));
    painter.drawRoundedRect(layout.rect.adjusted(1, 1, -1, -1), r, r);
  } else {
    painter.setPen(QPen(QColor::fromRgba(kCardEdge), 1));
    painter.drawRoundedRect(card, r, r);
  }
  painter.restore();
}

}  // namespace zunaro
