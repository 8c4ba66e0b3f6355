#include "provider/settings_screen_provider.h"

#include <QPointer>

#include <chrono>
#include <stdexcept>

#include "feedback/feedback.h"
#include "pix/pix_generator.h"
#include "service/api/configuration_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

void trimText(std::optional<QString>& text) {
  if (text) text = text->trimmed();
}

}  // namespace

SettingsScreenProvider::SettingsScreenProvider(Api* api, Feedback* feedback,
                                               Configuration configuration, OnSaved onSaved,
                                               QObject* parent)
    : NotifierDefault(feedback, parent), api_(api), onSaved_(std::move(onSaved)) {
  load(std::move(configuration));
}

void SettingsScreenProvider::load(Configuration configuration) {
  configuration_ = std::move(configuration);
  pixKey_.setText(configuration_.pixKey.value_or(QString()));
  pixKeyError_.reset();
  notifyListeners();
}

QCoro::Task<void> SettingsScreenProvider::save() {
  if (isSaving_) co_return;
  // A Pix code carries the key as typed between its two ends: blanks and a
  // pasted line break would make it one the payer's bank refuses.
  if (configuration_.pixKey) configuration_.pixKey = configuration_.pixKey->trimmed();
  if (configuration_.pixKey && !PixGenerator::keyFits(*configuration_.pixKey)) {
    pixKeyError_ = QStringLiteral("chave_pix_muito_longa");
    pixKeyFocus_.requestFocus();
    notifyListeners();
    co_return;
  }
  pixKeyError_.reset();
  trimText(configuration_.addressRegisterMessage);
  trimText(configuration_.acceptOrderWithoutFreightMessage);

  QPointer<SettingsScreenProvider> self(this);
  std::optional<QString> failure;
  isSaving_ = true;
  notifyListeners();
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = ConfigurationService::update(*api_, configuration_.toMap());
    ApiReply<Json> reply = co_await std::move(sent);
    if (!self) co_return;
    Feedback* out = feedback();
    if (reply.ok()) {
      if (onSaved_) onSaved_(configuration_);
      if (out != nullptr) {
        ToastOptions options;
        options.type = ToastOverlayTypeEnum::ok;
        options.duration = std::chrono::seconds(9);
        out->toast(Translations::tr(QStringLiteral("configuracoes_salvas_com_sucesso")),
                   std::move(options));
      }
    } else if (out != nullptr && !reply.handled()) {
      const ApiError& error = reply.error();
      const bool ownText = error.serverMessage || error.kind != ApiErrorKind::Refused;
      QCoro::Task<AlertAnswer> shown = out->alert(
          ownText ? reply.message() : Translations::tr(QStringLiteral("falha_ao_salvar")));
      fireAndForget(std::move(shown));
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self) co_return;
  if (failure) {
    if (Feedback* out = feedback()) out->toast(*failure, ToastOverlayTypeEnum::error);
  }
  isSaving_ = false;
  notifyListeners();
}

}  // namespace zunaro
