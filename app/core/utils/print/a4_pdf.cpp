#include "utils/print/a4_pdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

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
    painter.end();
  }
  return bytes;
}

}  // namespace zunaro
