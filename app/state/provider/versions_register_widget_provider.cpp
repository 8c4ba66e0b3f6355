/*
 * Holds the version form's input, checks it and sends it as a create or a change. The constructor
 * fills the fields from a given version, the setters keep silent and mandatory from both being on,
 * and `save` runs its checks one after another before it sends `body()`. The result leaves through
 * `onSave_`, whose call must come last because it can destroy this object.
 */
#include "provider/versions_register_widget_provider.h"

#include <QPointer>
#include <QRegularExpression>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/register_form_send.h"
#include "service/api/api.h"
#include "service/api/versions_service.h"

namespace zunaro {

VersionsRegisterWidgetProvider::VersionsRegisterWidgetProvider(Api* api, Feedback* feedback,
                                                               std::optional<Version> version,
                                                               VersionOnSave onSave,
                                                               QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      version_(std::move(version)),
      onSave_(std::move(onSave)) {
  // Without a version the fields start empty, with silent on and mandatory off.
  if (version_) {
    number_.controller.setText(version_->version);
    title_.controller.setText(version_->title);
    description_.controller.setText(version_->description);
    mandatory_ = version_->mandatory;
    silent_ = version_->isSilent;
    // An empty platform is left unset, so `save` asks for one.
    if (!version_->operatingSystem.isEmpty()) system_ = version_->operatingSystem;
  }
}

const QStringList& VersionsRegisterWidgetProvider::platforms() {
  static const QStringList all{QStringLiteral("android"), QStringLiteral("ios"),
                               QStringLiteral("web"),     QStringLiteral("windows"),
                               QStringLiteral("macos"),   QStringLiteral("linux")};
  return all;
}

void VersionsRegisterWidgetProvider::setMandatory(bool value) {
  // While silent is on, a request for true is turned into false; listeners are notified even then.
  if (silent_) value = false;
  mandatory_ = value;
  notifyListeners();
}

void VersionsRegisterWidgetProvider::setSilent(bool value) {
  silent_ = value;
  // A silent update is never mandatory.
  if (value) mandatory_ = false;
  notifyListeners();
}

Json VersionsRegisterWidgetProvider::body() const {
  JsonObject out;
  out["version"] = number_.controller.text().trimmed().toStdString();
  out["title"] = title_.controller.text().trimmed().toStdString();
  out["description"] = description_.controller.text().trimmed().toStdString();
  out["mandatory"] = mandatory_;
  // An unset platform is written as an empty text here; `save` refuses that case before it builds
  // the request.
  out["operating_system"] = system_.value_or(QString()).toStdString();
  out["is_silent"] = silent_;
  return Json(std::move(out));
}

// The loading flag goes up before the checks, so a second press is dropped from the first moment
// on. The checks stop at the first refusal, and each way out must leave the flag down or the form
// could not be saved again.
QCoro::Task<void> VersionsRegisterWidgetProvider::save() {
  if (isLoading()) co_return;
  setIsLoading(true);
  // The update check compares three whole numbers.
  static const QRegularExpression number(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"));
  // " 1.2.3 " passes because it is trimmed first; "1.2" and "1.2.3-beta" are refused.
  if (!number.match(number_.controller.text().trimmed()).hasMatch()) {
    refuseRegisterField(*this, number_, QStringLiteral("Versão inválida (x.x.x)"));
    co_return;
  }
  number_.error.reset();
  if (title_.controller.text().trimmed().isEmpty()) {
    refuseRegisterField(*this, title_, QStringLiteral("Título é obrigatório"));
    co_return;
  }
  title_.error.reset();
  if (!system_ || system_->isEmpty()) {
    // The platform has no error field, so the refusal is a toast and the flag is lowered here.
    if (Feedback* out = feedback()) {
      out->toast(QStringLiteral("Selecione uma plataforma"), ToastOverlayTypeEnum::error);
    }
    setIsLoading(false);
    co_return;
  }
  // The length is counted after trimming: 14 characters between blanks are refused, 15 pass.
  if (description_.controller.text().trimmed().size() < 15) {
    refuseRegisterField(*this, description_,
                        QStringLiteral("Descrição é obrigatória (15 caracteres)"));
    co_return;
  }
  description_.error.reset();
  notifyListeners();
  // A copy carries a version with id 0, so having a version is not enough to choose the change
  // request.
  const bool existing = version_ && version_->id != 0;
  const qint64 id = existing ? version_->id : 0;
  std::optional<Version> stored;
  // `body()` is evaluated now, so typing during the send does not alter the request. `stored` is
  // captured by reference and stays valid because this coroutine's frame holds it across the
  // await.
  QCoro::Task<RegisterFormReply> sending = sendRegisterForm(
      this, feedback(), api_, existing ? RegisterFormRequest::change : RegisterFormRequest::create,
      [request = body(), existing, id](Api& api) {
        return existing ? VersionsService::update(api, request, id)
                        : VersionsService::save(api, request);
      },
      [&stored](const Json& record) { stored = Version::fromMap(record); },
      [](Feedback& out, const ApiReply<Json>& reply) {
        const ApiError& error = reply.error();
        // The generic text appears only for a refusal that came without a message from the server;
        // other errors show their own message.
        const bool own = error.serverMessage || error.kind != ApiErrorKind::Refused;
        out.toast(own ? error.message : QStringLiteral("Erro ao salvar a versão"),
                  ToastOverlayTypeEnum::error);
      });
  const RegisterFormReply reply = co_await std::move(sending);
  // This object no longer exists in that case, so no member may be touched.
  if (reply.gone) co_return;
  if (reply.saved && !stored) {
    // Stored without its map: the form closes and the list is read again,
    // so a second press does not store it twice.
    if (Feedback* out = feedback()) {
      out->toast(QStringLiteral("Sucesso, porem não retornou a versão"),
                 ToastOverlayTypeEnum::warn);
    }
  }
  setIsLoading(false);
  // Last: the callback closes the form, and this holder with it.
  if (reply.saved || reply.mayBeSaved) {
    // Called through a local copy, since closing the form can destroy `onSave_` while it is still
    // running. When the save is only possible, not confirmed, `stored` may be empty and the list
    // then reloads.
    if (VersionOnSave done = onSave_) done(stored);
  }
}

}  // namespace zunaro
