#pragma once

#include <QByteArray>

namespace zunaro {

// The bytes of an encoded picture (a cropped or prepared photo) that a form
// holds until it uploads them.
struct ImageData {
  QByteArray bytes;
};

}  // namespace zunaro
