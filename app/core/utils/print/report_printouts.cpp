/*
 * Builds the printed reports of a business, from the cash register summary to the sales figures,
 * as ESC/POS bytes with the error toasts that go with them. Each generate method hands a callback
 * to `reportDocument`, which creates a `ReportWriter`, prints the head, runs the callback and ends
 * with a cut, all inside `reportGuarded`. Lines of a label and a figure are laid out as strings
 * for the printer's width, then written in the body style. Failures have two levels: a
 * `ReportLineError` caught by a formatter costs one line, while an exception that reaches the
 * guard costs the document. Both add to the same list of toasts.
 */
#include "utils/print/report_printouts.h"

#include <QDateTime>

#include <cmath>
#include <exception>
#include <functional>
#include <stdexcept>

#include "translations/translations.h"
#include "utils/number_text.h"
#include "utils/print/order_print_format.h"
#include "utils/print/print_text.h"

namespace zunaro {
namespace {

// Figures below this count as absent where a line or a section depends on
// them.
constexpr double kReportPresent = 0.005;
// Beyond this a figure has no whole-number or two-decimal text worth
// printing.
constexpr double kReportLargestFigure = 1e15;

// Half a cent is the limit because amounts print with two decimals: 0.004 would show as 0,00 and
// counts as absent, 0.005 counts as present. Negative figures and NaN fail the comparison too, so
// they count as absent.
bool reportPresent(double figure) {
  return figure >= kReportPresent;
}

QString reportTr(const char* key) {
  return Translations::tr(QLatin1String(key));
}

// For text that goes straight to the paper. Labels that a formatter will clean itself are fetched
// with `reportTr` instead.
QString reportCleanedTr(const char* key) {
  return PrintText::cleaned(reportTr(key));
}

QString reportErroImpressao() {
  return reportCleanedTr("erro_impressao");
}

// A line formatter's failure: told once, and the line prints empty.
QString reportLineFailure(QStringList* errors, const QString& input, const QString& why) {
  // `errors` may be null, and then the failure is silent. The empty string returned is what the
  // formatter gives back as its line, so the report goes on with a blank line in that place.
  if (errors) errors->append(reportErroImpressao() + u' ' + input + QStringLiteral("\n ") + why);
  return {};
}

QString reportNoRoom(int room) {
  return QStringLiteral("Espaço insuficiente na linha (%1 caracteres)").arg(room);
}

// Marks a failure that concerns one line only. The formatters catch this type and nothing wider,
// so any other exception passes through them to `reportGuarded`. The message travels as UTF-8,
// written by `toStdString` and read back with `fromUtf8`, which keeps its accents.
class ReportLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Has to run before a figure is converted to an integer: `std::llround` and the cast to `qint64`
// have no defined result for NaN, infinity or a value out of range. Anything below the limit of
// 1e15 fits in 64 bits.
void reportCheckFigure(double figure) {
  if (!std::isfinite(figure) || std::fabs(figure) >= kReportLargestFigure) {
    throw ReportLineError("valor inválido");
  }
}

// Halves round away from zero: 2.5 gives "3" and -2.5 gives "-3".
QString reportWholeText(double figure) {
  reportCheckFigure(figure);
  return QString::number(std::llround(figure));
}

// Stock may be fractional, so it is not rounded: 12.0 prints as "12" and 2.5 as "2.5", with a
// point, unlike the comma of the money texts.
QString reportStockText(double stock) {
  reportCheckFigure(stock);
  if (stock == std::floor(stock)) return QString::number(qint64(stock));
  return QString::number(stock, 'g', QLocale::FloatingPointShortest);
}

// A name cut to fill `room` exactly, ending in "...".
void reportCutName(QString& name, int room) {
  if (name.size() <= room) return;
  // The dots alone need three characters. A name that already fits has returned above, so a
  // two-letter name in a room of 2 is fine while a longer one fails the line.
  if (room < 3) throw ReportLineError(reportNoRoom(room).toStdString());
  name = name.left(room - 3) + QStringLiteral("...");
}

// A row of a product printout: the name padded with dots to its room, then
// each figure padded on the left with two dots. With `wrap` a name longer
// than the whole width gives its first `width` characters as a line of its
// own.
QString reportProductRow(int width, bool wrap, const QString& name, const QStringList& figures) {
  // Cleaning comes first because it can change the length, and the room is counted in printed
  // characters. With a width of 48 and the figures "3" and "R$ 45,00", the room is 48 - 3 - 10 =
  // 35, and the finished row is again 48 wide.
  QString rest = PrintText::cleaned(name);
  int room = width;
  for (const QString& figure : figures) room -= int(figure.size()) + 2;
  if (room < 0) throw ReportLineError(reportNoRoom(room).toStdString());
  QString ownLine;
  // Wrapping needs a name longer than the full width, not just longer than its room. With width 48
  // and room 35, a name of 60 prints 48 characters and then the other 12 beside the figures, while
  // a name of 40 is cut to 32 and "...". What remains after the first line can still be cut.
  if (wrap && rest.size() > room && rest.size() > width) {
    ownLine = rest.left(width);
    rest = rest.mid(width);
  }
  reportCutName(rest, room);
  QString row = rest.leftJustified(room, u'.');
  for (const QString& figure : figures) row += QStringLiteral("..") + figure;
  return ownLine.isEmpty() ? row : ownLine + u'\n' + row;
}

// Reading the screens' rows: a missing value takes its default, a value of
// another kind fails the document.
QString reportRowText(const QVariantMap& row, const QString& key) {
  const auto found = row.constFind(key);
  if (found == row.cend() || !found->isValid() || found->isNull()) return {};
  // A plain `std::runtime_error`, not a `ReportLineError`: a row of the wrong shape must stop the
  // document instead of printing as an empty line.
  if (found->typeId() != QMetaType::QString) {
    throw std::runtime_error(QStringLiteral("\"%1\" não é um texto").arg(key).toStdString());
  }
  return found->toString();
}

double reportRowNumber(const QVariantMap& row, const QString& key) {
  const auto found = row.constFind(key);
  if (found == row.cend() || !found->isValid() || found->isNull()) return 0.0;
  switch (found->typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return found->toDouble();
    default:
      throw std::runtime_error(QStringLiteral("\"%1\" não é um número").arg(key).toStdString());
  }
}

// One document being written: the generator, the body style, the width and
// the line errors, with the frame's helpers.
class ReportWriter {
 public:
  ReportWriter(const Printer& printer, const PosCodeTables& profile, QStringList* errors)
      : pos_(profile),
        body_(ReportPrintouts::getFontSize(printer)),
        width_(ReportPrintouts::lineWidth(printer)),
        errors_(errors) {
    // The table is chosen before anything is written, since the layout relies on CP1252 codes,
    // such as the dash in the sales report. A profile without it throws here, and the guard turns
    // that into a toast.
    if (!pos_.setGlobalCodeTable(QStringLiteral("CP1252"))) {
      throw std::runtime_error("A impressora não tem a tabela de caracteres CP1252");
    }
  }

  int width() const { return width_; }
  QStringList* errors() const { return errors_; }

  // One line in the body style; a text holding line feeds prints as
  // several lines.
  void line(const QString& text, PosAlign align = PosAlign::left, bool bold = false) {
    // A copy, so that the alignment and bold of one line do not carry over to the next.
    PosStyles style = body_;
    style.align = align;
    style.bold = bold;
    if (!text.contains(u'\n')) {
      pos_.text(text, style);
      return;
    }
    // Product rows arrive with a line feed inside when a long name has taken a line of its own.
    // Each part is written separately with the same style.
    for (const QString& part : text.split(u'\n')) pos_.text(part, style);
  }
  void blank() { line(QString()); }
  void divider(QChar sign = u'-') { line(QString(width_, sign), PosAlign::center); }
  // A divider with a blank line on each side.
  void ruled(QChar sign = u'-') {
    blank();
    divider(sign);
    blank();
  }
  // Bold column titles over a divider.
  void columnTitles(const QString& titles) {
    line(titles, PosAlign::left, true);
    divider();
    blank();
  }
  void sectionTitle(const char* key, QChar sign = u'-') {
    ruled(sign);
    line(reportCleanedTr(key), PosAlign::center, true);
    blank();
  }
  // Takes the label as it stands, for names that come from data. The formatter cleans it and
  // reports a failure to this writer's error list.
  void value(const QString& label, double amount, bool bold = false) {
    line(ReportPrintouts::formatSingleLineValue(label, width_, amount, errors_), PosAlign::left,
         bold);
  }
  // A string literal picks this overload, so it is looked up as a translation key. Text that must
  // not be translated has to be passed as a `QString`.
  void value(const char* key, double amount, bool bold = false) {
    value(reportTr(key), amount, bold);
  }
  void count(const char* key, const QString& count, bool bold = false) {
    line(ReportPrintouts::countLine(reportTr(key), count, width_), PosAlign::left, bold);
  }

  // The company name, whatever the printer's font settings say.
  void companyName(const QString& name) {
    pos_.text(PrintText::cleaned(name),
              PosStyles{true, PosAlign::center, 2, 2, PosFontType::fontA});
  }
  // Title, date and user, centred.
  void head(const QString& companyName, const char* title, const QString& userName,
            const QDateTime& now) {
    // `this->` is needed because the parameter hides the method of the same name.
    this->companyName(companyName);
    line(reportCleanedTr(title), PosAlign::center, true);
    blank();
    line(reportCleanedTr("data") + QStringLiteral(": ") +
             now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
         PosAlign::center);
    line(reportCleanedTr("usuario") + QStringLiteral(": ") + PrintText::cleaned(userName),
         PosAlign::center);
  }

  // The last call on a writer: the cut must follow all the text, and the bytes are taken only
  // after it.
  QByteArray finish() {
    pos_.cut();
    return pos_.take();
  }

 private:
  EscPos pos_;
  PosStyles body_;
  int width_;
  QStringList* errors_;
};

// The document's guard: any failure drops the partial document and is told.
PrintDocument reportGuarded(const std::function<QByteArray(QStringList*)>& build) {
  PrintDocument document;
  try {
    // The formatters add to the document's own list while `build` runs, so their toasts survive a
    // later failure and stand before the final one. Line errors alone leave the bytes in place,
    // and the document still counts as built.
    document.bytes = build(&document.errorToasts);
  } catch (const std::exception& error) {
    document.bytes.clear();
    document.errorToasts.append(reportErroImpressao() + QStringLiteral("\n ") +
                                QString::fromUtf8(error.what()));
  }
  return document;
}

// A report on `printer`: its head with `title`, then what `body` writes.
PrintDocument reportDocument(const Printer& printer, const PosCodeTables& profile,
                             const QString& companyName, const char* title, const QString& userName,
                             const PrintContext& context,
                             const std::function<void(ReportWriter&)>& body) {
  // The writer is created inside the guarded callback because its constructor can throw. Capturing
  // by reference works since `reportGuarded` runs the callback before it returns.
  return reportGuarded([&](QStringList* errors) {
    ReportWriter out(printer, profile, errors);
    out.head(companyName, title, userName, nowFrom(context.clock));
    body(out);
    return out.finish();
  });
}

// Without a configuration this is false, and long product names are cut instead of wrapped.
bool reportFullNames(const PrintContext& context) {
  const Configuration* config = context.config();
  return config && config->printFullProductName;
}

// 1234.5 gives "R$ 1234,50" and -3 gives "R$ -3,00". `QString::number` ignores the locale and
// writes no thousands separator, so the one point to replace is the decimal one.
QString reportMoneyOrThrow(double amount) {
  reportCheckFigure(amount);
  QString text = QString::number(amount, 'f', 2);
  text.replace(u'.', u',');
  return QStringLiteral("R$ ") + text;
}

}  // namespace

QString ReportPrintouts::printModel(const Printer& printer) {
  return OrderPrintFormat::printModel(printer);
}

PosStyles ReportPrintouts::getFontSize(const Printer& printer) {
  return OrderPrintFormat::getFontSize(printer);
}

// Depends on both the font and the paper, so a change of either moves the room that names and
// labels get. `ReportWriter` reads it once, in its constructor.
int ReportPrintouts::lineWidth(const Printer& printer) {
  return OrderPrintFormat::lineSize(getFontSize(printer), OrderPrintFormat::is80mm(printer));
}

// For callers without an error list: a figure that cannot be printed gives a dash instead of an
// exception or a toast.
QString ReportPrintouts::moneyText(double amount) {
  try {
    return reportMoneyOrThrow(amount);
  } catch (const ReportLineError&) {
    return QStringLiteral("R$ -");
  }
}

QString ReportPrintouts::formatSingleLineValue(const QString& label, int width, double amount,
                                               QStringList* errors) {
  try {
    QString text = PrintText::cleaned(label);
    const QString money = reportMoneyOrThrow(amount);
    // The two extra characters become the dots before the amount. With a width of 32 and 50.0, the
    // money text takes 8, the field 10 and the label's room is 22, so a label of 5 is followed by
    // 17 dots and then the field's 2.
    const int field = int(money.size()) + 2;
    const int room = width - field;
    if (room < 0) throw ReportLineError(reportNoRoom(room).toStdString());
    reportCutName(text, room);
    return text.leftJustified(room, u'.') + money.rightJustified(field, u'.');
  } catch (const ReportLineError& error) {
    return reportLineFailure(errors, label, QString::fromUtf8(error.what()));
  }
}

QString ReportPrintouts::countLine(const QString& label, const QString& count, int width) {
  // With a width of 32 and the count "7" the label gets 29 characters, then two dots and the
  // figure. Only the label is cleaned, so `count` must already be printable text. Nothing is cut
  // here: `leftJustified` pads a short label but leaves a longer one whole.
  const int room = width - int(count.size()) - 2;
  return PrintText::cleaned(label).leftJustified(room, u'.') +
         count.rightJustified(count.size() + 2, u'.');
}

QString ReportPrintouts::formatSingleLineBestSeller(int width, bool wrap, const QString& name,
                                                    double amount, double value,
                                                    QStringList* errors) {
  try {
    // Either figure can fail the whole row, so a valid amount is not printed beside an invalid
    // value. The toast carries the name as it was given, before cleaning.
    return reportProductRow(width, wrap, name,
                            {reportWholeText(amount), reportMoneyOrThrow(value)});
  } catch (const ReportLineError& error) {
    return reportLineFailure(errors, name, QString::fromUtf8(error.what()));
  }
}

QString ReportPrintouts::formatSingleLineStock(int width, bool wrap, const QString& name,
                                               double stock, QStringList* errors) {
  try {
    return reportProductRow(width, wrap, name, {reportStockText(stock)});
  } catch (const ReportLineError& error) {
    return reportLineFailure(errors, name, QString::fromUtf8(error.what()));
  }
}

PrintDocument ReportPrintouts::generateCashRegisterReport(
    const QString& companyName, const Printer& printer,
    const std::optional<CashRegister>& cashRegister, const CashRegisterSummary& summary,
    const QString& userName, const PrintContext& context, const PosCodeTables& profile) {
  return reportDocument(
      printer, profile, companyName, "resumo_do_caixa", userName, context, [&](ReportWriter& out) {
        // Both flags imply that `cashRegister` holds a value, which is what allows the
        // dereferences below, including those in the closing section.
        const bool opened = cashRegister && cashRegister->openedAt;
        const bool closed = cashRegister && cashRegister->closedAt;
        const auto shiftLine = [&](const char* key, const QDateTime& at,
                                   const std::optional<CashRegisterUserRef>& who) {
          // The stored moment is converted to local time before it is formatted. The name is added
          // only when the reference exists and is not empty, so no line ends in a lone dash.
          QString text = reportCleanedTr(key) + QStringLiteral(": ") +
                         at.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
          if (who && !who->name.isEmpty())
            text += QStringLiteral(" - ") + PrintText::cleaned(who->name);
          out.line(text, PosAlign::center);
        };
        if (opened || closed) out.blank();
        if (opened) shiftLine("abertura", *cashRegister->openedAt, cashRegister->openedBy);
        if (closed) shiftLine("fechamento", *cashRegister->closedAt, cashRegister->closedBy);

        out.sectionTitle("total");
        out.value("total_vendido", summary.cashSales + summary.otherSales, true);
        out.count("total_de_pedidos", QString::number(summary.totalOrders()));
        out.value("ticket_medio", summary.averageTicket());

        out.sectionTitle("movimentacoes_do_turno");
        out.value("fundo_de_caixa", summary.openingAmount);
        out.value("vendas_em_dinheiro", summary.cashSales);
        out.value("outras_vendas", summary.otherSales);
        out.value("total_recebido", summary.totalReceived, true);
        out.value("valor_em_aberto", summary.openAmount);
        // The total or the count decides whether the line appears, but the amount printed is the
        // pending part. The line can therefore read R$ 0,00.
        if (reportPresent(summary.credit.total) || summary.credit.count != 0) {
          out.value("vendido_em_fiado", summary.credit.pending);
        }
        out.value("entradas", summary.deposits);
        out.value("saidas", summary.withdrawals);
        // Presence decides here, not size, so an adjustment of zero still prints.
        if (summary.closingAdjustment) {
          out.value("ajuste_de_fechamento", summary.closingAdjustment->amount);
        }

        // One present fee is enough to open the section, and each line then tests its own figure.
        // The net revenue closes the section whenever it opens; with no fees at all it is left
        // out.
        if (reportPresent(summary.clientTaxCharged) || reportPresent(summary.companyAbsorbedTax) ||
            reportPresent(summary.onlineFees.total)) {
          out.sectionTitle("taxas_de_cartao");
          if (reportPresent(summary.clientTaxCharged)) {
            out.value("cobrada_do_cliente", summary.clientTaxCharged);
          }
          if (reportPresent(summary.companyAbsorbedTax)) {
            out.value("custo_da_maquininha", summary.companyAbsorbedTax);
          }
          if (reportPresent(summary.onlineFees.total)) {
            out.value("custo_pagamento_online", summary.onlineFees.total);
          }
          out.value("receita_liquida", summary.netRevenue, true);
        }

        if (reportPresent(summary.productCost)) {
          out.sectionTitle("resultado_do_turno");
          out.value("receita_liquida", summary.netRevenue);
          // Negated so that it reads as a deduction: a cost of 120 prints as "R$ -120,00". The
          // result on the next line comes from the summary and is not worked out here.
          out.value("custo_dos_produtos", -summary.productCost);
          out.value("liquido_real", summary.realNetRevenue, true);
        }

        const CashRegisterSummaryFees& fees = summary.fees;
        // The same four tests guard the section and its lines, so a title never stands over
        // nothing. A fee added below must also join this condition.
        if (reportPresent(fees.serviceFee) || reportPresent(fees.deliveryFee) ||
            reportPresent(fees.couvert) || reportPresent(fees.discount)) {
          out.sectionTitle("taxas_e_descontos");
          if (reportPresent(fees.serviceFee)) out.value("taxa_de_servico", fees.serviceFee);
          if (reportPresent(fees.deliveryFee)) out.value("valor_delivery", fees.deliveryFee);
          if (reportPresent(fees.couvert)) out.value("couvert_artistico", fees.couvert);
          if (reportPresent(fees.discount)) out.value("desconto", fees.discount);
        }

        if (!summary.paymentMethods.empty()) {
          out.sectionTitle("vendas_por_forma_pagamento");
          for (const CashRegisterSummaryPaymentMethod& method : summary.paymentMethods) {
            // The label is built as a `QString` and so is not translated. A method with 12
            // payments prints its name followed by " (12)", then the total.
            out.value(method.name + QStringLiteral(" (") + QString::number(method.count) + u')',
                      method.total);
          }
        }

        if (closed) {
          out.sectionTitle("fechamento");
          // Each amount is optional on its own, so a closed register may show some of the three or
          // none under the title.
          if (cashRegister->expectedAmount)
            out.value("saldo_esperado", *cashRegister->expectedAmount);
          if (cashRegister->countedAmount) out.value("valor_contado", *cashRegister->countedAmount);
          if (cashRegister->difference) out.value("diferenca", *cashRegister->difference, true);
        }

        out.ruled();
      });
}

PrintDocument ReportPrintouts::generateBestSellerReport(const QString& companyName,
                                                        const Printer& printer, const Rows& rows,
                                                        const QString& userName, double totalAmount,
                                                        double totalValue,
                                                        const PrintContext& context,
                                                        const PosCodeTables& profile) {
  return reportDocument(
      printer, profile, companyName, "produtos_mais_vendidos", userName, context,
      [&](ReportWriter& out) {
        out.ruled();
        const bool paper80mm = OrderPrintFormat::is80mm(printer);
        // Title columns are fixed by the paper, not taken from `out.width()`: 30 + 6 + 12 = 48
        // characters on 80 mm and 14 + 6 + 12 = 32 otherwise. The rows below do follow the width.
        out.columnTitles(reportCleanedTr("produto").leftJustified(paper80mm ? 30 : 14) +
                         reportCleanedTr("qtd").rightJustified(6) +
                         reportCleanedTr("valor").rightJustified(12));
        const bool wrap = reportFullNames(context);
        const QString nameKey = QStringLiteral("name");
        const QString amountKey = QStringLiteral("amount");
        const QString valueKey = QStringLiteral("value");
        for (const QVariantMap& row : rows) {
          // Read outside the formatter's own handling, so a value of the wrong type ends the
          // report. A missing name gives a row of dots before its figures, and a missing number
          // counts as 0.
          const QString name = reportRowText(row, nameKey);
          out.line(formatSingleLineBestSeller(out.width(), wrap, name,
                                              reportRowNumber(row, amountKey),
                                              reportRowNumber(row, valueKey), out.errors()));
        }
        out.ruled();
        out.line(reportCleanedTr("total"), PosAlign::left, true);
        out.count("total_produtos", QString::number(rows.size()), true);
        QString amountText;
        // This total is formatted without one of the line formatters, so its failure is caught
        // here. Otherwise one invalid total would reach the guard and discard the rows already
        // written.
        try {
          amountText = reportWholeText(totalAmount);
        } catch (const ReportLineError& error) {
          amountText = reportLineFailure(out.errors(), reportTr("quantidade_total"),
                                         QString::fromUtf8(error.what()));
        }
        out.count("quantidade_total", amountText, true);
        out.value("valor_total", totalValue, true);
        out.blank();
      });
}

PrintDocument ReportPrintouts::generateLowStockReport(const QString& companyName,
                                                      const Printer& printer, const Rows& rows,
                                                      const QString& userName,
                                                      const PrintContext& context,
                                                      const PosCodeTables& profile) {
  return reportDocument(
      printer, profile, companyName, "estoque_baixo", userName, context, [&](ReportWriter& out) {
        out.ruled();
        const bool paper80mm = OrderPrintFormat::is80mm(printer);
        // Two columns, with the quantity again 6 wide: 42 + 6 = 48 on 80 mm paper and 26 + 6 = 32
        // otherwise.
        out.columnTitles(reportCleanedTr("produto").leftJustified(paper80mm ? 42 : 26) +
                         reportCleanedTr("qtd").rightJustified(6));
        const bool wrap = reportFullNames(context);
        const QString nameKey = QStringLiteral("name");
        const QString stockKey = QStringLiteral("stock");
        for (const QVariantMap& row : rows) {
          const QString name = reportRowText(row, nameKey);
          out.line(formatSingleLineStock(out.width(), wrap, name, reportRowNumber(row, stockKey),
                                         out.errors()));
        }
        out.ruled();
        out.count("total_produtos", QString::number(rows.size()), true);
        out.blank();
      });
}

PrintDocument ReportPrintouts::generatePaymentPerMethodReport(
    const QString& companyName, const Rows& rows, const Printer& printer, qint64 totalCount,
    const QString& userName, double totalValue, const PrintContext& context,
    const PosCodeTables& profile) {
  return reportDocument(
      printer, profile, companyName, "total_por_forma_de_pagamento", userName, context,
      [&](ReportWriter& out) {
        out.sectionTitle("total", u'=');
        // Both totals are the caller's figures and are not summed from `rows`, so the caller has
        // to keep them in step.
        out.count("pagamentos", QString::number(totalCount), true);
        out.value("valor_bruto", totalValue, true);
        out.sectionTitle("formas_de_pagamento", u'=');
        const QString nameKey = QStringLiteral("name");
        const QString valueKey = QStringLiteral("value");
        const QString countKey = QStringLiteral("count");
        const QString percentageKey = QStringLiteral("percentage");
        const QString percentual = QStringLiteral("Percentual");
        for (const QVariantMap& row : rows) {
          const QString name = reportRowText(row, nameKey);
          const double value = reportRowNumber(row, valueKey);
          const double count = reportRowNumber(row, countKey);
          const double percentage = reportRowNumber(row, percentageKey);
          out.line(
              name.isEmpty() ? reportCleanedTr("metodo_nao_informado") : PrintText::cleaned(name),
              PosAlign::left, true);
          out.value("valor", value);
          QString countText;
          QString percentText;
          // One block covers both figures, and the count goes first. An invalid count leaves both
          // texts empty, while an invalid percentage leaves only its own empty. The string
          // returned by `reportLineFailure` is dropped because only the toast is wanted; the two
          // lines still print.
          try {
            countText = reportWholeText(count);
            reportCheckFigure(percentage);
            percentText = NumberText::fixedPercent(percentage, 2);
          } catch (const ReportLineError& error) {
            reportLineFailure(out.errors(), name, QString::fromUtf8(error.what()));
          }
          out.count("quantidade", countText);
          // Written as it stands: neither translated nor cleaned.
          out.line(percentual.leftJustified(out.width() - int(percentText.size()) - 2, u'.') +
                   percentText.rightJustified(percentText.size() + 2, u'.'));
          out.blank();
        }
        out.divider();
        out.blank();
      });
}

PrintDocument ReportPrintouts::generateSalesReport(const QString& companyName,
                                                   const Printer& printer, const QString& userName,
                                                   const SalesReportFigures& figures,
                                                   const PrintContext& context,
                                                   const PosCodeTables& profile) {
  return reportDocument(
      printer, profile, companyName, "relatorio_de_vendas", userName, context,
      [&](ReportWriter& out) {
        out.sectionTitle("total");
        out.value("valor_bruto", figures.valueTotal, true);
        out.value("valor_pago", figures.paidValue, true);
        out.blank();
        out.count("pedidos", QString::number(figures.totalOrders));
        out.value("valor_em_aberto", figures.pendingValue);

        out.sectionTitle("descontos_e_taxas");
        out.value("descontos", figures.discount);
        out.value("taxa_maquininha", figures.taxMachineValue);
        out.value("taxa_paga_cliente", figures.taxCustomerValue);
        if (figures.hasPendingOnlineFees) {
          // Not known yet: a dot and a dash where the amount goes (the dash is
          // CP1252's 0x97, written by the layout itself).
          out.line(reportCleanedTr("taxas_online").leftJustified(out.width() - 2, u'.') + u'.' +
                   QChar(0x97));
        } else {
          // Reached only when no online fee is pending, so an amount of zero here is printed as a
          // figure and not as the dash.
          out.value("taxas_online", figures.onlineFeesValue);
        }
        out.value("porcentagem_do_servico", figures.valueService);
        out.value("couvert_artistico", figures.couvertValue);

        out.sectionTitle("tipos_de_atendimento");
        out.value("valor_delivery", figures.deliveryValue);
        out.value("valor_retirada", figures.withdrawalValue);
        out.value("mesaFixa", figures.fixedTableValue);
        out.value("valor_consumo_local", figures.localValue);
        out.value("valor_do_frete", figures.deliveryTax);
        out.ruled();
      });
}

}  // namespace zunaro
