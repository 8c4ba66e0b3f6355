/*
 * Builds the payment method form once and from then on updates it from its provider. Chips and
 * switches call the provider's setters, while the text fields work on the provider's own
 * controllers and focus nodes. State comes back through refresh, which sets errors, the selected
 * chip, switch values, visibility and the busy look. The gateway card is the one part that refresh
 * creates and destroys as the state changes. Help texts and the settings route go through the
 * feedback object and are started without waiting for their answer.
 */
#include "widgets/payments/payment_method_register_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantMap>

#include "feedback/feedback.h"
#include "payment/payment_utils.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/form_parts.h"
#include "provider/payment_method_register_widget_provider.h"

namespace zunaro {
namespace {

namespace form = form_parts;

// Fixes the order of the chips on screen and also ties each chip to its type: refresh compares the
// chip at i with kTypeOrder[i], so typeChips_ must be filled in this same order and length.
constexpr PaymentMethodTypeEnum kTypeOrder[] = {
    PaymentMethodTypeEnum::creditCard,    PaymentMethodTypeEnum::debitCard,
    PaymentMethodTypeEnum::cash,          PaymentMethodTypeEnum::pix,
    PaymentMethodTypeEnum::prepaidCredit, PaymentMethodTypeEnum::other};

SwitchApp* registerSwitch(const char* label, const QString& name,
                          std::function<void(bool)> onChanged, QWidget* parent) {
  SwitchAppOptions options;
  options.label = Translations::tr(QString::fromUtf8(label));
  options.onChanged = std::move(onChanged);
  auto* made = new SwitchApp(options, parent);
  made->setObjectName(name);
  return made;
}

// The frame of the form: 4 px around, 10 between the fields, the pair at
// the end; "cancelar" asks the sheet to close.
FormFrameOptions paymentMethodFrame(PaymentMethodRegisterWidgetProvider* provider,
                                    std::function<void()> onCancel) {
  FormFrameOptions frame;
  frame.margins = {4, 4, 4, 4};
  frame.spacing = 10;
  frame.onCancel = std::move(onCancel);
  return savingFrame(provider, std::move(frame));
}

}  // namespace

GatewayStatusCard::GatewayStatusCard(bool connected, QWidget* parent)
    : Pressable<QFrame>(parent), connected_(connected) {
  setObjectName(QStringLiteral("gatewayStatusCard"));
  setCursor(Qt::PointingHandCursor);
  const QColor colour = connected ? form::kGreen : form::kOrange;
  // Border, icons and text share one colour, and the fill is that colour at 8 percent opacity.
  QColor fill = colour;
  fill.setAlphaF(0.08f);
  // The id selector keeps the border and background off the child labels, which would take on a
  // rule without a selector. The fill needs HexArgb because the plain colour name drops the alpha
  // and would paint it solid.
  setStyleSheet(QStringLiteral("#gatewayStatusCard{border:1px solid %1;border-radius:10px;"
                               "background:%2;}")
                    .arg(colour.name(), fill.name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 14, 10);
  row->addWidget(kitIconLabel(
      connected ? QStringLiteral("check_circle") : QStringLiteral("warning"), 20, colour, this));
  QLabel* text =
      form::text(Translations::tr(QLatin1String(connected ? "gateway_pagamento_conectado"
                                                          : "conecte_gateway_pagamento")),
                 14, 600, colour, this);
  text->setObjectName(QStringLiteral("gatewayStatusText"));
  row->addWidget(text, 1);
  row->addWidget(kitIconLabel(QStringLiteral("chevron_right"), 20, colour, this));
}

// The cancel callback captures this while the base class is still being constructed, so it may
// only be stored at that point and called later.
PaymentMethodRegisterWidget::PaymentMethodRegisterWidget(
    PaymentMethodRegisterWidgetProvider* provider, Feedback* feedback, QString country,
    QWidget* parent)
    : FormFrame(paymentMethodFrame(provider, [this] { Q_EMIT closeRequested(); }), parent),
      provider_(provider),
      feedback_(feedback),
      country_(std::move(country)) {
  setObjectName(QStringLiteral("paymentMethodRegister"));
  // From here on the form owns the provider and deletes it as its child, so the caller must
  // neither delete it nor give it to a second form.
  provider->setParent(this);
  QVBoxLayout* column = body();
  column->addWidget(
      form::text(Translations::tr("instrucoes_forma_pagamento"), 14, 400, form::kDarkGrey, this));

  column->addWidget(form::sectionLabel(Translations::tr("descricao"), this));
  InputApp::Options nameOptions;
  nameOptions.controller = &provider->name().controller;
  nameOptions.focusNode = &provider->name().focus;
  nameOptions.textCapitalization = InputApp::TextCapitalization::sentences;
  nameOptions.textInputAction = InputApp::TextInputAction::next;
  // Finishing the name moves the focus to the surcharge field, whose own handler drops the focus
  // and ends the chain.
  nameOptions.onEditingComplete = [provider] { provider->increase().focus.requestFocus(); };
  name_ = new InputApp(nameOptions, this);
  name_->setObjectName(QStringLiteral("nameField"));
  column->addWidget(name_);

  column->addWidget(form::labelWithHelp(
      Translations::tr("taxa"),
      [this] { help(QString(), Translations::tr("descricao_acrescimo_forma_pagamento")); }, this));
  InputApp::Options increaseOptions;
  increaseOptions.controller = &provider->increase().controller;
  increaseOptions.focusNode = &provider->increase().focus;
  increaseOptions.hint = Translations::tr("porcentagem_acrescimo");
  increaseOptions.maxLength = 4;
  increaseOptions.keyboardType = InputApp::KeyboardType::number;
  increaseOptions.onEditingComplete = [provider] { provider->increase().focus.unfocus(); };
  increase_ = new InputApp(increaseOptions, this);
  increase_->setObjectName(QStringLiteral("increaseField"));
  column->addWidget(increase_);

  column->addWidget(titleWithHelp("tipo_forma_pagamento", "descricao_tipo_forma_pagamento", this));
  auto* chips = new QGridLayout;
  chips->setHorizontalSpacing(8);
  chips->setVerticalSpacing(8);
  int position = 0;
  for (PaymentMethodTypeEnum type : kTypeOrder) {
    QPushButton* chip = form::chip(Translations::tr(labelKey(type)), this);
    chip->setObjectName(QStringLiteral("typeChip_") + toWire(type));
    // A click only passes the type on. Which chip looks selected is decided in refresh from the
    // provider's state, so a type set in another way shows just the same.
    connect(chip, &QPushButton::clicked, this, [this, type] { provider_->setType(type); });
    // Three chips to a row: prepaidCredit at position 4 gives row 4 / 3 = 1 and column 4 % 3 = 1,
    // the middle of the second row.
    chips->addWidget(chip, position / 3, position % 3);
    typeChips_.append(chip);
    ++position;
  }
  column->addLayout(chips);
  prepaidNote_ = form::text(Translations::tr("descricao_credito_pre_pago"), 13, 400,
                            QColor::fromRgba(0xFF8A8A8A), this);
  column->addWidget(prepaidNote_);

  column->addWidget(form::sectionLabel(Translations::tr("mostrar_cardapio_online"), this));
  showOnMenu_ = registerSwitch(
      "exibirFormaPagamentoNoCardapioOnline", QStringLiteral("showOnMenuSwitch"),
      [this](bool value) { provider_->setShowOnMenu(value); }, this);
  column->addWidget(showOnMenu_);

  column->addWidget(titleWithHelp("taxa_apenas_contabil", "descricao_taxa_apenas_contabil", this));
  taxForAccounting_ = registerSwitch(
      "descricao_taxa_apenas_contabil", QStringLiteral("taxForAccountingSwitch"),
      [this](bool value) { provider_->setTaxForAccounting(value); }, this);
  column->addWidget(taxForAccounting_);

  onlineBlock_ = new QWidget(this);
  auto* onlineColumn = new QVBoxLayout(onlineBlock_);
  onlineColumn->setContentsMargins(0, 0, 0, 0);
  onlineColumn->setSpacing(8);
  onlineColumn->addWidget(
      titleWithHelp("exigir_pagamento_online", "pagamento_online_descricao", onlineBlock_));
  online_ = registerSwitch(
      "exigir_pagamento_online", QStringLiteral("requiresOnlineSwitch"),
      [this](bool value) { provider_->setRequiresOnlinePayment(value); }, onlineBlock_);
  onlineColumn->addWidget(online_);
  // An empty slot reserves the card's place below the switch, so refresh can add or remove the
  // card without working out a position in the column.
  cardSlot_ = new QWidget(onlineBlock_);
  auto* slotLayout = new QVBoxLayout(cardSlot_);
  slotLayout->setContentsMargins(0, 0, 0, 0);
  onlineColumn->addWidget(cardSlot_);
  column->addWidget(onlineBlock_);

  cancelButton()->setObjectName(QStringLiteral("cancelForm"));
  saveButton()->setObjectName(QStringLiteral("saveForm"));

  // The provider's wish to close is passed on as the form's own signal, so the sheet has a single
  // signal to listen to.
  connect(provider, &PaymentMethodRegisterWidgetProvider::closeRequested, this,
          &PaymentMethodRegisterWidget::closeRequested);
  // Linked last because refresh uses the fields, switches and slot built above without null
  // checks.
  holderLink_.follow(this, provider, &PaymentMethodRegisterWidget::refresh);
}

void PaymentMethodRegisterWidget::refresh() {
  // The QPointer turns null when the provider is deleted, so a late call ends here.
  if (!provider_) return;
  PaymentMethodRegisterWidgetProvider& state = *provider_;
  InputApp::Options nameOptions = name_->options();
  // A present error holds a translation key; an absent one becomes an empty string, which clears
  // the message left by an earlier refresh.
  nameOptions.error = state.name().error ? Translations::tr(*state.name().error) : QString();
  // The options are applied again only when the error text differs, so a refresh for another
  // reason leaves a field that is being edited alone.
  if (nameOptions.error != name_->options().error) name_->setOptions(nameOptions);
  InputApp::Options increaseOptions = increase_->options();
  increaseOptions.error =
      state.increase().error ? Translations::tr(*state.increase().error) : QString();
  if (increaseOptions.error != increase_->options().error) increase_->setOptions(increaseOptions);

  for (int i = 0; i < typeChips_.size(); ++i) {
    form::setChipSelected(typeChips_.at(i), kTypeOrder[i] == state.type());
  }
  prepaidNote_->setVisible(state.type() == PaymentMethodTypeEnum::prepaidCredit);
  showOnMenu_->setValue(state.showOnMenu());
  taxForAccounting_->setValue(state.taxForAccounting());

  const bool pixOnline = PaymentUtils::onlinePaymentAvailableForCountry(country_) &&
                         state.type() == PaymentMethodTypeEnum::pix;
  // Hiding the block does not reset the requirement: if the type goes from Pix to cash, the
  // provider's value is still copied to the hidden switch and shows again as it then stands.
  onlineBlock_->setVisible(pixOnline);
  online_->setValue(state.requiresOnlinePayment());
  // While the gateway is being checked there is no settled answer, so no card is shown until the
  // check ends.
  const bool showCard = pixOnline && state.requiresOnlinePayment() && !state.isCheckingGateway();
  // A card's connected state is fixed when it is built, so a change needs a new card. If the card
  // was built with false and the gateway now reports true, it is deleted here and the next block
  // builds its replacement. The pointer must be cleared, since that block creates a card only when
  // it is null.
  if (card_ != nullptr && (!showCard || card_->connected() != state.gatewayConnected())) {
    delete card_;
    card_ = nullptr;
  }
  if (showCard && card_ == nullptr) {
    card_ = new GatewayStatusCard(state.gatewayConnected(), cardSlot_);
    cardSlot_->layout()->addWidget(card_);
    connect(card_, &GatewayStatusCard::tapped, this,
            &PaymentMethodRegisterWidget::openGatewaySettings);
  }
  cardSlot_->setVisible(showCard);

  setBusy(state.isLoading());
}

// Both arguments are translation keys, and the lambda keeps the bare pointers until the help
// button is pressed. Pass string literals or other storage that outlives the widget, not the data
// of a temporary. The help text is looked up at the press, not when the form is built.
QWidget* PaymentMethodRegisterWidget::titleWithHelp(const char* title, const char* text,
                                                    QWidget* parent) {
  return form::labelWithHelp(
      Translations::tr(QString::fromUtf8(title)),
      [this, title, text] {
        help(Translations::tr(QString::fromUtf8(title)), Translations::tr(QString::fromUtf8(text)));
      },
      parent);
}

void PaymentMethodRegisterWidget::help(const QString& title, const QString& text) {
  // Without a feedback object the help buttons are still there, but pressing them does nothing.
  if (feedback_ == nullptr) return;
  AlertOptions options;
  options.title = title;
  options.ownText = true;
  QCoro::Task<AlertAnswer> shown = feedback_->alert(text, std::move(options));
  fireAndForget(std::move(shown));
}

void PaymentMethodRegisterWidget::openGatewaySettings() {
  // Copied to a local first because the signal below may lead to the form being destroyed; after
  // the emit no member may be touched.
  Feedback* feedback = feedback_;
  Q_EMIT closeRequested();
  // The sheet has been asked to close even when there is no feedback object; only the route is
  // skipped.
  if (feedback == nullptr) return;
  QVariantMap arguments;
  arguments.insert(QStringLiteral("page"), QStringLiteral("pix"));
  QCoro::Task<QVariant> opened = feedback->openRoute(QStringLiteral("/settings"), arguments);
  fireAndForget(std::move(opened));
}

}  // namespace zunaro
