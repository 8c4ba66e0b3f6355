/*
 * Builds the sheet in which an order is created or edited, and keeps it in step with its provider.
 * The constructor makes the rows once, in reading order; refresh() then writes the provider's
 * state into them, hides the rows that do not apply and makes the delivery fee field the first
 * time delivery is chosen. Input goes the other way, through callbacks into the provider, which
 * holds the choices. The static functions at the end gather the provider's services from the
 * application scope and open the widget in a bottom sheet.
 */
#include "widgets/orders/new_order_widget.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/auth_provider.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/company/delivery_value_input.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_default_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_scroll_area.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/swap_widget.h"
#include "widgets/kit/switch_app.h"
#include "widgets/order_editing/retroactive_date_picker_field.h"
#include "widgets/clients/client_addresses_list_widget.h"
#include "widgets/clients/client_list_widget.h"
#include "widgets/orders/card_order_type.h"
#include "widgets/payments/payment_method_widget_select.h"
#include "widgets/kit/first_show.h"
#include "widgets/orders/order_board_deps.h"

namespace zunaro {
namespace {

KitText* sheetLabel(const QString& text, QWidget* parent, double size = 15, int weight = 600,
                    QRgb color = 0xFF232323) {
  KitText::Options style;
  style.style.size = size;
  style.style.weight = weight;
  style.style.color = QColor::fromRgba(color);
  return new KitText(text, style, parent);
}

// A label with its help mark beside it.
QHBoxLayout* labelWithHelp(const QString& text, const QString& name, std::function<void()> onHelp,
                           QWidget* parent) {
  auto* row = new QHBoxLayout();
  row->setSpacing(2);
  row->addWidget(sheetLabel(text, parent, 16, 600));
  KitIconButton::Options help;
  help.symbol = KitIcon::HelpOutline;
  help.size = 18;
  help.padding = 4;
  help.color = QColor::fromRgba(0xFF6F6F6F);
  help.onPressed = std::move(onHelp);
  auto* button = new KitIconButton(help, parent);
  button->setObjectName(name);
  row->addWidget(button);
  // The stretch keeps label and mark together on the left. A widget that the caller adds
  // afterwards, as the heading does with its settings button, lands at the far right.
  row->addStretch(1);
  return row;
}

// What is fixed about one card: its type, the translation key of its label and the name of its
// icon.
struct TypeCard {
  OrderTypeEnum type;
  const char* label;
  const char* icon;
};

// The order here is the order on screen. The constructor and refresh() both pair cards_[i] with
// kTypeCards[i] by index, so the two arrays must keep the same length and order.
constexpr std::array<TypeCard, 4> kTypeCards{{
    {OrderTypeEnum::table, "mesa", "table_bar"},
    {OrderTypeEnum::local, "local", "store"},
    {OrderTypeEnum::withdrawal, "retirada", "shopping_bag"},
    {OrderTypeEnum::delivery, "delivery", "two_wheeler"},
}};

}  // namespace

NewOrderWidget::NewOrderWidget(NewOrderWidgetProvider* provider, QWidget* parent)
    : HolderView(provider, "newOrderWidget", parent) {
  // The provider closes the sheet through this function, and so needs to know nothing of the
  // dialog around the widget.
  provider_->setCloseSheet([this] { closeSheet(); });
  // The fields give way when the window is short, so that "salvar" stays in
  // view under them.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* scroll = new KitScrollArea(this);
  scroll->setObjectName(QStringLiteral("newOrderFields"));
  auto* fields = new QWidget(scroll);
  auto* layout = new QVBoxLayout(fields);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);

  // 1. Heading.
  auto* heading =
      labelWithHelp(Translations::tr("descricao_do_pedido"), QStringLiteral("nameHelp"),
                    holderAction(provider_.data(), &NewOrderWidgetProvider::showNameHelp), fields);
  KitIconButton::Options settings;
  settings.icon = KitPainting::icon(QStringLiteral("settings"));
  settings.size = 22;
  settings.tooltip = Translations::tr("configuracoes");
  settings.color = QColor::fromRgba(0xFF6F6F6F);
  settings.onPressed = holderAction(provider_.data(), &NewOrderWidgetProvider::openSettings);
  auto* settingsButton = new KitIconButton(settings, fields);
  settingsButton->setObjectName(QStringLiteral("settings"));
  heading->addWidget(settingsButton);
  layout->addLayout(heading);

  // 2. Numbering notice.
  noticeBox_ = new QFrame(fields);
  noticeBox_->setObjectName(QStringLiteral("numberingNotice"));
  // The selector is the object name set just above, so the two must change together. Without a
  // selector the border would apply to the label inside the box as well.
  noticeBox_->setStyleSheet(
      QStringLiteral("#numberingNotice { background: #EEF6FB; border: 1px solid #D3E6F2;"
                     " border-radius: 10px; }"));
  auto* noticeLayout = new QHBoxLayout(noticeBox_);
  noticeLayout->setContentsMargins(14, 10, 14, 10);
  notice_ = sheetLabel(QString(), noticeBox_, 14, 400, 0xFF2D4E63);
  notice_->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
  noticeLayout->addWidget(notice_);
  layout->addWidget(noticeBox_);

  // 3. Name.
  InputApp::Options name;
  name.controller = &provider_->name();
  name.focusNode = &provider_->nameFocus();
  name.hint = Translations::tr("digite_aqui");
  name.maxLength = NewOrderWidgetProvider::kNameMaxLength;
  name.textCapitalization = InputApp::TextCapitalization::sentences;
  name.textInputAction = InputApp::TextInputAction::next;
  name.enabledBorderColor = QColor::fromRgba(0xFFDADADA);
  // Enter in the name moves the focus on instead of saving.
  name.onSubmitted = [this](const QString&) {
    if (provider_) provider_->nameFocus().nextFocus();
  };
  name_ = new InputApp(name, fields);
  name_->setObjectName(QStringLiteral("name"));
  layout->addWidget(name_);

  // 4. and 5. Type.
  layout->addSpacing(6);
  layout->addLayout(
      labelWithHelp(Translations::tr("tipo_do_pedido"), QStringLiteral("typeHelp"),
                    holderAction(provider_.data(), &NewOrderWidgetProvider::showTypeHelp), fields));
  auto* cards = new QHBoxLayout();
  cards->setSpacing(10);
  // Only what stays the same is set here. Whether a card is selected or disabled, and what a tap
  // does, comes from refresh().
  for (std::size_t i = 0; i < kTypeCards.size(); ++i) {
    const TypeCard& card = kTypeCards[i];
    CardOrderType::Options options;
    options.type = card.type;
    options.text = Translations::tr(QString::fromUtf8(card.label));
    options.icon = KitPainting::icon(QString::fromLatin1(card.icon));
    cards_[i] = new CardOrderType(options, fields);
    cards_[i]->setObjectName(QStringLiteral("type_") + toWire(card.type));
    cards->addWidget(cards_[i]);
  }
  layout->addLayout(cards);

  // 6. Table note.
  tableNote_ = sheetLabel(Translations::tr("descricaoMesaFixa"), fields, 13, 400, 0xFF6F6F6F);
  tableNote_->setObjectName(QStringLiteral("tableNote"));
  layout->addWidget(tableNote_);

  // 7. Client.
  layout->addSpacing(6);
  layout->addWidget(sheetLabel(Translations::tr("cliente"), fields, 16, 600));
  clientLayout_ = new QVBoxLayout();
  clientLayout_->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(clientLayout_);
  // Made here, so that Tab reaches it in reading order; refresh() shows the
  // choice in it.
  showClient();

  // 8. Delivery.
  delivery_ = new QWidget(fields);
  delivery_->setObjectName(QStringLiteral("deliveryBlock"));
  deliveryLayout_ = new QVBoxLayout(delivery_);
  deliveryLayout_->setContentsMargins(0, 6, 0, 0);
  deliveryLayout_->setSpacing(10);
  // This heading is item 0 of deliveryLayout_ and the address row is item 1. refresh() inserts the
  // fee field at index 2, so an item added above the payment heading means that index has to
  // change too.
  deliveryLayout_->addWidget(
      sheetLabel(Translations::tr("endereco_de_entrega"), delivery_, 16, 600));
  auto* addressRow = new QHBoxLayout();
  addressRow->setSpacing(8);
  InputApp::Options address;
  address.controller = &provider_->address();
  address.focusNode = &provider_->addressFocus();
  address.hint = Translations::tr("digite_aqui");
  address.minLines = 1;
  address.maxLines = 2;
  address.keyboardType = InputApp::KeyboardType::multiline;
  address.maxLength = NewOrderWidgetProvider::kAddressMaxLength;
  address.textInputAction = InputApp::TextInputAction::done;
  address.enabledBorderColor = QColor::fromRgba(0xFFDADADA);
  address.onSubmitted = [this](const QString&) {
    if (provider_) provider_->addressFocus().nextFocus();
  };
  // The address of an order from the online menu cannot be edited here. It is decided once, when
  // the field is made, and refresh() applies the same test to the search button. With no order, as
  // for a new one, the field is open.
  const bool fromMenu =
      provider_->order() && provider_->order()->origin == QLatin1String("online_menu");
  address.enabled = !fromMenu;
  address_ = new InputApp(address, delivery_);
  address_->setObjectName(QStringLiteral("address"));
  addressRow->addWidget(address_, 1);
  KitIconButton::Options search;
  search.symbol = KitIcon::Search;
  search.size = 23;
  search.padding = 6;
  search.radius = 8;
  search.themeColor = KitThemeColor::primary();
  // selectClientAddress() needs this widget as its context, so a lambda with its own provider
  // check stands where other buttons use holderAction().
  search.onPressed = [this] {
    if (provider_) provider_->selectClientAddress(this);
  };
  searchAddress_ = new KitIconButton(search, delivery_);
  searchAddress_->setObjectName(QStringLiteral("searchAddress"));
  searchAddress_->setFixedSize(35, 35);
  addressRow->addWidget(searchAddress_, 0, Qt::AlignTop);
  deliveryLayout_->addLayout(addressRow);
  deliveryLayout_->addWidget(
      sheetLabel(Translations::tr("forma_de_pagamento"), delivery_, 16, 600));
  paymentLayout_ = new QVBoxLayout();
  paymentLayout_->setContentsMargins(0, 0, 0, 0);
  deliveryLayout_->addLayout(paymentLayout_);
  // Made now for the same reason as the client field: Qt appends a new widget to the end of the
  // Tab order, and the launch date and the switch are still to come.
  showPaymentMethod();
  layout->addWidget(delivery_);

  // 9. Launch date.
  RetroactiveDatePickerField::Options launch;
  launch.label = Translations::tr("data_do_lancamento");
  launch.description = Translations::tr("data_do_lancamento_descricao");
  launch.value = provider_->launchDate();
  launch.onChanged = [this](QDateTime value) {
    if (provider_) provider_->setLaunchDate(std::move(value));
  };
  // The permission and the hide flag are read once, here. refresh() updates only the date, so a
  // change in the session while the sheet is open does not reach this field.
  launch.mayLaunchRetroactive =
      provider_->session().hasAdminPermission(QStringLiteral("launch_retroactive_order"));
  launch.hideRetroactiveFields = provider_->session().hideRetroactiveFields;
  launch.feedback = provider_->sheetFeedback();
  launch.clock = provider_->clock();
  launchDate_ = new RetroactiveDatePickerField(launch, fields);
  layout->addWidget(launchDate_);

  // 10. Open after saving (new orders).
  openOrderRow_ = new QWidget(fields);
  auto* openLayout = new QVBoxLayout(openOrderRow_);
  openLayout->setContentsMargins(0, 6, 0, 0);
  openLayout->setSpacing(2);
  // The switch gets only its label here; its value and its callback come from refresh().
  SwitchAppOptions open;
  open.label = Translations::tr("abrir_pedido_ao_salvar");
  openOrder_ = new SwitchApp(open, openOrderRow_);
  openOrder_->setObjectName(QStringLiteral("openOrder"));
  openLayout->addWidget(openOrder_);
  openLayout->addWidget(sheetLabel(Translations::tr("descricao_abrir_pedido_ao_salvar"),
                                   openOrderRow_, 13, 400, 0xFF6F6F6F));
  layout->addWidget(openOrderRow_);

  scroll->setWidget(fields);
  // On the sheet's own white, as before.
  fields->setAutoFillBackground(false);
  outer->addWidget(scroll, 1);

  // 11. Save.
  outer->addSpacing(18);
  // There is no onPressed yet: refresh() sets it, together with the loading state.
  ButtonApp::Options save;
  save.text = Translations::tr("salvar");
  save.icon = KitPainting::icon(QStringLiteral("save"));
  save.iconSize = 22;
  // The confirm colour of the kit's pair: one look for a form's save.
  save.themeFill = ButtonApp::Options::ThemeFill::secondary;
  save_ = new ButtonApp(save, this);
  save_->setObjectName(QStringLiteral("salvar"));
  markDefaultButton(save_);
  outer->addWidget(save_);

  // Linked after the rows are made, because refresh() uses their pointers without a check. The fee
  // field is the exception, since refresh() makes it itself.
  holderLink_.follow(this, provider_.data(), &NewOrderWidget::refresh);
  // After the first frame, the name takes the focus.
  afterFirstShow(this, [this] {
    // refresh() may have hidden the name, depending on showsName(); the focus then stays where it
    // is.
    if (provider_ && name_->isVisible()) provider_->nameFocus().requestFocus();
  });
}

// Returns the field that shows `value`: the old one if it already does, otherwise a new one put in
// its place in the layout. A change from a chosen method to none therefore gives a new field with
// the hint and no clear action. `old` is null on the first call, and the caller must store the
// result, because after a swap the old field is hidden and has lost its name.
InputClicable* NewOrderWidget::replaceClicable(InputClicable* old, const QString& name,
                                               QBoxLayout* layout, std::optional<QString> value,
                                               std::function<void()> onTap,
                                               std::function<void()> onClear) {
  // The same choice shown: the field stays, and with it the keyboard's place.
  if (old && old->options().value == value) return old;
  InputClicable::Options options;
  options.onTap = std::move(onTap);
  // Only a chosen value can be cleared.
  if (value) options.onClear = std::move(onClear);
  options.value = std::move(value);
  options.hint = Translations::tr("toque_para_selecionar");
  // A layout that is not yet inside a widget has no parent widget; this one then serves as the
  // parent.
  auto* field = new InputClicable(options, layout->parentWidget() ? layout->parentWidget() : this);
  field->setObjectName(name);
  InputClicable* current = old;
  // With its name cleared, a lookup by object name finds the new field even while the old one
  // still exists.
  if (old) old->setObjectName(QString());
  // In the old one's place, on screen and in the Tab order.
  kit::swapWidget(layout, current, field);
  if (old) old->hide();
  return field;
}

// Shows the chosen client's name, or the hint when there is none. Two clients with the same name
// can share one field, because the callbacks go to the provider and do not hold the client.
void NewOrderWidget::showClient() {
  const std::optional<Client>& client = provider_->selectedClient();
  client_ = replaceClicable(
      client_, QStringLiteral("client"), clientLayout_,
      client ? std::optional<QString>(client->name) : std::nullopt,
      [this] {
        if (provider_) provider_->selectClient(this);
      },
      holderAction(provider_.data(), &NewOrderWidgetProvider::unSelectClient));
}

// Works as showClient() does, for the payment method. The field sits in the delivery block, so it
// is seen only for a delivery, yet it is kept up to date for the other types too.
void NewOrderWidget::showPaymentMethod() {
  const std::optional<PaymentMethod>& method = provider_->selectedPaymentMethod();
  payment_ = replaceClicable(
      payment_, QStringLiteral("paymentMethod"), paymentLayout_,
      method ? std::optional<QString>(method->name) : std::nullopt,
      [this] {
        if (provider_) provider_->selectMethodType(this);
      },
      holderAction(provider_.data(), &NewOrderWidgetProvider::unSelectMethodType));
}

// Writes the provider's state into the widgets and may run any number of times. Rows with options
// are changed by copying the current options, setting a few fields and giving the copy back, so
// that what the constructor set is kept. New widgets are made only for a changed client or payment
// method and, once, for the delivery fee.
void NewOrderWidget::refresh() {
  if (!provider_) return;
  NewOrderWidgetProvider& state = *provider_;
  const Configuration& config = state.configuration();
  const OrderTypeEnum chosen = state.initialType();
  const bool delivery = chosen == OrderTypeEnum::delivery;

  QString notice;
  // Random numbering wins when both flags are set. With neither, the text stays empty and the box
  // is hidden.
  if (config.useRandomOrder) {
    notice = Translations::tr("aviso_descricao_randomica_ativa");
  } else if (config.useSequentialOrder) {
    notice = Translations::tr("aviso_sequencial_automatico_ativo");
  }
  notice_->setFullText(notice);
  noticeBox_->setVisible(!notice.isEmpty());

  name_->setVisible(state.showsName());
  InputApp::Options name = name_->options();
  name.error = state.nameError();
  name_->setOptions(std::move(name));

  for (std::size_t i = 0; i < cards_.size(); ++i) {
    const OrderTypeEnum type = kTypeCards[i].type;
    CardOrderType::Options card = cards_[i]->options();
    card.selected = type == chosen;
    card.disabled = state.isDisbleType(type);
    card.onSelect = [this](OrderTypeEnum picked) {
      if (provider_) provider_->tapType(picked);
    };
    // A tap on a disabled card goes to tapType() as well, with the card's own type, so it is the
    // provider that decides how a refused type is answered.
    card.onDisabledTap = [this, type] {
      if (provider_) provider_->tapType(type);
    };
    cards_[i]->setOptions(std::move(card));
  }
  tableNote_->setVisible(chosen == OrderTypeEnum::table);

  const std::optional<Client>& client = state.selectedClient();
  showClient();

  delivery_->setVisible(delivery);
  const bool fromMenu = state.order() && state.order()->origin == QLatin1String("online_menu");
  // The search offers the chosen client's addresses, so it needs a client, and it would be of no
  // use beside the locked address of an online menu order.
  searchAddress_->setVisible(client.has_value() && !fromMenu);
  // Made the first time delivery is chosen and kept from then on. When another type is chosen the
  // field is only hidden with its block, so switching to local and back finds the same field
  // again.
  if (delivery && !deliveryValue_) {
    QPointer<NewOrderWidgetProvider> holder(provider_);
    // When the provider has an order, that order's fee is the starting value: one saved with 7.5
    // opens at 7.5. Otherwise the provider's own value is used. Later changes come back through
    // the callback.
    auto* fee = new DeliveryValueInputProvider(
        state.deliveryFeeDeps(), state.clientAddress(),
        [holder](double value) {
          if (holder) holder->setDeliveryValue(value);
        },
        state.order() ? state.order()->deliveryValue : state.deliveryValue(), provider_);
    state.setDeliveryValueProvider(fee);
    deliveryValue_ = new DeliveryValueInput(fee, delivery_);
    // Under the address row, above the payment method; Tab reaches it there too.
    deliveryLayout_->insertWidget(2, deliveryValue_);
    kit::placeTabStopsAfter(searchAddress_, deliveryValue_);
  }
  showPaymentMethod();

  launchDate_->setValue(state.launchDate());

  openOrderRow_->setVisible(!state.isEdit());
  SwitchAppOptions open = openOrder_->options();
  open.value = state.openOrder();
  open.onChanged = [this](bool value) {
    if (provider_) provider_->setOpenOrder(value);
  };
  openOrder_->setOptions(std::move(open));

  ButtonApp::Options save = save_->options();
  save.isLoading = state.isLoading();
  save.onPressed = holderAction(provider_.data(), &NewOrderWidgetProvider::save);
  save_->setOptions(std::move(save));
}

void NewOrderWidget::closeSheet() {
  // Outside a dialog there is nothing to close, and the call does nothing.
  if (QDialog* dialog = enclosingDialog(this)) dialog->accept();
}

BottomSheetDialog* NewOrderWidget::open(QWidget* context, const QString& title,
                                        NewOrderWidgetProvider* provider) {
  BottomSheetOptions options;
  options.cancelable = false;
  options.icon = KitIcon::Receipt;
  options.showTop = true;
  // The sheet holds the fields' own scroll and the save under it.
  options.scrollBody = false;
  options.fitBody = true;
  return DynamicBottomSheet::bottomSheet(new NewOrderWidget(provider), context, title, options);
}

// Collects from the scope what the provider works with, so that the provider does not depend on
// AppScope itself. Feedback is looked up with find() and passed on as the pointer it returns,
// while the API and the preferences are fetched by reference.
NewOrderWidgetProvider::Services NewOrderWidget::services(AppScope& scope) {
  NewOrderWidgetProvider::Services services;
  services.api = &scope.get<Api>();
  services.feedback = scope.find<Feedback>();
  services.preferences = &scope.get<ConfigurationsSingleton>().store();
  // Without an auth provider the session keeps its default value.
  if (auto* auth = scope.authProvider()) {
    services.session = NewOrderSession::from(*auth);
  }
  // The pickers are handed over as functions, so the provider can open them without naming the
  // widgets behind them.
  services.clientPicker = [clients = clientListDepsFrom(scope)](QWidget* context, auto onPick) {
    ClientListWidget::pick(context, clients, std::move(onPick));
  };
  services.addressPicker = [addresses = ClientAddressDeps{services.api, services.feedback}](
                               QWidget* context, const Client& client, auto onPick) {
    ClientAddressesListWidget::pick(context, addresses, client, std::move(onPick));
  };
  // The pointers are copied into the closure because `services` is a local that is about to be
  // returned. The API object they lead to must still exist whenever the picker is opened.
  services.paymentMethodPicker = [api = services.api, feedback = services.feedback](
                                     QWidget* context, auto onPick) {
    PaymentMethodWidgetSelect::pick(context, *api, feedback, std::move(onPick));
  };
  return services;
}

BottomSheetDialog* NewOrderWidget::open(QWidget* context, const QString& title,
                                        NewOrderWidgetProvider::Services services,
                                        bool canChangeType, NewOrderWidgetProvider::OnSave onSave,
                                        std::optional<Order> order,
                                        std::optional<OrderTypeEnum> initialType,
                                        std::optional<bool> tableDisabled) {
  // The pointer has no owner in this function; it goes straight to the overload above, which gives
  // it to the new widget.
  auto* provider = new NewOrderWidgetProvider(std::move(services), canChangeType, std::move(onSave),
                                              std::move(order), initialType, tableDisabled);
  return open(context, title, provider);
}

}  // namespace zunaro
