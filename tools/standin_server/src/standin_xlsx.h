#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace standin {

// A small but real .xlsx file: one sheet whose first row is `header` and
// whose other rows are `rows`, every cell an inline text, packed in an
// uncompressed zip. What the server's exports answer.
QByteArray buildXlsx(const QStringList& header, const QList<QStringList>& rows);

}  // namespace standin
