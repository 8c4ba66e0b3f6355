#include "widgets/users/employee_look.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/photos/list_photos.h"

namespace zunaro::employee_look {
namespace {

constexpr int kDot = 14;

// A chip painted by itself: a list of rows makes many, and a style sheet
// each would cost more than the row.
class EmployeeChipLabel : public QLabel {
 public:
  EmployeeChipLabel(const QString& text, const QColor& colour, QWidget* parent)
      : QLabel(text, parent), fill_(colour) {
    fill_.setAlphaF(0.12f);
    setTextFormat(Qt::PlainText);
    setContentsMargins(8, 2, 8, 2);
    QFont chipFont = font();
    chipFont.setPixelSize(12);
    chipFont.setWeight(QFont::DemiBold);
    setFont(chipFont);
    QPalette chipPalette = palette();
    chipPalette.setColor(QPalette::WindowText, colour);
    setPalette(chipPalette);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    {
      QPainter painter(this);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      painter.setBrush(fill_);
      painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    QLabel::paintEvent(event);
  }

 private:
  QColor fill_;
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
  dot_ = statusColor(user.status);
  frame_ = dot_;
  if (withDot_) frame_.setAlphaF(0.3f);
  const QString thumb = user.photoThumb.value_or(QString());
  hasPhoto_ = !thumb.trimmed().isEmpty();
  if (hasPhoto_) {
    ListPhotos::Options options;
    options.url = thumb;
    if (user.photo && !user.photo->isEmpty()) options.fullUrl = *user.photo;
    options.size = size - 4;
    options.radius = 10;
    options.hideBorder = true;
    options.icon = KitIcon::Person;
    auto* photo = new ListPhotos(options, this);
    photo->move(2, 2);
  }
}

QPoint EmployeePhotoTile::dotCentre() const {
  return QPoint(size_ - kDot / 2 - 1, size_ - kDot / 2 - 1);
}

void EmployeePhotoTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  if (!hasPhoto_) {
    QColor tint = KitTheme::current().primary;
    tint.setAlphaF(0.1f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(box, 12, 12);
    paintKitIcon(painter, KitIcon::Person,
                 box.adjusted(size_ * 0.25, size_ * 0.25, -size_ * 0.25, -size_ * 0.25),
                 KitTheme::current().primary);
  }
  painter.setPen(QPen(frame_, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(box, 12, 12);
  if (withDot_) {
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(dot_);
    painter.drawEllipse(QPointF(dotCentre()), kDot / 2.0 - 1, kDot / 2.0 - 1);
  }
}

QWidget* photoTile(const User& user, int size, QWidget* parent, bool withDot) {
  return new EmployeePhotoTile(user, size, withDot, parent);
}

QLabel* meBadge(QWidget* parent) {
  QLabel* badge =
      employeeChip(Translations::tr(QStringLiteral("voce")), KitTheme::current().primary, parent);
  badge->setObjectName(QStringLiteral("meBadge"));
  return badge;
}

QLabel* statusChip(qint64 status, QWidget* parent) {
  QLabel* chip = employeeChip(
      Translations::tr(status == 1 ? QStringLiteral("ativo") : QStringLiteral("inativo")),
      statusColor(status), parent);
  chip->setObjectName(QStringLiteral("statusChip"));
  return chip;
}

QLabel* typeChip(const User& user, QWidget* parent) {
  QLabel* chip = employeeChip(user.typeDescription(), QColor(0xFF4A4A4A), parent);
  chip->setObjectName(QStringLiteral("typeChip"));
  return chip;
}

}  // namespace zunaro::employee_look
