/*
 * Holds the fields of an add-on form, checks them on save and creates or updates the add-on on the
 * server. The category comes back from a picker through a callback. save() builds the request with
 * body() and hands it to sendRegisterForm(), and the record that returns goes to onSave.
 */
#include "provider/additional_register_widget_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/register_form_send.h"
#include "service/api/additional_service.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/currency_input_mask.h"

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
    name_.controller.setText(additional_->name);
    value_.controller.setText(
        CurrencyInputMask::format(Convert::textForm(Json(additional_->value))));
    cost_.controller.setText(CurrencyInputMask::format(Convert::textForm(Json(additional_->cost))));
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
    // The answer may come after the form is gone or disposed, so the callback holds a QPointer and
    // checks both.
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
  body["name"] = jsonString(name_.controller.text().trimmed());
  body["value"] = jsonString(CurrencyInputMask::unformat(value_.controller.text()));
  const QString cost = cost_.controller.text().trimmed();
  // A blank cost goes out as "0"; a blank value is refused in save() instead.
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
  // The name needs two characters after trimming: " A " counts as one and is refused.
  if (refuseMissing(
          *this,
          {{name_.controller.text().trimmed().size() < 2, &name_, "informe_um_nome_valido"},
           {value_.controller.text().trimmed().isEmpty(), &value_, "informe_um_valor_valido"}})) {
    co_return;
  }
  notifyListeners();
  const bool isNew = !additional_ || additional_->id == 0;
  // Id 0 stands for a new add-on and selects both the request kind and the service call below.
  const qint64 id = isNew ? 0 : additional_->id;
  // Filled by the record callback through a reference, which holds because this coroutine's frame
  // lives on while it waits for the send.
  std::optional<Additional> stored;
  // The body is built now and captured by value, so edits made during the request do not reach it.
  QCoro::Task<RegisterFormReply> sending = sendRegisterForm(
      this, feedback(), deps_.api,
      id == 0 ? RegisterFormRequest::create : RegisterFormRequest::change,
      [request = body(), id](Api& api) {
        return id == 0 ? AdditionalService::save(api, request)
                       : AdditionalService::update(api, request, id);
      },
      [this, &stored](const Json& record) {
        stored = Additional::fromMap(record);
        // The row shows the category chosen here, whatever the reply holds.
        stored->category = category_;
      });
  const RegisterFormReply reply = co_await std::move(sending);
  // When the form is gone no member may be touched, so this comes before feedback() and the
  // loading flag.
  if (reply.gone) co_return;
  Feedback* out = feedback();
  if (reply.saved && out)
    out->toast(Translations::tr(QStringLiteral("sucesso")), ToastOverlayTypeEnum::ok);
  setIsLoading(false);
  // stored is still empty when the add-on may be saved but no record came back.
  if ((reply.saved || reply.mayBeSaved) && onSave_) onSave_(stored);
}

}  // namespace zunaro
