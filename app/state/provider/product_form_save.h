#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/product_option_group.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/images/image_data.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;

// The server's side of the product form's save: the multipart form, the
// create or update, the option groups' links after it and the alert of a
// refused reply. The form's holder decides when each runs.
class ProductFormSave {
 public:
  // `replyErrors` is the alert of a refused reply with its error list; the
  // feedback's alertErrors when unset.
  ProductFormSave(Api* api, Feedback* feedback, std::function<void(const Json& reply)> replyErrors);

  // The option groups as the server links them: their ids in display order.
  static JsonArray groupLinks(const QList<ProductOptionGroup>& groups);
  // The body as the multipart form, with the photo's file part last when
  // there is one.
  static ApiMultipart multipart(const JsonObject& body, const std::optional<ImageData>& photo);
  // The photo's bytes as a JPEG, converted off the GUI thread; none when
  // they cannot be read.
  [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> toJpeg(QByteArray bytes);

  // Creates the product (`productId` 0) or updates it. Throws without a
  // REST client.
  [[nodiscard]] QCoro::Task<ApiReply<Json>> send(ApiMultipart form, qint64 productId);
  // Links the groups to the product in their order; the answer is not
  // examined.
  [[nodiscard]] QCoro::Task<void> linkGroups(QList<ProductOptionGroup> groups, qint64 productId);
  // The alert of a refused save: the reply's error list, or its message.
  // A refusal already handled shows nothing.
  void showRefusal(const ApiError& error, const QString& message);

 private:
  Api* api_{};
  Feedback* feedback_{};
  std::function<void(const Json& reply)> replyErrors_{};
};

}  // namespace zunaro
