#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace zunaro {

// Picture preparation without widgets: decoding with a size limit, the white
// background and the 800-pixel rule of photo uploads. Pure functions, safe to
// run off the UI thread.
class ImageDecoding {
 public:
  // Larger pictures are refused before their pixels are allocated (a photo of
  // 8,000 × 6,000 passes; a crafted header announcing 100,000² does not).
  static constexpr qint64 kMaxPixels = 50'000'000;
  // The longer side of a prepared upload.
  static constexpr int kMaxUploadSide = 800;

  // The first frame of the encoded bytes, or a null image with the reason in
  // error (not a picture, truncated, too large).
  static QImage decode(const QByteArray& bytes, QString* error = nullptr);
  // The same, decoded straight at the smallest size that still covers `box`
  // with the picture's proportions (never enlarged): a 5,600 × 5,600 PNG
  // shown in a 120-pixel tile costs 120 × 120 pixels, not 125 MB. The
  // readers of PNG and JPEG scale while reading, so the full-size pixels
  // never exist at once. An empty box decodes the whole picture.
  static QImage decodeToCover(const QByteArray& bytes, QSize box, QString* error = nullptr);
  // The size a picture of `size` is decoded at to cover `box`.
  static QSize coverSize(QSize size, QSize box);

  // The size a picture of `size` is scaled down to: unchanged when neither
  // side exceeds 800; otherwise the longer side becomes 800 and the other
  // follows the ratio, rounded to the nearest integer.
  static QSize compressedSize(QSize size);

  // The picture painted over an opaque white rectangle of its own size, as
  // PNG; none when the bytes are no picture.
  static std::optional<QByteArray> addWhiteBackground(const QByteArray& bytes);
  // The picture scaled down by compressedSize with smooth filtering, as PNG;
  // none for none or when the bytes are no picture.
  static std::optional<QByteArray> compressImage(const std::optional<QByteArray>& bytes);

  // Both steps of an upload's preparation on the decoded picture, encoded
  // once: the same pixels as compressImage(addWhiteBackground(bytes)) without
  // a full-size PNG in between (a 4,000 × 3,000 photo costs seconds there).
  static std::optional<QByteArray> prepareForUpload(const QByteArray& bytes);

  static QByteArray encodePng(const QImage& image);
  // The picture as a JPEG file (quality 90, transparency over white); none
  // when the bytes are no picture.
  static std::optional<QByteArray> toJpeg(const QByteArray& bytes, QString* error = nullptr);
  // Whether the bytes begin as a JPEG file does.
  static bool isJpeg(const QByteArray& bytes);
};

}  // namespace zunaro
