#include "widgets/kit/button_app.h"

#include "widgets/kit/jumping_dots.h"
#include "widgets/kit/kit_icon_text.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

#include <QEvent>
#include <QPaintEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zunaro {

namespace {

KitIconText::Options captionRow(const ButtonApp::Options& o, const KitTextStyle& style) {
  KitIconText::Options row;
  row.text = o.text;
  row.style = style;
  row.icon = o.icon;
  row.iconSize = o.iconSize;
  row.gap = 5;
  return row;
}

}  // namespace

ButtonApp::ButtonApp(Options options, QWidget* parent) : Hoverable<QAbstractButton>(parent) {
  setFocusPolicy(Qt::TabFocus);
  auto* layout = new QHBoxLayout(this);
  layout->setSpacing(0);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Copied first: the owner may replace or delete this button in the call.
    auto action = options_.onPressed;
    if (isActive() && action) action();
  });
  options_ = std::move(options);
  rebuild(nullptr);
}

void ButtonApp::setLoading(bool loading) {
  if (options_.isLoading == loading) return;
  Options options = options_;
  options.isLoading = loading;
  setOptions(std::move(options));
}

void ButtonApp::setOptions(Options options) {
  QWidget* previousChild = options_.child;
  options_ = std::move(options);
  rebuild(previousChild);
}

bool ButtonApp::isActive() const {
  return static_cast<bool>(options_.onPressed) && !options_.isDisabled && !options_.isLoading;
}

bool ButtonApp::isGrey() const {
  return !options_.onPressed || options_.isDisabled;
}

QColor ButtonApp::fillColor() const {
  if (isGrey()) return QColor::fromRgba(kit::kDisabledButtonColor);
  if (options_.themeColor) return options_.themeColor->current();
  if (options_.color) return *options_.color;
  const KitTheme& theme = KitTheme::current();
  switch (options_.themeFill) {
    case Options::ThemeFill::primary:
      return theme.primary;
    case Options::ThemeFill::tertiary:
      if (theme.tertiary.isValid()) return theme.tertiary;
      break;
    case Options::ThemeFill::secondary:
      break;
  }
  return theme.secondary;
}

KitTextStyle ButtonApp::captionStyle() const {
  if (options_.textStyle) {
    KitTextStyle style = *options_.textStyle;
    if (options_.themeTextColor) style.color = options_.themeTextColor->current();
    return style;
  }
  KitTextStyle style;
  if (options_.themeTextColor) {
    style.color = options_.themeTextColor->current();
  } else if (options_.textColor) {
    style.color = *options_.textColor;
  } else {
    // White on a light brand colour (the default yellow) cannot be read.
    const QColor surface = KitTheme::current().surface;
    style.color = isGrey() ? surface : AppColors::readableOn(fillColor(), surface);
  }
  style.size = 16;
  style.weight = 600;
  style.height = 1.0;
  return style;
}

double ButtonApp::dotSize() const {
  return std::min(options_.width.value_or(42) / 8.0, 6.0);
}

bool ButtonApp::showsCaptionRow() const {
  return !options_.isLoading && options_.child == nullptr;
}

void ButtonApp::rebuild(QWidget* previousChild) {
  auto* layout = static_cast<QHBoxLayout*>(this->layout());
  layout->setContentsMargins(options_.padding);
  if (previousChild != nullptr && previousChild != options_.child) previousChild->deleteLater();
  delete dots_;
  dots_ = nullptr;
  while (layout->count() > 0) delete layout->takeAt(0);

  if (options_.child != nullptr) {
    options_.child->setParent(this);
    options_.child->setAttribute(Qt::WA_TransparentForMouseEvents);
    options_.child->setVisible(!options_.isLoading);
  }
  if (options_.isLoading) {
    dots_ = new JumpingDots({.size = dotSize(), .color = Qt::white}, this);
    // The whole height, so the jumps are not cut.
    dots_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    layout->addWidget(dots_, 0, Qt::AlignHCenter);
  } else if (options_.child != nullptr) {
    layout->addWidget(options_.child, 0, Qt::AlignCenter);
  }

  setText(options_.text);
  setEnabled(isActive());
  setCursor(isActive() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setFixedHeight(options_.height);
  if (options_.width) {
    setFixedWidth(*options_.width);
  } else {
    // Undoes a fixed width only: limits its owner set (the widest a pair's
    // button may be) hold across new options.
    if (minimumWidth() == maximumWidth()) {
      setMinimumWidth(0);
      setMaximumWidth(QWIDGETSIZE_MAX);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  placeShadow();
  updateGeometry();
  update();
}

namespace {

// The elevation's shadow, painted by a sibling under the button. A graphics
// effect on the button would also do, but Qt renders an effect's widget
// through QWidget::render, which first walks every widget of its window:
// a floating button over a list of thousands of rows made each frame of
// the list cost the whole list.
class ElevationShadow final : public QWidget {
 public:
  ElevationShadow(QWidget* parent, const KitDropShadow& shadow, const QMargins& bleed)
      : QWidget(parent), shadow_(shadow), bleed_(bleed) {
    setObjectName(QStringLiteral("buttonElevationShadow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).marginsRemoved(QMarginsF(bleed_));
    KitPainting::paintDropShadow(painter, face, shadow_, event->region());
  }

 private:
  KitDropShadow shadow_;
  QMargins bleed_;
};

}  // namespace

ButtonApp::~ButtonApp() {
  delete shadow_.data();
}

void ButtonApp::placeShadow() {
  QWidget* parent = parentWidget();
  if (options_.elevation <= 0 || parent == nullptr || isWindow()) {
    delete shadow_.data();
    return;
  }
  // As the effect it replaces drew it: a blur of three times the elevation,
  // half the elevation down.
  const KitDropShadow shadow{options_.radius, options_.elevation * 3.0,
                             QPointF(0, options_.elevation / 2), QColor(0, 0, 0, 70)};
  const QRect face(0, 0, 100, 100);
  const QRect bounds = KitPainting::dropShadowBounds(face, shadow).toAlignedRect();
  const QMargins bleed(face.left() - bounds.left(), face.top() - bounds.top(),
                       bounds.right() - face.right(), bounds.bottom() - face.bottom());
  if (shadow_ == nullptr || shadow_->parentWidget() != parent) {
    delete shadow_.data();
    shadow_ = new ElevationShadow(parent, shadow, bleed);
  }
  shadow_->setGeometry(geometry().marginsAdded(bleed));
  shadow_->setVisible(!isHidden());
  // Restacked only when not already right under the button: a restack
  // repaints what lies under both.
  const QObjectList& siblings = parent->children();
  if (siblings.indexOf(shadow_) + 1 != siblings.indexOf(this)) shadow_->stackUnder(this);
}

bool ButtonApp::event(QEvent* event) {
  const bool handled = Hoverable<QAbstractButton>::event(event);
  switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
      if (options_.elevation > 0 || shadow_ != nullptr) placeShadow();
      break;
    default:
      break;
  }
  return handled;
}

void ButtonApp::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && hasFocus()) {
    event->accept();
    if (isActive()) click();
    return;
  }
  Hoverable<QAbstractButton>::keyPressEvent(event);
}

QSize ButtonApp::sizeHint() const {
  QSizeF content;
  if (options_.isLoading) {
    content = QSizeF(4 * dotSize(), 2 * dotSize());
  } else if (options_.child != nullptr) {
    content = options_.child->sizeHint();
  } else {
    content = KitIconText::rowSize(captionRow(options_, captionStyle()));
  }
  const int width = options_.width.value_or(static_cast<int>(std::ceil(content.width())) +
                                            options_.padding.left() + options_.padding.right());
  return {width, options_.height};
}

QSize ButtonApp::minimumSizeHint() const {
  return sizeHint();
}

void ButtonApp::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF area = QRectF(rect());
  const bool outlined = options_.border || options_.themeBorderColor;
  const double borderWidth = options_.border ? options_.border->width : 1;
  const double inset = outlined ? borderWidth / 2 : 0;
  const QRectF surface = area.adjusted(inset, inset, -inset, -inset);
  QPainterPath shape;
  shape.addRoundedRect(surface, options_.radius, options_.radius);
  painter.fillPath(shape, fillColor());
  if (isActive() && (isHovered() || isDown())) {
    // Hover and press take the place of the ripple.
    painter.fillPath(shape, isDown() ? QColor(0, 0, 0, 38) : QColor(255, 255, 255, 26));
  }
  if (outlined) {
    const QColor outline =
        options_.themeBorderColor ? options_.themeBorderColor->current() : options_.border->color;
    painter.setPen(QPen(outline, borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
  }
  if (hasFocus()) {
    // The keyboard's place: the kit's ring inside the edge, in the caption's
    // colour, which contrasts with the fill by construction (a brand-coloured
    // ring would vanish on a brand-coloured button).
    KitPainting::paintFocusRing(painter, surface.adjusted(1.5, 1.5, -1.5, -1.5),
                                std::max(0.0, options_.radius - 3), captionStyle().color);
  }
  if (showsCaptionRow()) {
    const QRectF content = area.marginsRemoved(QMarginsF(options_.padding));
    KitIconText::paintRow(painter, content, captionRow(options_, captionStyle()),
                          devicePixelRatioF());
  }
}

}  // namespace zunaro
