/*
 * Draws the cards, notice, legend and chart holders of the online-menu report screens, and turns a
 * report into bars and trend cards. The painted widgets keep their texts, counts and colours as
 * given to the constructor and work out geometry from the current size on each paint, so a resize
 * needs no stored layout. For the charts, data runs from the report's months through
 * fillOnlineMenuStack() into an OnlineMenuChartArea, and through onlineMenuTrendCards() into new
 * cards. Both routes take month names from onlineMenuMonthLabel(), so one month reads the same
 * everywhere.
 */
#include "pages/reports/online_menu/online_menu_report_parts.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

#include "models/online_menu_insights.h"
#include "translations/translations.h"
#include "utils/charts/axis_format.h"
#include "utils/charts/report_chart_data.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

namespace {

// Radius and padding are shared by the faces painted here; the trend card uses the radius but has
// a padding of its own, 12.
constexpr double kOnlineCardRadius = 14;
constexpr double kOnlineCardPadding = 14;
// fromRgba() reads the alpha from the top byte: 0x1F is 31 of 255, so this is black at about 12 %.
const QColor kOnlineCardBorder = QColor::fromRgba(0x1F000000);
const QColor kOnlineOrange = QColor::fromRgba(0xFFFF9800);
const QColor kOnlineMuted = QColor::fromRgba(0xFF616161);

// The one-pixel pen is centred on its path, so the box is pulled in by half a pixel on each side
// to keep the whole border inside the widget. The painter is left with the border pen and the
// surface brush, so callers must set their own before they draw anything else.
void paintOnlineCardFace(QPainter& painter, const QRectF& box) {
  painter.setPen(QPen(kOnlineCardBorder, 1));
  painter.setBrush(KitTheme::current().surface);
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kOnlineCardRadius, kOnlineCardRadius);
}

}  // namespace

OnlineMenuStatCard::OnlineMenuStatCard(QString label, QString value, QIcon icon, QColor color,
                                       QWidget* parent)
    : QWidget(parent),
      label_(std::move(label)),
      value_(std::move(value)),
      icon_(std::move(icon)),
      color_(color) {
  setMinimumSize(120, 66);
}

// Stacks icon, label and value from the top by running y downwards, each line placed from the
// measured height of the one above.
void OnlineMenuStatCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintOnlineCardFace(painter, rect());
  const double pad = kOnlineCardPadding;
  // The icon square takes 30 % of the card's height within 22 to 40: a height of 100 gives 30, the
  // minimum height of 66 gives 19.8 and so 22, and 200 gives 60 and so 40.
  const double square = std::clamp(height() * 0.3, 22.0, 40.0);
  const QRectF iconBox(pad, pad, square, square);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kit::withAlpha(color_, 0.15));
  painter.drawRoundedRect(iconBox, 8, 8);
  // The glyph covers 60 % of the square and is centred in it: a square of 30 holds a glyph of 18
  // with 6 free on each side.
  const double glyph = square * 0.6;
  // The tinted pixmap is asked for at the screen's pixel ratio so it stays sharp on dense
  // displays. The empty source rectangle stands for the whole pixmap.
  painter.drawPixmap(
      QRectF(iconBox.center().x() - glyph / 2, iconBox.center().y() - glyph / 2, glyph, glyph),
      KitPainting::tinted(icon_, glyph, color_, devicePixelRatioF()), QRectF());
  // Never below 0, as a card narrower than its two paddings would otherwise give the text a
  // negative width.
  const double textWidth = std::max(0.0, width() - 2 * pad);
  const QFont labelFont = kit::font(13);
  const QFontMetricsF labelMetrics(labelFont);
  double y = iconBox.bottom() + 6;
  painter.setFont(labelFont);
  painter.setPen(kOnlineMuted);
  painter.drawText(QRectF(pad, y, textWidth, labelMetrics.height()), Qt::AlignLeft | Qt::AlignTop,
                   labelMetrics.elidedText(label_, Qt::ElideRight, textWidth));
  y += labelMetrics.height() + 2;
  const QFont valueFont = kit::font(20, 700);
  const QFontMetricsF valueMetrics(valueFont);
  painter.setFont(valueFont);
  painter.setPen(KitTheme::current().onSurface);
  painter.drawText(QRectF(pad, y, textWidth, valueMetrics.height()), Qt::AlignLeft | Qt::AlignTop,
                   valueMetrics.elidedText(value_, Qt::ElideRight, textWidth));
}

// The height depends only on the number of segments, which does not change after construction, so
// it is fixed once here. segments_ must be filled before sizeHint() is called, which the
// initializer list ensures.
OnlineMenuViewsBreakdown::OnlineMenuViewsBreakdown(std::vector<OnlineMenuBreakdownSegment> segments,
                                                   qint64 totalViews, QWidget* parent)
    : QWidget(parent), segments_(std::move(segments)), totalViews_(totalViews) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(sizeHint().height());
}

namespace {

constexpr double kBreakdownTitleTop = 16;
constexpr double kBreakdownTitleHeight = 22;
constexpr double kBreakdownBarGap = 12;
constexpr double kBreakdownBarHeight = 10;
constexpr double kBreakdownRowsGap = 12;
constexpr double kBreakdownRowHeight = 26;

}  // namespace

// Adds up the same constants that barRect() and paintEvent() use for their positions, so a change
// to the painting must be made through them. Without rows it is 16 + 22 + 12 + 10 + 12 + 12 = 84;
// three segments add 3 * 26 for 162.
QSize OnlineMenuViewsBreakdown::sizeHint() const {
  const double height = kBreakdownTitleTop + kBreakdownTitleHeight + kBreakdownBarGap +
                        kBreakdownBarHeight + kBreakdownRowsGap +
                        kBreakdownRowHeight * static_cast<double>(segments_.size()) + 12;
  return {400, static_cast<int>(std::ceil(height))};
}

QSize OnlineMenuViewsBreakdown::minimumSizeHint() const {
  return {160, sizeHint().height()};
}

// The bar starts at 16 + 22 + 12 = 50 and keeps the card's padding on both sides: a widget 400
// wide has a bar of 372.
QRectF OnlineMenuViewsBreakdown::barRect() const {
  const double top = kBreakdownTitleTop + kBreakdownTitleHeight + kBreakdownBarGap;
  return {kOnlineCardPadding, top, std::max(0.0, width() - 2 * kOnlineCardPadding),
          kBreakdownBarHeight};
}

// Shares the bar by the sum of the positive counts, not by totalViews_, so the parts fill it
// completely. Counts of 30, 0 and 10 on a bar of 372 give two parts, 279 and 93 wide, the second
// starting where the first ends. Counts of 0 or less are left out of both the sum and the parts.
std::vector<QRectF> OnlineMenuViewsBreakdown::barParts() const {
  std::vector<QRectF> parts;
  double sum = 0;
  for (const OnlineMenuBreakdownSegment& segment : segments_) {
    if (segment.count > 0) sum += static_cast<double>(segment.count);
  }
  // Without a positive count there is nothing to split, and this return also keeps the division
  // below from dividing by 0.
  if (!(sum > 0)) return parts;
  const QRectF bar = barRect();
  double left = bar.left();
  for (const OnlineMenuBreakdownSegment& segment : segments_) {
    if (segment.count <= 0) continue;
    const double width = bar.width() * static_cast<double>(segment.count) / sum;
    parts.emplace_back(left, bar.top(), width, bar.height());
    left += width;
  }
  return parts;
}

// The share is taken against totalViews_ as given by the caller, while the bar is split by the
// segments' own sum; the two agree only when the segments add up to that total.
QString OnlineMenuViewsBreakdown::countText(const OnlineMenuBreakdownSegment& segment) const {
  return charts::formatInt(segment.count) + QStringLiteral("  ") +
         charts::formatShareOfTotal(segment.count, totalViews_);
}

// Two entries per segment, label then count text, so the texts of segment i stand at 2 * i and 2 *
// i + 1.
QStringList OnlineMenuViewsBreakdown::legendTexts() const {
  QStringList texts;
  for (const OnlineMenuBreakdownSegment& segment : segments_) {
    texts << segment.label << countText(segment);
  }
  return texts;
}

void OnlineMenuViewsBreakdown::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintOnlineCardFace(painter, rect());
  const double pad = kOnlineCardPadding;
  const double textWidth = std::max(0.0, width() - 2 * pad);
  const QFont titleFont = kit::font(15, 700);
  painter.setFont(titleFont);
  painter.setPen(KitTheme::current().onSurface);
  painter.drawText(
      QRectF(pad, kBreakdownTitleTop, textWidth, kBreakdownTitleHeight),
      Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetricsF(titleFont).elidedText(
          Translations::tr(QStringLiteral("visualizacoes_por_origem")), Qt::ElideRight, textWidth));
  const QRectF bar = barRect();
  // Clipping to one rounded shape rounds only the outer ends of the bar; the borders between the
  // parts stay straight. The save and restore around it matter, as the clip would otherwise hide
  // the legend rows below.
  QPainterPath rounded;
  rounded.addRoundedRect(bar, bar.height() / 2, bar.height() / 2);
  painter.save();
  painter.setClipPath(rounded);
  // The grey track goes down first and stays visible when no origin has a count.
  painter.fillRect(bar, QColor::fromRgba(0xFFEEEEEE));
  const std::vector<QRectF> parts = barParts();
  size_t part = 0;
  for (const OnlineMenuBreakdownSegment& segment : segments_) {
    // Skips the same segments as barParts(), which has no entry for them. If the two tests
    // differed, `part` would fall out of step and the colours would move to the wrong parts.
    if (segment.count <= 0 || part >= parts.size()) continue;
    painter.fillRect(parts[part++], segment.color);
  }
  painter.restore();
  const QFont rowFont = kit::font(14);
  const QFontMetricsF rowMetrics(rowFont);
  painter.setFont(rowFont);
  double y = bar.bottom() + kBreakdownRowsGap;
  for (const OnlineMenuBreakdownSegment& segment : segments_) {
    const QRectF row(pad, y, textWidth, kBreakdownRowHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(segment.color);
    // A dot of 10 pixels at the left of the row; the label starts at 18, which leaves 8 between
    // them.
    painter.drawEllipse(QPointF(row.left() + 5, row.center().y()), 5, 5);
    painter.setPen(KitTheme::current().onSurface);
    const QString right = countText(segment);
    // The right-hand text is measured first and is never cut; the label gets what remains. In a
    // row of 372 with a right text of 80, the label has 372 - 18 - 84 = 270 and is elided beyond
    // that.
    const double rightWidth = rowMetrics.horizontalAdvance(right) + 4;
    painter.drawText(QRectF(row.left() + 18, row.top(),
                            std::max(0.0, row.width() - 18 - rightWidth), row.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     rowMetrics.elidedText(segment.label, Qt::ElideRight,
                                           std::max(0.0, row.width() - 18 - rightWidth)));
    painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, right);
    y += kBreakdownRowHeight;
  }
}

// The height is fixed at the hint's 48, as the text is always one line and is cut rather than
// wrapped.
OnlineMenuNotice::OnlineMenuNotice(QString text, QWidget* parent)
    : QWidget(parent), text_(std::move(text)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(sizeHint().height());
}

QSize OnlineMenuNotice::sizeHint() const {
  return {400, 48};
}

void OnlineMenuNotice::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(kit::withAlpha(kOnlineOrange, 0.4), 1));
  painter.setBrush(kit::withAlpha(kOnlineOrange, 0.12));
  painter.drawRoundedRect(box, 10, 10);
  const double glyph = 22;
  const QRectF iconBox(12, (height() - glyph) / 2, glyph, glyph);
  painter.drawPixmap(iconBox,
                     KitPainting::tinted(KitPainting::icon(QStringLiteral("info")), glyph,
                                         kOnlineOrange, devicePixelRatioF()),
                     QRectF());
  const QFont font = kit::font(14, 600);
  painter.setFont(font);
  painter.setPen(KitTheme::current().onSurface);
  // The icon ends at 34, so the text starts at 44 and its width is the widget's less 56, which
  // leaves 12 free on the right: at a width of 400 it runs from 44 to 388.
  const QRectF textBox(iconBox.right() + 10, 0, std::max(0.0, width() - iconBox.right() - 22),
                       height());
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(text_, Qt::ElideRight, textBox.width()));
}

namespace {

constexpr double kLegendSquare = 12;
constexpr double kLegendSquareGap = 6;
constexpr double kLegendItemGap = 10;
constexpr double kLegendLineGap = 4;
constexpr double kLegendLineHeight = 18;

// One source for the font, because layoutAt() measures with it and paintEvent() draws with it;
// with different fonts the labels would no longer fit their boxes.
QFont onlineLegendFont() {
  return kit::font(13);
}

}  // namespace

// The height follows from the width through wrapping, so the policy carries the height-for-width
// flag as well.
OnlineMenuLegend::OnlineMenuLegend(QList<Item> items, QWidget* parent)
    : QWidget(parent), items_(std::move(items)) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// Fills lines from left to right and starts a new one when the next item would pass the width.
// With a width of 200 and items of 90, 80 and 60, the first two stand at x 0 and 100; the third
// would run from 190 to 250, so it goes to x 0, y 22. Measuring and painting both use this method,
// so they wrap at the same places.
QList<QRectF> OnlineMenuLegend::layoutAt(int width) const {
  QList<QRectF> boxes;
  const QFontMetricsF metrics(onlineLegendFont());
  double x = 0;
  double y = 0;
  for (const Item& item : items_) {
    const double itemWidth =
        kLegendSquare + kLegendSquareGap + metrics.horizontalAdvance(item.label);
    // An item at the start of a line is not wrapped even if it is wider than the line; without the
    // test on x it would leave an empty line above it.
    if (x > 0 && x + itemWidth > width) {
      x = 0;
      y += kLegendLineHeight + kLegendLineGap;
    }
    boxes << QRectF(x, y, itemWidth, kLegendLineHeight);
    x += itemWidth + kLegendItemGap;
  }
  return boxes;
}

// Items are only ever placed on the same line or a lower one, so the last box has the lowest
// bottom: 18 for one line, 40 for two, and 0 without items.
int OnlineMenuLegend::heightForWidth(int width) const {
  const QList<QRectF> boxes = layoutAt(width);
  return boxes.isEmpty() ? 0 : static_cast<int>(std::ceil(boxes.back().bottom()));
}

QSize OnlineMenuLegend::sizeHint() const {
  return {300, heightForWidth(std::max(width(), 300))};
}

// Raises or lowers the minimum height to what the new width needs, so wrapped lines are not cut
// off. The comparison leaves the geometry alone when the number of lines has not changed.
void OnlineMenuLegend::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int needed = heightForWidth(width());
  if (minimumHeight() != needed) setMinimumHeight(needed);
}

void OnlineMenuLegend::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(onlineLegendFont());
  const QList<QRectF> boxes = layoutAt(width());
  for (int i = 0; i < items_.size() && i < boxes.size(); ++i) {
    const QRectF& box = boxes.at(i);
    painter.setPen(Qt::NoPen);
    painter.setBrush(items_.at(i).color);
    // The square is centred on the line's height: 12 in a line of 18 leaves 3 above and below.
    painter.drawRoundedRect(
        QRectF(box.left(), box.center().y() - kLegendSquare / 2, kLegendSquare, kLegendSquare), 3,
        3);
    painter.setPen(KitTheme::current().onSurface);
    painter.drawText(QRectF(box.left() + kLegendSquare + kLegendSquareGap, box.top(),
                            box.width() - kLegendSquare - kLegendSquareGap, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, items_.at(i).label);
  }
}

namespace {

constexpr double kTrendCardPadding = 12;
constexpr double kTrendTitleSize = 13;
constexpr double kTrendHeadlineSize = 20;

// Room for title and headline, with 2 between them and 6 before the chart. paintEvent() places its
// texts by the same fonts and the same gap of 2, so sizes changed in one place must be changed in
// the other or the chart will cover the headline.
double trendCardTextHeight() {
  return QFontMetricsF(kit::font(kTrendTitleSize)).height() + 2 +
         QFontMetricsF(kit::font(kTrendHeadlineSize, 700)).height() + 6;
}

}  // namespace

// The chart gets its series once, here, and the card has no setter for its texts, so a new report
// needs new cards.
OnlineMenuTrendCard::OnlineMenuTrendCard(QString title, QString headline, MiniTrendChart::Look look,
                                         std::vector<double> values, QStringList labels,
                                         QWidget* parent)
    : QWidget(parent), title_(std::move(title)), headline_(std::move(headline)) {
  chart_ = new MiniTrendChart(std::move(look), this);
  chart_->setSeries(std::move(values), std::move(labels));
}

void OnlineMenuTrendCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const double top = kTrendCardPadding + trendCardTextHeight();
  // The chart starts 4 pixels left of the text, at 8, and is the card's width less 20, so it still
  // ends 12 before the right edge: in a card of 200 it runs from 8 to 188. Sizes are held at 0 or
  // more for cards too small for their texts.
  chart_->setGeometry(static_cast<int>(kTrendCardPadding) - 4, static_cast<int>(top),
                      std::max(0, width() - static_cast<int>(2 * kTrendCardPadding) + 4),
                      std::max(0, height() - static_cast<int>(top + kTrendCardPadding)));
}

void OnlineMenuTrendCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintOnlineCardFace(painter, rect());
  const double textWidth = std::max(0.0, width() - 2 * kTrendCardPadding);
  const QFont titleFont = kit::font(kTrendTitleSize);
  const QFontMetricsF titleMetrics(titleFont);
  painter.setFont(titleFont);
  painter.setPen(kOnlineMuted);
  painter.drawText(QRectF(kTrendCardPadding, kTrendCardPadding, textWidth, titleMetrics.height()),
                   Qt::AlignLeft | Qt::AlignTop,
                   titleMetrics.elidedText(title_, Qt::ElideRight, textWidth));
  const QFont headlineFont = kit::font(kTrendHeadlineSize, 700);
  const QFontMetricsF headlineMetrics(headlineFont);
  painter.setFont(headlineFont);
  painter.setPen(KitTheme::current().onSurface);
  painter.drawText(QRectF(kTrendCardPadding, kTrendCardPadding + titleMetrics.height() + 2,
                          textWidth, headlineMetrics.height()),
                   Qt::AlignLeft | Qt::AlignTop,
                   headlineMetrics.elidedText(headline_, Qt::ElideRight, textWidth));
}

// Chart and text sit in the same column with no spacing, and setBars() shows one of them at a
// time. The chart is the one visible until then.
OnlineMenuChartArea::OnlineMenuChartArea(BarChart::Look look, QString emptyText, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Read before the look is moved into the chart, as the text needs it afterwards.
  const int height = look.height;
  chart_ = new BarChart(std::move(look), this);
  column->addWidget(chart_);
  auto* label = new QLabel(emptyText, this);
  label->setObjectName(QStringLiteral("onlineMenuChartEmpty"));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(kit::font(16));
  // The same height as the look's, so swapping the chart for the text does not shift what is
  // below.
  label->setFixedHeight(height);
  empty_ = label;
  column->addWidget(empty_);
  empty_->hide();
}

// With `showEmpty` the chart is also given no groups and a top of 0, so it does not keep the bars
// of an earlier report behind the text.
void OnlineMenuChartArea::setBars(std::vector<BarChartGroup> groups, double top, double step,
                                  bool showEmpty) {
  chart_->setVisible(!showEmpty);
  empty_->setVisible(showEmpty);
  chart_->setGroups(showEmpty ? std::vector<BarChartGroup>{} : std::move(groups),
                    showEmpty ? 0.0 : top, step);
}

// Asks whether the text was hidden explicitly, not whether it is on screen, so the answer is right
// even before the page itself is shown.
bool OnlineMenuChartArea::showsEmpty() const {
  return !empty_->isHidden();
}

// The parameters are what may differ from chart to chart; the bands, axis kind, tooltip width and
// animation time set here are common to them all.
BarChart::Look onlineMenuBarLook(int height, double barWidth, double radius, double gridOpacity,
                                 int bottomLabelSize) {
  BarChart::Look look;
  look.height = height;
  look.barWidth = barWidth;
  look.radius = radius;
  look.gridColor = QColor::fromRgba(0xFF9E9E9E);
  look.gridOpacity = gridOpacity;
  look.valueAxis = BarChart::Look::ValueAxis::StepLeft;
  look.leftReserved = 40;
  look.rightReserved = 0;
  look.bottomReserved = 40;
  look.topReserved = 12;
  look.bottomLabelGap = 3;
  look.bottomLabelSize = bottomLabelSize;
  look.tooltipMaxWidth = 120;
  look.animationMs = 150;
  return look;
}

// Falls back to the month's own label both when it has no date and when the locale yields an empty
// name, so a bar is left without a name only if that label is empty too.
QString onlineMenuMonthLabel(const MonthData& month, const QLocale& locale) {
  const std::optional<QDateTime> date = month.monthDate();
  if (!date) return month.label;
  const QString text = locale.toString(date->date(), QStringLiteral("MMM"));
  return text.isEmpty() ? month.label : text;
}

// The palette is asked once for all five keys together and kept in static lists, so a key's colour
// depends on its place in neither chart. The two lists are matched by position. A key that is not
// listed gives an invalid QColor.
QColor onlineMenuTypeColour(const char* key) {
  static const QStringList keys = {QStringLiteral("delivery"), QStringLiteral("withdrawal"),
                                   QStringLiteral("local"), QStringLiteral("menu"),
                                   QStringLiteral("table")};
  static const QList<QColor> colours =
      CategoryPalette::colours(keys, QStringLiteral("online_menu_type"));
  const qsizetype at = keys.indexOf(QString::fromLatin1(key));
  return at < 0 ? QColor() : colours.at(at);
}

// Turns each month into one bar. The arrays of colours and values are parallel, so their order
// must stay the same; it is also the stacking order. Delivery uses one key in both stacks and so
// has one colour in both.
void fillOnlineMenuStack(OnlineMenuChartArea* area, const OnlineMenuEvolution& report,
                         OnlineMenuStack stack, const QLocale& locale) {
  const bool orders = stack == OnlineMenuStack::OrdersByType;
  const QColor colors[3] = {onlineMenuTypeColour(orders ? "delivery" : "menu"),
                            onlineMenuTypeColour(orders ? "withdrawal" : "delivery"),
                            onlineMenuTypeColour(orders ? "local" : "table")};
  double largest = 0;
  std::vector<BarChartGroup> groups;
  groups.reserve(report.months.size());
  for (const MonthData& month : report.months) {
    const qint64 values[3] = {orders ? month.delivery : month.viewsMenu,
                              orders ? month.withdrawal : month.viewsDelivery,
                              orders ? month.local : month.viewsTable};
    BarChartGroup group;
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
      // A value of 0 or less adds no segment, and the others keep the colour of their own index: a
      // month of 5, 0 and 3 gets two segments, in colours 0 and 2, with a sum of 8.
      if (values[i] <= 0) continue;
      const auto value = static_cast<double>(values[i]);
      sum += value;
      group.segments.push_back({value, colors[i]});
    }
    // The axis must hold the tallest whole stack, so the sums are compared, not the single values.
    largest = std::max(largest, sum);
    group.bottomLabel = onlineMenuMonthLabel(month, locale);
    group.tooltip = charts::fmtInt(sum);
    // A month without segments is still added, so it keeps its place and label on the axis.
    groups.push_back(std::move(group));
  }
  const double top = charts::stackedAxisTop(largest);
  // The interval is derived from the finished top, not from the largest sum. The text replaces the
  // chart when no month has a positive value, which includes a report without months.
  area->setBars(std::move(groups), top, charts::niceAxisInterval(top), !(largest > 0));
}

// Describes the cards as table rows and then builds them in one loop, so a new card needs only a
// new row. Without months it returns no cards, which also protects the call to back() below.
QList<QWidget*> onlineMenuTrendCards(const OnlineMenuEvolution& report, const QLocale& locale) {
  if (report.months.empty()) return {};
  QStringList labels;
  for (const MonthData& month : report.months) labels << onlineMenuMonthLabel(month, locale);
  // The headlines come from the last month in the list, so the report must hold its months from
  // oldest to newest.
  const MonthData& latest = report.months.back();
  struct TrendRow {
    const char* title;
    QRgb color;
    std::function<double(const MonthData&)> value;
    QString headline;
    std::function<QString(double)> tooltip;
    MiniTrendChart::Kind kind;
    std::function<QString(double)> axis;
  };
  // Makes a getter from a pointer to a count field, converting the count to the double that a
  // chart series holds.
  const auto countOf = [](qint64 MonthData::*field) {
    return [field](const MonthData& month) { return static_cast<double>(month.*field); };
  };
  const std::function<QString(double)> fmtCurrency = [](double value) {
    return CurrencyInputMask::formatDouble(value);
  };
  // The conversion may be missing for a month: the line then gets 0.0 for it, while the headline
  // passes the optional value on to its formatter. Only that row sets an axis format of its own.
  const std::vector<TrendRow> rows{
      {"pedidos_por_mes",
       0xFF2196F3,
       countOf(&MonthData::totalOrders),
       charts::formatInt(latest.totalOrders),
       &charts::fmtInt,
       MiniTrendChart::Kind::Bars,
       {}},
      {"cancelados_por_mes",
       0xFFC42033,
       countOf(&MonthData::canceledOrders),
       charts::formatInt(latest.canceledOrders),
       &charts::fmtInt,
       MiniTrendChart::Kind::Bars,
       {}},
      {"ticket_medio",
       0xFF33AF03,
       [](const MonthData& month) { return month.averageTicket; },
       CurrencyInputMask::formatDouble(latest.averageTicket),
       fmtCurrency,
       MiniTrendChart::Kind::Line,
       {}},
      {"visualizacoes",
       0xFF7E57C2,
       countOf(&MonthData::totalViews),
       charts::formatInt(latest.totalViews),
       &charts::fmtInt,
       MiniTrendChart::Kind::Bars,
       {}},
      {"novos_clientes",
       0xFFFF7043,
       countOf(&MonthData::newClients),
       charts::formatInt(latest.newClients),
       &charts::fmtInt,
       MiniTrendChart::Kind::Bars,
       {}},
      {"conversao", 0xFF26A69A,
       [](const MonthData& month) { return month.conversion().value_or(0.0); },
       charts::formatConversion(latest.conversion()), &charts::fmtPercent,
       MiniTrendChart::Kind::Line, &charts::fmtPercentAxis},
  };
  QList<QWidget*> cards;
  for (const TrendRow& row : rows) {
    std::vector<double> values;
    values.reserve(report.months.size());
    for (const MonthData& month : report.months) values.push_back(row.value(month));
    MiniTrendChart::Look look;
    look.kind = row.kind;
    look.color = QColor::fromRgba(row.color);
    look.tooltipFormat = row.tooltip;
    look.axisLabel = row.axis;
    // The cards have no parent yet, so whoever calls this must place them in a widget that takes
    // them over. The labels are copied for each card, while the look and the values belong to one
    // card and are moved.
    auto* card = new OnlineMenuTrendCard(Translations::tr(QString::fromLatin1(row.title)),
                                         row.headline, std::move(look), std::move(values), labels);
    // The untranslated key serves as the object name, so a card can be found whatever the
    // language.
    card->setObjectName(QString::fromLatin1(row.title));
    cards << card;
  }
  return cards;
}

}  // namespace zunaro
