/*
 * Shows a picture cropped to a circle, or a silhouette when there is none, under a camera badge.
 * Both setters replace picture_ and schedule a repaint; paintEvent alone decides what is drawn.
 */
#include "widgets/users/user_photo_button.h"

#include <QPainter>
#include <QPainterPath>

#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

UserPhotoButton::UserPhotoButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFixedSize(kSize, kSize);
}

void UserPhotoButton::setPicture(const QByteArray& bytes) {
  if (bytes == bytes_) return;
  bytes_ = bytes;
  picture_ = QImage::fromData(bytes);
  update();
}

void UserPhotoButton::setImage(const QImage& image) {
  // Forgets the file shown before, so choosing that photo again decodes it instead of taking it
  // for unchanged.
  bytes_.clear();
  picture_ = image;
  update();
}

void UserPhotoButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF circle(0, 0, kSize, kSize);
  QPainterPath clip;
  clip.addEllipse(circle);
  p.save();
  p.setClipPath(clip);
  if (!picture_.isNull()) {
    const double side = kSize * devicePixelRatioF();
    const QImage cover =
        picture_.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Cuts the middle square out of the scaled picture. At a ratio of 2 the side is 240: a 400 by
    // 300 picture becomes 320 by 240 and loses 40 at either side.
    const QRectF source((cover.width() - side) / 2, (cover.height() - side) / 2, side, side);
    p.drawImage(circle, cover, source);
  } else {
    p.fillRect(circle, QColor::fromRgba(0xFFF1F1F1));
    const QPixmap person = KitPainting::tinted(KitPainting::icon(QStringLiteral("person")), 64,
                                               QColor::fromRgba(0xFFB0B0B0), devicePixelRatioF());
    p.drawPixmap(QPointF((kSize - 64) / 2.0, (kSize - 64) / 2.0), person);
  }
  // Ends the circular clip, which would otherwise cut the badge's outer corner.
  p.restore();
  const QRectF badge(kSize - 38, kSize - 38, 36, 36);
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(KitTheme::current().primary);
  p.drawEllipse(badge);
  const QPixmap camera = KitPainting::tinted(KitPainting::icon(QStringLiteral("camera")), 20,
                                             Qt::white, devicePixelRatioF());
  p.drawPixmap(badge.center() - QPointF(10, 10), camera);
}

}  // namespace zunaro
