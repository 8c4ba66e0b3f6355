#pragma once

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <utility>

#include "feedback/feedback.h"
#include "provider/notifier_default.h"
#include "provider/register_form_send.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;

// What the two catalogue forms (a permission group, a permission) share:
// the description, the language, the busy state and the send. A record with
// an id of 1 or more is changed (PUT), any other created (POST).
class PermissionCatalogueFormProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(PermissionCatalogueFormProvider)

 public:
  // The languages offered, in this order.
  static QStringList languages();

  OptionalErrorField& description() { return description_; }
  const std::optional<QString>& selectedLanguage() const { return selectedLanguage_; }
  void setSelectedLanguage(std::optional<QString> language) {
    setAndNotify(selectedLanguage_, std::move(language));
  }
  void setDescriptionError(std::optional<QString> error);

  // Checks the fields in order; sends.
  [[nodiscard]] virtual QCoro::Task<void> save() = 0;

 protected:
  PermissionCatalogueFormProvider(Api* api, Feedback* feedback, QObject* parent);

  // An empty language stays selected as it is: it is sent empty.
  void fill(const QString& description, const QString& language);
  // The description as sent: trimmed.
  QString descriptionSent() const { return description_.controller.text().trimmed(); }
  // The chosen language; "pt_BR" without one.
  QString languageSent() const;
  // A description shorter than `minLength` once trimmed is refused (the
  // field says so and takes the focus; the form is no longer busy).
  bool descriptionRefused(int minLength);

  // Sends the checked form (busy throughout) through `Service`: PUT with
  // `id` when it is 1 or more, else POST. A success hands the saved record
  // (none when the reply had no record with an id) to `onSave` and shows
  // `savedText`.
  template <class Record, class Service>
  [[nodiscard]] QCoro::Task<void> send(Json request, qint64 id,
                                       std::function<void(std::optional<Record>)> onSave,
                                       QString savedText) {
    std::optional<Record> stored;
    QCoro::Task<RegisterFormReply> sending = sendRegisterForm(
        this, feedback(), api_, id >= 1 ? RegisterFormRequest::change : RegisterFormRequest::create,
        [request = std::move(request), id](Api& api) {
          return id >= 1 ? Service::update(api, request, id) : Service::save(api, request);
        },
        [&stored](const Json& record) {
          Record saved = Record::fromMap(record);
          if (saved.id > 0) stored = std::move(saved);
        });
    const RegisterFormReply reply = co_await std::move(sending);
    if (reply.gone) co_return;
    setIsLoading(false);
    if (!reply.saved && !reply.mayBeSaved) co_return;
    // The form may be gone once `onSave` has closed its dialog.
    Feedback* out = feedback();
    if (onSave) onSave(std::move(stored));
    if (out && reply.saved) out->toast(savedText, ToastOverlayTypeEnum::ok);
  }

  Api* api() const { return api_; }

 private:
  Api* api_{};
  OptionalErrorField description_;
  std::optional<QString> selectedLanguage_;
};

}  // namespace zunaro
