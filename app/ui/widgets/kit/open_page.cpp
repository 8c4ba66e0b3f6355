/*
 * Turns a left press and release inside the widget into a tap, which runs onTap or else opens the
 * route and reports its result. The press also starts a timer; if that fires first, the long-press
 * callback runs and the release no longer counts as a tap. The event handlers keep the pressed and
 * hovered flags, and the overlay reads them when it paints, so a changed flag needs an update of
 * the overlay.
 */
#include "widgets/kit/open_page.h"

#include "utils/logging/log_categories.h"
#include "widgets/kit/kit_navigation.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace zunaro {

// Drawn above the content: the hover and press tint of the tap area.
class OpenPageOverlay : public QWidget {
 public:
  explicit OpenPageOverlay(OpenPage* owner) : QWidget(owner), owner_(owner) {
    // The overlay covers the whole card and would otherwise take the presses meant for its owner.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!owner_->pressed_ && !owner_->hovered_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = owner_->options_.borderRadius.value_or(0);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    // Press: black at 15 %; hover: black at 8 % (the ripple's splash and highlight).
    painter.fillPath(shape, QColor(0, 0, 0, owner_->pressed_ ? 38 : 20));
  }

 private:
  OpenPage* owner_;
};

namespace {

// Runs detached: the card may be gone when the route closes, and the order
// still reaches the owner's callback.
QCoro::Task<void> openAndReport(QString route, QVariant arguments,
                                std::function<void(const QVariant&)> onResult) {
  // The parameters are values, so the coroutine keeps its own copies across the co_await and needs
  // nothing from the card.
  try {
    auto opened = kit::openRoute(std::move(route), std::move(arguments));
    const QVariant result = co_await opened;
    if (result.isValid() && !result.isNull() && onResult) onResult(result);
  } catch (const std::exception& error) {
    // The caller drops the task, so a failure is logged here rather than left for someone awaiting
    // it.
    qCWarning(lcUi).noquote() << "OpenPage:" << error.what();
  }
}

}  // namespace

OpenPage::OpenPage(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (options_.child != nullptr) {
    layout->addWidget(options_.child);
    // Presses go to this widget instead of the child, which also means that buttons inside the
    // child get no clicks.
    options_.child->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  overlay_ = new OpenPageOverlay(this);
  overlay_->raise();
  longPress_ = new QTimer(this);
  longPress_->setSingleShot(true);
  longPress_->setInterval(kLongPressMs);
  connect(longPress_, &QTimer::timeout, this, [this] {
    longPressed_ = true;
    if (options_.onLongPress) options_.onLongPress();
  });
}

void OpenPage::tap() {
  if (options_.onTap) {
    options_.onTap();
    return;
  }
  auto task = openAndReport(options_.route, options_.arguments, options_.onResult);
  Q_UNUSED(task);
}

void OpenPage::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  longPressed_ = false;
  longPress_->start();
  overlay_->update();
}

void OpenPage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  longPress_->stop();
  overlay_->update();
  // Letting go outside the widget cancels the tap, as does a long press, even when no onLongPress
  // is set.
  if (!longPressed_ && rect().contains(event->position().toPoint())) tap();
}

void OpenPage::enterEvent(QEnterEvent*) {
  hovered_ = true;
  overlay_->update();
}

void OpenPage::leaveEvent(QEvent*) {
  hovered_ = false;
  overlay_->update();
}

void OpenPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The overlay is not in the layout, so its size has to follow by hand.
  overlay_->setGeometry(rect());
  overlay_->raise();
}

}  // namespace zunaro
