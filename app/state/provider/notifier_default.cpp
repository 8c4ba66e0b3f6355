/*
 * Sorts server replies into success and failure, keeps a list's paging and tells listeners about
 * changes. A reply passes through isSuccess, and its paging map ends in pagination_, which
 * shouldLoadMore can then be asked about. Exceptions thrown while a reply is read become an error
 * toast, so callers get a plain result. Once disposed_ is set, changed() is no longer emitted and
 * toast() does nothing.
 */
#include "provider/notifier_default.h"

#include <QDebug>

#include <exception>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/api_envelope.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

constexpr int kLoadMoreDistance = 100;

}  // namespace

NotifierDefault::NotifierDefault(Feedback* feedback, QObject* parent)
    : QObject(parent), holderFeedback_(feedback) {}

void NotifierDefault::alert(const QString& message) {
  if (holderFeedback_) fireAndForget(holderFeedback_->alert(message));
}

void NotifierDefault::errorToast(const QString& text) {
  if (holderFeedback_) holderFeedback_->toast(text, ToastOverlayTypeEnum::error);
}

NotifierDefault::~NotifierDefault() {
  disposed_ = true;
}

void NotifierDefault::notifyListeners() {
  if (disposed_) return;
  Q_EMIT changed();
}

void NotifierDefault::dispose() {
  disposed_ = true;
  // Drops the connections of changed() only; other signals of a derived holder stay connected.
  disconnect(this, &NotifierDefault::changed, nullptr, nullptr);
}

bool NotifierDefault::isSuccess(const std::optional<Json>& reply, std::optional<qint64> code) {
  try {
    if (!reply) {
      // A service called before the REST client exists.
      alert(Convert::textForm(
          Convert::valueAt(Api::handleOtherError(false, std::nullopt), "message")));
      return false;
    }
    if (!reply->is_object()) {
      alert(Convert::textForm(*reply));
      return false;
    }
    // A map with another code fails without an alert from here, so the caller has to show the
    // reason.
    return isSuccessEnvelope(*reply, code);
  } catch (const std::exception&) {
    errorToast(Translations::tr(QStringLiteral("falha_ao_decodificar_resposta_api")));
    return false;
  }
}

bool NotifierDefault::isSuccess(const ApiResult& reply, std::optional<qint64> code) {
  return isSuccess(reply.body, code);
}

void NotifierDefault::updatePagination(const Json& reply) {
  try {
    const Json& data = Convert::valueAt(reply, "data");
    if (data.is_object()) updatePaginationFrom(Convert::valueAt(data, "pagination"));
  } catch (const std::exception& error) {
    errorToast(QString::fromUtf8(error.what()));
  }
}

void NotifierDefault::updatePaginationFrom(const Json& pagination) {
  try {
    // If fromMap throws, the assignment has not happened yet and the previous paging stays.
    if (pagination.is_object()) pagination_ = Pagination::fromMap(pagination);
  } catch (const std::exception& error) {
    errorToast(QString::fromUtf8(error.what()));
  }
}

bool NotifierDefault::shouldLoadMore(int offset, int maximum, bool isLoadingMore,
                                     const Pagination& pagination) {
  // With maximum 1000, offset 900 loads and 899 does not. A list shorter than the distance passes
  // at offset 0, so it keeps filling while pages remain.
  return offset >= maximum - kLoadMoreDistance && !isLoadingMore &&
         pagination.currentPage < pagination.lastPage;
}

void NotifierDefault::toast(const QString& text, std::optional<ToastOverlayTypeEnum> type) {
  if (holderFeedback_ == nullptr || disposed_) return;
  ToastOptions options;
  options.type = type;
  holderFeedback_->toast(text, std::move(options));
}

}  // namespace zunaro
