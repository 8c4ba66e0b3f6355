/*
 * Sends a register form's request and sorts its ending into gone, saved, possibly saved, or none
 * of these, which means it failed. Only a create can end as possibly saved; a change with the same
 * error is shown as an ordinary refusal. The field helpers serve the step before sending: they set
 * or clear errors and end the holder's busy state when something is missing.
 */
#include "provider/register_form_send.h"

#include <QPointer>

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/notifier_default.h"
#include "provider/refusal_alert.h"
#include "service/api/api.h"
#include "service/api/reply_outcome.h"
#include "translations/translations.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

bool createMayBeStored(const ApiError& error) {
  // A refusal answered with a client-error status stored nothing, envelope
  // or not; any other unknown ending may have.
  const bool clientError = error.httpStatus >= 400 && error.httpStatus < 500;
  // A Refused error with status 422 gives false whatever outcomeUnknown says; with status 500
  // outcomeUnknown alone decides.
  return outcomeUnknown(error) && !(error.kind == ApiErrorKind::Refused && clientError);
}

void warnCreateMayBeStored(Feedback* feedback, const ApiError& error) {
  if (feedback == nullptr || error.handled) return;
  feedback->toast(Translations::tr(QStringLiteral("cadastro_pode_ter_sido_salvo")),
                  ToastOverlayTypeEnum::warn);
}

QCoro::Task<RegisterFormReply> sendRegisterForm(
    NotifierDefault* holder, Feedback* feedback, Api* api, RegisterFormRequest request,
    std::function<QCoro::Task<ApiReply<Json>>(Api& api)> send,
    std::function<void(const Json& record)> keep, ShowRegisterRefusal showRefusal) {
  QPointer<NotifierDefault> self(holder);
  RegisterFormReply result;
  std::optional<QString> failure;
  try {
    if (api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = send(*api);
    const ApiReply<Json> reply = co_await std::move(sent);
    // Comes before keep, which may write into the holder. A null holder also counts as gone,
    // although its request was sent.
    if (!self || self->isDisposed()) {
      result.gone = true;
      co_return result;
    }
    if (reply.ok()) {
      // keep runs before saved is set, so if it throws, the catch below leaves saved false.
      if (reply.value().is_object() && keep) keep(reply.value());
      result.saved = true;
    } else if (request == RegisterFormRequest::create && createMayBeStored(reply.error())) {
      result.mayBeSaved = true;
      warnCreateMayBeStored(feedback, reply.error());
    } else if (feedback != nullptr && !reply.handled() &&
               reply.error().kind != ApiErrorKind::Cancelled) {
      if (showRefusal) {
        showRefusal(*feedback, reply);
      } else {
        alertRefusal(feedback, reply.error().body, reply.message());
      }
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  // Needed again: an exception skips the check above, and keep or showRefusal may have ended the
  // holder.
  if (!self || self->isDisposed()) {
    result.gone = true;
    co_return result;
  }
  if (failure && feedback != nullptr) feedback->toast(*failure, ToastOverlayTypeEnum::error);
  co_return result;
}

void refuseRegisterField(NotifierDefault& holder, OptionalErrorField& field, QString message) {
  field.refuse(std::move(message));
  holder.setIsLoading(false);
}

bool refuseMissing(NotifierDefault& holder, std::initializer_list<RequiredField> fields) {
  OptionalErrorField* first = nullptr;
  for (const RequiredField& required : fields) {
    if (!required.missing) {
      // Each entry's field is used unchecked, so it must not be null.
      required.field->error.reset();
      continue;
    }
    required.field->error = Translations::tr(QString::fromLatin1(required.message));
    if (first == nullptr) first = required.field;
  }
  // With nothing missing the busy state is left alone, so the caller can go on to send.
  if (first == nullptr) return false;
  // The first refused takes the focus; every error shows at once.
  refuseRegisterField(holder, *first, *first->error);
  return true;
}

}  // namespace zunaro
