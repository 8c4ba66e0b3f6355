#include "provider/additional_register_widget_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/additional_service.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

AdditionalRegisterWidgetProvider::AdditionalRegisterWidgetProvider(
    AdditionalFormDeps deps, std::optional<Additional> additional, AdditionalOnSave onSave,
    QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      deps_(std::move(deps)),
      additional_(std::move(additional)),
      onSave_(std::move(onSave)) {
  if (additional_) initFields();
}

void AdditionalRegisterWidgetProvider::initFields() {
  try {
    category_ = additional_->category;
    name_.setText(additional_->name);
    value_.setText(CurrencyInputMask::format(Convert::textForm(Json(additional_->value))));
    cost_.setText(CurrencyInputMask::format(Convert::textForm(Json(additional_->cost))));
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

QString AdditionalRegisterWidgetProvider::categoryText() const {
  if (!category_) return {};
  return category_->icon + u' ' + category_->name;
}

void AdditionalRegisterWidgetProvider::selectCategory() {
  if (!deps_.pickCategory) return;
  try {
    QPointer<AdditionalRegisterWidgetProvider> self(this);
    deps_.pickCategory([self](const QList<Category>& categories) {
      if (self && !self->isDisposed()) self->onCategoryPicked(categories);
    });
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

void AdditionalRegisterWidgetProvider::onCategoryPicked(const QList<Category>& categories) {
  if (categories.isEmpty()) return;
  category_ = categories.first();
  notifyListeners();
}

Json AdditionalRegisterWidgetProvider::body() const {
  JsonObject body;
  body["name"] = jsonString(name_.text().trimmed());
  body["value"] = jsonString(CurrencyInputMask::unformat(value_.text()));
  const QString cost = cost_.text().trimmed();
  body["cost"] =
      jsonString(cost.isEmpty() ? QStringLiteral("0") : CurrencyInputMask::unformat(cost));
  if (category_) {
    body["category_id"] = category_->id;
  } else {
    body["category_id"] = nullptr;
  }
  return Json(std::move(body));
}

QCoro::Task<void> AdditionalRegisterWidgetProvider::save() {
  if (isLoading()) co_return;
  setIsLoading(true);
  if (name_.text().trimmed().size() < 2) {
    nameError_ = Translations::tr(QStringLiteral("informe_um_nome_valido"));
    nameFocus_.requestFocus();
    setIsLoading(false);
    co_return;
  }
  nameError_.reset();
  if (value_.text().trimmed().isEmpty()) {
    valueError_ = Translations::tr(QStringLiteral("informe_um_valor_valido"));
    valueFocus_.requestFocus();
    setIsLoading(false);
    co_return;
  }
  valueError_.reset();
  notifyListeners();
  QPointer<AdditionalRegisterWidgetProvider> self(this);
  std::optional<QString> failure;
  bool saved = false;
  std::optional<Additional> stored;
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    Json request = body();
    const bool isNew = !additional_ || additional_->id == 0;
    QCoro::Task<ApiReply<Json>> sent =
        isNew ? AdditionalService::save(*deps_.api, std::move(request))
              : AdditionalService::update(*deps_.api, std::move(request), additional_->id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) {
      if (reply.value().is_object()) {
        stored = Additional::fromMap(reply.value());
        // The row shows the category chosen here, whatever the reply holds.
        stored->category = category_;
      }
      saved = true;
    } else if (Feedback* out = feedback();
               out && !reply.handled() && reply.error().kind != ApiErrorKind::Cancelled) {
      const Json& errorBody = reply.error().body;
      if (errorBody.is_object()) {
        fireAndForget(out->alertErrors(errorBody));
      } else {
        fireAndForget(out->alert(reply.message()));
      }
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self) co_return;
  Feedback* out = feedback();
  if (failure && out) out->toast(*failure, ToastOverlayTypeEnum::error);
  if (saved && out)
    out->toast(Translations::tr(QStringLiteral("sucesso")), ToastOverlayTypeEnum::ok);
  setIsLoading(false);
  if (saved && onSave_) onSave_(stored);
}

}  // namespace zunaro
