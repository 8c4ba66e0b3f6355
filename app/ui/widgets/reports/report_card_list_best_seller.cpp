/*
 * Formats best-seller rows into lists of texts and paints them in four columns. The row widgets
 * give their base class a height and a paint function, and setRow only replaces the texts that
 * function later receives. Since textsFor and paintRow are static, a row can also be formatted and
 * painted without a widget of its own. Rows and table header share one column calculation, which
 * lines titles up with figures when both pass the same first width.
 */
#include "widgets/reports/report_card_list_best_seller.h"

#include <QPainter>

#include "utils/currency_input_mask.h"
#include "utils/quantity_formatter.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "utils/number_text.h"

namespace zunaro {

namespace {

constexpr int kBestSellerRowHeight = 46;

// The four columns of a row or of the header inside `box`.
struct BestSellerColumns {
  QRect first;
  QRect second;
  QRect third;
  QRect fourth;
};

// The outer columns are sized first, each capped by a share of the width, and the second takes
// what remains, with gaps of 8. For a box 600 wide at x 0, width is 587 - 12 = 575: first 60,
// amount 90, value 143. The fourth column then starts at 444, the third at 346, and the second
// runs from 79 to 337.
BestSellerColumns bestSellerColumnsOf(const QRect& box, int firstWidth) {
  const int left = box.left() + 12;
  const int right = box.right() - 12;
  const int width = right - left;
  const int amount = std::min(90, width / 6);
  const int value = std::min(160, width / 4);
  // The wide first column of 220 is also held to a quarter of the width, so it reaches its full
  // size only from a width of 880.
  const int first = std::min(firstWidth, width / 4);
  BestSellerColumns out;
  out.first = QRect(left, box.top(), first, box.height());
  out.fourth = QRect(right - value, box.top(), value, box.height());
  out.third = QRect(out.fourth.left() - amount - 8, box.top(), amount, box.height());
  out.second = QRect(out.first.right() + 8, box.top(), out.third.left() - out.first.right() - 16,
                     box.height());
  return out;
}

// The four texts in their columns, the money on the right.
void drawBestSellerColumns(QPainter& painter, const BestSellerColumns& columns,
                           const QStringList& texts) {
  // value() answers an empty string for an index past the end, so a short list leaves its columns
  // blank instead of failing.
  ReportTextsRow::drawElided(painter, columns.first, Qt::AlignLeft, texts.value(0));
  ReportTextsRow::drawElided(painter, columns.second, Qt::AlignLeft, texts.value(1));
  ReportTextsRow::drawElided(painter, columns.third, Qt::AlignLeft, texts.value(2));
  ReportTextsRow::drawElided(painter, columns.fourth, Qt::AlignRight, texts.value(3));
}

}  // namespace

// The lambda captures the parameter, not the member, because the base class is built before
// isListRow_ is set. setRow reads the member and so has to wait for the constructor's body.
ReportCardListBestSeller::ReportCardListBestSeller(const ReportBestSeller& row, bool isListRow,
                                                   QWidget* parent)
    : ReportTextsRow(
          rowHeight(),
          [isListRow](QPainter& painter, const QRect& box, const QStringList& texts) {
            paintRow(painter, box, texts, isListRow);
          },
          parent),
      isListRow_(isListRow) {
  setObjectName(isListRow ? QStringLiteral("bestSellerRow") : QStringLiteral("bestSellerTotalRow"));
  setRow(row);
}

QStringList ReportCardListBestSeller::textsFor(const ReportBestSeller& row, bool isListRow) {
  // A list row carries a unit value, a totals row a finished sum: amount 2.5 and value 10 show 25
  // in a list row and 10 in the totals row.
  const double value = isListRow ? row.amount * row.value : row.value;
  // There are five entries even without a date, the last one then being empty, because paintRow
  // reads index 4 directly. The date is converted to local time first, which can move it to the
  // neighbouring day.
  return {QString::number(row.id), u' ' + row.name, NumberText::wholeOrFixed(row.amount, 2),
          CurrencyInputMask::formatDouble(value),
          row.date ? row.date->toLocalTime().toString(QStringLiteral("dd/MM/yyyy")) : QString()};
}

int ReportCardListBestSeller::rowHeight() {
  return kBestSellerRowHeight;
}

void ReportCardListBestSeller::setRow(const ReportBestSeller& row) {
  setTexts(textsFor(row, isListRow_));
}

// Needs the five texts of textsFor in their order. The totals row differs from a list row in its
// tinted ground and bolder font.
void ReportCardListBestSeller::paintRow(QPainter& painter, const QRect& box,
                                        const QStringList& texts, bool isListRow) {
  const KitTheme& theme = KitTheme::current();
  QColor totalsFill = theme.primary;
  totalsFill.setAlphaF(0.15);
  const QRect area = paintGround(painter, box, isListRow ? theme.surface : totalsFill);
  painter.setPen(theme.onSurface);
  painter.setFont(KitPainting::font(14, isListRow ? 400 : 700));
  BestSellerColumns columns = bestSellerColumnsOf(area, 60);
  const QString& date = texts.at(4);
  // With a date the money takes the upper half of its column, the date the
  // lower.
  const int half = columns.fourth.height() / 2;
  // Only the money's column is halved; the other three texts keep the full height. In a column 46
  // high, half is 23, so the money has the upper 23 and the date, shifted down by 23, the lower.
  if (!date.isEmpty()) columns.fourth.setHeight(half);
  drawBestSellerColumns(painter, columns, texts);
  if (!date.isEmpty()) {
    // Set after the columns are drawn, so the smaller font reaches the date alone.
    painter.setFont(KitPainting::font(12, 400));
    drawElided(painter, columns.fourth.translated(0, half), Qt::AlignRight, date);
  }
  paintDivider(painter, box);
}

// The paint function needs nothing from the instance, so the static method is passed as it is, and
// setRow supplies the texts afterwards.
ReportCardListBestSellerOption::ReportCardListBestSellerOption(const ReportBestSellerOption& row,
                                                               QWidget* parent)
    : ReportTextsRow(rowHeight(), &ReportCardListBestSellerOption::paintRow, parent) {
  setObjectName(QStringLiteral("bestSellerOptionRow"));
  setRow(row);
}

QStringList ReportCardListBestSellerOption::textsFor(const ReportBestSellerOption& row) {
  return {u' ' + row.groupName, u' ' + row.name, NumberText::wholeOrFixed(row.amount, 2),
          CurrencyInputMask::formatDouble(row.totalValue)};
}

int ReportCardListBestSellerOption::rowHeight() {
  return kBestSellerRowHeight;
}

void ReportCardListBestSellerOption::setRow(const ReportBestSellerOption& row) {
  setTexts(textsFor(row));
}

void ReportCardListBestSellerOption::paintRow(QPainter& painter, const QRect& box,
                                              const QStringList& texts) {
  const KitTheme& theme = KitTheme::current();
  const QRect area = paintGround(painter, box, theme.surface);
  painter.setPen(theme.onSurface);
  painter.setFont(KitPainting::font(14, 400));
  // The first column holds a group name here instead of an id, hence 220 rather than 60.
  // bestSellerTableHeader has to use the same number, or the titles shift away from their columns.
  drawBestSellerColumns(painter, bestSellerColumnsOf(area, 220), texts);
  paintDivider(painter, box);
}

namespace {

// Paints the titles through the rows' own column functions. firstWidth has to be the value the
// matching rows use.
class BestSellerHeader : public QWidget {
 public:
  BestSellerHeader(QStringList titles, int firstWidth, QWidget* parent)
      : QWidget(parent), titles_(std::move(titles)), firstWidth_(firstWidth) {
    setObjectName(QStringLiteral("bestSellerHeader"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The titles exist only as painted text, so they are also given here, joined by a bar, where
    // accessibility tools can read them.
    setAccessibleDescription(titles_.join(u'|'));
  }
  QSize sizeHint() const override { return QSize(400, 36); }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(KitTheme::current().onSurface);
    painter.setFont(KitPainting::font(13, 700));
    drawBestSellerColumns(painter, bestSellerColumnsOf(rect(), firstWidth_), titles_);
  }

 private:
  QStringList titles_;
  int firstWidth_;
};

}  // namespace

// The header belongs to `parent`; with a null parent the caller has to delete it.
QWidget* bestSellerTableHeader(const QStringList& titles, bool groupColumn, QWidget* parent) {
  return new BestSellerHeader(titles, groupColumn ? 220 : 60, parent);
}

}  // namespace zunaro
