#pragma once

#include <QCoroTask>
#include <QList>

#include "models/product_flavor.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"

namespace zunaro {

class Api;

// The flavours of a half-and-half product. Used by the flavour chooser of
// the product picker.
class ProductFlavorService {
 public:
  // POST products/flavors/{productId} without a body; `data` is the plain
  // list of the product's flavours (elements that are not maps skipped). A
  // `data` that is no list is a malformed reply.
  [[nodiscard]] static QCoro::Task<ApiReply<QList<ProductFlavor>>> list(
      Api& api, qint64 productId, ApiCallOptions options = {});
};

}  // namespace zunaro
