/*
 * Builds one order as an A4 PDF in two passes: the section functions first measure their content
 * and queue it as blocks in a PdfLayout, then the blocks are split into pages and painted. Each
 * block carries its height and a closure that draws it at whatever top the page split gives it, so
 * the sections know nothing about pages. Measuring uses the same device that is painted later,
 * which keeps the queued heights true to the drawn text. Labels go through pdfTr, which reads a
 * per-thread pointer that OrderPdf::build sets for the length of one call. Amounts come partly
 * from the Order's own sums and partly from arithmetic here, so a change to the order's price
 * rules may need a matching change in the item, totals and payment rows.
 */
#include "utils/print/order_pdf.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <cmath>
#include <functional>
#include <vector>

#include "translations/translations.h"
#include "utils/print/a4_pdf.h"
#include "utils/currency_input_mask.h"

namespace zunaro {
namespace {

const QColor kPdfGrey(110, 110, 110);
const QColor kPdfRuleGrey(190, 190, 190);
const QColor kPdfBand(238, 242, 247);
const QColor kPdfRed(198, 40, 40);

// Horizontal positions in the blocks run from 0 to this width, because the painter's origin
// already lies inside the margins. On a page 595 points wide it is 595 - 2 * 40 = 515.
constexpr double kPdfContentWidth = OrderPdf::kPageWidth - 2 * OrderPdf::kMarginX;
// The footer's line under the content on every page: 12 points of space and
// a 9-point text.
constexpr double kPdfFooterGap = 12;
constexpr double kPdfFooterHeight = 12;
// Measured from the edge of the paper, not from the painter's origin, so kMarginY must be taken
// off before comparing it with a block's position. On a page 842 points high it is 842 - 36 - 12 -
// 12 = 782, which leaves 746 points for content.
constexpr double kPdfContentBottom =
    OrderPdf::kPageHeight - OrderPdf::kMarginY - kPdfFooterGap - kPdfFooterHeight;
constexpr double kPdfTotalsWidth = 280;
constexpr double kPdfCellPadX = 6;
constexpr double kPdfCellPadY = 5;
// Stands for "no width limit" where a text is measured or drawn on one line and must not wrap.
constexpr double kPdfHuge = 1e6;

// The keys translatedTexts() translates ahead of a build. A key passed to pdfTr must also stand
// here, or a build with ready-made texts has no translation for it.
const char* const kPdfLabels[] = {"pedido",          "mesa",
                                  "endereco",        "atendente",
                                  "data_de_criacao", "produtos",
                                  "produto",         "qtd",
                                  "valor",           "valor_total",
                                  "observacoes",     "subtotal",
                                  "servico",         "couvert",
                                  "desconto",        "entrega",
                                  "pagamentos",      "forma_de_pagamento",
                                  "data_hora",       "total_pago",
                                  "valor_pendente"};

// The labels of the document being built, when they were translated before.
thread_local const QHash<QString, QString>* pdfTTexts = nullptr;

// Looks the key up in the ready-made texts when build has set them, otherwise translates on the
// spot. Texts made by this function are fixed while the blocks are queued, not while they are
// painted.
QString pdfTr(const char* key) {
  const QString name = QLatin1String(key);
  return pdfTTexts ? labelText(*pdfTTexts, name) : Translations::tr(name);
}

QFont pdfFontOf(double size, bool bold = false, bool italic = false, double spacing = 0) {
  QFont font;
  font.setPointSizeF(size);
  font.setBold(bold);
  font.setItalic(italic);
  if (spacing > 0) font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  return font;
}

// A piece of text in a cell or a line: what it says and how it looks.
struct PdfStyled {
  QString text;
  QFont font;
  // The defaults let a caller give just text and font for a left-aligned body text.
  QColor color{kPdfBodyText};
  Qt::Alignment align{Qt::AlignLeft};
};

// A part of the document laid out one under the other. Spaces are dropped
// at the top of a page.
struct PdfBlock {
  double height{};
  bool space{false};
  // Empty for a space. paginate() leaves spaces out of its pages, so the painting loop never calls
  // an empty function.
  std::function<void(QPainter&, double top)> draw;
};

// Collects blocks from top to bottom and later deals them out to pages. The device is borrowed,
// not owned, and has to be the one painted on: with another device's font metrics the measured
// heights and widths would not match the drawn text.
class PdfLayout {
 public:
  explicit PdfLayout(QPaintDevice* device) : device_(device) {}

  // Measures with the same wrap and alignment flags the drawing closures use. The width must also
  // be the one drawn into, or a narrower one, otherwise the text can need more lines than its
  // block has room for.
  double textHeight(const PdfStyled& styled, double width) const {
    return textHeightIn(device_, styled.font, styled.text, width, Qt::TextWordWrap | styled.align);
  }
  double textWidth(const PdfStyled& styled) const {
    return QFontMetricsF(styled.font, device_).horizontalAdvance(styled.text);
  }
  QString elided(const PdfStyled& styled, double width) const {
    return QFontMetricsF(styled.font, device_).elidedText(styled.text, Qt::ElideRight, width);
  }

  void space(double height) { blocks_.push_back(PdfBlock{height, true, {}}); }
  // The closure runs after the section function has returned, so it must capture by value whatever
  // it draws; a reference to a local would dangle.
  void add(double height, std::function<void(QPainter&, double)> draw) {
    blocks_.push_back(PdfBlock{height, false, std::move(draw)});
  }

  // A line of text across `width` from `left`, wrapped.
  void text(PdfStyled styled, double left = 0, double width = kPdfContentWidth) {
    const double height = textHeight(styled, width);
    add(height, [styled, left, width, height](QPainter& painter, double top) {
      painter.setFont(styled.font);
      painter.setPen(styled.color);
      painter.drawText(QRectF(left, top, width, height), Qt::TextWordWrap | styled.align,
                       styled.text);
    });
  }

  // Pages: the blocks of each, from the top of the content.
  std::vector<std::vector<std::pair<const PdfBlock*, double>>> paginate() const {
    // Starts with one page, so even a layout without blocks gives a page that can carry the
    // footer. The result points into blocks_: adding a block afterwards may move the vector's
    // storage and invalidate these pointers.
    std::vector<std::vector<std::pair<const PdfBlock*, double>>> pages(1);
    double y = 0;
    const double room = kPdfContentBottom - OrderPdf::kMarginY;
    for (const PdfBlock& block : blocks_) {
      if (block.space) {
        // A space never opens a page itself. If it pushes y past the end, the next block starts a
        // new page at 0 and the space is not carried over.
        if (y > 0) y += block.height;
        continue;
      }
      // A block moves to the next page whole; it is never split. With 746 points of room and y at
      // 730, a block of 30 would end at 760, so it goes to the top of a new page, while one of 16
      // ends exactly at 746 and stays. The test for y > 0 keeps a block taller than the room from
      // leaving an empty page before it.
      if (y > 0 && y + block.height > room) {
        pages.emplace_back();
        y = 0;
      }
      pages.back().emplace_back(&block, y);
      y += block.height;
    }
    return pages;
  }

 private:
  QPaintDevice* device_;
  std::vector<PdfBlock> blocks_;
};

QString pdfMoneyOf(double value, const OrderPdfInput& input) {
  std::optional<QString> symbol;
  // A blank symbol leaves the optional unset instead of passing an empty text, so that the
  // formatter picks its own.
  if (!input.currencySymbol.trimmed().isEmpty()) symbol = input.currencySymbol.trimmed();
  return CurrencyInputMask::formatDouble(value, false, symbol);
}

// A row of cells with relative widths; each cell wraps in its column, and a
// thin line closes the row.
void pdfTableRow(PdfLayout& layout, const std::vector<double>& widths,
                 const std::vector<PdfStyled>& cells, bool band) {
  // Widths are shares of their sum, not points: 5, 1.2, 1.8 and 2 add up to 10, so the first
  // column takes half the content width. There must be at least as many widths as cells, since
  // columns is indexed by cell.
  double total = 0;
  for (double w : widths) total += w;
  std::vector<double> columns;
  for (double w : widths) columns.push_back(kPdfContentWidth * w / total);
  double height = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    // The tallest wrapped cell sets the height of the whole row. The side padding comes off the
    // column first, so the text is measured at the width it is drawn into below.
    height = std::max(height, layout.textHeight(cells[i], columns[i] - 2 * kPdfCellPadX));
  }
  height += 2 * kPdfCellPadY;
  layout.add(height, [columns, cells, band, height](QPainter& painter, double top) {
    if (band) painter.fillRect(QRectF(0, top, kPdfContentWidth, height), kPdfBand);
    double x = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
      const PdfStyled& cell = cells[i];
      if (!cell.text.isEmpty()) {
        painter.setFont(cell.font);
        painter.setPen(cell.color);
        painter.drawText(QRectF(x + kPdfCellPadX, top + kPdfCellPadY, columns[i] - 2 * kPdfCellPadX,
                                height - 2 * kPdfCellPadY),
                         Qt::TextWordWrap | cell.align | Qt::AlignTop, cell.text);
      }
      // Advances for empty cells too, otherwise the cells after a blank one would slide to the
      // left.
      x += columns[i];
    }
    painter.setPen(QPen(kPdfRuleGrey, 0.4));
    // The line lies on the row's bottom edge and adds nothing to its height, so it meets the top
    // of the next row without a gap.
    painter.drawLine(QPointF(0, top + height), QPointF(kPdfContentWidth, top + height));
  });
}

PdfStyled pdfHeadCell(const char* key, Qt::Alignment align) {
  return PdfStyled{pdfTr(key).toUpper(), pdfFontOf(11, true, false, 0.5), kPdfGrey, align};
}

void pdfSectionTitle(PdfLayout& layout, const char* key) {
  layout.text(PdfStyled{pdfTr(key).toUpper(), pdfFontOf(13, true, false, 1.2), kPdfHeadingBlue});
}

// A label on the left and an amount on the right of a block at the right
// edge.
void pdfTotalsLine(PdfLayout& layout, const QString& label, const QString& amount,
                   const QFont& font, const QColor& color) {
  const double left = kPdfContentWidth - kPdfTotalsWidth;
  const PdfStyled labelText{label, font, color, Qt::AlignLeft};
  const PdfStyled amountText{amount, font, color, Qt::AlignRight};
  // Measured at half the block (140 points) but drawn in boxes of 60 percent (168 points). The
  // narrower measure wraps at least as early, so the height suffices for the label. The two boxes
  // overlap by 56 points in the middle, which lets either a long label or a long amount take more
  // than half.
  const double height = std::max(layout.textHeight(labelText, kPdfTotalsWidth / 2),
                                 layout.textHeight(amountText, kPdfTotalsWidth / 2));
  layout.add(height, [=](QPainter& painter, double top) {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(left, top, kPdfTotalsWidth * 0.6, height),
                     Qt::TextWordWrap | Qt::AlignLeft, label);
    painter.drawText(QRectF(left + kPdfTotalsWidth * 0.4, top, kPdfTotalsWidth * 0.6, height),
                     Qt::AlignRight, amount);
  });
}

void pdfHeader(PdfLayout& layout, const OrderPdfInput& input) {
  if (input.logo && !input.logo->isEmpty()) {
    // Bytes that are no picture leave the logo out; the rest still prints.
    const QImage logo = QImage::fromData(*input.logo);
    if (!logo.isNull() && logo.height() > 0) {
      const double height = 80;
      // The logo is scaled to 80 points high and capped at the content width; the height is then
      // worked out again from the final width to keep the proportions. A picture of 400 x 200
      // becomes 160 x 80. One of 2000 x 200 would be 800 wide, so with 515 points of content it
      // becomes 515 x 51.5.
      const double width = std::min(kPdfContentWidth, logo.width() * height / logo.height());
      const double drawnHeight = width * logo.height() / logo.width();
      // The block keeps its 80 points even when the logo is drawn lower, and the picture is
      // centred in them, so the text below starts at the same place for wide and tall logos.
      layout.add(height, [logo, width, drawnHeight](QPainter& painter, double top) {
        const QRectF target((kPdfContentWidth - width) / 2, top + (80 - drawnHeight) / 2, width,
                            drawnHeight);
        QPainterPath rounded;
        rounded.addRoundedRect(target, 14, 14);
        // The clip to the rounded corners must be undone after the image. Without save and
        // restore, whatever is painted later would be cut to the logo's outline.
        painter.save();
        painter.setClipPath(rounded);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, logo);
        painter.restore();
      });
      layout.space(10);
    }
  }
  layout.text(PdfStyled{input.companyName, pdfFontOf(22, true), kPdfHeadingBlue, Qt::AlignHCenter});
  QStringList contacts;
  for (const std::optional<QString>& contact : {input.companyDocument, input.companyPhone}) {
    // Trimming serves just the test for blank; a contact that is kept prints as it was given.
    if (contact && !contact->trimmed().isEmpty()) contacts << *contact;
  }
  if (!contacts.isEmpty()) {
    layout.space(4);
    layout.text(PdfStyled{contacts.join(QStringLiteral("   |   ")), pdfFontOf(11), kPdfGrey,
                          Qt::AlignHCenter});
  }
  layout.space(14);
  layout.add(1.2, [](QPainter& painter, double top) {
    painter.fillRect(QRectF(0, top, kPdfContentWidth, 1.2), kPdfHeadingBlue);
  });
}

// Sets "label: value" pairs side by side and starts a new row when the next pair does not fit.
// Positions are computed here, before painting, and each row becomes one block, so a page break
// can fall between rows but not inside one.
void pdfOrderMeta(PdfLayout& layout, const Order& order) {
  std::vector<std::pair<QString, QString>> pairs;
  // An order without a name is shown by its id, as in "#123".
  pairs.emplace_back(pdfTr("pedido"), order.name.isEmpty() ? u'#' + order.id : order.name);
  if (!order.tableRef.isEmpty()) pairs.emplace_back(pdfTr("mesa"), order.tableRef);
  if (!order.address.isEmpty()) pairs.emplace_back(pdfTr("endereco"), order.address);
  if (order.attendant && !order.attendant->name.isEmpty()) {
    pairs.emplace_back(pdfTr("atendente"), order.attendant->name);
  }
  pairs.emplace_back(pdfTr("data_de_criacao"),
                     order.eventDate.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));

  struct Placed {
    double x;
    QString label;
    QString value;
    double labelWidth;
  };
  const QFont labelFont = pdfFontOf(12, true);
  const QFont valueFont = pdfFontOf(12);
  std::vector<std::vector<Placed>> rows(1);
  double x = 0;
  for (const auto& [label, value] : pairs) {
    const PdfStyled labelText{label + QStringLiteral(": "), labelFont, kPdfGrey};
    const double labelWidth = layout.textWidth(labelText);
    // A value wider than a whole row is shortened with an ellipsis.
    QString shown = QString(value).replace(u'\n', u' ');
    // Line breaks were replaced by spaces first, because a row is exactly one line high.
    // Shortening to the width left beside the label guarantees that a pair fits at least on a row
    // of its own.
    shown = layout.elided(PdfStyled{shown, valueFont}, kPdfContentWidth - labelWidth);
    const double width = labelWidth + layout.textWidth(PdfStyled{shown, valueFont});
    // With 515 points of content, a first pair of 200 puts x at 224 including the gap. A second
    // pair of 290 ends at 514 and stays; one of 300 would end at 524 and opens a new row. The gap
    // after the last pair does not count, and x > 0 prevents an empty first row.
    if (x > 0 && x + width > kPdfContentWidth) {
      rows.emplace_back();
      x = 0;
    }
    rows.back().push_back(Placed{x, labelText.text, shown, labelWidth});
    x += width + 24;
  }
  // One line's height in the value font, measured on a sample with a capital and a descender,
  // serves for all the rows.
  const double rowHeight = layout.textHeight(PdfStyled{QStringLiteral("Ag"), valueFont}, kPdfHuge);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) layout.space(6);
    const std::vector<Placed> row = rows[i];
    layout.add(rowHeight, [row, labelFont, valueFont, rowHeight](QPainter& painter, double top) {
      for (const Placed& pair : row) {
        painter.setFont(labelFont);
        painter.setPen(kPdfGrey);
        // The extra point is slack over the measured label width. The value still starts at
        // labelWidth, so it does not shift.
        painter.drawText(QRectF(pair.x, top, pair.labelWidth + 1, rowHeight), Qt::AlignLeft,
                         pair.label);
        painter.setFont(valueFont);
        painter.setPen(kPdfBodyText);
        painter.drawText(QRectF(pair.x + pair.labelWidth, top, kPdfHuge, rowHeight), Qt::AlignLeft,
                         pair.value);
      }
    });
  }
}

// Each item gives a main row, followed by a row per option, a row per add-on and one for its
// notes. These are separate blocks, so a long item can continue on the next page; the heading row
// is a single block and is drawn once, at the start of the table.
void pdfItemsTable(PdfLayout& layout, const OrderPdfInput& input) {
  const std::vector<double> widths{5, 1.2, 1.8, 2};
  pdfTableRow(layout, widths,
              {pdfHeadCell("produto", Qt::AlignLeft), pdfHeadCell("qtd", Qt::AlignHCenter),
               pdfHeadCell("valor", Qt::AlignRight), pdfHeadCell("valor_total", Qt::AlignRight)},
              true);
  const QFont bold = pdfFontOf(12, true);
  const QFont regular = pdfFontOf(12);
  const QFont small = pdfFontOf(11);
  const QString blanks(4, u' ');
  for (const OrderItem& item : input.order.items) {
    // The unit price shown includes the options but not the add-ons, which have priced rows of
    // their own. An item of 20 with an option of 3 taken twice shows 26.
    double unit = item.value;
    for (const OrderItemOption& option : item.options) {
      unit += option.extraValue * double(option.amount);
    }
    pdfTableRow(
        layout, widths,
        {PdfStyled{item.name, bold},
         PdfStyled{OrderPdf::_formatAmount(item.amount), regular, kPdfBodyText, Qt::AlignHCenter},
         PdfStyled{pdfMoneyOf(unit, input), regular, kPdfBodyText, Qt::AlignRight},
         PdfStyled{pdfMoneyOf(item.totalItem(), input), bold, kPdfBodyText, Qt::AlignRight}},
        false);
    for (const OrderItemOption& option : item.options) {
      const QString text = option.groupName.isEmpty()
                               ? option.optionName
                               : option.groupName + QStringLiteral(": ") + option.optionName;
      // Shows the extra for one unit of the option, or a dash when there is no positive extra. The
      // total column stays blank because the extras are already in the item's unit price above.
      pdfTableRow(
          layout, widths,
          {PdfStyled{blanks + QStringLiteral("- ") + text, small, kPdfGrey},
           PdfStyled{QString::number(option.amount) + u'x', small, kPdfGrey, Qt::AlignHCenter},
           PdfStyled{
               option.extraValue > 0 ? pdfMoneyOf(option.extraValue, input) : QStringLiteral("-"),
               small, kPdfGrey, Qt::AlignRight},
           PdfStyled{QString(), small}},
          false);
    }
    for (const OrderItemAdditional& addOn : item.additionals) {
      // An add-on's amount is per unit of the item, so its total is multiplied by the item's
      // amount as well: 2 add-ons of 3 on an item ordered twice give 3 * 2 * 2 = 12.
      pdfTableRow(
          layout, widths,
          {PdfStyled{blanks + QStringLiteral("+ ") + addOn.name, small, kPdfGrey},
           PdfStyled{QString::number(addOn.amount) + u'x', small, kPdfGrey, Qt::AlignHCenter},
           PdfStyled{pdfMoneyOf(addOn.value, input), small, kPdfGrey, Qt::AlignRight},
           PdfStyled{pdfMoneyOf(addOn.value * double(addOn.amount) * item.amount, input), small,
                     kPdfGrey, Qt::AlignRight}},
          false);
    }
    const QString notes = item.observations ? item.observations->trimmed() : QString();
    if (!notes.isEmpty()) {
      // The notes wrap inside the first column; the three empty cells keep the row in step with
      // the four widths.
      pdfTableRow(
          layout, widths,
          {PdfStyled{blanks + pdfTr("observacoes") + QStringLiteral(": ") + notes,
                     pdfFontOf(11, false, true), kPdfGrey},
           PdfStyled{QString(), small}, PdfStyled{QString(), small}, PdfStyled{QString(), small}},
          false);
    }
  }
}

// Whole percentages print without decimals, others with two: 10 gives "10" and 12.5 gives "12.50".
QString pdfPercentText(double percentage) {
  if (percentage == std::floor(percentage)) return QString::number(qint64(percentage));
  return QString::number(percentage, 'f', 2);
}

// Charges and discount appear only when above zero, while the subtotal and the total are always
// printed. The total comes from order.total() and is not added up from these lines, so the service
// and couvert formulas here have to stay in step with the order's own.
void pdfTotals(PdfLayout& layout, const OrderPdfInput& input) {
  const Order& order = input.order;
  const QFont font = pdfFontOf(12);
  const double subtotal = order.totalItems();
  pdfTotalsLine(layout, pdfTr("subtotal"), pdfMoneyOf(subtotal, input), font, kPdfBodyText);
  if (order.servicePercentage > 0) {
    // Service is taken on the item subtotal, before the discount: 10 percent on 100 prints 10
    // whatever the discount is.
    pdfTotalsLine(layout,
                  pdfTr("servico") + QStringLiteral(" (") +
                      pdfPercentText(order.servicePercentage) + QStringLiteral("%)"),
                  pdfMoneyOf(subtotal * order.servicePercentage / 100, input), font, kPdfBodyText);
  }
  if (order.peoplesCouvert > 0) {
    pdfTotalsLine(layout,
                  pdfTr("couvert") + QStringLiteral(" (") + QString::number(order.peoplesCouvert) +
                      QStringLiteral(" × ") + pdfMoneyOf(order.couvertValue, input) + u')',
                  pdfMoneyOf(double(order.peoplesCouvert) * order.couvertValue, input), font,
                  kPdfBodyText);
  }
  const double discount = order.resolveDiscountValue();
  if (discount > 0) {
    pdfTotalsLine(layout, pdfTr("desconto"), QStringLiteral("- ") + pdfMoneyOf(discount, input),
                  font, kPdfRed);
  }
  if (order.deliveryValue > 0) {
    pdfTotalsLine(layout, pdfTr("entrega"), pdfMoneyOf(order.deliveryValue, input), font,
                  kPdfBodyText);
  }
  layout.space(6);
  layout.add(0.8, [](QPainter& painter, double top) {
    painter.fillRect(QRectF(kPdfContentWidth - kPdfTotalsWidth, top, kPdfTotalsWidth, 0.8),
                     kPdfRuleGrey);
  });
  layout.space(6);
  pdfTotalsLine(layout, pdfTr("valor_total"), pdfMoneyOf(order.total(), input), pdfFontOf(18, true),
                kPdfHeadingBlue);
}

void pdfPayments(PdfLayout& layout, const OrderPdfInput& input) {
  const Order& order = input.order;
  const std::vector<double> widths{3, 2, 1.6};
  pdfTableRow(layout, widths,
              {pdfHeadCell("forma_de_pagamento", Qt::AlignLeft),
               pdfHeadCell("data_hora", Qt::AlignHCenter), pdfHeadCell("valor", Qt::AlignRight)},
              true);
  const QFont regular = pdfFontOf(12);
  for (const Payment& payment : order.payments) {
    // A payment without a method still gets its row, with a dash in place of the name.
    const QString method = payment.paymentMethod ? payment.paymentMethod->name : QString(u'—');
    double amount = payment.value;
    // The tax is added to the amount shown only for a payment that is not online and whose tax is
    // not flagged for accounting: 100 with a tax of 3 shows 103. In the other cases the plain
    // value is shown.
    if (!payment.isOnline && !payment.taxForAccounting) amount += payment.taxValue;
    pdfTableRow(
        layout, widths,
        {PdfStyled{method, regular},
         PdfStyled{payment.createdAt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                   regular, kPdfBodyText, Qt::AlignHCenter},
         PdfStyled{pdfMoneyOf(amount, input), pdfFontOf(12, true), kPdfBodyText, Qt::AlignRight}},
        false);
  }
  layout.space(10);
  pdfTotalsLine(layout, pdfTr("total_pago"), pdfMoneyOf(order.totalPayd(), input),
                pdfFontOf(12, true), kPdfBodyText);
  const double pending = order.pendingTotal();
  // Less than a cent either way counts as settled, so remainders of floating-point sums do not
  // print a pending line. The absolute value lets a negative balance show too: 0.004 is hidden, -5
  // is printed.
  if (std::fabs(pending) >= 0.01) {
    layout.space(4);
    pdfTotalsLine(layout, pdfTr("valor_pendente"), pdfMoneyOf(pending, input), pdfFontOf(12, true),
                  kPdfRed);
  }
}

}  // namespace

QString OrderPdf::_formatAmount(double quantity) {
  // The bound keeps the conversion to qint64 in range and exact, and the finite test keeps NaN and
  // infinity away from it, since converting those is undefined.
  if (std::isfinite(quantity) && quantity == std::floor(quantity) && std::fabs(quantity) < 1e15) {
    return QString::number(qint64(quantity));
  }
  // Three fixed decimals ensure that a finite number has a point, where the removal of zeros stops
  // at the latest: 1.5 goes from "1.500" to "1.5", and 0.0004 from "0.000" through "0." to "0".
  QString text = QString::number(quantity, 'f', 3);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text;
}

QString OrderPdf::suggestedFileName(qint64 msSinceEpoch) {
  return QStringLiteral("pedido_") + QString::number(msSinceEpoch) + QStringLiteral(".pdf");
}

QHash<QString, QString> OrderPdf::translatedTexts() {
  return translatedLabels(kPdfLabels);
}

QByteArray OrderPdf::build(const OrderPdfInput& input, QString* error) {
  // Sets the label pointer for this thread and clears it on every way out of build, since it
  // refers to the caller's input and must not outlive the call. It has to exist before the first
  // pdfTr, including the one for the document title below. Being per thread, builds on different
  // threads do not disturb each other's labels.
  struct UseTexts {
    explicit UseTexts(const QHash<QString, QString>* texts) {
      pdfTTexts = texts->isEmpty() ? nullptr : texts;
    }
    ~UseTexts() { pdfTTexts = nullptr; }
  } useTexts(&input.texts);
  const auto paint = [&input](QPdfWriter& writer, QPainter& painter) {
    PdfLayout layout(&writer);
    pdfHeader(layout, input);
    layout.space(18);
    pdfOrderMeta(layout, input.order);
    layout.space(18);
    pdfSectionTitle(layout, "produtos");
    layout.space(6);
    pdfItemsTable(layout, input);
    layout.space(18);
    pdfTotals(layout, input);
    if (!input.order.payments.empty()) {
      layout.space(22);
      pdfSectionTitle(layout, "pagamentos");
      layout.space(6);
      pdfPayments(layout, input);
    }
    // Comes after the last section has been queued, because the pages hold pointers to the
    // layout's blocks. Having the full list before painting is also what lets the first footer
    // already name the number of pages.
    const auto pages = layout.paginate();

    // Read once before the loop, so the footers of a document agree to the second.
    const QString printedAt = nowFrom(input.clock).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QFont footerFont = pdfFontOf(9);
    // The same height paginate() fills, counted from the painter's origin. The footer starts 12
    // points below it and ends on the bottom margin, so blocks that keep within the room never
    // touch it.
    const double contentHeight = kPdfContentBottom - kMarginY;
    for (size_t page = 0; page < pages.size(); ++page) {
      // The writer already stands on its first page when painting begins; a call for page 0 would
      // leave a blank sheet in front.
      if (page > 0) writer.newPage();
      // The painter's origin is the content area's corner.
      for (const auto& [block, top] : pages[page]) block->draw(painter, top);
      painter.setFont(footerFont);
      painter.setPen(kPdfGrey);
      painter.drawText(QRectF(0, contentHeight + kPdfFooterGap, kPdfContentWidth, kPdfFooterHeight),
                       Qt::AlignRight | Qt::AlignTop,
                       printedAt + QStringLiteral("   ") + QString::number(page + 1) + u'/' +
                           QString::number(pages.size()));
    }
  };
  return buildA4Pdf(QMarginsF(kMarginX, kMarginY, kMarginX, kMarginY),
                    pdfTr("pedido") + u' ' + input.order.name, QPainter::Antialiasing, paint,
                    error);
}

}  // namespace zunaro
