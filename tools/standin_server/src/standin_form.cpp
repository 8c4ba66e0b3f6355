/*
 * Splits a multipart/form-data body into its parts, giving each its name, file name, content type
 * and raw bytes. formParts takes the boundary from the Content-Type header and walks the body from
 * one delimiter to the next, with dispositionValue reading the parameters of each part's header.
 * Another content type or a missing boundary gives an empty list.
 */
#include <QRegularExpression>

#include "standin_request.h"

namespace standin {
namespace {

// The value of `key="..."` (or unquoted) in a Content-Disposition line.
QByteArray dispositionValue(const QByteArray& line, const QByteArray& key, bool* found) {
  // The leading semicolon keeps `name` from matching inside `filename`. Backslash escapes in a
  // quoted value are returned as sent.
  static const QRegularExpression pattern(
      QStringLiteral(R"re(;\s*([A-Za-z*]+)\s*=\s*(?:"((?:[^"\\]|\\.)*)"|([^;]*)))re"));
  auto it = pattern.globalMatch(QString::fromUtf8(line));
  while (it.hasNext()) {
    const auto match = it.next();
    // `key` must be given in lower case.
    if (match.captured(1).toUtf8().toLower() != key) continue;
    *found = true;
    // A quoted empty value still counts as captured, so `filename=""` is found and marks a file.
    return (match.hasCaptured(2) ? match.captured(2) : match.captured(3).trimmed()).toUtf8();
  }
  *found = false;
  return {};
}

}  // namespace

QList<StandinFormPart> StandinRequest::formParts() const {
  const QByteArray type = header("Content-Type");
  if (!type.toLower().startsWith("multipart/form-data")) return {};
  const qsizetype at = type.indexOf("boundary=");
  if (at < 0) return {};
  QByteArray boundary = type.mid(at + 9);
  if (const qsizetype end = boundary.indexOf(';'); end >= 0) boundary.truncate(end);
  boundary = boundary.trimmed();
  if (boundary.startsWith('"') && boundary.endsWith('"')) boundary = boundary.mid(1).chopped(1);
  const QByteArray delimiter = "--" + boundary;

  QList<StandinFormPart> parts;
  qsizetype pos = body.indexOf(delimiter);
  while (pos >= 0) {
    pos += delimiter.size();
    if (body.mid(pos, 2) == "--") break;  // the closing delimiter
    if (body.mid(pos, 2) == "\r\n") pos += 2;
    // The line break before a delimiter belongs to the delimiter, so it is left out of the value.
    // A part with no delimiter after it is dropped.
    const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
    if (next < 0) break;
    const QByteArray part = body.mid(pos, next - pos);
    const qsizetype headEnd = part.indexOf("\r\n\r\n");
    if (headEnd >= 0) {
      StandinFormPart out;
      for (const QByteArray& line : part.left(headEnd).split('\n')) {
        const QByteArray clean = line.trimmed();
        const QByteArray lower = clean.toLower();
        if (lower.startsWith("content-disposition:")) {
          bool found = false;
          out.name = dispositionValue(clean, "name", &found);
          // Overwrites `found` from the name lookup: having a filename is what makes a part a
          // file.
          const QByteArray fileName = dispositionValue(clean, "filename", &found);
          out.isFile = found;
          out.fileName = QString::fromUtf8(fileName);
        } else if (lower.startsWith("content-type:")) {
          out.contentType = clean.mid(13).trimmed();
        }
      }
      out.value = part.mid(headEnd + 4);
      parts.append(out);
    }
    // Skips the line break and lands on the delimiter itself, which the loop then steps over.
    pos = next + 2;
  }
  return parts;
}

}  // namespace standin
