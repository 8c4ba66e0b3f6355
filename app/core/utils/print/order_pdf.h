#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

#include "models/order.h"
#include "utils/print/a4_pdf.h"
#include "utils/clock.h"

namespace zunaro {

// What the order PDF shows beside the order.
struct OrderPdfInput {
  // Shown only when set and not empty (the company prints them).
  std::optional<QString> companyDocument;
  std::optional<QString> companyPhone;
  QString companyName;
  // Blank: the formatting locale's own symbol.
  QString currencySymbol;
  // The logo's image bytes; bytes that are no picture are left out.
  std::optional<QByteArray> logo;
  Order order;
  // The time written in every page's footer.
  Clock clock;
  // The labels already translated (translatedTexts()), for a build away
  // from the UI thread; empty: translated while building.
  QHash<QString, QString> texts;
};

// One order as an A4 PDF: company header, order details, items, totals and
// payments, flowing over as many pages as needed, each page ending with the
// time of printing and "page/pages". Pure: the bytes, or empty bytes with
// the reason in `error`.
class OrderPdf {
 public:
  static constexpr double kPageWidth = kA4WidthPoints;
  static constexpr double kPageHeight = kA4HeightPoints;
  static constexpr double kMarginX = 40;
  static constexpr double kMarginY = 36;

  static QByteArray build(const OrderPdfInput& input, QString* error = nullptr);
  // Every label of the document in the current language.
  static QHash<QString, QString> translatedTexts();

  // A quantity: whole without decimals, else up to three decimals with a
  // point and no trailing zeros (1.5, 0.125).
  static QString _formatAmount(double quantity);
  // "pedido_<ms>.pdf".
  static QString suggestedFileName(qint64 msSinceEpoch);
};

}  // namespace zunaro
