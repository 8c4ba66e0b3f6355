#pragma once

// What the order documents share beyond the frame: labels, styles, the
// company title and the failure rule around a document's body. Internal to
// the order documents.
#include <QString>
#include <QStringList>

#include <exception>

#include "translations/translations.h"
#include "utils/date_utils_app.h"
#include "utils/print/esc_pos.h"
#include "utils/print/order_print_format.h"
#include "utils/print/print_context.h"
#include "utils/print/print_text.h"

namespace zunaro::order_document_parts {

// A translated label as printed.
inline QString documentLabel(const char* key) {
  return PrintText::cleaned(Translations::tr(QString::fromLatin1(key)));
}

inline PosStyles restyled(PosStyles style, bool bold, PosAlign align) {
  style.bold = bold;
  style.align = align;
  return style;
}

inline PosStyles plainStyle(PosAlign align = PosAlign::left, bool bold = false) {
  return PosStyles{bold, align, 1, 1, std::nullopt};
}

inline QString printedAt(const PrintContext& context) {
  return DateUtilsApp::currentDate(QStringLiteral("dd/MM/yyyy HH:mm:ss"), context.clock);
}

// The company's name, or the brand's when nobody is signed in.
inline QString companyTitle(const PrintContext& context, const QString& fallback) {
  return PrintText::cleaned(context.company ? context.company->name : fallback);
}

// Builds a document: the opening bytes, the body, and the failure rule (a
// body that throws, or a printer without CP1252, gives empty bytes and one
// error toast). The body writes its own closing bytes.
template <class Body>
PrintDocument buildDocument(const PosCodeTables& profile, bool kitchen, Body body) {
  PrintDocument document;
  QString failure;
  try {
    EscPos pos(profile);
    if (!OrderPrintFormat::_initPrinter(pos, &failure)) {
      document.errorToasts << OrderPrintFormat::documentFailureToast(failure, kitchen);
      return document;
    }
    body(pos, document);
    document.bytes = pos.take();
    return document;
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  document.bytes.clear();
  document.errorToasts << OrderPrintFormat::documentFailureToast(failure, kitchen);
  return document;
}

}  // namespace zunaro::order_document_parts
