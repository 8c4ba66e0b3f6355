/*
 * Shows the address as a tappable field and, while there are no coordinates, a pulsing outline and
 * a notice below it. rebuildField() deals with the address and applyState() with the coordinates,
 * so each can change without the other. The animation only supplies a number: a new value asks for
 * a repaint, and paintEvent() turns it into the outline's opacity.
 */
#include "widgets/company/address_with_map_pin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "translations/translations.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro {

AddressWithMapPin::AddressWithMapPin(QString address, bool hasCoordinates,
                                     std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      address_(std::move(address)),
      hasCoordinates_(hasCoordinates),
      onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("addressWithMapPin"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  frame_ = new QWidget(this);
  auto* frameLayout = new QVBoxLayout(frame_);
  // Leaves 4 pixels around the field, where paintEvent() draws the outline.
  frameLayout->setContentsMargins(4, 4, 4, 4);
  column->addWidget(frame_);
  noticeRow_ = new QWidget(this);
  auto* row = new QHBoxLayout(noticeRow_);
  row->setContentsMargins(4, 0, 0, 0);
  row->setSpacing(6);
  auto* icon = new QLabel(noticeRow_);
  icon->setPixmap(kitIcon(KitIcon::ErrorFilled, QColor::fromRgba(kPinRed), 18).pixmap(18, 18));
  row->addWidget(icon);
  notice_ = new QLabel(Translations::tr(QStringLiteral("toque_para_atualizar_local_no_mapa")),
                       noticeRow_);
  notice_->setObjectName(QStringLiteral("mapPinNotice"));
  notice_->setTextFormat(Qt::PlainText);
  notice_->setWordWrap(true);
  notice_->setFont(KitPainting::font(13, 600));
  notice_->setStyleSheet(QStringLiteral("color: #C42033;"));
  row->addWidget(notice_, 1);
  column->addWidget(noticeRow_);
  // Both calls need the widgets made above: the field goes into frame_'s layout, and applyState()
  // shows or hides noticeRow_.
  rebuildField();
  applyState();
}

void AddressWithMapPin::setAddress(const QString& address, bool hasCoordinates) {
  if (address != address_) {
    address_ = address;
    rebuildField();
  }
  if (hasCoordinates != hasCoordinates_) {
    hasCoordinates_ = hasCoordinates;
    applyState();
  }
}

void AddressWithMapPin::rebuildField() {
  InputClicable::Options options;
  options.hint = Translations::tr(QStringLiteral("toque_para_selecionar"));
  if (!address_.isEmpty()) options.value = address_;
  options.onTap = [this] {
    if (onTap_) onTap_();
  };
  auto* field = new InputClicable(std::move(options), frame_);
  field->setObjectName(QStringLiteral("addressField"));
  if (field_ != nullptr) {
    frame_->layout()->replaceWidget(field_, field);
    // Deferred, because the tap callback of this field may itself bring a new address and so lead
    // here.
    field_->deleteLater();
  } else {
    frame_->layout()->addWidget(field);
  }
  field_ = field;
}

void AddressWithMapPin::applyState() {
  noticeRow_->setVisible(!hasCoordinates_);
  if (!hasCoordinates_ && pulse_ == nullptr) {
    pulse_ = new QVariantAnimation(this);
    // One loop is 1800 ms: 0 to 1 in the first half, back to 0 in the second, so the endless loop
    // has no jump.
    pulse_->setDuration(2 * kPulseMs);
    pulse_->setStartValue(0.0);
    pulse_->setKeyValueAt(0.5, 1.0);
    pulse_->setEndValue(0.0);
    pulse_->setLoopCount(-1);
    connect(pulse_, &QVariantAnimation::valueChanged, this, [this] { update(); });
  }
  if (pulse_ != nullptr) {
    if (hasCoordinates_) {
      pulse_->stop();
    } else if (pulse_->state() == QAbstractAnimation::Stopped) {
      pulse_->start();
    }
  }
  // stop() sends no new value, so this repaint is what clears the outline.
  update();
}

double AddressWithMapPin::frameOpacity() const {
  // A value of 0 gives 0.35, 0.5 gives 0.675 and 1 gives 1.0, so the outline never fades out
  // fully.
  const double t = pulse_ != nullptr ? pulse_->currentValue().toDouble() : 0.0;
  return 0.35 + 0.65 * t;
}

void AddressWithMapPin::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (hasCoordinates_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor red = QColor::fromRgba(kPinRed);
  red.setAlphaF(frameOpacity());
  p.setPen(QPen(red, 2));
  p.setBrush(Qt::NoBrush);
  // Moved in by 1, half the pen's width, so the 2 pixel stroke stays inside the frame.
  p.drawRoundedRect(QRectF(frame_->geometry()).adjusted(1, 1, -1, -1), 14, 14);
}

}  // namespace zunaro
