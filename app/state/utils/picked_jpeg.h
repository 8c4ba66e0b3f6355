#pragma once

#include <QByteArray>
#include <QCoroTask>

#include <functional>
#include <optional>

#include "utils/images/image_data.h"

namespace zunaro {

// A picture chosen for an upload part named and typed as a JPEG.
struct PickedJpeg {
  enum class Outcome { none, unreadable, picked };
  Outcome outcome{Outcome::none};
  // The JPEG bytes when `outcome` is `picked`.
  QByteArray bytes;
};

// Runs `pick` and hands back its picture as JPEG bytes: a JPEG as it came,
// any other format converted on a worker thread. Nothing chosen, or an empty
// file, is `none`; a file that is no readable picture is `unreadable`. What
// `pick` throws passes through to the caller.
QCoro::Task<PickedJpeg> pickAsJpeg(std::function<QCoro::Task<std::optional<ImageData>>()> pick);

}  // namespace zunaro
