/*
 * Turns the picture a caller-supplied picker returns into JPEG bytes. The result starts as none
 * and changes only once there are bytes to judge, so the early returns need no outcome of their
 * own.
 */
#include "utils/picked_jpeg.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include "utils/images/image_decoding.h"

namespace zunaro {

QCoro::Task<PickedJpeg> pickAsJpeg(std::function<QCoro::Task<std::optional<ImageData>>()> pick) {
  PickedJpeg result;
  if (!pick) co_return result;
  QCoro::Task<std::optional<ImageData>> picking = pick();
  const std::optional<ImageData> picked = co_await std::move(picking);
  if (!picked || picked->bytes.isEmpty()) co_return result;
  QByteArray bytes = picked->bytes;
  // Judged by the bytes, not by a file name; a JPEG skips the conversion.
  if (!ImageDecoding::isJpeg(bytes)) {
    QFuture<std::optional<QByteArray>> converting =
        QtConcurrent::run([bytes] { return ImageDecoding::toJpeg(bytes); });
    const std::optional<QByteArray> jpeg = co_await converting;
    if (!jpeg) {
      result.outcome = PickedJpeg::Outcome::unreadable;
      co_return result;
    }
    bytes = *jpeg;
  }
  result.outcome = PickedJpeg::Outcome::picked;
  result.bytes = std::move(bytes);
  co_return result;
}

}  // namespace zunaro
