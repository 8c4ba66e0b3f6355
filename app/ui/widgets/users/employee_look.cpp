/*
 * Draws the shared look of employees in lists: photo tiles with a status frame and dot, and small
 * tinted chips. The drawing sits in free functions that take a painter, so the widgets here and
 * code that paints rows directly give the same result. The widgets store what they need and call
 * those functions from paintEvent. photoTilePixmap runs the same tile drawing once and then serves
 * it from Qt's global pixmap cache.
 */
#include "widgets/users/employee_look.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QVBoxLayout>

#include <optional>

#include "translations/translations.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/list_photos.h"

namespace zunaro::employee_look {
namespace {

constexpr int kDot = 14;

// A chip painted by itself: a list of rows makes many, and a style sheet
// each would cost more than the row.
class EmployeeChipLabel : public QLabel {
 public:
  // The margins repeat the padding that chipSize adds and paintChip insets, so the label's size
  // hint leaves room for the painted chip. Change all three together.
  EmployeeChipLabel(const QString& text, const QColor& colour, QWidget* parent,
                    std::optional<KitThemeColor> themeColour = std::nullopt)
      : QLabel(text, parent), colour_(colour), themeColour_(themeColour) {
    setTextFormat(Qt::PlainText);
    setContentsMargins(8, 2, 8, 2);
    setFont(chipFont(font()));
    QPalette chipPalette = palette();
    chipPalette.setColor(QPalette::WindowText, colour);
    setPalette(chipPalette);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // A theme colour is looked up at each paint, so the chip follows a theme change; a plain
    // colour stays as it was given.
    paintChip(painter, rect(), font(), text(), themeColour_ ? themeColour_->current() : colour_);
  }

 private:
  QColor colour_;
  // Read when painting, over colour_.
  std::optional<KitThemeColor> themeColour_;
};

QLabel* employeeChip(const QString& text, const QColor& colour, QWidget* parent) {
  return new EmployeeChipLabel(text, colour, parent);
}

}  // namespace

QColor statusColor(qint64 status) {
  return QColor::fromRgba(status == 1 ? kActiveColor : kInactiveColor);
}

EmployeePhotoTile::EmployeePhotoTile(const User& user, int size, bool withDot, QWidget* parent)
    : QWidget(parent), size_(size), withDot_(withDot) {
  setObjectName(QStringLiteral("employeePhoto"));
  setFixedSize(size, size);
  // The status and the photo flag are copied here for paintEvent, so later changes to the user do
  // not reach an existing tile.
  status_ = user.status;
  const QString thumb = user.photoThumb.value_or(QString());
  hasPhoto_ = hasThumb(user);
  if (hasPhoto_) {
    ListPhotos::Options options;
    options.url = thumb;
    if (user.photo && !user.photo->isEmpty()) options.fullUrl = *user.photo;
    // The photo is 4 px smaller than the tile and moved in by 2, which leaves a 2 px rim for the
    // frame: a tile of 54 holds a photo of 50.
    options.size = size - 4;
    options.radius = 10;
    options.hideBorder = true;
    options.icon = KitIcon::Person;
    auto* photo = new ListPhotos(options, this);
    photo->move(2, 2);
  }
}

QPoint EmployeePhotoTile::dotCentre() const {
  return photoDotCentre(size_);
}

void EmployeePhotoTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintPhotoTile(painter, QRectF(rect()), status_, hasPhoto_, withDot_);
}

// For a tile of 54 the centre is 54 - 7 - 1 = 46 both ways. The dot is drawn with radius 6 plus
// half of its 2 px ring, so it reaches 53 and stays 1 px inside the tile.
QPoint photoDotCentre(int size) {
  return QPoint(size - kDot / 2 - 1, size - kDot / 2 - 1);
}

// A thumbnail of nothing but spaces counts as missing, as does an absent one.
bool hasThumb(const User& user) {
  return !user.photoThumb.value_or(QString()).trimmed().isEmpty();
}

void paintPhotoTile(QPainter& painter, const QRectF& tile, qint64 status, bool hasPhoto,
                    bool withDot) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double size = tile.width();
  // Inset by half the frame's 2 px pen, so the stroke is not cut off at the tile's edge.
  const QRectF box = tile.adjusted(1, 1, -1, -1);
  const QColor dot = statusColor(status);
  QColor frame = dot;
  // Steps the frame back when the dot already shows the status at full strength.
  if (withDot) frame.setAlphaF(0.3f);
  if (!hasPhoto) {
    QColor tint = KitTheme::current().primary;
    tint.setAlphaF(0.1f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(box, 12, 12);
    paintKitIcon(painter, KitIcon::Person,
                 box.adjusted(size * 0.25, size * 0.25, -size * 0.25, -size * 0.25),
                 KitTheme::current().primary);
  }
  painter.setPen(QPen(frame, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(box, 12, 12);
  if (withDot) {
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(dot);
    painter.drawEllipse(QPointF(tile.topLeft()) + QPointF(photoDotCentre(int(size))),
                        kDot / 2.0 - 1, kDot / 2.0 - 1);
  }
  painter.restore();
}

QPixmap photoTilePixmap(qint64 status, bool hasPhoto, bool withDot, int size, qreal ratio) {
  // The key holds the status colour and not the status, so all inactive statuses share one
  // picture. The primary colour is in it because the tile without a photo is tinted with it; a new
  // theme colour then misses the cache and draws afresh.
  const QString key = QStringLiteral("employeeTile|%1|%2|%3|%4|%5|%6")
                          .arg(statusColor(status).rgba())
                          .arg(int(hasPhoto))
                          .arg(int(withDot))
                          .arg(size)
                          .arg(ratio)
                          .arg(KitTheme::current().primary.rgba());
  QPixmap tile;
  if (QPixmapCache::find(key, &tile)) return tile;
  tile = QPixmap(QSize(size, size) * ratio);
  // Set before painting, so the painter works in logical units: at ratio 2 a tile of 54 has 108
  // real pixels but is still drawn as 54.
  tile.setDevicePixelRatio(ratio);
  // A new QPixmap has undefined content, and the corners outside the rounded frame are never
  // painted.
  tile.fill(Qt::transparent);
  {
    // Scoped so that painting has ended before the pixmap is put in the cache and copied out.
    QPainter painter(&tile);
    paintPhotoTile(painter, QRectF(0, 0, size, size), status, hasPhoto, withDot);
  }
  QPixmapCache::insert(key, tile);
  return tile;
}

QFont chipFont(const QFont& base) {
  QFont font = base;
  font.setPixelSize(12);
  font.setWeight(QFont::DemiBold);
  return font;
}

// Expects the font from chipFont, the one the chip is painted with. Text 40 wide in a font 15 high
// gives 56 × 19.
QSize chipSize(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  return {metrics.horizontalAdvance(text) + 16, metrics.height() + 4};
}

void paintChip(QPainter& painter, const QRect& box, const QFont& font, const QString& text,
               const QColor& colour) {
  // Saved and restored so that a caller painting a whole row gets its pen, brush and font back.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = colour;
  fill.setAlphaF(0.12f);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(box), 8, 8);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box.adjusted(8, 2, -8, -2), Qt::AlignLeft | Qt::AlignVCenter, text);
  painter.restore();
}

QString statusText(qint64 status) {
  return Translations::tr(status == 1 ? QStringLiteral("ativo") : QStringLiteral("inativo"));
}

QColor typeChipColour() {
  return QColor(0xFF4A4A4A);
}

QWidget* photoTile(const User& user, int size, QWidget* parent, bool withDot) {
  return new EmployeePhotoTile(user, size, withDot, parent);
}

QLabel* meBadge(QWidget* parent) {
  QLabel* badge =
      new EmployeeChipLabel(Translations::tr(QStringLiteral("voce")), KitTheme::current().primary,
                            parent, KitThemeColor::primary());
  badge->setObjectName(QStringLiteral("meBadge"));
  return badge;
}

QLabel* statusChip(qint64 status, QWidget* parent) {
  QLabel* chip = employeeChip(statusText(status), statusColor(status), parent);
  chip->setObjectName(QStringLiteral("statusChip"));
  return chip;
}

QLabel* typeChip(const User& user, QWidget* parent) {
  QLabel* chip = employeeChip(user.typeDescription(), typeChipColour(), parent);
  chip->setObjectName(QStringLiteral("typeChip"));
  return chip;
}

}  // namespace zunaro::employee_look
