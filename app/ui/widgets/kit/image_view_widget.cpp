/*
 * Shows one picture in a rounded black panel, where the wheel and double clicks zoom it and
 * dragging moves it. ImageViewWidget builds a header and a stack of three pages, then starts
 * load(), which awaits the image cache and hands the decoded picture to ZoomImageView, while
 * setState() turns the page and emits the signal. ZoomImageView draws from scale_ and offset_,
 * which its gestures change through zoomBy(), panBy() and reset(), within limits worked out from
 * the current view and picture sizes.
 */
#include "widgets/kit/image_view_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "singleton/cache_config_app.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/image_cache_manager.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_navigation.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/loading_more.h"

namespace zunaro {
namespace {

constexpr double kImageViewerRadius = 14;
constexpr QSize kImageViewerSize(900, 640);

}  // namespace

ZoomImageView::ZoomImageView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("zoomImageView"));
  setCursor(Qt::OpenHandCursor);
}

void ZoomImageView::setImage(const QImage& image) {
  image_ = image;
  // Despite its name, fitted_ turns true once the user has zoomed; while it is false,
  // resizeEvent() keeps showing the picture whole.
  fitted_ = false;
  reset();
}

// The smaller of the two ratios lets both sides fit: an 1800x1000 picture in a 900x572 view gives
// 0.5 and 0.572, so 0.5. Without a picture or a size it answers 1.0, which avoids a division by
// zero.
double ZoomImageView::minScale() const {
  if (image_.isNull() || width() <= 0 || height() <= 0) return 1.0;
  return std::min(double(width()) / image_.width(), double(height()) / image_.height());
}

double ZoomImageView::maxScale() const {
  if (image_.isNull() || width() <= 0 || height() <= 0) return 1.0;
  const double fill =
      std::max(double(width()) / image_.width(), double(height()) / image_.height());
  // The larger ratio covers the view: 0.572 in the example of minScale(), so the limit is 1.144.
  // It can't fall below minScale(), which keeps the bounds passed to qBound() in order.
  return 2 * fill;
}

void ZoomImageView::reset() {
  scale_ = minScale();
  offset_ = {};
  update();
}

void ZoomImageView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Until the user zooms, the picture follows the view's size whole.
  if (!fitted_) {
    reset();
  } else {
    // The limits move with the view's size, so the scale is bounded again, and before
    // clampOffset(), which measures the picture at scale_.
    scale_ = qBound(minScale(), scale_, maxScale());
    clampOffset();
  }
}

// Allows a shift of half of what sticks out on each axis: a picture shown 1800 wide in a 900 view
// may move 450 either way. On an axis where it fits, the spare is 0 and the picture stays centred.
void ZoomImageView::clampOffset() {
  const QSizeF shown = QSizeF(image_.size()) * scale_;
  const double spareX = std::max(0.0, (shown.width() - width()) / 2);
  const double spareY = std::max(0.0, (shown.height() - height()) / 2);
  offset_.setX(qBound(-spareX, offset_.x(), spareX));
  offset_.setY(qBound(-spareY, offset_.y(), spareY));
}

void ZoomImageView::zoomBy(double factor, QPointF around) {
  if (image_.isNull()) return;
  const double next = qBound(minScale(), scale_ * factor, maxScale());
  // At a limit nothing changes, so a wheel turn there neither repaints nor marks the picture as
  // zoomed.
  if (qFuzzyCompare(next, scale_)) return;
  // The point under the cursor stays where it is.
  const QPointF centre(width() / 2.0, height() / 2.0);
  // The distance from the picture's centre to the point grows by next / scale_, and the offset
  // takes up the difference. With the point 100 to the right and a ratio of 1.5, the offset moves
  // by 100 - 150 = -50.
  const QPointF fromCentre = around - centre - offset_;
  offset_ += fromCentre - fromCentre * (next / scale_);
  // Set after the offset, which needs the old scale for its ratio, and before clampOffset(), which
  // needs the new one.
  scale_ = next;
  fitted_ = true;
  clampOffset();
  update();
}

void ZoomImageView::panBy(QPointF delta) {
  offset_ += delta;
  clampOffset();
  update();
}

void ZoomImageView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (image_.isNull()) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF shown = QSizeF(image_.size()) * scale_;
  const QPointF centre = QPointF(width() / 2.0, height() / 2.0) + offset_;
  p.drawImage(QRectF(centre - QPointF(shown.width() / 2, shown.height() / 2), shown), image_);
}

void ZoomImageView::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 for one notch of a common wheel. Finer devices give fractions, which the power
  // handles: half a notch zooms by about 1.095, and two halves make the same 1.2. Turning back
  // divides by the same factor.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps != 0) zoomBy(std::pow(1.2, steps), event->position());
  // Accepted even when nothing zooms, so the wheel doesn't go on to scroll a parent.
  event->accept();
}

void ZoomImageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  lastDrag_ = event->position();
  setCursor(Qt::ClosedHandCursor);
}

void ZoomImageView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  panBy(event->position() - lastDrag_);
  // Moves on even when panBy() was stopped at an edge, so the picture follows at once when the
  // drag turns back.
  lastDrag_ = event->position();
}

void ZoomImageView::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
  setCursor(Qt::OpenHandCursor);
}

void ZoomImageView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Between the whole picture and a close look.
  if (scale_ > minScale() * 1.01) {
    fitted_ = false;
    reset();
  } else {
    // maxScale() / 2 is the scale that just covers the view, so this factor leads there from any
    // scale_: from 0.5 with a limit of 1.144 it is 1.144, giving 0.572.
    zoomBy(maxScale() / scale_ / 2, event->position());
  }
}

ImageViewWidget::ImageViewWidget(QString url, QWidget* parent)
    : QWidget(parent), url_(std::move(url)) {
  setObjectName(QStringLiteral("imageViewWidget"));
  const KitTheme& theme = KitTheme::current();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("header"));
  header->setFixedHeight(kHeaderHeight);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(8, 0, 8, 0);
  KitIconButton::Options back;
  back.symbol = KitIcon::ArrowBack;
  back.color = theme.surface;
  back.size = 26;
  back.onPressed = [this] { kit::closeRoute(this); };
  back_ = new KitIconButton(std::move(back), header);
  back_->setObjectName(QStringLiteral("back"));
  back_->setFixedWidth(50);
  back_->setFocusPolicy(Qt::NoFocus);
  row->addWidget(back_);
  auto* title = new QLabel(Translations::tr(QStringLiteral("visualizar_imagem")), header);
  title->setObjectName(QStringLiteral("title"));
  title->setAlignment(Qt::AlignCenter);
  title->setFont(KitPainting::font(18, 600));
  QPalette titlePalette = title->palette();
  titlePalette.setColor(QPalette::WindowText, theme.surface);
  title->setPalette(titlePalette);
  row->addWidget(title, 1);
  row->addSpacing(50);  // balances the arrow
  column->addWidget(header);

  stack_ = new QStackedWidget(this);
  auto* waiting = new QWidget(stack_);
  auto* waitingColumn = new QVBoxLayout(waiting);
  spinner_ = new KitSpinner(40, waiting);
  waitingColumn->addWidget(spinner_, 0, Qt::AlignCenter);
  // The order of the addWidget() calls on the stack sets the indices setState() uses: waiting 0,
  // failure 1, picture 2.
  stack_->addWidget(waiting);

  failure_ = new QWidget(stack_);
  failure_->setObjectName(QStringLiteral("failure"));
  auto* failureColumn = new QVBoxLayout(failure_);
  failureColumn->setSpacing(16);
  failureColumn->addStretch(1);
  auto* sign = new QLabel(failure_);
  sign->setObjectName(QStringLiteral("errorSign"));
  sign->setPixmap(kitIcon(KitIcon::ErrorFilled, QColor(Qt::red), 60).pixmap(60, 60));
  sign->setAlignment(Qt::AlignCenter);
  failureColumn->addWidget(sign);
  auto* message =
      new QLabel(Translations::tr(QStringLiteral("falha_ao_carregar_imagem")), failure_);
  message->setObjectName(QStringLiteral("failureText"));
  message->setAlignment(Qt::AlignCenter);
  message->setFont(KitPainting::font(18));
  QPalette white = message->palette();
  white.setColor(QPalette::WindowText, Qt::white);
  message->setPalette(white);
  failureColumn->addWidget(message);
  ButtonApp::Options retry;
  retry.text = Translations::tr(QStringLiteral("tentar_novamente"));
  retry.width = 220;
  retry.onPressed = [this] { reload(); };
  retry_ = new ButtonApp(std::move(retry), failure_);
  retry_->setObjectName(QStringLiteral("retry"));
  failureColumn->addWidget(retry_, 0, Qt::AlignCenter);
  failureColumn->addStretch(1);
  stack_->addWidget(failure_);

  view_ = new ZoomImageView(stack_);
  stack_->addWidget(view_);
  column->addWidget(stack_, 1);

  // Comes last because load() runs at once up to its first wait and uses stack_. The first
  // stateChanged is therefore emitted before a caller can connect, who should read state()
  // instead.
  fireAndForget(load());
}

QSize ImageViewWidget::sizeHint() const {
  QSize size = kImageViewerSize;
  if (const QWidget* top = window(); top && top->parentWidget()) {
    // Each side is limited on its own: over an 800x600 window the size becomes 720x540.
    size = size.boundedTo(top->parentWidget()->window()->size() * 0.9);
  }
  return size;
}

QSize ImageViewWidget::screenBox() const {
  // Decoded no larger than the screen can show it: a camera photo of
  // 8,000 pixels would otherwise cost hundreds of megabytes.
  const QScreen* shown = screen();
  if (!shown) return {};
  // Qt gives the screen's size in logical pixels: 1920x1080 at a ratio of 1.5 makes 2880x1620
  // device pixels.
  return shown->size() * shown->devicePixelRatio();
}

void ImageViewWidget::reload() {
  fireAndForget(load());
}

void ImageViewWidget::setState(State state) {
  // Stored, and the page turned, before the signal, so a listener that asks state() gets the new
  // value.
  state_ = state;
  stack_->setCurrentIndex(state == State::loading ? 0 : state == State::failed ? 1 : 2);
  Q_EMIT stateChanged(state);
}

QCoro::Task<void> ImageViewWidget::load() {
  // Each load keeps its own number. If a retry raises generation_ to 2 while load 1 waits, load 1
  // wakes with 1 and leaves without touching the page.
  const int generation = ++generation_;
  setState(State::loading);
  // The widget may be destroyed during the wait. This guard lives in the coroutine, not in the
  // widget, and must be tested before a member is read.
  QPointer<ImageViewWidget> self(this);
  ImageCacheManager* cache = CacheConfigApp::findEternalCache();
  if (!cache) {
    setState(State::failed);
    co_return;
  }
  QCoro::Task<ImageCacheManager::Result> loading = cache->getImage(url_, screenBox());
  const ImageCacheManager::Result result = co_await std::move(loading);
  // Only the latest load decides (a retry may have started another).
  if (!self || generation != generation_) co_return;
  if (!result.ok()) {
    setState(State::failed);
    co_return;
  }
  // Set before the page turns, so an earlier picture never shows under the loaded state.
  view_->setImage(result.image);
  setState(State::loaded);
}

void ImageViewWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The picture and the header stay inside the rounded panel.
  QPainterPath panel;
  panel.addRoundedRect(QRectF(rect()), kImageViewerRadius, kImageViewerRadius);
  // The mask depends on the size, so it is rebuilt at each resize. It also cuts the child widgets,
  // which the clip in paintEvent() doesn't reach.
  setMask(QRegion(panel.toFillPolygon().toPolygon()));
}

void ImageViewWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath panel;
  panel.addRoundedRect(QRectF(rect()), kImageViewerRadius, kImageViewerRadius);
  p.fillPath(panel, Qt::black);
  p.save();
  // Gives the header's strip the panel's curve at its top corners. The strip is painted here,
  // behind the header row.
  p.setClipPath(panel);
  p.fillRect(QRect(0, 0, width(), kHeaderHeight), KitTheme::current().primary);
  p.restore();
}

}  // namespace zunaro
