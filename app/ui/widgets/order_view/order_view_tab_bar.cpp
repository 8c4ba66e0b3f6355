#include "widgets/order_view/order_view_tab_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

constexpr int kTabBarHeight = 44;
constexpr int kTabInset = 4;
constexpr double kTabRadius = 10;

}  // namespace

OrderViewTabBar::OrderViewTabBar(QStringList labels, int selected, std::function<void(int)> onTap,
                                 QWidget* parent)
    : QWidget(parent), labels_(std::move(labels)), selected_(selected), onTap_(std::move(onTap)) {
  setFixedHeight(kTabBarHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
}

void OrderViewTabBar::setLabels(const QStringList& labels) {
  if (labels == labels_) return;
  labels_ = labels;
  update();
}

void OrderViewTabBar::setSelected(int index) {
  if (index == selected_) return;
  selected_ = index;
  update();
}

QRect OrderViewTabBar::segmentRect(int index) const {
  if (labels_.isEmpty() || index < 0 || index >= labels_.size()) return {};
  const int inner = width() - 2 * kTabInset;
  const int left = kTabInset + inner * index / int(labels_.size());
  const int right = kTabInset + inner * (index + 1) / int(labels_.size());
  return QRect(left, kTabInset, right - left, height() - 2 * kTabInset);
}

int OrderViewTabBar::segmentAt(const QPoint& point) const {
  for (int i = 0; i < labels_.size(); ++i) {
    if (segmentRect(i).contains(point)) return i;
  }
  return -1;
}

QSize OrderViewTabBar::sizeHint() const {
  return {360, kTabBarHeight};
}

void OrderViewTabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KitTheme& theme = KitTheme::current();
  QPainterPath track;
  track.addRoundedRect(QRectF(rect()), kTabRadius + kTabInset, kTabRadius + kTabInset);
  painter.fillPath(track, kit::kFieldFill);
  painter.setFont(kit::font(14, 600));
  for (int i = 0; i < labels_.size(); ++i) {
    const QRectF box = segmentRect(i);
    if (i == selected_) {
      QPainterPath chosen;
      chosen.addRoundedRect(box, kTabRadius, kTabRadius);
      painter.fillPath(chosen, theme.primary);
    } else if (i == hovered_) {
      QPainterPath hover;
      hover.addRoundedRect(box, kTabRadius, kTabRadius);
      painter.fillPath(hover, kit::withAlpha(theme.primary, 0.08));
    }
    painter.setPen(i == selected_ ? QColor(Qt::white) : kit::kText);
    const QString text =
        painter.fontMetrics().elidedText(labels_[i], Qt::ElideRight, int(box.width()) - 12);
    painter.drawText(box, Qt::AlignCenter, text);
  }
}

void OrderViewTabBar::mouseMoveEvent(QMouseEvent* event) {
  const int at = segmentAt(event->position().toPoint());
  if (at != hovered_) {
    hovered_ = at;
    update();
  }
}

void OrderViewTabBar::leaveEvent(QEvent*) {
  hovered_ = -1;
  update();
}

void OrderViewTabBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int at = segmentAt(event->position().toPoint());
  if (at >= 0 && onTap_) onTap_(at);
}

}  // namespace zunaro
