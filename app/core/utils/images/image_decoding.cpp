/*
 * Decodes encoded pictures under a pixel limit and re-encodes them for upload. The size in the
 * header is checked before any pixel is read, and a smaller decode size is set on the reader where
 * one will do. White background and scaling are plain image-to-image steps, which changedPng wraps
 * with decoding and PNG encoding, while prepareForUpload chains both around a single encoding.
 * Failures come back as a null image or no value.
 */
#include "utils/images/image_decoding.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <cmath>

#include "utils/logging/log_categories.h"

namespace zunaro {

namespace {

// Reads an image from bytes, guessing the format from the content.
struct BytesReader {
  explicit BytesReader(const QByteArray& bytes) {
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    reader.setDevice(&buffer);
    reader.setDecideFormatFromContent(true);
  }
  // The reader keeps a plain pointer to the buffer. Members are destroyed in reverse order, so the
  // buffer must be declared first to outlive it.
  QBuffer buffer;
  QImageReader reader;
};

bool tooManyPixels(QSize size) {
  // Widened before multiplying: 100,000 x 100,000 is 10,000,000,000, which overflows a 32-bit int.
  // An unknown size passes here, so callers cannot rely on this check alone before decoding.
  return size.isValid() && qint64(size.width()) * size.height() > ImageDecoding::kMaxPixels;
}

}  // namespace

QImage ImageDecoding::decode(const QByteArray& bytes, QString* error) {
  // A default QSize counts as empty, so coverSize returns the full size and nothing is scaled.
  return decodeToCover(bytes, QSize(), error);
}

QSize ImageDecoding::coverSize(QSize size, QSize box) {
  if (box.isEmpty() || size.isEmpty()) return size;
  // For 4000 x 3000 and a 120 x 120 box this gives 160 x 120: the shorter side fits and the longer
  // one overhangs.
  const QSize covering = size.scaled(box, Qt::KeepAspectRatioByExpanding);
  // Never enlarges: 100 x 50 would need 240 x 120 to cover that box, so it keeps its own size.
  if (covering.width() >= size.width() || covering.height() >= size.height()) return size;
  return covering.expandedTo(QSize(1, 1));
}

QImage ImageDecoding::decodeToCover(const QByteArray& bytes, QSize box, QString* error) {
  auto fail = [error](const QString& reason) {
    if (error) *error = reason;
    return QImage();
  };
  if (bytes.isEmpty()) return fail(QStringLiteral("no bytes"));
  BytesReader from(bytes);
  QImageReader& reader = from.reader;
  const QSize size = reader.size();
  if (tooManyPixels(size)) {
    return fail(QStringLiteral("image too large: %1 x %2").arg(size.width()).arg(size.height()));
  }
  if (size.isValid()) {
    const QSize target = coverSize(size, box);
    if (target != size) reader.setScaledSize(target);
  }
  QImage image;
  if (!reader.read(&image) || image.isNull()) return fail(reader.errorString());
  // Catches formats whose header gave no size, where the first check had nothing to measure.
  if (tooManyPixels(image.size())) {
    return fail(QStringLiteral("image too large"));
  }
  return image;
}

QSize ImageDecoding::compressedSize(QSize size) {
  if (size.width() <= kMaxUploadSide && size.height() <= kMaxUploadSide) return size;
  // 4000 x 3000 has ratio 1.33 and becomes 800 x 600; 3000 x 4000 has 0.75 and becomes 600 x 800.
  // A square takes the last return and gets 800 on both sides.
  const double ratio = double(size.width()) / double(size.height());
  if (ratio > 1) {
    return {kMaxUploadSide, int(std::lround(kMaxUploadSide / ratio))};
  }
  return {int(std::lround(kMaxUploadSide * ratio)), kMaxUploadSide};
}

QByteArray ImageDecoding::encodePng(const QImage& image) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  // An empty array stands for failure, which callers turn into no value.
  if (!image.save(&buffer, "PNG")) return {};
  return out;
}

namespace {

QImage overWhite(const QImage& image) {
  QImage out(image.size(), QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels, so the fill must come before painting.
  out.fill(Qt::white);
  QPainter painter(&out);
  painter.drawImage(0, 0, image);
  painter.end();
  return out;
}

QImage scaledForUpload(const QImage& image) {
  const QSize target = ImageDecoding::compressedSize(image.size());
  return target == image.size()
             ? image
             : image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

std::optional<QByteArray> ImageDecoding::prepareForUpload(const QByteArray& bytes) {
  BytesReader from(bytes);
  QImageReader& reader = from.reader;
  const QSize size = reader.size();
  if (tooManyPixels(size)) {
    qCWarning(lcUi) << "prepareForUpload: image too large:" << size;
    return std::nullopt;
  }
  // A JPEG (never transparent) is decoded straight at the upload size: the
  // decoder's own scaling plus smooth filtering, several times faster than
  // decoding every pixel of a camera photo first.
  const bool jpeg = reader.format() == "jpeg" || reader.format() == "jpg";
  // Without a size in the header no target can be computed, so the picture is decoded whole and
  // scaled further down.
  if (jpeg && size.isValid()) {
    const QSize target = compressedSize(size);
    if (target != size) reader.setScaledSize(target);
  }
  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    qCWarning(lcUi) << "prepareForUpload:" << reader.errorString();
    return std::nullopt;
  }
  // Flattening comes before scaling, so smooth filtering blends edge pixels with white and not
  // with the hidden colour of transparent ones.
  if (image.hasAlphaChannel()) image = overWhite(image);
  // A JPEG already decoded at its target passes through unscaled, since compressedSize leaves 800
  // x 600 as it is.
  QByteArray png = encodePng(scaledForUpload(image));
  if (png.isEmpty()) return std::nullopt;
  return png;
}

namespace {

// The PNG of the decoded bytes changed by `change`; nothing, with a warning
// naming `caller`, when they do not decode.
std::optional<QByteArray> changedPng(const QByteArray& bytes, const char* caller,
                                     QImage (*change)(const QImage&)) {
  QString error;
  const QImage image = ImageDecoding::decode(bytes, &error);
  if (image.isNull()) {
    qCWarning(lcUi) << caller << error;
    return std::nullopt;
  }
  QByteArray png = ImageDecoding::encodePng(change(image));
  if (png.isEmpty()) return std::nullopt;
  return png;
}

}  // namespace

std::optional<QByteArray> ImageDecoding::addWhiteBackground(const QByteArray& bytes) {
  return changedPng(bytes, "addWhiteBackground:", overWhite);
}

std::optional<QByteArray> ImageDecoding::compressImage(const std::optional<QByteArray>& bytes) {
  if (!bytes) return std::nullopt;
  return changedPng(*bytes, "compressImage:", scaledForUpload);
}

}  // namespace zunaro

namespace zunaro {

bool ImageDecoding::isJpeg(const QByteArray& bytes) {
  // Looks at the first three bytes only, so a true answer does not mean the picture decodes.
  return bytes.startsWith(QByteArray("\xFF\xD8\xFF", 3));
}

std::optional<QByteArray> ImageDecoding::toJpeg(const QByteArray& bytes, QString* error) {
  // decode() has already written the reason to `error` when the image is null.
  const QImage image = decode(bytes, error);
  if (image.isNull()) return std::nullopt;
  // JPEG has no alpha: what is transparent shows white, as the prepared
  // uploads do.
  const QImage opaque = overWhite(image);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  if (!opaque.save(&buffer, "JPEG", 90)) {
    if (error) *error = QStringLiteral("JPEG não gerado");
    return std::nullopt;
  }
  return out;
}

}  // namespace zunaro
