#pragma once

#include <QByteArray>
#include <QCoroTask>

#include "models/product.h"
#include "service/api/product_option_group_service.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// What the product export answered: the reply's status, its body on disk
// (a spreadsheet, or a JSON or HTML error body) with its first bytes, and
// its `message` when the body was a JSON map holding one.
struct ProductDownload {
  int httpStatus{0};
  QByteArray bytes;  // the first bytes (ApiReplyLimits::kHeadBytes) of the body
  ReplyFile file;    // the whole body
  QString message;

  // Only a 2xx reply whose body is a non-empty zip (an .xlsx file) is a
  // spreadsheet worth saving.
  bool isSpreadsheet() const;
};

// The company's catalogue products. Each call sends one request with the
// REST client's shared cancel token or the caller's own and never throws;
// before Api::initialize() nothing is sent and the answer is a NotSent
// failure.
//
// Used by the product picker (order view, quick sale, product and stock
// forms), the product list (list, export, delete, reorder) and the product
// form (save, update, photo removal).
class ProductService {
 public:
  // POST products/list with `page`, `per_page` and the filter's keys; rows
  // that are not maps are skipped.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<Product>>> list(Api& api, Json body,
                                                                    ApiCallOptions options = {});
  // POST products/list with the filter's keys and `export` true (no
  // paging): any reply of the server, whatever its status; a failure only
  // when no reply arrived.
  [[nodiscard]] static QCoro::Task<ApiReply<ProductDownload>> listDownload(
      Api& api, Json body, ApiCallOptions options = {});
  // GET products/{id}: the product in full, option groups included.
  [[nodiscard]] static QCoro::Task<ApiReply<Product>> getById(Api& api, qint64 id,
                                                              ApiCallOptions options = {});
  // POST products/ (the slash kept) with the product form: the created
  // product's map (`data`, which must be a map).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, ApiMultipart form,
                                                        ApiCallOptions options = {});
  // POST products/update/{id} with the product form: the updated product's
  // map.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> update(Api& api, ApiMultipart form, qint64 id,
                                                          ApiCallOptions options = {});
  // DELETE products/{id}: `data` as it came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, qint64 id,
                                                          ApiCallOptions options = {});
  // DELETE products/{id}/photo: `data` as it came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> deletePhoto(Api& api, qint64 id,
                                                               ApiCallOptions options = {});
  // POST products/update-order with `products`: [{id, order}] (order from 0).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> updateOrder(Api& api, Json body,
                                                               ApiCallOptions options = {});
};

}  // namespace zunaro
