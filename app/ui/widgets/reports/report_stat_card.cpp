/*
 * Builds and paints the cards of a summary: single figures, and titled sections that hold rows of
 * them. Child widgets show the icons and texts, while each card's paintEvent draws the rounded
 * ground beneath them. A figure card starts with an empty value that setValue fills in later. Its
 * colour is asked for again at every paint, so a theme tint needs no stored copy. A section takes
 * over the cards passed to addRow and stacks the rows under its header.
 */
#include "widgets/reports/report_stat_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

namespace {

// The pixmap is rendered here once, for the parent's device pixel ratio and the given tint; a
// later change of colour does not reach it.
QLabel* statCardIcon(const QString& name, int size, const QColor& tint, QWidget* parent) {
  auto* icon = new QLabel(parent);
  icon->setPixmap(
      KitPainting::tinted(KitPainting::icon(name), size, tint, parent->devicePixelRatioF()));
  icon->setFixedSize(size, size);
  return icon;
}

}  // namespace

ReportStatCard::ReportStatCard(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("reportStatCard"));
  const bool main = options_.main;
  const QColor text = main ? QColor(Qt::white) : KitTheme::current().onSurface;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(main ? 20 : 14, main ? 18 : 12, main ? 20 : 14, main ? 18 : 12);
  row->setSpacing(12);
  if (main) {
    row->addWidget(statCardIcon(options_.iconName, 36, Qt::white, this), 0, Qt::AlignVCenter);
  } else {
    auto* square = new QWidget(this);
    // paintEvent finds the square by this name to tint the ground behind the icon. Renaming it in
    // one place only would lose the tint.
    square->setObjectName(QStringLiteral("statIconSquare"));
    square->setFixedSize(40, 40);
    auto* inner = new QHBoxLayout(square);
    inner->setContentsMargins(9, 9, 9, 9);
    // A theme colour is passed on as a KitThemeColor, not resolved to a QColor here; a fixed
    // colour can be baked into the pixmap.
    if (options_.color.theme) {
      inner->addWidget(kitIconLabel(options_.iconName, 22, *options_.color.theme, square));
    } else {
      inner->addWidget(statCardIcon(options_.iconName, 22, options_.color.fixed, square));
    }
    row->addWidget(square, 0, Qt::AlignVCenter);
  }
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  label_ =
      new KitText(options_.label,
                  {.style = {.color = main ? QColor(255, 255, 255, 230) : KitTheme::current().hint,
                             .size = main ? 15.0 : 13.0,
                             .weight = 500},
                   .maxLines = 2,
                   .ellipsis = true},
                  this);
  label_->setObjectName(QStringLiteral("statLabel"));
  value_ = new KitText(
      QString(),
      {.style = {.color = text, .size = main ? 28.0 : 18.0, .weight = 700}, .wrap = false}, this);
  value_->setObjectName(QStringLiteral("statValue"));
  column->addWidget(label_);
  column->addWidget(value_);
  row->addLayout(column, 1);
  // Cards of a row share its width equally, whatever their texts.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // With the Ignored policy the layout disregards the width the texts ask for, so this explicit
  // minimum is what keeps a card from shrinking to nothing.
  setMinimumWidth(120);
}

void ReportStatCard::setValue(const QString& text) {
  value_->setFullText(text);
}

void ReportStatCard::setLabel(const QString& text) {
  label_->setFullText(text);
}

QString ReportStatCard::valueText() const {
  return value_->fullText();
}

QString ReportStatCard::labelText() const {
  return label_->fullText();
}

void ReportStatCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half pixel inset centres the 1 px outline on whole pixels, which keeps it sharp and inside
  // the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (options_.main) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(color());
    painter.drawRoundedRect(box, 14, 14);
    // A main card has no icon square, so nothing is left to paint.
    return;
  }
  QColor border = color();
  // Alpha runs from 0 to 255: 70 is about 27 % for the outline, and the 38 used for the square
  // below is about 15 %.
  border.setAlpha(70);
  painter.setPen(QPen(border, 1));
  painter.setBrush(KitTheme::current().surface);
  painter.drawRoundedRect(box, 12, 12);
  // The icon's square, tinted with the card's colour.
  if (const QWidget* square = findChild<QWidget*>(QStringLiteral("statIconSquare"))) {
    QColor tint = color();
    tint.setAlpha(38);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    // The square is a direct child of the card, so its geometry is already in the card's
    // coordinates. The card paints this ground, and the icon inside the square shows over it.
    painter.drawRoundedRect(QRectF(square->geometry()), 10, 10);
  }
}

ReportSectionCard::ReportSectionCard(const QString& iconName, const QString& title, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("reportSectionCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 16);
  column->setSpacing(12);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  QLabel* icon = kitIconLabel(iconName, 22, KitThemeColor::primary(), this);
  icon->setObjectName(QStringLiteral("sectionIcon"));
  header->addWidget(icon);
  title_ = new KitText(
      title, {.style = {.color = KitTheme::current().onSurface, .size = 17, .weight = 700}}, this);
  title_->setObjectName(QStringLiteral("sectionTitle"));
  header->addWidget(title_, 1);
  column->addLayout(header);
  // Starts empty under the header; addRow appends to it in call order.
  rows_ = new QVBoxLayout;
  rows_->setSpacing(10);
  column->addLayout(rows_);
}

// The cards become children of the section, which then owns them. Each has stretch 1: three stat
// cards in 410 px with a spacing of 10 get (410 - 20) / 3 = 130 px each.
void ReportSectionCard::addRow(const QList<QWidget*>& cards, int spacing) {
  auto* row = new QHBoxLayout;
  row->setSpacing(spacing);
  for (QWidget* card : cards) {
    card->setParent(this);
    row->addWidget(card, 1);
  }
  rows_->addLayout(row);
}

QString ReportSectionCard::title() const {
  return title_->fullText();
}

void ReportSectionCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 0, 0, 25), 1));
  painter.setBrush(KitTheme::current().surface);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

}  // namespace zunaro
