/*
 * Lets the user pick a product type from three cards in a row. A tap only reports the card's type
 * through onChanged_; the highlight moves when the owner answers with setType(), which passes the
 * new state to each card. A card holds selected_ and hover_ as numbers from 0 to 1, which one
 * animation moves towards their targets, and painting blends its colours and border width from
 * them.
 */
#include "widgets/products/product_type_selector_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "translations/translations.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

namespace {

QColor blendTypeColor(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                          float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t),
                          float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor typeAlpha(QColor color, double alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

}  // namespace

ProductTypeCard::ProductTypeCard(Options options, QWidget* parent)
    : Pressable<>(parent), options_(std::move(options)) {
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(118);
  selected_ = toSelected_ = options_.isSelected ? 1 : 0;
  animation_ = new QVariantAnimation(this);
  animation_->setDuration(200);
  // Runs from 0 to 1 as plain progress, so that one animation can carry selection and hover
  // together, each between its own two ends.
  animation_->setStartValue(0.0);
  animation_->setEndValue(1.0);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    const double t = value.toDouble();
    selected_ = fromSelected_ + (toSelected_ - fromSelected_) * t;
    hover_ = fromHover_ + (toHover_ - fromHover_) * t;
    update();
  });
  setAccessibleName(options_.title);
}

void ProductTypeCard::animateTo(double selected, double hovered) {
  if (selected == toSelected_ && hovered == toHover_) return;
  animation_->stop();
  // Both start from what is shown now. A card deselected at 0.5 goes from 0.5 to 0 and is at 0.25
  // halfway, with no jump.
  fromSelected_ = selected_;
  fromHover_ = hover_;
  toSelected_ = selected;
  toHover_ = hovered;
  animation_->start();
}

void ProductTypeCard::setSelected(bool selected) {
  options_.isSelected = selected;
  animateTo(selected ? 1 : 0, isHovered() ? 1 : 0);
}

QColor ProductTypeCard::tone() const {
  return options_.tone.isValid() ? options_.tone : KitTheme::brandPrimary();
}

QColor ProductTypeCard::backgroundColor() const {
  const KitTheme& theme = KitTheme::current();
  return blendTypeColor(theme.surface, typeAlpha(tone(), 0.08), selected_);
}

QColor ProductTypeCard::borderColor() const {
  const KitTheme& theme = KitTheme::current();
  // The outline's opacity goes from 0.2 at rest to 0.5 under the pointer; once the card is fully
  // selected the tone replaces it and hover no longer shows in the border.
  const QColor idle = typeAlpha(theme.outline, 0.2 + 0.3 * hover_);
  return blendTypeColor(idle, tone(), selected_);
}

double ProductTypeCard::borderWidth() const {
  return 1 + selected_;
}

QSize ProductTypeCard::sizeHint() const {
  return {180, 118};
}

void ProductTypeCard::hoverChanged() {
  // Passes the selection's target, not its current value, which would freeze a selection still in
  // motion.
  animateTo(toSelected_, isHovered() ? 1 : 0);
}

void ProductTypeCard::tap() {
  // Runs a copy, since the callback may destroy the card and the function stored in it. onTap has
  // to be set: calling an empty std::function throws.
  const auto onTap = options_.onTap;
  onTap();
}

void ProductTypeCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KitTheme& theme = KitTheme::current();
  const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
  const double shadow = std::max(selected_, hover_);
  if (shadow > 0) {
    QPainterPath glow;
    glow.addRoundedRect(box.translated(0, 2), 12, 12);
    painter.fillPath(glow, QColor(0, 0, 0, int(18 * shadow)));
  }
  QPainterPath path;
  path.addRoundedRect(box, 12, 12);
  // A selected background is the tone at 0.08 opacity, so the surface has to lie under it or the
  // parent would show through.
  painter.fillPath(path, theme.surface);
  painter.fillPath(path, backgroundColor());
  painter.setPen(QPen(borderColor(), borderWidth()));
  painter.drawPath(path);

  const QColor text = theme.onSurface;
  const QColor accent = blendTypeColor(typeAlpha(text, 0.7), tone(), selected_);
  const QPixmap icon = KitPainting::tintedIcon(options_.icon, 28, accent, devicePixelRatioF());
  // At the minimum height of 118 the box runs from 3 to 115: the icon takes 17 to 45, the title 53
  // to 73, and the description starts at 77.
  const QRectF iconBox(box.center().x() - 14, box.top() + 14, 28, 28);
  painter.drawPixmap(iconBox.toRect(), icon);

  QFont titleFont = kit::font(14, 700);
  painter.setFont(titleFont);
  painter.setPen(blendTypeColor(text, tone(), selected_));
  const QRectF titleBox(box.left() + 8, iconBox.bottom() + 8, box.width() - 16, 20);
  painter.drawText(
      titleBox, Qt::AlignHCenter | Qt::AlignVCenter,
      QFontMetrics(titleFont).elidedText(options_.title, Qt::ElideRight, int(titleBox.width())));

  QFont small = kit::font(11.5, 400);
  painter.setFont(small);
  painter.setPen(typeAlpha(text, 0.6));
  const QFontMetrics metrics(small);
  const QRectF descBox(box.left() + 10, titleBox.bottom() + 4, box.width() - 20,
                       metrics.lineSpacing() * 2);
  // At most two lines, the second cut with an ellipsis.
  QString first = options_.description;
  QString second;
  const int width = int(descBox.width());
  if (metrics.horizontalAdvance(first) > width) {
    int cut = first.size();
    // Steps back one space at a time until the first line fits. If ten characters fit, "one two
    // three" is tried at 13, then cut at the space at 7, giving "one two" and "three".
    while (cut > 0 && metrics.horizontalAdvance(first.left(cut)) > width) {
      cut = int(first.lastIndexOf(QLatin1Char(' '), cut - 1));
      if (cut < 0) break;
    }
    // No space left a part that fits, so the text is split in the middle.
    if (cut <= 0) cut = int(first.size()) / 2;
    second = first.mid(cut).trimmed();
    first = first.left(cut);
  }
  painter.drawText(QRectF(descBox.left(), descBox.top(), width, metrics.lineSpacing()),
                   Qt::AlignHCenter, first);
  if (!second.isEmpty()) {
    painter.drawText(
        QRectF(descBox.left(), descBox.top() + metrics.lineSpacing(), width, metrics.lineSpacing()),
        Qt::AlignHCenter, metrics.elidedText(second, Qt::ElideRight, width));
  }
}

ProductTypeSelectorWidget::ProductTypeSelectorWidget(ProductTypeEnum type,
                                                     std::function<void(ProductTypeEnum)> onChanged,
                                                     QWidget* parent)
    : QWidget(parent), type_(type), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("productTypeSelector"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* caption = new QLabel(Translations::tr("tipo_de_produto"), this);
  caption->setFont(kit::font(15, 600));
  column->addWidget(caption);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  struct TypeCard {
    ProductTypeEnum type;
    const char* icon;
    const char* title;
    const char* description;
  };
  // The order matters: setType() and card() find the cards by position, so a new or moved entry
  // has to be changed in all three places.
  const TypeCard typeCards[] = {
      {ProductTypeEnum::normal, "inventory", "produto_normal", "descricao_produto_normal"},
      {ProductTypeEnum::halfAndHalf, "call_split", "produto_meio_a_meio",
       "descricao_produto_meio_a_meio"},
      {ProductTypeEnum::combo, "basket", "produto_combo", "descricao_produto_combo"},
  };
  for (const TypeCard& entry : typeCards) {
    ProductTypeCard::Options options;
    options.icon = QString::fromLatin1(entry.icon);
    options.title = Translations::tr(entry.title);
    options.description = Translations::tr(entry.description);
    options.isSelected = entry.type == type_;
    const ProductTypeEnum chosen = entry.type;
    options.onTap = [this, chosen] {
      // Copied to the stack because the callback may destroy the selector, and this lambda with
      // it.
      const auto onChanged = onChanged_;
      if (onChanged) onChanged(chosen);
    };
    auto* card = new ProductTypeCard(std::move(options), this);
    card->setObjectName(QStringLiteral("typeCard_") + toWire(entry.type));
    row->addWidget(card, 1);
    cards_.append(card);
  }
  column->addLayout(row);
}

void ProductTypeSelectorWidget::setType(ProductTypeEnum type) {
  type_ = type;
  const ProductTypeEnum order[] = {ProductTypeEnum::normal, ProductTypeEnum::halfAndHalf,
                                   ProductTypeEnum::combo};
  // Does not call onChanged_, so an owner may call setType() from that callback without a loop.
  // Cards whose state stays the same start no new animation.
  for (int i = 0; i < 3; ++i) cards_.at(i)->setSelected(order[i] == type);
}

ProductTypeCard* ProductTypeSelectorWidget::card(ProductTypeEnum type) const {
  switch (type) {
    case ProductTypeEnum::normal:
      return cards_.at(0);
    case ProductTypeEnum::halfAndHalf:
      return cards_.at(1);
    case ProductTypeEnum::combo:
      return cards_.at(2);
  }
  return nullptr;
}

}  // namespace zunaro
