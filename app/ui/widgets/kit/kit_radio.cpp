#include "widgets/kit/kit_radio.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

namespace {

constexpr double kMark = 18;
// Room around the mark or the chip for the focus ring.
constexpr int kRingRoom = 3;
// The chip's outlined box, as the reports' filter choices have it.
constexpr int kChipHeight = 38;
constexpr int kChipLead = 12;
constexpr int kChipTextLead = 38;
constexpr int kChipTrail = 14;
// Between the bare mark and its label.
constexpr int kLabelGap = 8;

}  // namespace

KitRadio::KitRadio(const QString& text, Look look, QWidget* parent)
    : QAbstractButton(parent), look_(look) {
  setText(text);
  setCheckable(true);
  setAutoExclusive(true);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void KitRadio::paintMark(QPainter& painter, const QRectF& box, bool chosen, const QColor& accent,
                         const QColor& ring) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(chosen ? accent : ring, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(box.adjusted(1, 1, -1, -1));
  if (chosen) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(box.adjusted(5, 5, -5, -5));
  }
  painter.restore();
}

QFont KitRadio::labelFont() const {
  // A chosen chip says so in bold too; the bare mark's label keeps its weight.
  return KitPainting::font(14, look_ == Look::chip && isChecked() ? 700 : 400);
}

QRectF KitRadio::chipRect() const {
  return QRectF(rect()).adjusted(kRingRoom, kRingRoom, -kRingRoom, -kRingRoom);
}

QRectF KitRadio::markRect() const {
  const double top = (height() - kMark) / 2.0;
  if (look_ == Look::chip) return {chipRect().left() + kChipLead, top, kMark, kMark};
  return {double(kRingRoom + 1), top, kMark, kMark};
}

QColor KitRadio::markColor() const {
  const KitTheme& theme = KitTheme::current();
  if (!isEnabled()) return QColor::fromRgba(kit::kDisabledButtonColor);
  return isChecked() ? theme.primary : theme.hint;
}

QSize KitRadio::sizeHint() const {
  // Measured in bold, so a chip keeps its width when chosen.
  const QFontMetricsF metrics(KitPainting::font(14, look_ == Look::chip ? 700 : 400));
  // Rounded up, so the label is not cut by a fraction of a pixel.
  const int label = text().isEmpty() ? 0 : int(std::ceil(metrics.horizontalAdvance(text()))) + 1;
  if (look_ == Look::chip) {
    return {2 * kRingRoom + kChipTextLead + label + kChipTrail, kChipHeight + 2 * kRingRoom};
  }
  const int bare = int(kMark) + 2 * (kRingRoom + 1);
  if (label == 0) return {bare, bare};
  return {bare + kLabelGap + label,
          std::max(bare, int(std::ceil(metrics.height())) + 2 * kRingRoom)};
}

QSize KitRadio::minimumSizeHint() const {
  const QSize hint = sizeHint();
  // The label may be cut short; the mark never.
  if (look_ == Look::chip) return {2 * kRingRoom + kChipTextLead + kChipTrail, hint.height()};
  return {int(kMark) + 2 * (kRingRoom + 1), hint.height()};
}

void KitRadio::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KitTheme& theme = KitTheme::current();
  const QColor accent = markColor();
  const bool chosen = isChecked();
  QRectF textBox;
  if (look_ == Look::chip) {
    const QRectF chip = chipRect();
    painter.setPen(QPen(chosen ? accent : QColor(0, 0, 0, 40), chosen ? 1.6 : 1));
    QColor fill = chosen ? accent : theme.surface;
    if (chosen) fill.setAlpha(20);
    painter.setBrush(fill);
    painter.drawRoundedRect(chip.adjusted(1, 1, -1, -1), 8, 8);
    textBox = QRectF(chip.left() + kChipTextLead, chip.top(),
                     chip.width() - kChipTextLead - kChipTrail, chip.height());
  } else {
    const double left = markRect().right() + kLabelGap;
    textBox = QRectF(left, 0, width() - left, height());
  }
  paintMark(painter, markRect(), chosen, accent, accent);
  if (!text().isEmpty()) {
    painter.setFont(labelFont());
    painter.setPen(isEnabled() ? theme.onSurface : QColor::fromRgba(kit::kDisabledButtonColor));
    const QString shown =
        painter.fontMetrics().elidedText(text(), Qt::ElideRight, int(textBox.width()));
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, shown);
  }
  if (!showsFocusRing()) return;
  // The keyboard's place: the kit's ring around the chip or the mark (round
  // around a mark without a label).
  const QRectF area = QRectF(rect());
  double radius = 6;
  if (look_ == Look::chip) {
    radius = 10;
  } else if (text().isEmpty()) {
    radius = std::min(area.width(), area.height()) / 2 - 1.5;
  }
  KitPainting::paintFocusRing(painter, area, radius);
}

void KitRadio::focusInEvent(QFocusEvent* event) {
  ring_ = event->reason() != Qt::MouseFocusReason;
  QAbstractButton::focusInEvent(event);
  update();
}

void KitRadio::keyPressEvent(QKeyEvent* event) {
  if (!ring_) {
    ring_ = true;
    update();
  }
  QAbstractButton::keyPressEvent(event);
}

}  // namespace zunaro
