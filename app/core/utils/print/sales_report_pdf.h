#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

#include "utils/print/a4_pdf.h"
#include "utils/print/print_context.h"
#include "utils/print/report_printouts.h"

namespace zunaro {

// One figure of the sales summary: its label key and its value as the
// screen shows it.
struct SalesSummaryFigureText {
  QString labelKey;
  QString value;
};

// A group of figures as the screen groups them; the first group, the two
// main figures, has no title.
struct SalesSummarySection {
  QString title;
  QList<SalesSummaryFigureText> figures;
};

// The summary's figures in the screen's order and groups: money through
// `money`, the order count as a plain number, and "—" for online fees that
// are not final yet. The screen's cards and the PDF both read this, so
// paper never shows a figure the screen does not.
QList<SalesSummarySection> salesSummarySections(const SalesReportFigures& figures,
                                                const std::function<QString(double)>& money);

// What the sales summary's PDF shows besides the session's names.
struct SalesReportPdfInput {
  // Values already formatted (made on the UI thread, where the money
  // format reads the company's currency).
  QList<SalesSummarySection> sections;
  // The period the figures were searched for, as the filter holds it
  // ("dd/MM/yyyy HH:mm:ss").
  QString periodStart;
  QString periodEnd;
  // The labels already translated (translatedTexts()), for a build away
  // from the UI thread; a key missing here is translated while building.
  QHash<QString, QString> texts;
};

// The sales summary as a one-page A4 document drawn as text: the company,
// the title, the period, the time it was made and the user, then every
// figure as its label and its whole value. A value never runs past the page:
// the value column is as wide as the widest value, its font shrinks when
// that is too wide, and a value that still does not fit wraps.
// Pure: company, user and time come from the context.
class SalesReportPdf {
 public:
  static constexpr double kPageWidth = kA4WidthPoints;
  static constexpr double kPageHeight = kA4HeightPoints;
  static constexpr double kMarginX = 48;
  static constexpr double kMarginY = 44;

  // The bytes, or empty bytes with the reason in `error`.
  static QByteArray build(const SalesReportPdfInput& input, const PrintContext& context,
                          QString* error = nullptr);
  // Every label of the document in the current language.
  static QHash<QString, QString> translatedTexts();
  // "01/12/2026 00:00 – 16/12/2026 23:59": the filter's texts without their
  // seconds; a text that is no date is shown as it is.
  static QString periodText(const QString& start, const QString& end);
};

}  // namespace zunaro
