#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

namespace zunaro {

// A photo of a product; its id is the server's text identifier of the image.
class ProductPhoto {
 public:
  QString id;
  qint64 productId{};
  QString path;           // the full image
  QString pathThumbnail;  // its thumbnail
  QDateTime createdAt{QDateTime::currentDateTime()};
  QDateTime updatedAt{QDateTime::currentDateTime()};

  static ProductPhoto fromMap(const Json& map);
  Json toMap() const;
};

}  // namespace zunaro
