/*
 * Shows one picture as a fixed square tile with rounded corners and, on a click, calls the owner's
 * handler or opens the picture in a viewer. The constructor settles the state at once when the URL
 * is empty, no cache exists or the picture is already in memory; otherwise load fetches it and
 * setState announces the outcome. paintEvent draws what state_ says, reading the scale and
 * opacities that the press, pulse and fade animations write. Hover and press have an effect only
 * when reacts() holds.
 */
#include "widgets/kit/list_photos.h"

#include <QEnterEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

#include "singleton/cache_config_app.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/image_cache_manager.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/tween.h"
#include "widgets/kit/image_view_widget.h"
#include "provider/list_photos_provider.h"
#include "widgets/kit/photo_symbols.h"

namespace zunaro {
namespace {

constexpr QRgb kPhotoTileTint = 0xFFE0F7FA;  // light cyan under the picture
constexpr QRgb kPhotoNeutralFill = 0xFFEEEEEE;
constexpr QRgb kPhotoNeutralBorder = 0xFFBDBDBD;
constexpr QRgb kPhotoSymbolGrey = 0xFF9E9E9E;
constexpr QRgb kPhotoFailureTextGrey = 0xFF757575;
constexpr QRgb kPhotoPlaceholderEdge = 0xFFE0E0E0;
constexpr QRgb kPhotoPlaceholderMiddle = 0xFFF5F5F5;
constexpr int kPhotoFailureTextMinSize = 80;

}  // namespace

ListPhotos::ListPhotos(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("listPhotos"));
  setFixedSize(sizeHint());
  // Without a handler and with the preview disabled the tile is inert: no hover, no hand cursor,
  // no shadow animation.
  setAttribute(Qt::WA_Hover, reacts());
  setCursor(reacts() ? Qt::PointingHandCursor : Qt::ArrowCursor);

  pressAnimation_ = kit::tweenInto(
      this, {.from = 1.0, .to = kPressedScale, .ms = kPressMs, .curve = QEasingCurve::InOutCubic},
      &scale_);

  if (reacts()) {
    shadowAnimation_ = kit::tween(this, {.ms = kShadowMs}, [this](double alpha) {
      if (shadow_) shadow_->setColor(QColor(0, 0, 0, qRound(alpha * 255)));
    });
    // The shadow exists only around a hover: a list of tiles draws no
    // effect otherwise.
    connect(shadowAnimation_, &QVariantAnimation::finished, this, [this] {
      // Stopping the animation midway does not emit finished, so setHovered can restart it without
      // losing the effect. setGraphicsEffect deletes the old effect, so shadow_ is cleared with it
      // and the next hover makes a new one.
      if (!hovered_ && shadow_) {
        setGraphicsEffect(nullptr);
        shadow_ = nullptr;
      }
    });
  }

  pulse_ = kit::tweenInto(this, {.from = 0.3, .to = 1.0, .ms = kPlaceholderPulseMs},
                          &placeholderOpacity_);
  fade_ = kit::tween(this, {.ms = kFadeInMs}, [this](double opacity) {
    imageOpacity_ = opacity;
    // The placeholder is gone after the first 100 ms of the fade.
    placeholderOpacity_ =
        std::max(0.0, 1.0 - imageOpacity_ * double(kFadeInMs) / kPlaceholderFadeOutMs);
    update();
  });

  if (options_.url.isEmpty()) {
    state_ = State::empty;
    return;
  }
  ImageCacheManager* cache = CacheConfigApp::findEternalCache();
  if (!cache) {
    state_ = State::failed;
    return;
  }
  // A picture decoded earlier in this run shows in the first frame.
  image_ = cache->memoryImage(options_.url, decodeBox());
  if (!image_.isNull()) {
    state_ = State::loaded;
    return;
  }
  state_ = State::loading;
  placeholderOpacity_ = 0.3;
  pulse_->start();
  fireAndForget(load(options_.url));
}

ListPhotos::~ListPhotos() = default;

QSize ListPhotos::decodeBox() const {
  // The picture is decoded only as large as the tile shows it.
  const int side = int(std::ceil(options_.size * devicePixelRatioF()));
  return {side, side};
}

QSize ListPhotos::sizeHint() const {
  return {options_.size, options_.size};
}

bool ListPhotos::reacts() const {
  return options_.onTap || !options_.disablePreview;
}

// paintEmptyOrFailed tests the same condition for its text, so the two must change together. A
// tile of exactly 80 shows no text.
bool ListPhotos::showsFailureText() const {
  return state_ == State::failed && options_.size > kPhotoFailureTextMinSize;
}

// The URL is taken by value because the coroutine may still be waiting for the cache after its
// caller's argument is gone.
QCoro::Task<void> ListPhotos::load(QString url) {
  QPointer<ListPhotos> self(this);
  ImageCacheManager* cache = CacheConfigApp::findEternalCache();
  if (!cache) {
    setState(State::failed);
    co_return;
  }
  QCoro::Task<ImageCacheManager::Result> loading = cache->getImage(url, decodeBox());
  const ImageCacheManager::Result result = co_await std::move(loading);
  // The tile may be deleted during the wait, so no member is touched before this check.
  if (!self) co_return;
  if (!result.ok()) {
    pulse_->stop();
    setState(State::failed);
    co_return;
  }
  image_ = result.image;
  scaled_ = QPixmap();
  pulse_->stop();
  // The opacity is cleared along with the new image, so the next paint does not show it at full
  // strength before the fade has moved.
  imageOpacity_ = 0.0;
  fade_->start();
  setState(State::loaded);
}

void ListPhotos::setState(State state) {
  state_ = state;
  update();
  Q_EMIT stateChanged(state);
}

// Scales on first use and keeps the result until a resize or a newly loaded picture clears it;
// without a picture it returns the null pixmap.
const QPixmap& ListPhotos::scaledPicture() {
  if (!scaled_.isNull() || image_.isNull()) return scaled_;
  const QSize box(options_.size, options_.size);
  const qreal ratio = devicePixelRatioF();
  QSize target;
  if (options_.fit) {
    // An expanding fit can exceed the box: 200 by 100 in a tile of 60 becomes 120 by 60, and
    // paintEvent's clip cuts 30 from each side.
    target = image_.size().scaled(box, *options_.fit);
  } else {
    // Shrunk to fit, never enlarged.
    target = image_.size();
    if (target.width() > box.width() || target.height() > box.height()) {
      target = target.scaled(box, Qt::KeepAspectRatio);
    }
  }
  // Scaled in device pixels and then tagged with the ratio: a 60 by 45 target at ratio 2 holds 120
  // by 90 pixels but still draws as 60 by 45.
  scaled_ = QPixmap::fromImage(
      image_.scaled(target * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  scaled_.setDevicePixelRatio(ratio);
  return scaled_;
}

void ListPhotos::resizeEvent(QResizeEvent* event) {
  scaled_ = QPixmap();
  QWidget::resizeEvent(event);
}

void ListPhotos::paintPlaceholder(QPainter& p, const QRectF& box, double opacity) {
  if (opacity <= 0) return;
  QLinearGradient gradient(box.topLeft(), box.bottomRight());
  gradient.setColorAt(0, QColor::fromRgba(kPhotoPlaceholderEdge));
  gradient.setColorAt(0.5, QColor::fromRgba(kPhotoPlaceholderMiddle));
  gradient.setColorAt(1, QColor::fromRgba(kPhotoPlaceholderEdge));
  p.save();
  p.setOpacity(opacity);
  p.fillRect(box, gradient);
  p.restore();
}

void ListPhotos::paintEmptyOrFailed(QPainter& p, const QRectF& box, bool failed) {
  p.fillRect(box, QColor::fromRgba(kPhotoNeutralFill));
  const QColor symbol = QColor::fromRgba(kPhotoSymbolGrey);
  const double side = box.width() * (failed ? 0.4 : 0.5);
  const bool withText = failed && options_.size > kPhotoFailureTextMinSize;
  QFont font = KitPainting::font(10);
  const double textHeight = withText ? QFontMetricsF(font).height() : 0;
  // Symbol and text are centred as one block. In a failed tile of 100 with a text height of 12 the
  // block is 40 + 4 + 12 = 56, so the symbol starts at 22 and the text at 66.
  const double block = side + (withText ? 4 + textHeight : 0);
  const QRectF icon(box.center().x() - side / 2, box.center().y() - block / 2, side, side);
  if (options_.icon) {
    paintKitIcon(p, *options_.icon, icon, symbol);
  } else if (failed) {
    paintBrokenPicture(p, icon, symbol);
  } else {
    paintNoPicture(p, icon, symbol);
  }
  if (withText) {
    p.setFont(font);
    p.setPen(QColor::fromRgba(kPhotoFailureTextGrey));
    const QRectF line(box.left() + 2, icon.bottom() + 4, box.width() - 4, textHeight);
    p.drawText(line, Qt::AlignCenter, Translations::tr(QStringLiteral("nada_a_ser_exibido")));
  }
  if (failed) {
    p.setPen(QPen(QColor::fromRgba(kPhotoNeutralBorder), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), options_.radius, options_.radius);
  }
}

void ListPhotos::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF box(0, 0, options_.size, options_.size);
  // Scaling is done about the centre, and before the save below, so the border drawn after the
  // restore shrinks with the picture.
  if (scale_ != 1.0) {
    p.translate(box.center());
    p.scale(scale_, scale_);
    p.translate(-box.center());
  }
  QPainterPath clip;
  clip.addRoundedRect(box, options_.radius, options_.radius);
  p.save();
  p.setClipPath(clip);
  p.fillRect(box, QColor::fromRgba(kPhotoTileTint));
  switch (state_) {
    case State::empty:
      paintEmptyOrFailed(p, box, false);
      break;
    case State::failed:
      paintEmptyOrFailed(p, box, true);
      break;
    case State::loading:
      paintPlaceholder(p, box, placeholderOpacity_);
      break;
    case State::loaded: {
      // The placeholder lies under the picture only while the fade runs; a picture taken from
      // memory starts no fade and gets none.
      paintPlaceholder(p, box,
                       fade_->state() == QAbstractAnimation::Running ? placeholderOpacity_ : 0.0);
      const QPixmap& picture = scaledPicture();
      const QSizeF drawn = QSizeF(picture.size()) / picture.devicePixelRatio();
      p.setOpacity(imageOpacity_);
      p.drawPixmap(
          QPointF(box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2),
          picture);
      p.setOpacity(1.0);
      break;
    }
  }
  p.restore();
  // Drawn after the restore, so the clip does not trim the stroke; the half-pixel inset keeps the
  // one-pixel line wholly inside the box.
  if (!options_.hideBorder) {
    p.setPen(QPen(options_.borderColor, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), options_.radius, options_.radius);
  }
}

void ListPhotos::setHovered(bool hovered) {
  if (!reacts() || hovered_ == hovered) return;
  hovered_ = hovered;
  if (shadowAnimation_) {
    shadowAnimation_->stop();
    if (!shadow_) {
      shadow_ = new QGraphicsDropShadowEffect(this);
      shadow_->setOffset(0, 4);
      shadow_->setBlurRadius(12);
      shadow_->setColor(QColor(0, 0, 0, 0));
      setGraphicsEffect(shadow_);
    }
    // Starting from the present alpha lets a hover reversed midway continue without a jump. The
    // full shadow is 0.08 * 255, about 20 of 255.
    shadowAnimation_->setStartValue(shadow_->color().alphaF());
    shadowAnimation_->setEndValue(hovered ? 0.08 : 0.0);
    shadowAnimation_->start();
  }
}

void ListPhotos::animatePress(bool pressed) {
  pressed_ = pressed;
  // Turning a running animation around continues from the present scale; a stopped one started
  // backward begins at the pressed scale.
  pressAnimation_->setDirection(pressed ? QAbstractAnimation::Forward
                                        : QAbstractAnimation::Backward);
  if (pressAnimation_->state() != QAbstractAnimation::Running) pressAnimation_->start();
}

void ListPhotos::enterEvent(QEnterEvent* event) {
  setHovered(true);
  QWidget::enterEvent(event);
}

void ListPhotos::leaveEvent(QEvent* event) {
  setHovered(false);
  if (pressed_) animatePress(false);
  QWidget::leaveEvent(event);
}

void ListPhotos::mousePressEvent(QMouseEvent* event) {
  if (!reacts() || event->button() != Qt::LeftButton) {
    // An ignored press goes on to the parent, so a row holding an inert tile can still get the
    // click.
    event->ignore();
    return;
  }
  animatePress(true);
}

void ListPhotos::mouseReleaseEvent(QMouseEvent* event) {
  if (!reacts() || !pressed_) {
    event->ignore();
    return;
  }
  animatePress(false);
  if (rect().contains(event->position().toPoint())) tap();
}

void ListPhotos::tap() {
  if (options_.onTap) {
    options_.onTap();
    return;
  }
  ListPhotosProvider* provider = options_.provider;
  if (!provider) {
    // The tile's own provider is made at the first tap that needs it and kept for later ones.
    if (!ownProvider_) ownProvider_ = std::make_unique<ListPhotosProvider>(&showImageInViewer);
    provider = ownProvider_.get();
  }
  fireAndForget(provider->showImage(options_.fullUrl.value_or(options_.url)));
}

// Puts the viewer in a kit dialog and finishes when the dialog service's task does; the int it
// yields is dropped.
QCoro::Task<void> showImageInViewer(QString url) {
  const KitDialogParts viewer = makeKitDialog(
      nullptr, {.objectName = QStringLiteral("imageViewDialog"), .barrierDismissible = true});
  viewer.column->addWidget(new ImageViewWidget(url, viewer.dialog->card()));
  QCoro::Task<int> showing = DialogService::instance().show(viewer.dialog);
  co_await std::move(showing);
}

}  // namespace zunaro
