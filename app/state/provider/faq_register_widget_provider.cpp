#include "provider/faq_register_widget_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/faq_service.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

FaqRegisterWidgetProvider::FaqRegisterWidgetProvider(Api* api, Feedback* feedback,
                                                     std::optional<Faq> faq, FaqOnSave onSave,
                                                     QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      faq_(std::move(faq)),
      onSave_(std::move(onSave)) {
  if (faq_) {
    title_.setText(faq_->question);
    description_.setText(faq_->answer);
    link_.setText(faq_->youtubeLink.value_or(QString()));
  }
}

Json FaqRegisterWidgetProvider::body() const {
  JsonObject out;
  out["question"] = title_.text().trimmed().toStdString();
  out["answer"] = description_.text().trimmed().toStdString();
  const QString link = link_.text().trimmed();
  if (link.isEmpty()) {
    out["youtube_link"] = nullptr;
  } else {
    out["youtube_link"] = link.toStdString();
  }
  return Json(std::move(out));
}

QCoro::Task<void> FaqRegisterWidgetProvider::save() {
  if (isLoading()) co_return;
  setIsLoading(true);
  if (title_.text().trimmed().isEmpty()) {
    titleError_ = QStringLiteral("Título é obrigatório");
    titleFocus_.requestFocus();
    setIsLoading(false);
    co_return;
  }
  titleError_.reset();
  if (description_.text().trimmed().isEmpty()) {
    descriptionError_ = QStringLiteral("Descrição é obrigatória");
    descriptionFocus_.requestFocus();
    setIsLoading(false);
    co_return;
  }
  descriptionError_.reset();
  notifyListeners();
  QPointer<FaqRegisterWidgetProvider> self(this);
  std::optional<QString> failure;
  bool saved = false;
  std::optional<Faq> stored;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    Json request = body();
    QCoro::Task<ApiReply<Json>> sent =
        isNew() ? FaqService::save(*api_, std::move(request))
                : FaqService::update(*api_, std::move(request), faq_->id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) {
      // Stored without its map: still stored, so the form closes and the
      // list is read again instead of inviting a second save.
      if (reply.value().is_object()) stored = Faq::fromMap(reply.value());
      saved = true;
    } else if (Feedback* out = feedback();
               out && !reply.handled() && reply.error().kind != ApiErrorKind::Cancelled) {
      if (reply.error().body.is_object()) {
        fireAndForget(out->alertErrors(reply.error().body));
      } else {
        fireAndForget(out->alert(reply.message()));
      }
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self) co_return;
  if (failure) {
    if (Feedback* out = feedback()) out->toast(*failure, ToastOverlayTypeEnum::error);
  }
  setIsLoading(false);
  if (!saved) co_return;
  if (Feedback* out = feedback()) {
    out->toast(QStringLiteral("FAQ salvo com sucesso"), ToastOverlayTypeEnum::ok);
  }
  // Last: the callback closes the form, and this holder with it.
  if (FaqOnSave done = onSave_) done(stored);
}

}  // namespace zunaro
