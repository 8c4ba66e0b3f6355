#pragma once

#include <QString>

namespace zunaro {

// A name that can only ever name one file inside the folder the user chose,
// on Windows and on Linux: no path separator, no drive or stream colon, no
// character Windows refuses (`<>:"|?*`), no control character, no trailing
// dot or space (Windows drops them), no device name (CON, NUL, COM1 …, with
// or without an extension), at most 200 characters with the extension kept.
// What is replaced becomes "_"; a name left empty or made of dots becomes
// `fallback`.
QString safeFileName(const QString& name, const QString& fallback = QStringLiteral("arquivo"));

// The name proposed for an order's PDF without its ".pdf":
// "pedido_<milliseconds since 1970>". Never built from the order's own name,
// which may hold anything ("Mesa 1/2").
QString orderPdfBaseName(qint64 millisecondsSinceEpoch);

}  // namespace zunaro
