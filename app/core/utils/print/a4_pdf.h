#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QPainter>
#include <QString>

#include <functional>

class QPdfWriter;

namespace zunaro {

// The one set-up of every A4 document the app writes: portrait, measured in
// points (one device unit a point), `margins` on the sides, "Zunaro Pedidos"
// as its creator and `title` when one is given. `paint` draws with the
// painter's origin at the content area's corner and may start new pages on
// the writer. Answers the file's bytes, or nothing with `error` set when the
// painter could not start.
[[nodiscard]] QByteArray buildA4Pdf(
    const QMarginsF& margins, const QString& title, QPainter::RenderHint hint,
    const std::function<void(QPdfWriter& writer, QPainter& painter)>& paint,
    QString* error = nullptr);

}  // namespace zunaro
