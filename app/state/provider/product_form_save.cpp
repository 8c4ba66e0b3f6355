/*
 * Turns the product form's fields and photo into a multipart request, sends it as a create or an
 * update, and links the option groups through a second request. The link request needs a product
 * id, so for a new product it can only follow a successful create. The caller orders these steps
 * and passes each one its data; the object itself keeps only its collaborators.
 */
#include "provider/product_form_save.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/multipart_form.h"
#include "service/api/product_service.h"
#include "utils/fire_and_forget.h"
#include "utils/images/image_decoding.h"

namespace zunaro {

ProductFormSave::ProductFormSave(Api* api, Feedback* feedback,
                                 std::function<void(const Json& reply)> replyErrors)
    : api_(api), feedback_(feedback), replyErrors_(std::move(replyErrors)) {}

JsonArray ProductFormSave::groupLinks(const QList<ProductOptionGroup>& groups) {
  JsonArray links;
  links.reserve(std::size_t(groups.size()));
  for (qsizetype i = 0; i < groups.size(); ++i) {
    JsonObject link;
    link["group_id"] = groups.at(i).id;
    // The position in the list, counted from 0: groups with ids 7 and 3 give 7 at order 0 and 3 at
    // order 1.
    link["display_order"] = qint64(i);
    links.push_back(std::move(link));
  }
  return links;
}

ApiMultipart ProductFormSave::multipart(const JsonObject& body,
                                        const std::optional<ImageData>& photo) {
  ApiMultipart form = multipartFromMap(body);
  // A photo with no bytes counts as no photo, so no empty file part is sent.
  if (photo && !photo->bytes.isEmpty()) {
    form.addFile("photo", QStringLiteral("image.jpg"), photo->bytes, "image/jpg");
  }
  return form;
}

QCoro::Task<std::optional<QByteArray>> ProductFormSave::toJpeg(QByteArray bytes) {
  // The lambda holds its own copy of the byte array, so the worker thread does not depend on this
  // coroutine's frame.
  QFuture<std::optional<QByteArray>> converting =
      QtConcurrent::run([bytes] { return ImageDecoding::toJpeg(bytes); });
  co_return co_await converting;
}

QCoro::Task<ApiReply<Json>> ProductFormSave::send(ApiMultipart form, qint64 productId) {
  // The task carries the exception, so the caller meets it when awaiting, not at the call.
  if (!api_) throw std::runtime_error("sem cliente REST");
  if (productId >= 1) co_return co_await ProductService::update(*api_, std::move(form), productId);
  co_return co_await ProductService::save(*api_, std::move(form));
}

QCoro::Task<void> ProductFormSave::linkGroups(QList<ProductOptionGroup> groups, qint64 productId) {
  if (!api_) throw std::runtime_error("sem cliente REST");
  JsonObject body;
  body["groups"] = groupLinks(groups);
  QCoro::Task<ApiReply<Json>> sent =
      ProductOptionGroupService::syncToProduct(*api_, Json(std::move(body)), productId);
  co_await std::move(sent);  // the answer is not examined
}

void ProductFormSave::showRefusal(const ApiError& error, const QString& message) {
  if (error.handled) return;
  if (error.body.is_object()) {
    if (replyErrors_) {
      replyErrors_(error.body);
    } else if (feedback_) {
      fireAndForget(feedback_->alertErrors(error.body));
    }
  } else if (feedback_) {
    fireAndForget(feedback_->alert(message));
  }
}

}  // namespace zunaro
