#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QMarginsF>
#include <QPainter>
#include <QString>

#include <functional>
#include <span>

class QFont;
class QPaintDevice;
class QPdfWriter;

namespace zunaro {

// The documents' heading blue and body text.
inline const QColor kPdfHeadingBlue{30, 72, 123};
inline const QColor kPdfBodyText{33, 33, 33};

// An A4 page in points.
inline constexpr double kA4WidthPoints = 595.28;
inline constexpr double kA4HeightPoints = 841.89;

// The labels `keys` in the current language, made on the UI thread for a
// document built away from it.
QHash<QString, QString> translatedLabels(std::span<const char* const> keys);
// The text of `key` among `texts`; a key missing there is translated now.
QString labelText(const QHash<QString, QString>& texts, const QString& key);

// The height of `text` in `font` on `device`, laid out `width` wide with the
// text `flags` (wrapping among them); one line's height for no text.
double textHeightIn(QPaintDevice* device, const QFont& font, const QString& text, double width,
                    int flags);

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
