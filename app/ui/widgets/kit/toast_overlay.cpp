#include "widgets/kit/toast_overlay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "main/app_scope.h"
#include "routes/navigation_service.h"
#include "utils/logging/log_categories.h"
#include "widgets/kit/toolbar_app.h"

namespace zunaro {
namespace {

constexpr int kMargin = 10;
constexpr int kEdgeDistance = 50;
constexpr int kToastPadding = 20;
constexpr int kBarHeight = 10;
constexpr int kWideFrom = 600;
constexpr int kMaxLines = 5;
constexpr int kTapSlop = 6;

}  // namespace

QColor toastColor(ToastOverlayTypeEnum type) {
  switch (type) {
    case ToastOverlayTypeEnum::ok:
      return QColor::fromRgba(0xFF01D595);
    case ToastOverlayTypeEnum::warn:
      return QColor::fromRgba(0xFFECD802);
    case ToastOverlayTypeEnum::error:
      return QColor::fromRgba(0xFFC42033);
  }
  return {};
}

// ---------------------------------------------------------------------------

ToastOverlayBody::ToastOverlayBody(const QString& message, const ToastOptions& options,
                                   QWidget* parent)
    : QFrame(parent), position_(options.position), action_(options.action) {
  setObjectName(QStringLiteral("toast"));
  setAttribute(Qt::WA_StyledBackground, true);
  // The label's padding is set here: with a style sheet on the toast, Qt
  // replaces contents margins set in code by the sheet's box.
  setStyleSheet(QStringLiteral("QFrame#toast { background: palette(window); border-radius: 8px; }"
                               "QLabel#toastText { color: #232323; font-size: 16px; "
                               "padding: %1px; }")
                    .arg(kToastPadding));
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(6);
  shadow->setOffset(0, 2);
  setGraphicsEffect(shadow);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  label_ = new QLabel(shownText(message), this);
  label_->setObjectName(QStringLiteral("toastText"));
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(true);
  label_->setAlignment(Qt::AlignLeading | Qt::AlignTop);
  layout->addWidget(label_);
  if (options.type) {
    barColor_ = toastColor(*options.type);
    bar_ = new QFrame(this);
    bar_->setObjectName(QStringLiteral("typeBar"));
    bar_->setFixedHeight(kBarHeight);
    bar_->setStyleSheet(QStringLiteral("background: %1;").arg(barColor_.name(QColor::HexRgb)));
    layout->addWidget(bar_);
  }
}

QString ToastOverlayBody::text() const {
  return label_->text();
}

QString ToastOverlayBody::shownText(const QString& message) {
  QStringList lines = message.trimmed().split(QLatin1Char('\n'));
  if (lines.size() > kMaxLines) lines.resize(kMaxLines);
  return lines.join(QLatin1Char('\n'));
}

int ToastOverlayBody::cardWidth(int windowWidth, int contentWidth) {
  const int available = std::max(0, windowWidth - 2 * kMargin);
  if (available < kWideFrom) return available;
  return std::clamp(contentWidth, available / 4, available / 2);
}

void ToastOverlayBody::place(const QSize& window) {
  // Measured with the style sheet's font and padding, which apply only once
  // polished: measured before, the text wraps into more lines than counted.
  ensurePolished();
  const int available = std::max(0, window.width() - 2 * kMargin);
  const int width = cardWidth(window.width(), label_->sizeHint().width());
  // The label's wrapped height at the width it is shown at (five lines at
  // most); the size hint would count the text's unwrapped layout.
  const int labelWidth =
      width - layout()->contentsMargins().left() - layout()->contentsMargins().right();
  const QMargins padding = label_->contentsMargins();
  const int lines = QFontMetrics(label_->font()).lineSpacing() * kMaxLines;
  const int labelHeight =
      std::min(label_->heightForWidth(labelWidth), lines + padding.top() + padding.bottom());
  label_->setFixedHeight(labelHeight);
  const int height = labelHeight + (bar_ ? kBarHeight : 0);
  int y = kEdgeDistance;
  if (position_ == ToastPosition::center) y = window.height() / 2 - kEdgeDistance;
  if (position_ == ToastPosition::bottom) y = window.height() - kEdgeDistance - height;
  const int right = kMargin + available - width;
  if (position_ == ToastPosition::top)
    y = std::max(y, topBarBottom(QRect(right, y, width, height)));
  // Where it would lie over a button of the screen under it (a row's edit or
  // delete, say), it takes the first free one of the other corners.
  const int bottom = window.height() - kEdgeDistance - height;
  const QList<QPoint> places{{right, y}, {kMargin, y}, {right, bottom}, {kMargin, bottom}};
  QPoint chosen = places.first();
  for (const QPoint& place : places) {
    if (!coversAButton(QRect(place, QSize(width, height)))) {
      chosen = place;
      break;
    }
  }
  restX_ = chosen.x();
  setGeometry(restX_, chosen.y(), width, height);
}

bool ToastOverlayBody::coversAButton(const QRect& at) const {
  QWidget* host = parentWidget();
  if (!host) return false;
  const QList<QWidget*> widgets = host->findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    // What a press does something on: a button, or a widget showing the
    // pointing hand.
    const bool pressable = qobject_cast<QAbstractButton*>(widget) != nullptr ||
                           (widget->testAttribute(Qt::WA_SetCursor) &&
                            widget->cursor().shape() == Qt::PointingHandCursor);
    if (!pressable || widget == this || isAncestorOf(widget)) continue;
    if (!widget->isVisibleTo(host) || widget->window() != host->window()) continue;
    // Within what its parents show only: a row scrolled out does not count.
    QRect shown(widget->mapTo(host, QPoint(0, 0)), widget->size());
    for (QWidget* up = widget->parentWidget(); up && up != host && !shown.isEmpty();
         up = up->parentWidget()) {
      shown &= QRect(up->mapTo(host, QPoint(0, 0)), up->size());
    }
    if (shown.intersects(at)) return true;
  }
  return false;
}

int ToastOverlayBody::topBarBottom(const QRect& at) const {
  // A top bar shown where the toast would sit (its user block is on the
  // right, where toasts go): the toast keeps below it.
  QWidget* host = parentWidget();
  if (!host) return 0;
  int bottom = 0;
  const QList<ToolbarApp*> bars = host->findChildren<ToolbarApp*>();
  for (ToolbarApp* bar : bars) {
    if (!bar->isVisibleTo(host)) continue;
    const QRect shown(bar->mapTo(host, QPoint(0, 0)), bar->size());
    if (shown.intersects(at)) bottom = std::max(bottom, shown.bottom() + 1 + kMargin);
  }
  return bottom;
}

void ToastOverlayBody::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  dragged_ = false;
  pressAt_ = event->globalPosition().toPoint();
  event->accept();
}

void ToastOverlayBody::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return;
  const int dx = event->globalPosition().toPoint().x() - pressAt_.x();
  if (std::abs(dx) > kTapSlop) dragged_ = true;
  if (dragged_) move(restX_ + dx, y());
  event->accept();
}

void ToastOverlayBody::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_) return;
  pressed_ = false;
  const int dx = event->globalPosition().toPoint().x() - pressAt_.x();
  event->accept();
  if (dragged_ || std::abs(dx) > kTapSlop) {
    if (std::abs(dx) > width() / 3) {
      Q_EMIT dismissed();
    } else {
      move(restX_, y());
    }
    return;
  }
  if (action_) {
    // A copy: the toast is gone once the action has run.
    const std::function<void()> action = action_;
    action();
    Q_EMIT tapped();
  }
}

// ---------------------------------------------------------------------------

ToastOverlay::ToastOverlay(AppScope& scope) : scope_(scope) {}

ToastOverlay::~ToastOverlay() {
  if (current_) delete current_.data();
}

ToastOverlay& ToastOverlay::instance() {
  AppScope* scope = AppScope::current();
  if (!scope) throw std::logic_error("ToastOverlay::instance() without an AppScope");
  return scope->get<ToastOverlay>();
}

void ToastOverlay::showMessage(const QString& message, ToastOptions options) {
  AppScope* scope = AppScope::current();
  if (!scope) return;
  scope->get<ToastOverlay>().show(message, std::move(options));
}

void ToastOverlay::showMessage(const QString& message, ToastOverlayTypeEnum type) {
  ToastOptions options;
  options.type = type;
  showMessage(message, std::move(options));
}

void ToastOverlay::show(const QString& message, ToastOptions options) {
  try {
    NavigationService* navigation = scope_.find<NavigationService>();
    QWidget* window = navigation ? navigation->getTopContext() : nullptr;
    if (!window) return;
    removeAllOverlays();

    const quint64 generation = ++generation_;
    auto* toast = new ToastOverlayBody(message, options, window);
    current_ = toast;
    host(window);
    connect(toast, &ToastOverlayBody::dismissed, this, [this, generation] { remove(generation); });
    connect(toast, &ToastOverlayBody::tapped, this, [this, generation] { remove(generation); });

    const std::chrono::milliseconds duration = options.duration.value_or(kDefaultDuration);
    // Beyond what a timer can count the toast stays until replaced or swiped.
    if (duration.count() >= 0 && duration.count() <= std::numeric_limits<int>::max()) {
      auto* timer = new QTimer(toast);
      timer->setSingleShot(true);
      connect(timer, &QTimer::timeout, this, [this, generation] { remove(generation); });
      timer->start(duration);
    }
    Q_EMIT shown(toast);
  } catch (const std::exception& error) {
    qCDebug(lcUi).noquote() << "Erro ao inserir overlay:" << error.what();
  }
}

void ToastOverlay::host(QWidget* window) {
  ToastOverlayBody* toast = current_;
  if (!toast) return;
  if (window_ != window) {
    if (window_) window_->removeEventFilter(this);
    window_ = window;
    window_->installEventFilter(this);
  }
  if (toast->parentWidget() != window) toast->setParent(window);
  // On the route stack a page shown later would cover the toast: the stack
  // shows its next page, then the toast goes back on top of it, placed
  // clear of that page's actions.
  if (auto* stack = qobject_cast<QStackedWidget*>(window)) {
    connect(stack, &QStackedWidget::currentChanged, toast, &QWidget::raise, Qt::UniqueConnection);
    connect(stack, &QStackedWidget::currentChanged, this, &ToastOverlay::placeAgainSoon,
            Qt::UniqueConnection);
  }
  // Content shown under it later (a page read again) is looked at too.
  qApp->removeEventFilter(this);
  qApp->installEventFilter(this);
  toast->place(window->size());
  toast->show();
  toast->raise();
}

void ToastOverlay::rehost() {
  NavigationService* navigation = scope_.find<NavigationService>();
  QWidget* window = navigation ? navigation->getTopContext() : nullptr;
  if (!current_) return;
  if (!window) {
    removeAllOverlays();
    return;
  }
  host(window);
}

void ToastOverlay::placeAgainSoon() {
  if (placePending_ || !current_) return;
  placePending_ = true;
  QMetaObject::invokeMethod(this, &ToastOverlay::placeAgain, Qt::QueuedConnection);
}

void ToastOverlay::placeAgain() {
  placePending_ = false;
  if (!current_ || !window_ || current_->parentWidget() != window_) return;
  current_->place(window_->size());
  current_->raise();
}

void ToastOverlay::remove(quint64 generation) {
  if (generation != generation_) return;
  removeAllOverlays();
}

void ToastOverlay::removeAllOverlays() {
  if (!current_) return;
  ToastOverlayBody* toast = current_;
  current_ = nullptr;
  qApp->removeEventFilter(this);
  toast->hide();
  toast->deleteLater();
  Q_EMIT removed();
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && current_ && window_ && watched != current_ &&
      watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (!current_->isAncestorOf(widget) && window_->isAncestorOf(widget)) placeAgainSoon();
  }
  if (watched == window_ && event->type() == QEvent::Resize && current_) {
    current_->place(window_->size());
  }
  if (watched == window_ && event->type() == QEvent::Hide && current_ && window_->isWindow()) {
    // The dialog it showed on closed, and may be deleted next (with what lies
    // beneath it, when a window closes): the toast leaves it at once, parented
    // to nothing, and goes to whatever is on top once the dialog is out of
    // the way. Reparented into a widget being destroyed it would crash.
    current_->hide();
    current_->setParent(nullptr);
    window_->removeEventFilter(this);
    window_ = nullptr;
    QMetaObject::invokeMethod(this, &ToastOverlay::rehost, Qt::QueuedConnection);
  }
  if (watched == window_ && event->type() == QEvent::WindowBlocked && current_) {
    // A dialog opened over it: the toast goes on top of the dialog, where it
    // is seen, and keeps its time there.
    QMetaObject::invokeMethod(this, &ToastOverlay::rehost, Qt::QueuedConnection);
  }
  if (watched == window_ && event->type() == QEvent::ChildAdded && current_) {
    // A widget added later (a page, a banner) would lie over the toast.
    QMetaObject::invokeMethod(current_.data(), &QWidget::raise, Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zunaro
