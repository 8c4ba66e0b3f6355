/*
 * Lays out the title and the end texts as child widgets and paints the background and the swatch
 * itself. The layout only leaves room for the swatch, so the leading spacer and swatchRect rely on
 * the same constants. Text colours are read from the theme once, in the constructor, while the
 * surface colour is read at each paint.
 */
#include "widgets/charts/legend_row.h"

#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zunaro {

namespace {

constexpr int kLegendSwatch = 30;
constexpr double kLegendSwatchRadius = 7;
constexpr int kLegendPadding = 10;
constexpr int kLegendGap = 10;

}  // namespace

LegendRow::LegendRow(QColor swatch, const QString& title, const QString& trailing,
                     const QString& trailingDetail, QWidget* parent)
    : QWidget(parent), swatch_(std::move(swatch)) {
  const KitTheme& theme = KitTheme::current();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kLegendPadding, 6, kLegendPadding, 6);
  row->setSpacing(10);
  // The swatch is painted; this keeps its place and a gap before the title
  // (a box layout puts no spacing beside a spacer).
  row->addSpacing(kLegendSwatch + kLegendGap);
  title_ = new KitText(
      title, {.style = {.color = theme.onSurface, .size = 15}, .maxLines = 2, .ellipsis = true},
      this);
  // With the width hint ignored, a long title cannot widen the row or squeeze the end texts; the
  // stretch of 1 gives it whatever width is left.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(title_, 1);
  auto* end = new QVBoxLayout;
  end->setSpacing(2);
  trailing_ = new KitText(trailing,
                          {.style = {.color = theme.onSurface, .size = 15, .weight = 700},
                           .align = Qt::AlignRight | Qt::AlignVCenter,
                           .wrap = false},
                          this);
  end->addWidget(trailing_);
  if (!trailingDetail.isEmpty()) {
    QColor dim = theme.onSurface;
    dim.setAlphaF(0.7f);
    detail_ = new KitText(trailingDetail,
                          {.style = {.color = dim, .size = 13},
                           .align = Qt::AlignRight | Qt::AlignVCenter,
                           .wrap = false},
                          this);
    end->addWidget(detail_);
  }
  row->addLayout(end);
  // The swatch plus the 6 pixel margins above and below: 30 + 12 = 42.
  setMinimumHeight(kLegendSwatch + 12);
}

QRect LegendRow::swatchRect() const {
  return {kLegendPadding, (height() - kLegendSwatch) / 2, kLegendSwatch, kLegendSwatch};
}

void LegendRow::setHighlight(const QColor& highlight) {
  if (highlight == highlight_) return;
  highlight_ = highlight;
  update();
}

// Returns the highlight as it was set; a translucent one is not blended with the surface here,
// unlike on screen.
QColor LegendRow::background() const {
  return highlight_.isValid() ? highlight_ : KitTheme::current().surface;
}

void LegendRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The surface goes first so that a translucent highlight blends with it and not with what lies
  // behind the row.
  painter.fillRect(rect(), KitTheme::current().surface);
  if (highlight_.isValid()) painter.fillRect(rect(), highlight_);
  painter.setPen(Qt::NoPen);
  painter.setBrush(swatch_);
  painter.drawRoundedRect(QRectF(swatchRect()), kLegendSwatchRadius, kLegendSwatchRadius);
}

}  // namespace zunaro
