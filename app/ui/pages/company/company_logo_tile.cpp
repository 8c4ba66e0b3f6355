/*
 * Paints the company form's square logo button, either a picture cropped to cover the tile or a
 * placeholder with a camera icon. The look picked at construction fixes the side, and painting
 * takes its geometry from that same side. A new picture is stored and triggers a repaint; a null
 * one brings the placeholder back.
 */
#include "pages/company/company_logo_tile.h"

#include <QPainter>
#include <QPainterPath>

#include "translations/translations.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

int logoTileSide(CompanyLogoTile::Look look) {
  return look == CompanyLogoTile::Look::invite ? 150 : 120;
}

}  // namespace

CompanyLogoTile::CompanyLogoTile(Look look, QWidget* parent)
    : QAbstractButton(parent), look_(look) {
  setObjectName(QStringLiteral("logoTile"));
  setCursor(Qt::PointingHandCursor);
  setFixedSize(logoTileSide(look), logoTileSide(look));
}

void CompanyLogoTile::setPicture(const QImage& picture) {
  // A null image is accepted and means "no picture": both showsPicture and paintEvent test isNull.
  picture_ = picture;
  update();
}

void CompanyLogoTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const int side = logoTileSide(look_);
  const bool invite = look_ == Look::invite;
  // The invite's dashed border sits on the pixel centres.
  const QRectF box = invite ? QRectF(0.5, 0.5, side - 1, side - 1) : QRectF(0, 0, side, side);
  QPainterPath rounded;
  rounded.addRoundedRect(box, invite ? 16 : 14, invite ? 16 : 14);
  if (!invite) p.fillPath(rounded, QColor::fromRgba(0xFF2B2B2B));
  if (!picture_.isNull()) {
    p.save();
    p.setClipPath(rounded);
    // Scales in device pixels so the picture stays sharp on dense screens, then cuts the middle
    // out. A 400x200 picture on the 120 px card at ratio 1 becomes 240x120, and the source
    // rectangle starts at x = 60.
    const QImage cover = picture_.scaled(size() * devicePixelRatioF(),
                                         Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QSizeF shown = QSizeF(size()) * devicePixelRatioF();
    p.drawImage(
        box, cover,
        QRectF(QPointF((cover.width() - shown.width()) / 2, (cover.height() - shown.height()) / 2),
               shown));
    p.restore();
    // The card look ends here, without a badge.
    if (!invite) return;
    // On the 150 px tile the badge covers 110 to 144 both ways, leaving 6 px to the edge; its 18
    // px icon starts at 118.
    const QRectF badge(side - 40, side - 40, 34, 34);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(KitTheme::current().primary);
    p.drawEllipse(badge);
    p.drawPixmap(badge.center() - QPointF(9, 9),
                 KitPainting::tinted(KitPainting::icon(QStringLiteral("edit")), 18, Qt::white,
                                     devicePixelRatioF()));
    return;
  }
  if (!invite) {
    p.drawPixmap(QPointF((side - 44) / 2.0, (side - 44) / 2.0),
                 KitPainting::tinted(KitPainting::icon(QStringLiteral("camera")), 44,
                                     QColor::fromRgba(0xFFBDBDBD), devicePixelRatioF()));
    return;
  }
  // Reached by the invite look without a picture.
  p.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 1, Qt::DashLine));
  p.setBrush(QColor(0xF4, 0xF4, 0xF4));
  p.drawPath(rounded);
  const QColor grey(0x7A, 0x7A, 0x7A);
  p.drawPixmap(QPointF((side - 40) / 2.0, 40),
               KitPainting::tinted(KitPainting::icon(QStringLiteral("camera")), 40, grey,
                                   devicePixelRatioF()));
  p.setPen(grey);
  p.setFont(KitPainting::font(14, 600));
  p.drawText(QRectF(0, 90, side, 30), Qt::AlignCenter,
             Translations::tr(QStringLiteral("adicionar_logo")));
}

}  // namespace zunaro
