/*
 * Draws a sales summary as an A4 PDF: a centred heading block, then rows with a label on the left
 * and its value on the right. SalesReportPdf::build gives buildA4Pdf a callback that passes one
 * SalesPdfPen first to the header and then to the figures; the pen's cursor is the shared record
 * of how far the page is filled. The figures arrive as text in input.sections, the shape
 * salesSummarySections returns, so nothing is calculated or formatted as money while drawing.
 * Labels come from the input's map, which translatedTexts can fill beforehand.
 */
#include "utils/print/sales_report_pdf.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

#include "utils/print/a4_pdf.h"

namespace zunaro {
namespace {

// The darker grey is for the lines under the title, the lighter one for the rule below each row,
// and the band fills alternate rows.
const QColor kSalesPdfGrey(100, 100, 100);
const QColor kSalesPdfRuleGrey(200, 200, 200);
const QColor kSalesPdfBand(240, 244, 249);

// Drawing starts at 0 inside the margins, so the usable area is the page less both margins: 96
// points across and 88 down.
constexpr double kSalesPdfContentWidth = SalesReportPdf::kPageWidth - 2 * SalesReportPdf::kMarginX;
constexpr double kSalesPdfContentHeight =
    SalesReportPdf::kPageHeight - 2 * SalesReportPdf::kMarginY;
// Padding applies on both sides, so text gets 16 points less than its column and a row is 12
// points taller than its text.
constexpr double kSalesPdfCellPadX = 8;
constexpr double kSalesPdfCellPadY = 6;
// The value column takes at most this share of the row; past it the
// values' font shrinks, down to the smallest size, and then they wrap.
constexpr double kSalesPdfValueShare = 0.6;
// Sizes in points. Main and regular values shrink by the same factor, so when regular values reach
// 6 the main ones stand at 7.5.
constexpr double kSalesPdfSmallestValue = 6;
constexpr double kSalesPdfRegularValue = 12;
constexpr double kSalesPdfMainValue = 15;

// Holds each label key used by the header and by salesSummarySections. A key added there belongs
// here too, or translatedTexts will not carry it and its translation is left to the build.
const char* const kSalesPdfLabels[] = {"relatorio_de_vendas",
                                       "periodo",
                                       "data",
                                       "usuario",
                                       "valor_bruto",
                                       "valor_pago",
                                       "pedidos",
                                       "valor_em_aberto",
                                       "descontos",
                                       "taxa_maquininha",
                                       "taxa_paga_cliente",
                                       "porcentagem_do_servico",
                                       "couvert_artistico",
                                       "taxas_online",
                                       "valor_delivery",
                                       "valor_retirada",
                                       "mesaFixa",
                                       "valor_consumo_local",
                                       "valor_do_frete"};

QString salesPdfText(const SalesReportPdfInput& input, const QString& key) {
  return labelText(input.texts, key);
}

QFont salesPdfFont(double size, bool bold = false) {
  QFont font;
  font.setPointSizeF(size);
  font.setBold(bold);
  // Without ligatures: a reader searching the file for "fixa" must find
  // it, not a single "ﬁ" glyph.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

// Draws from the top of the content area down, and starts a new page when
// the next piece does not fit on this one.
class SalesPdfPen {
 public:
  SalesPdfPen(QPdfWriter& writer, QPainter& painter) : writer_(writer), painter_(painter) {}

  // Measures against the writer, the device that is drawn on, so the heights match the printed
  // text. Callers must pass the same font, width and flags here as to drawText.
  double height(const QString& text, const QFont& font, double width, int flags) const {
    return textHeightIn(&writer_, font, text, width, flags);
  }
  double width(const QString& text, const QFont& font) const {
    return QFontMetricsF(font, &writer_).horizontalAdvance(text);
  }

  // Room for `needed` points below the cursor, on this page or the next.
  double take(double needed) {
    // At the top of a page the check is skipped: a piece taller than a whole page would not fit on
    // the next one either and would only leave a blank page behind.
    if (y_ > 0 && y_ + needed > kSalesPdfContentHeight) {
      writer_.newPage();
      y_ = 0;
    }
    const double top = y_;
    y_ += needed;
    return top;
  }
  void space(double points) {
    // Gaps are dropped at the top of a page. They never start a new page themselves; the next
    // take() sees the advanced cursor and does that.
    if (y_ > 0) y_ += points;
  }

  // A text across the page, wrapped between words.
  void line(const QString& text, const QFont& font, const QColor& color, Qt::Alignment align) {
    // Measuring and drawing share these flags, so the reserved height is the one the wrapped text
    // needs.
    const int flags = int(align) | Qt::TextWordWrap;
    const double h = height(text, font, kSalesPdfContentWidth, flags);
    const double top = take(h);
    painter_.setFont(font);
    painter_.setPen(color);
    painter_.drawText(QRectF(0, top, kSalesPdfContentWidth, h), flags, text);
  }

  QPainter& painter() { return painter_; }

 private:
  // Held by reference: the writer and the painter must outlive the pen.
  QPdfWriter& writer_;
  QPainter& painter_;
  // Points used on the current page, counted from the top margin; take() moves it before the
  // caller draws, so callers use the returned top.
  double y_{0};
};

// The largest font size, from `size` down, at which `text` fits `room`.
double salesPdfFittingSize(const SalesPdfPen& pen, const QString& text, double size,
                           double smallest, double room, bool bold) {
  while (size > smallest && pen.width(text, salesPdfFont(size, bold)) > room) size -= 0.5;
  // Steps of 0.5 can overshoot the limit, as from 12.3 to 11.8 with a smallest of 12, so the
  // result is clamped. Text may still be too wide at that size; the caller has to wrap it.
  return std::max(size, smallest);
}

// Prints from top to bottom: company, title, period, time and user, then a thick rule. A blank
// company or user leaves out its line together with the gap after it.
void salesPdfHeader(SalesPdfPen& pen, const SalesReportPdfInput& input,
                    const PrintContext& context) {
  QString company;
  if (context.company) {
    // The user's company is consulted only when the context has no company at all; a company with
    // a blank name does not fall back to it.
    company = context.company->name;
  } else if (context.user) {
    company = context.user->company.name;
  }
  company = company.trimmed();
  if (!company.isEmpty()) {
    // A long name shrinks from 20 points to no less than 12, and past that pen.line wraps it.
    const double size =
        salesPdfFittingSize(pen, company, 20, 12, kSalesPdfContentWidth, /*bold=*/true);
    pen.line(company, salesPdfFont(size, true), kPdfHeadingBlue, Qt::AlignHCenter);
    pen.space(6);
  }
  pen.line(salesPdfText(input, QStringLiteral("relatorio_de_vendas")), salesPdfFont(16, true),
           kPdfBodyText, Qt::AlignHCenter);
  pen.space(12);

  const QFont meta = salesPdfFont(11);
  auto metaLine = [&](const char* key, const QString& value) {
    pen.line(salesPdfText(input, QLatin1String(key)) + QStringLiteral(": ") + value, meta,
             kSalesPdfGrey, Qt::AlignHCenter);
    pen.space(3);
  };
  metaLine("periodo", SalesReportPdf::periodText(input.periodStart, input.periodEnd));
  metaLine("data", nowFrom(context.clock).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  const QString user = context.user ? context.user->name.trimmed() : QString();
  if (!user.isEmpty()) metaLine("usuario", user);

  pen.space(12);
  // The rule takes its thickness from the pen like any other piece, so it moves to the next page
  // if needed and the figures start below it.
  const double top = pen.take(1.2);
  pen.painter().fillRect(QRectF(0, top, kSalesPdfContentWidth, 1.2), kPdfHeadingBlue);
}

// The fonts of the figure rows: one value column for the whole document,
// as wide as its widest value, whose font shrinks when that is too wide.
struct SalesPdfColumns {
  QFont mainLabel;
  QFont mainValue;
  QFont label;
  QFont value;
  double valueWidth{};
};

// Picks one scale for all sections so that the values line up in a single column. It starts at 1
// and drops by 0.05 until the widest value fits, which takes regular values from 12 points to
// 11.4, then 10.8, and at the lowest to 6.
SalesPdfColumns salesPdfColumns(const SalesPdfPen& pen, const SalesReportPdfInput& input) {
  // Cell padding comes off the 60% share here and is added back to valueWidth below, so the column
  // never exceeds that share and labels keep at least 40% of the row.
  const double room = kSalesPdfContentWidth * kSalesPdfValueShare - 2 * kSalesPdfCellPadX;
  const double smallest = kSalesPdfSmallestValue / kSalesPdfRegularValue;
  auto sizeOf = [](qsizetype section, double scale) {
    return (section == 0 ? kSalesPdfMainValue : kSalesPdfRegularValue) * scale;
  };
  // A value that does not fit even in the smallest type wraps; it does not
  // make every other value small.
  bool wraps = false;
  auto widest = [&](double scale) {
    double widestValue = 0;
    for (qsizetype i = 0; i < input.sections.size(); ++i) {
      for (const SalesSummaryFigureText& figure : input.sections[i].figures) {
        // Tested at the smallest scale whatever the current one is: a value too wide even there is
        // left out of the maximum, so the values that remain are sure to fit by the time the loop
        // ends.
        if (pen.width(figure.value, salesPdfFont(sizeOf(i, smallest), true)) > room) {
          wraps = true;
          continue;
        }
        widestValue =
            std::max(widestValue, pen.width(figure.value, salesPdfFont(sizeOf(i, scale), true)));
      }
    }
    return widestValue;
  };
  double scale = 1;
  double widestValue = widest(scale);
  while (widestValue > room && scale > smallest) {
    // The clamp keeps the last step from going below the smallest scale, which also ends the loop.
    scale = std::max(scale - 0.05, smallest);
    widestValue = widest(scale);
  }
  SalesPdfColumns columns;
  columns.mainLabel = salesPdfFont(13, true);
  columns.mainValue = salesPdfFont(sizeOf(0, scale), true);
  columns.label = salesPdfFont(12);
  // Any section other than 0 gives the regular size, so this holds even when the input has one
  // section or none.
  columns.value = salesPdfFont(sizeOf(1, scale), true);
  // Once a value has to wrap, the column takes all the allowed room, so that it breaks into as few
  // lines as possible.
  columns.valueWidth = (wraps ? room : std::min(widestValue, room)) + 2 * kSalesPdfCellPadX;
  return columns;
}

// Measures both cells, reserves the taller one plus padding, and only then draws, so a row is
// never split between two pages.
void salesPdfRow(SalesPdfPen& pen, const QString& label, const QString& value,
                 const QFont& labelFont, const QFont& valueFont, const QColor& valueColor,
                 double valueWidth, bool band) {
  const double labelWidth = kSalesPdfContentWidth - valueWidth;
  const int labelFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
  // A long amount may have no space to break at, so values can wrap at any character, while labels
  // wrap between words.
  const int valueFlags = Qt::AlignRight | Qt::AlignVCenter | Qt::TextWrapAnywhere;
  const double innerLabel = labelWidth - 2 * kSalesPdfCellPadX;
  const double innerValue = valueWidth - 2 * kSalesPdfCellPadX;
  const double height = std::max(pen.height(label, labelFont, innerLabel, labelFlags),
                                 pen.height(value, valueFont, innerValue, valueFlags)) +
                        2 * kSalesPdfCellPadY;
  const double top = pen.take(height);
  QPainter& painter = pen.painter();
  // The band goes first because it would otherwise cover the text.
  if (band) painter.fillRect(QRectF(0, top, kSalesPdfContentWidth, height), kSalesPdfBand);
  painter.setFont(labelFont);
  painter.setPen(kPdfBodyText);
  painter.drawText(QRectF(kSalesPdfCellPadX, top + kSalesPdfCellPadY, innerLabel,
                          height - 2 * kSalesPdfCellPadY),
                   labelFlags, label);
  painter.setFont(valueFont);
  painter.setPen(valueColor);
  painter.drawText(QRectF(labelWidth + kSalesPdfCellPadX, top + kSalesPdfCellPadY, innerValue,
                          height - 2 * kSalesPdfCellPadY),
                   valueFlags, value);
  painter.setPen(QPen(kSalesPdfRuleGrey, 0.5));
  painter.drawLine(QPointF(0, top + height), QPointF(kSalesPdfContentWidth, top + height));
}

// The first section is the main one by position, whether or not it has a title; it gets larger
// fonts and blue values. Row counting restarts in each section, so the first row of every group
// has a band.
void salesPdfFigures(SalesPdfPen& pen, const SalesReportPdfInput& input) {
  const SalesPdfColumns columns = salesPdfColumns(pen, input);
  for (qsizetype i = 0; i < input.sections.size(); ++i) {
    const SalesSummarySection& section = input.sections[i];
    const bool main = i == 0;
    pen.space(main ? 16 : 20);
    if (!section.title.isEmpty()) {
      pen.line(section.title, salesPdfFont(13, true), kPdfHeadingBlue, Qt::AlignLeft);
      pen.space(6);
    }
    for (qsizetype row = 0; row < section.figures.size(); ++row) {
      const SalesSummaryFigureText& figure = section.figures[row];
      salesPdfRow(pen, salesPdfText(input, figure.labelKey), figure.value,
                  main ? columns.mainLabel : columns.label,
                  main ? columns.mainValue : columns.value, main ? kPdfHeadingBlue : kPdfBodyText,
                  columns.valueWidth, row % 2 == 0);
    }
  }
}

}  // namespace

// The order matters: salesPdfFigures treats the first entry as the main figures. `money` is called
// before this returns and must hold a callable. Two pairs are easy to swap: deliveryValue is shown
// under "valor_delivery" and deliveryTax under "valor_do_frete". valueService is printed as money
// although its key speaks of a percentage.
QList<SalesSummarySection> salesSummarySections(const SalesReportFigures& f,
                                                const std::function<QString(double)>& money) {
  auto figure = [](const char* key, QString value) {
    return SalesSummaryFigureText{QLatin1String(key), std::move(value)};
  };
  return {SalesSummarySection{QString(),
                              {figure("valor_bruto", money(f.valueTotal)),
                               figure("valor_pago", money(f.paidValue))}},
          // The three titles are the screen's own, shown as written.
          SalesSummarySection{QStringLiteral("Informações Gerais"),
                              {figure("pedidos", QString::number(f.totalOrders)),
                               figure("valor_em_aberto", money(f.pendingValue))}},
          SalesSummarySection{
              QStringLiteral("Descontos e Taxas"),
              {figure("descontos", money(f.discount)),
               figure("taxa_maquininha", money(f.taxMachineValue)),
               figure("taxa_paga_cliente", money(f.taxCustomerValue)),
               figure("porcentagem_do_servico", money(f.valueService)),
               figure("couvert_artistico", money(f.couvertValue)),
               figure("taxas_online",
                      f.hasPendingOnlineFees ? QString(QChar(0x2014)) : money(f.onlineFeesValue))}},
          SalesSummarySection{QStringLiteral("Tipos de Atendimento"),
                              {figure("valor_delivery", money(f.deliveryValue)),
                               figure("valor_retirada", money(f.withdrawalValue)),
                               figure("mesaFixa", money(f.fixedTableValue)),
                               figure("valor_consumo_local", money(f.localValue)),
                               figure("valor_do_frete", money(f.deliveryTax))}}};
}

QHash<QString, QString> SalesReportPdf::translatedTexts() {
  return translatedLabels(kSalesPdfLabels);
}

// Each end is parsed on its own, so one unreadable text does not affect the other: "abc" stays
// "abc" while "16/12/2026 23:59:59" loses its seconds.
QString SalesReportPdf::periodText(const QString& start, const QString& end) {
  auto shown = [](const QString& text) {
    const QDateTime at =
        QDateTime::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return at.isValid() ? at.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : text.trimmed();
  };
  return shown(start) + QStringLiteral(" – ") + shown(end);
}

QByteArray SalesReportPdf::build(const SalesReportPdfInput& input, const PrintContext& context,
                                 QString* error) {
  return buildA4Pdf(
      QMarginsF(kMarginX, kMarginY, kMarginX, kMarginY),
      salesPdfText(input, QStringLiteral("relatorio_de_vendas")) + QStringLiteral(" ") +
          periodText(input.periodStart, input.periodEnd),
      QPainter::Antialiasing,
      [&](QPdfWriter& writer, QPainter& painter) {
        // The pen is made inside the callback, so each build starts with the cursor at 0. The
        // header must run first, as the cursor only moves down the page.
        SalesPdfPen pen(writer, painter);
        salesPdfHeader(pen, input, context);
        salesPdfFigures(pen, input);
      },
      error);
}

}  // namespace zunaro
