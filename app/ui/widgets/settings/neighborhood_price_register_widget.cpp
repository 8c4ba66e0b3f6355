/*
 * Lays out the neighbourhood price form and keeps it in step with its provider. The texts, focus
 * nodes, errors and loading state live in the provider; the inputs are bound to them, and saving
 * or choosing a country calls back into it. When the provider changes, refresh copies the country,
 * the state's length limit, the errors and the busy state to the widgets. open builds the provider
 * and the form together inside a dialog and ties a finished save to that dialog.
 */
#include "widgets/settings/neighborhood_price_register_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "provider/neighborhood_price_register_widget_provider.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/accept_after.h"
#include "widgets/kit/country_picker_dialog.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_formatter_validator.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/form_parts.h"
#include "widgets/products/product_form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

QVBoxLayout* neighborhoodLabelled(const char* key, QWidget* field, QWidget* parent) {
  auto* column = new QVBoxLayout;
  column->setSpacing(6);
  column->addWidget(form::sectionLabel(Translations::tr(key), parent));
  column->addWidget(field);
  return column;
}

// Runs while the base class is being constructed, before provider_ is set, so the save handler
// captures the provider passed in and not the widget.
FormFrameOptions neighborhoodFrame(NeighborhoodPriceRegisterWidgetProvider* provider) {
  FormFrameOptions frame;
  frame.margins = {20, 16, 20, 20};
  frame.spacing = 12;
  frame.buttons = FormButtons::save;
  frame.onSave = [provider] { fireAndForget(provider->save()); };
  return frame;
}

}  // namespace

NeighborhoodPriceRegisterWidget::NeighborhoodPriceRegisterWidget(
    NeighborhoodPriceRegisterWidgetProvider* provider, QWidget* parent)
    : FormFrame(neighborhoodFrame(provider), parent), provider_(provider) {
  setObjectName(QStringLiteral("neighborhoodPriceRegisterWidget"));
  // From here the form owns the provider and deletes it with its other children; a caller must not
  // delete it or share it with a second form.
  provider_->setParent(this);
  QVBoxLayout* column = body();

  InputClicable::Options countryOptions;
  countryOptions.onTap = [this] { fireAndForget(provider_->openCountryPicker()); };
  country_ = new InputClicable(countryOptions, this);
  country_->setObjectName(QStringLiteral("countryField"));
  column->addLayout(neighborhoodLabelled("pais", country_, this));

  // The options hold pointers to the provider's controller and focus node, so both must outlive
  // the input. Enter moves the focus to `next`, or does nothing when it is null.
  auto field = [](TextEditingController& controller, FocusNode& focus, FocusNode* next) {
    InputApp::Options options;
    options.controller = &controller;
    options.focusNode = &focus;
    options.textInputAction = InputApp::TextInputAction::next;
    options.onSubmitted = [next](const QString&) {
      if (next) next->requestFocus();
    };
    return options;
  };
  InputApp::Options stateOptions =
      field(provider_->state().controller, provider_->state().focus, &provider_->city().focus);
  stateOptions.textCapitalization = InputApp::TextCapitalization::characters;
  // Remembered so that refresh can tell when the provider's limit has moved.
  stateLimit_ = provider_->stateMaxLength();
  stateOptions.maxLength = stateLimit_;
  state_ = new InputApp(stateOptions, this);
  state_->setObjectName(QStringLiteral("stateField"));
  city_ = new InputApp(field(provider_->city().controller, provider_->city().focus,
                             &provider_->neighborhood().focus),
                       this);
  city_->setObjectName(QStringLiteral("cityField"));
  auto* placeRow = new QHBoxLayout;
  placeRow->setSpacing(12);
  // Stretch 1 to 3: of 412 px, 12 go to the spacing, 100 to the state and 300 to the city, as far
  // as their minimum widths allow.
  placeRow->addLayout(neighborhoodLabelled("estado", state_, this), 1);
  placeRow->addLayout(neighborhoodLabelled("cidade", city_, this), 3);
  column->addLayout(placeRow);

  neighborhood_ =
      new InputApp(field(provider_->neighborhood().controller, provider_->neighborhood().focus,
                         &provider_->priceText().focus),
                   this);
  neighborhood_->setObjectName(QStringLiteral("neighborhoodField"));
  column->addLayout(neighborhoodLabelled("bairro", neighborhood_, this));

  InputApp::Options priceOptions =
      field(provider_->priceText().controller, provider_->priceText().focus, nullptr);
  priceOptions.keyboardType = InputApp::KeyboardType::number;
  priceOptions.hint =
      Translations::tr("placeholder_valor").replace(u'#', CurrencyInputMask::getCurrencySymbol());
  priceOptions.inputFormatters = {moneyInputFormatter()};
  // The last field: Enter goes on to "salvar" (where Enter saves), not to
  // the dialog's frame around the fields.
  priceOptions.onSubmitted = {};
  priceOptions.onEditingComplete = [this] { saveButton()->setFocus(Qt::TabFocusReason); };
  price_ = new InputApp(priceOptions, this);
  price_->setObjectName(QStringLiteral("priceField"));
  column->addLayout(neighborhoodLabelled("valor", price_, this));

  ButtonApp* save = saveButton();
  save->setObjectName(QStringLiteral("saveNeighborhoodPrice"));
  // The options are read, changed and set back as a whole, so that what the frame already put in
  // them is kept.
  ButtonApp::Options saveOptions = save->options();
  saveOptions.icon = KitPainting::icon(QStringLiteral("save"));
  saveOptions.iconSize = 20;
  save->setOptions(saveOptions);
  column->addSpacing(4);

  // Comes last because refresh uses every field pointer without a null check.
  holderLink_.follow(this, provider_, &NeighborhoodPriceRegisterWidget::refresh);
}

// May run often, so the country field and the state's options are touched only when their value
// differs.
void NeighborhoodPriceRegisterWidget::refresh() {
  const CountryOption& country = provider_->selectedCountry();
  const QString shown = CountryCatalog::flag(country.code) + QStringLiteral(" - ") + country.name;
  if (country_->options().value != shown) {
    InputClicable::Options countryOptions = country_->options();
    countryOptions.value = shown;
    // A new country text means a new widget. The copied options carry the tap handler over, but
    // the object name has to be set again. A pointer taken earlier from countryField() is no good
    // after this; ask for it anew.
    auto* rebuilt = new InputClicable(countryOptions, this);
    rebuilt->setObjectName(QStringLiteral("countryField"));
    // replaceWidget also searches nested layouts by default, which matters because the field sits
    // in the column made by neighborhoodLabelled.
    layout()->replaceWidget(country_, rebuilt);
    // Deletion waits for the event loop, so a handler of the old field that is still running can
    // finish.
    country_->deleteLater();
    country_ = rebuilt;
  }
  if (stateLimit_ != provider_->stateMaxLength()) {
    stateLimit_ = provider_->stateMaxLength();
    InputApp::Options options = state_->options();
    options.maxLength = stateLimit_;
    state_->setOptions(options);
  }
  // A field without an error gets an empty string, which replaces the message of an earlier
  // attempt.
  product_form::setFieldError(state_, provider_->state().error.value_or(QString()));
  product_form::setFieldError(city_, provider_->city().error.value_or(QString()));
  product_form::setFieldError(neighborhood_, provider_->neighborhood().error.value_or(QString()));
  product_form::setFieldError(price_, provider_->priceText().error.value_or(QString()));
  setBusy(provider_->isLoading());
}

KitDialog* NeighborhoodPriceRegisterWidget::open(
    QWidget* context, Api* api, Feedback* feedback, std::optional<NeighborhoodDeliveryPrice> price,
    std::function<void(std::optional<NeighborhoodDeliveryPrice>)> onSaved) {
  FormFrame::DialogOptions dialog;
  dialog.objectName = QStringLiteral("neighborhoodPriceRegister");
  dialog.title = Translations::tr("cadastrar_bairros");
  dialog.closeName = QStringLiteral("closeNeighborhoodPriceRegister");
  dialog.minWidth = 460;
  dialog.maxWidth = 560;
  // The builder captures by reference and moves `price` and `onSaved` out, so it has to run just
  // once, before open returns.
  return FormFrame::openDialog(context, dialog, [&](KitDialog* shell) {
    auto* holder = new NeighborhoodPriceRegisterWidgetProvider(
        api, feedback, std::move(price),
        acceptAfter(std::make_shared<QPointer<KitDialog>>(shell), std::move(onSaved)),
        CountryPickerDialog::opener(QStringLiteral("neighborhoodCountryPicker")));
    return new NeighborhoodPriceRegisterWidget(holder, shell->card());
  });
}

}  // namespace zunaro
