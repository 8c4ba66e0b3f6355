/*
 * Validates and sends a form that creates or changes one FAQ entry. The constructor fills the
 * fields from an existing entry, save() checks them in order and sends body() through the shared
 * form helper, and the outcome decides whether the owner's callback runs. The loading flag also
 * serves as the lock against parallel saves.
 */
#include "provider/faq_register_widget_provider.h"

#include "feedback/feedback.h"
#include "provider/register_form_send.h"
#include "service/api/api.h"
#include "service/api/faq_service.h"

namespace zunaro {

FaqRegisterWidgetProvider::FaqRegisterWidgetProvider(Api* api, Feedback* feedback,
                                                     std::optional<Faq> faq, FaqOnSave onSave,
                                                     QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      faq_(std::move(faq)),
      onSave_(std::move(onSave)) {
  if (faq_) {
    title_.controller.setText(faq_->question);
    description_.controller.setText(faq_->answer);
    link_.controller.setText(faq_->youtubeLink.value_or(QString()));
  }
}

Json FaqRegisterWidgetProvider::body() const {
  JsonObject out;
  out["question"] = title_.controller.text().trimmed().toStdString();
  out["answer"] = description_.controller.text().trimmed().toStdString();
  const QString link = link_.controller.text().trimmed();
  if (link.isEmpty()) {
    out["youtube_link"] = nullptr;
  } else {
    out["youtube_link"] = link.toStdString();
  }
  return Json(std::move(out));
}

QCoro::Task<void> FaqRegisterWidgetProvider::save() {
  // A second tap while a save is under way ends here, so the entry is not sent twice.
  if (isLoading()) co_return;
  setIsLoading(true);
  if (title_.controller.text().trimmed().isEmpty()) {
    refuseRegisterField(*this, title_, QStringLiteral("Título é obrigatório"));
    co_return;
  }
  // Clears the message left by an earlier refused attempt, now that the title passes.
  title_.error.reset();
  if (description_.controller.text().trimmed().isEmpty()) {
    refuseRegisterField(*this, description_, QStringLiteral("Descrição é obrigatória"));
    co_return;
  }
  description_.error.reset();
  notifyListeners();
  const std::optional<qint64> id = isNew() ? std::nullopt : std::optional<qint64>(faq_->id);
  // Stored without its map: still stored, so the form closes and the list
  // is read again instead of inviting a second save.
  std::optional<Faq> stored;
  // body() is evaluated now, so typing during the request does not alter what is sent. `stored`
  // can be captured by reference because it lives in this coroutine's frame, which waits for the
  // reply.
  QCoro::Task<RegisterFormReply> sending = sendRegisterForm(
      this, feedback(), api_, id ? RegisterFormRequest::change : RegisterFormRequest::create,
      [request = body(), id](Api& api) {
        return id ? FaqService::update(api, request, *id) : FaqService::save(api, request);
      },
      [&stored](const Json& record) { stored = Faq::fromMap(record); });
  const RegisterFormReply reply = co_await std::move(sending);
  // Checked before any member is touched, as this provider may no longer exist after the await.
  if (reply.gone) co_return;
  setIsLoading(false);
  // A plain failure keeps the form open for another try. When the entry may have been saved, the
  // callback still runs, but without the success toast.
  if (!reply.saved && !reply.mayBeSaved) co_return;
  Feedback* out = feedback();
  if (reply.saved && out)
    out->toast(QStringLiteral("FAQ salvo com sucesso"), ToastOverlayTypeEnum::ok);
  // Last: the callback closes the form, and this holder with it.
  if (FaqOnSave done = onSave_) done(stored);
}

}  // namespace zunaro
