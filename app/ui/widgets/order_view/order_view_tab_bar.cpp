/*
 * Draws equal-width labels with an indicator under the shown one, and animates both when the
 * selection or the label list changes. setSelected() and setLabels() note the index shown before
 * the change and pass it to moveTo(), which starts a fade of the label styles and a slide of the
 * indicator. The two animations write fade_ and alignment_ and ask for a repaint, and paintEvent()
 * just reads them. A tap goes to the callback and leaves the selection alone until the owner calls
 * setSelected().
 */
#include "widgets/order_view/order_view_tab_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

constexpr int kTabBarHeight = 46;
constexpr double kTabBarRadius = 12;

}  // namespace

OrderViewTabBar::OrderViewTabBar(QStringList tabs, int selectedIndex,
                                 std::function<void(int)> onSelect, QWidget* parent)
    : QWidget(parent),
      tabs_(std::move(tabs)),
      selectedIndex_(selectedIndex),
      onSelect_(std::move(onSelect)) {
  setFixedHeight(kTabBarHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  alignment_ = indicatorAlignment(shownIndex(), int(tabs_.size()));

  slide_ = new QVariantAnimation(this);
  slide_->setDuration(kSlideMs);
  slide_->setEasingCurve(QEasingCurve::OutCubic);
  connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    alignment_ = value.toDouble();
    update();
  });
  labelFade_ = new QVariantAnimation(this);
  labelFade_->setDuration(kLabelFadeMs);
  labelFade_->setStartValue(0.0);
  labelFade_->setEndValue(1.0);
  connect(labelFade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    fade_ = value.toDouble();
    update();
  });
}

int OrderViewTabBar::clampedIndex(int index, int count) {
  // Without this return std::clamp would get an upper bound below the lower one, which is
  // undefined.
  if (count <= 0) return 0;
  return std::clamp(index, 0, count - 1);
}

// Spreads the indices evenly over -1 to 1: of 3 tabs the middle one gives 1 / 2 * 2 - 1 = 0. One
// tab or none rests at -1, which also avoids dividing by zero.
double OrderViewTabBar::indicatorAlignment(int index, int count) {
  if (count <= 1) return -1;
  return double(clampedIndex(index, count)) / double(count - 1) * 2.0 - 1.0;
}

QRectF OrderViewTabBar::indicatorRect(double alignment, int count, const QSizeF& size) {
  // 1/count of the width (all of it without tabs), less the margins; the
  // alignment places that slot between the bar's two ends.
  const double slot = count > 0 ? size.width() / count : size.width();
  // A bar 360 wide with 3 tabs has slots of 120; alignment 0 puts the left edge at 1 / 2 * 240 =
  // 120, and the margins leave an indicator from 140 to 220.
  const double left = (alignment + 1) / 2 * (size.width() - slot);
  const double width = std::max(0.0, slot - 2 * kIndicatorMargin);
  return QRectF(left + kIndicatorMargin, size.height() - kIndicatorHeight, width, kIndicatorHeight);
}

bool OrderViewTabBar::isSliding() const {
  return slide_->state() == QAbstractAnimation::Running;
}

void OrderViewTabBar::setLabels(const QStringList& tabs) {
  if (tabs == tabs_) return;
  // Taken before the list is replaced, since the shown index depends on the label count.
  // selectedIndex_ itself stays unclamped, so a selection beyond a short list comes back when the
  // list grows again.
  const int before = shownIndex();
  tabs_ = tabs;
  moveTo(before);
}

void OrderViewTabBar::setSelected(int index) {
  if (index == selectedIndex_) return;
  const int before = shownIndex();
  selectedIndex_ = index;
  moveTo(before);
}

void OrderViewTabBar::moveTo(int previousShown) {
  const double target = indicatorAlignment(shownIndex(), int(tabs_.size()));
  if (previousShown != shownIndex()) {
    fadingFrom_ = previousShown;
    // start() does nothing on a running animation, so it is stopped first to begin again from 0.
    labelFade_->stop();
    fade_ = 0;
    labelFade_->start();
  }
  // qFuzzyCompare is unreliable around 0, which is a valid alignment; adding 2 moves both values
  // into the range 1 to 3.
  if (qFuzzyCompare(target + 2, alignment_ + 2) && !isSliding()) {
    update();
    return;
  }
  slide_->stop();
  if (!isVisible()) {
    // Nothing to watch: the indicator is simply there.
    alignment_ = target;
    update();
    return;
  }
  slide_->setStartValue(alignment_);
  slide_->setEndValue(target);
  slide_->start();
}

QRect OrderViewTabBar::segmentRect(int index) const {
  const int count = int(tabs_.size());
  if (count == 0 || index < 0 || index >= count) return {};
  // A segment's right edge uses the same formula as the next one's left edge, so rounding leaves
  // no gap: width 100 with 3 tabs gives edges 0, 33, 66 and 100.
  const int left = width() * index / count;
  const int right = width() * (index + 1) / count;
  return QRect(left, 0, right - left, height());
}

QSize OrderViewTabBar::sizeHint() const {
  return {360, kTabBarHeight};
}

void OrderViewTabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KitTheme& theme = KitTheme::current();
  QPainterPath bar;
  bar.addRoundedRect(QRectF(rect()), kTabBarRadius, kTabBarRadius);
  painter.fillPath(bar, theme.primary);

  const int shown = shownIndex();
  for (int i = 0; i < tabs_.size(); ++i) {
    // 1 for the selected label, 0 for the others; in between while the
    // selection changes.
    double emphasis = i == shown ? 1.0 : 0.0;
    // At fade_ 0.25 the new label has emphasis 0.25 and the old one 0.75. The opacity follows
    // smoothly, while the font weight switches at one half.
    if (fade_ < 1) {
      if (i == shown) emphasis = fade_;
      if (i == fadingFrom_) emphasis = 1 - fade_;
    }
    QFont font = kit::font(14, emphasis >= 0.5 ? 700 : 500);
    painter.setFont(font);
    painter.setPen(kit::withAlpha(theme.surface, 0.7 + 0.3 * emphasis));
    const QRect box = segmentRect(i).adjusted(6, 0, -6, -kIndicatorHeight);
    painter.drawText(box, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(tabs_[i], Qt::ElideRight, box.width()));
  }

  const QRectF indicator = indicatorRect(alignment_, int(tabs_.size()), QSizeF(size()));
  if (indicator.width() > 0) {
    painter.fillPath(KitPainting::roundedRect(indicator, 3, 3, 0, 0), theme.surface);
  }
}

void OrderViewTabBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  for (int i = 0; i < tabs_.size(); ++i) {
    if (segmentRect(i).contains(at)) {
      if (onSelect_) onSelect_(i);
      return;
    }
  }
}

}  // namespace zunaro
