#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

namespace zunaro {

class EscPos;
class Printer;

// The company logo on a receipt: a black-and-white picture sized for the
// paper, sent as the kind of picture the printer's transport suits.
class ReceiptLogo {
 public:
  // Logo bytes above this are left out of the receipt.
  static constexpr qsizetype kMaxBytes = 16384;

  // The dots a picture of `source` pixels is printed in: 360 wide on 80 mm
  // paper (200 on 58 mm) at the picture's ratio, the height rounded; a
  // height above 336 (220) becomes that, and the width follows the ratio,
  // lowered to a multiple of 8 and at least 8. Empty when no dot is left.
  static QSize fittedSize(QSize source, bool paper80mm);

  // The picture for the paper from the image file's bytes: scaled to
  // fittedSize, transparent parts white, every dot black (luminance
  // 0.299 R + 0.587 G + 0.114 B of 150 or less) or white. None when the
  // bytes are no picture or nothing of it is left. Safe off the UI thread.
  static std::optional<QImage> prepare(const QByteArray& bytes, bool paper80mm);

  // The picture's bytes for the printer: a raster image (GS v 0) for a
  // network printer, 24-dot column bands (ESC *) for any other.
  static void _logoBytesFor(EscPos& pos, const QImage& picture, const Printer& printer);
};

}  // namespace zunaro
