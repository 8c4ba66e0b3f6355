/*
 * Supplies the common frame of the A4 documents, built in memory around a caller's `paint`
 * function, with text measuring and label lookup beside it. translatedLabels() is meant to run
 * first, so that labelText() finds its texts without translating.
 */
#include "utils/print/a4_pdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "translations/translations.h"

namespace zunaro {

QByteArray buildA4Pdf(const QMarginsF& margins, const QString& title, QPainter::RenderHint hint,
                      const std::function<void(QPdfWriter& writer, QPainter& painter)>& paint,
                      QString* error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(72);  // one device unit per point
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Point));
    writer.setCreator(QStringLiteral("Zunaro Pedidos"));
    if (!title.isEmpty()) writer.setTitle(title);
    QPainter painter;
    if (!painter.begin(&writer)) {
      if (error) *error = QStringLiteral("não foi possível criar o PDF");
      return {};
    }
    painter.setRenderHint(hint);
    paint(writer, painter);
    // Ending the painter completes the PDF; until then `bytes` holds only part of a document. The
    // block also destroys the writer before the buffer it writes to.
    painter.end();
  }
  return bytes;
}

double textHeightIn(QPaintDevice* device, const QFont& font, const QString& text, double width,
                    int flags) {
  // Measured against `device`, so the height comes in that device's units: points for a writer set
  // up by buildA4Pdf().
  const QFontMetricsF metrics(font, device);
  if (text.isEmpty()) return metrics.height();
  // Tall enough for any text: only the width bounds the layout.
  constexpr double kUnbounded = 1e6;
  return metrics.boundingRect(QRectF(0, 0, width, kUnbounded), flags, text).height();
}

QHash<QString, QString> translatedLabels(std::span<const char* const> keys) {
  QHash<QString, QString> texts;
  for (const char* key : keys) {
    texts.insert(QLatin1String(key), Translations::tr(QLatin1String(key)));
  }
  return texts;
}

QString labelText(const QHash<QString, QString>& texts, const QString& key) {
  const auto found = texts.constFind(key);
  // The fallback translates on the calling thread, so a document built away from the UI thread
  // should have its keys listed in translatedLabels() beforehand.
  return found != texts.cend() ? *found : Translations::tr(key);
}

}  // namespace zunaro
