/*
 * Builds the delivery settings page from two tables, the cards in kDeliveryCards and the switches
 * in rows(), and keeps it in step with the settings provider. The constructor makes the cards in
 * table order, leaves the contents of the fee and address cards to SettingsDeliveryCards and fills
 * the others itself. A switch or field passes its change to the provider, whose changed signal
 * runs refresh(); that sets values, enabled states and visibility from the configuration. The
 * index of a row in rows() ties the parts together, since switches_ and notes_ are both looked up
 * by it.
 */
#include "widgets/settings/settings_delivery_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "provider/auth_provider.h"
#include "provider/settings_screen_provider.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/app_text_style.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_formatter_validator.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/switch_app.h"
#include "widgets/settings/settings_page_parts.h"

namespace zunaro {
namespace {

namespace page = settings_page;

using Row = SettingsDeliveryWidget::Row;
using When = SettingsDeliveryWidget::EnabledWhen;

// One card of the page. The name is what Row::card is compared with, the key in cards_ and the
// object name of the widget; the title is a translation key.
struct DeliveryCard {
  const char* name;
  const char* title;
  const char* icon;
};

// The order here is the order on the page, and it has to match the order in which rows() groups
// its cards, because addSwitch() files switches by ascending row index. refresh() looks up four of
// these names without a null check, so renaming a card means changing it there and in rows() as
// well.
constexpr DeliveryCard kDeliveryCards[] = {
    {"cardStore", "lojaOnline", "store"},
    {"cardStockDisplay", "visualizacao", "inventory"},
    {"cardDeliveryFee", "frete", "two_wheeler"},
    {"cardTableSettings", "mesas", "table_bar"},
    {"cardDeliveryTime", "delivery_retirada", "timer"},
    {"cardAddressRegistration", "cadastro_endereco_cardapio_digital", "location"},
    {"cardOrderType", "tipo_do_pedido", "order_bag"},
};

const QColor kErrorHeadingRed = QColor::fromRgba(0xFFD32F2F);

// A note's text with "#" and "@" replaced by the texts of their keys.
QString noteText(const char* key) {
  // Only link_disponivel_em_menu has its mark filled in here, with the name of the digital menu;
  // another key would come back as its plain translation.
  const QString link = QString::fromLatin1(key);
  QString text = page::trKey(key);
  if (link == u"link_disponivel_em_menu") {
    return text.replace(u'#', page::trKey("cardapio_digital"));
  }
  return text;
}

// Fills the shared store sentence: "#" becomes the name of the QR code action and "@" the text of
// `place`. For the table orders row, for example, `place` is qrcode_por_mesa. The "@" is replaced
// second, so one brought in by the first text would be replaced too.
QString storeNote(const char* place) {
  return page::trKey("textoGerarLinkDelivery")
      .replace(u'#', page::trKey("gerar_qrcode_cardapio_online"))
      .replace(u'@', page::trKey(place));
}

}  // namespace

// The table behind the switches. A row sets either a Configuration member or an OnlineOrderType
// member and leaves the other null; changeFor() and refresh() test typeKey first and otherwise use
// key, so a row with neither would break them. Rows of one card stay together and the cards follow
// kDeliveryCards. With the present table cardStore holds indexes 0 to 3, cardStockDisplay 4 and
// cardDeliveryFee 5 to 8. A row without a label becomes a plain switch captioned with its
// description.
const QList<Row>& SettingsDeliveryWidget::rows() {
  static const QList<Row> table = {
      {"cardStore", "mostrar_cardapio_online", "descricao_mostrar_cardapio_online",
       &Configuration::showOnlineMenu, nullptr, When::always, "link_disponivel_em_menu"},
      {"cardStore", "aceitar_pedidos_mesa", "descricao_aceitar_pedidos_mesa",
       &Configuration::acceptOnlineTableOrder, nullptr, When::showOnlineMenu, "qrcode_por_mesa"},
      {"cardStore", "aceitarPedidosCardapioOnline", "descricaoAceitarPedidosCardapioOnline",
       &Configuration::acceptOnlineOrders, nullptr, When::showOnlineMenu, "linkParaPedirDelivery"},
      {"cardStore", "lojaAberta", "descricaoLojaAberta", &Configuration::isDeliveryOpen, nullptr,
       When::always, nullptr},
      {"cardStockDisplay", "exibir_estoque", "mostrar_estoque_no_cardapio",
       &Configuration::showStockOnMenu, nullptr, When::useStock, nullptr},
      {"cardDeliveryFee", "usar_valor_fixo_frete", "usar_valor_fixo_frete_descricao",
       &Configuration::useFixedDeliveryPrice, nullptr, When::always, nullptr},
      {"cardDeliveryFee", "usar_valor_por_bairro", "usar_valor_por_bairro_descricao",
       &Configuration::useNeighborhoodDeliveryPrice, nullptr, When::always, nullptr},
      {"cardDeliveryFee", "usar_valor_por_km", "usar_valor_por_km_descricao",
       &Configuration::useDynamicDeliveryPrice, nullptr, When::always, nullptr},
      {"cardDeliveryFee", "aceitar_pedido_sem_frete", "descricao_aceitar_pedido_sem_frete",
       &Configuration::acceptOrderWithoutFreight, nullptr, When::always, nullptr},
      {"cardTableSettings", "aceitar_pedidos_automaticamente",
       "aceitar_pedidos_automaticamente_descricao", &Configuration::autoAcceptTableOrders, nullptr,
       When::always, "aviso_aceitar_pedidos_automatico_sem_notificacao"},
      {"cardTableSettings", "aceitar_pedidos_mesa_fechada",
       "aceitar_pedidos_mesa_fechada_descricao", &Configuration::acceptClosedTableOrders, nullptr,
       When::always, nullptr},
      {"cardTableSettings", "permitir_chamar_garcom", "permitir_chamar_garcom_descricao",
       &Configuration::waiterCallEnabled, nullptr, When::always, nullptr},
      {"cardDeliveryTime", "aceitar_pedidos_automaticamente",
       "descricao_aceitar_pedidos_delivery_automaticamente",
       &Configuration::autoAcceptDeliveryOrders, nullptr, When::always,
       "aviso_aceitar_pedidos_automatico_sem_notificacao"},
      {"cardAddressRegistration", "exigir_cep_endereco", "exigir_cep_endereco_descricao",
       &Configuration::requireCepOnAddress, nullptr, When::always, nullptr},
      {"cardOrderType", nullptr, "pedido_delivery", nullptr, &OnlineOrderType::acceptDelivery,
       When::always, nullptr},
      {"cardOrderType", nullptr, "pedido_retirada", nullptr, &OnlineOrderType::acceptWithdrawal,
       When::always, nullptr},
  };
  return table;
}

// The names are gathered once, on the first call, and the same list is returned afterwards.
const QStringList& SettingsDeliveryWidget::cardNames() {
  static const QStringList names = [] {
    QStringList made;
    for (const DeliveryCard& card : kDeliveryCards) made << QString::fromLatin1(card.name);
    return made;
  }();
  return names;
}

// Picks what a switch does when toggled. Settings with a setter of their own in the provider go
// through it, and the remaining ones are written by page::writeToCopy(). A new setting that needs
// more than a plain write must get its own branch before that last line.
std::function<void(bool)> SettingsDeliveryWidget::changeFor(const Row& row) {
  SettingsScreenProvider* holder = &settings_;
  if (row.typeKey != nullptr) {
    bool OnlineOrderType::*key = row.typeKey;
    // Order types live in a nested struct, so they are written directly and notify() has to
    // follow, or listeners would not learn of the change. The member pointer is captured by value,
    // and the provider must outlive the switch.
    return [holder, key](bool value) {
      holder->configuration().onlineOrderType.*key = value;
      holder->notify();
    };
  }
  bool Configuration::*key = row.key;
  if (key == &Configuration::showOnlineMenu)
    return [holder](bool value) { holder->setShowOnlineMenu(value); };
  if (key == &Configuration::autoAcceptTableOrders)
    return [holder](bool value) { holder->setAutoAcceptTableOrders(value); };
  if (key == &Configuration::autoAcceptDeliveryOrders)
    return [holder](bool value) { holder->setAutoAcceptDeliveryOrders(value); };
  if (key == &Configuration::useFixedDeliveryPrice)
    return [holder](bool value) { holder->setUseFixedDeliveryPrice(value); };
  if (key == &Configuration::acceptOrderWithoutFreight)
    return [holder](bool value) { holder->setAcceptOrderWithoutFreight(value); };
  // This setter returns a task rather than finishing at once, so it is started without waiting.
  // The switch gets its final state from refresh().
  if (key == &Configuration::useDynamicDeliveryPrice)
    return [holder](bool value) { fireAndForget(holder->setUseDynamicDeliveryPrice(value)); };
  return page::writeToCopy(holder, key);
}

// Lends the page's own builders to SettingsDeliveryCards, so switches and fields made there land
// in switches_ and fields_ like the rest. The callbacks hold `this`, so they must not be called
// after the page is gone.
SettingsDeliveryCards::Makers SettingsDeliveryWidget::cardMakers() {
  SettingsDeliveryCards::Makers makers;
  makers.addSwitch = [this](int row, QVBoxLayout* body, QWidget* parent) {
    return addSwitch(row, body, parent);
  };
  makers.addRows = [this](const char* card, QVBoxLayout* body, QWidget* parent) {
    addRows(card, body, parent);
  };
  makers.addField = [this](int which, QVBoxLayout* body, QWidget* parent, int maxLength,
                           int minLines, int maxLines) {
    return addField(which, body, parent, maxLength, minLines, maxLines);
  };
  return makers;
}

// cardMakers() runs while the members are still being set up. That works because it merely stores
// callbacks; they are first called from the body below, when the lists they fill exist.
SettingsDeliveryWidget::SettingsDeliveryWidget(SettingsScreenProvider& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), feeAndAddress_(settings, cardMakers()) {
  setObjectName(QStringLiteral("settingsDeliveryWidget"));
  QVBoxLayout* column = page::pageColumn(this);
  SettingsScreenProvider* holder = &settings_;
  for (const DeliveryCard& entry : kDeliveryCards) {
    const QString name = QString::fromLatin1(entry.name);
    // Just the delivery time and fee cards get a help button in their header; for the others the
    // list stays empty.
    QList<QWidget*> actions;
    if (name == u"cardDeliveryTime") {
      actions << page::attentionButton([holder] { fireAndForget(holder->deliveryTimeModal()); });
    } else if (name == u"cardDeliveryFee") {
      actions << page::attentionButton(
          [holder] { holder->showHelp("informativo_valor_frete_cardapio_digital"); });
    }
    const page::Card card = page::card(entry.icon, entry.title, this, actions);
    card.card->setObjectName(name);
    cards_.insert(name, card.card);
    // These two cards are filled by the helper, which calls back into addSwitch(), addRows() and
    // addField(). The rest take the general path below.
    if (name == u"cardDeliveryFee") {
      feeAndAddress_.addFeeCard(card.body, card.card);
    } else if (name == u"cardAddressRegistration") {
      feeAndAddress_.addAddressCard(card.body, card.card);
    } else {
      if (name == u"cardOrderType") {
        page::fieldHeading(card.body, page::trKey("marcar_tipos_pedido_cardapio"), QString(),
                           card.card);
        // Shown by refresh() when no order type is accepted. It is added before the rows, so it
        // stands above the switches it is about.
        orderTypeNote_ = new page::NoteBox(page::trKey("aviso_nenhum_tipo_pedido_selecionado"),
                                           page::kNoteOrange, card.card, true);
        orderTypeNote_->setObjectName(QStringLiteral("orderTypeNote"));
        card.body->addWidget(orderTypeNote_);
      }
      addRows(entry.name, card.body, card.card);
      // The minimum order value and the time fields come after the automatic acceptance switch and
      // its note.
      if (name == u"cardDeliveryTime") addTimeFields(card.body, card.card);
    }
    column->addWidget(card.card);
  }
  column->addStretch(1);

  // Both connections use the page as context object, so Qt drops them when the page is destroyed.
  connect(&settings_, &NotifierDefault::changed, this, &SettingsDeliveryWidget::refresh);
  // The provider may have no auth provider. When there is one, its changes also refresh the page.
  if (AuthProvider* auth = settings_.auth()) {
    connect(auth, &NotifierDefault::changed, this, &SettingsDeliveryWidget::refresh);
  }
  // Has to come last: refresh() uses the cards, notes and error blocks without checking that they
  // exist, and it gives them their first visibility.
  refresh();
}

// Makes the switch of row `i` and files it at index `i` of switches_. Gaps are filled with null,
// so adding row 5 to a list of three first appends two nulls. This holds only if rows are added in
// ascending order: a lower index added later would land at the end, and switchFor() and refresh()
// would pair it with the wrong row.
SwitchApp* SettingsDeliveryWidget::addSwitch(int i, QVBoxLayout* body, QWidget* parent) {
  const Row& row = rows().at(i);
  SwitchApp* toggle = nullptr;
  if (row.label != nullptr) {
    toggle = page::switchRow(body, page::trKey(row.label), page::trKey(row.description),
                             changeFor(row), parent);
  } else {
    SwitchAppOptions options;
    options.label = page::trKey(row.description);
    options.onChanged = changeFor(row);
    toggle = new SwitchApp(options, parent);
    body->addWidget(toggle);
  }
  // Two rows share the label aceitar_pedidos_automaticamente, so their object names are equal too.
  // Use switchFor() with the setting's member to tell them apart.
  toggle->setObjectName(QStringLiteral("switch_") +
                        QString::fromLatin1(row.label ? row.label : row.description));
  while (switches_.size() < i) switches_.append(nullptr);
  switches_.append(toggle);
  return toggle;
}

// Adds the switches of one card in table order, with a row's note directly below its switch. Notes
// are kept under the row index, and refresh() shows them while the switch is on.
void SettingsDeliveryWidget::addRows(const char* card, QVBoxLayout* body, QWidget* parent) {
  const QList<Row>& table = rows();
  for (int i = 0; i < table.size(); ++i) {
    const Row& row = table.at(i);
    if (qstrcmp(row.card, card) != 0) continue;
    addSwitch(i, body, parent);
    if (row.note != nullptr) {
      const QString key = QString::fromLatin1(row.note);
      QWidget* note = nullptr;
      // The note key decides the look: the automatic acceptance warning is orange, the menu link
      // note is blue with its own text, and any other key is taken as the place named in the
      // shared store sentence. A new kind of note needs a branch here, or it ends up inside that
      // sentence.
      if (key == u"aviso_aceitar_pedidos_automatico_sem_notificacao") {
        note = new page::NoteBox(page::trKey(row.note), page::kNoteOrange, parent, true);
        note->setObjectName(QStringLiteral("autoAcceptWarning"));
      } else if (key == u"link_disponivel_em_menu") {
        note = new page::NoteBox(noteText(row.note), page::kNoteBlue, parent);
      } else {
        note = new page::NoteBox(storeNote(row.note), page::kNoteBlue, parent);
      }
      notes_.insert(i, note);
      body->addWidget(note);
    }
    // The list of missing company data goes right under the online orders switch, because it is
    // shown only while that switch is on.
    if (row.key == &Configuration::acceptOnlineOrders) addStoreErrors(body, parent);
  }
}

// Builds the red box that names what is still missing before online orders can work. It has two
// tappable blocks, one for company data and one for payment. Everything is created up front and
// refresh() just shows or hides the parts, so errors_ must exist before the first refresh().
void SettingsDeliveryWidget::addStoreErrors(QVBoxLayout* body, QWidget* parent) {
  errors_ = new page::NoteBox(QString(), page::kNoteRed, parent);
  errors_->setObjectName(QStringLiteral("errors"));
  auto* blocks = new QVBoxLayout(errors_);
  blocks->setContentsMargins(14, 10, 14, 10);
  blocks->setSpacing(10);
  const auto block = [this, blocks](const char* name) {
    auto* made = new QWidget(errors_);
    made->setObjectName(QString::fromLatin1(name));
    made->setCursor(Qt::PointingHandCursor);
    // Sends the block's events through eventFilter(), which turns a click into opening the
    // matching editor. The blocks are plain widgets with no click signal of their own.
    made->installEventFilter(this);
    auto* lines = new QVBoxLayout(made);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    AppTextStyle::NormalText heading;
    heading.size = 14;
    heading.weight = 700;
    heading.color = kErrorHeadingRed;
    KitText* top = AppTextStyle::normalText(page::trKey("toqueCorrigir"), heading);
    top->setParent(made);
    lines->addWidget(top);
    blocks->addWidget(made);
    return std::pair{made, lines};
  };
  AppTextStyle::NormalText line;
  line.size = 14;
  line.color = QColor::fromRgba(0xFF8A1C1C);
  const auto lineOf = [&line](const char* key, QWidget* owner, QVBoxLayout* lines) {
    KitText* text = AppTextStyle::normalText(page::trKey(key), line);
    text->setParent(owner);
    text->setObjectName(QString::fromLatin1(key));
    lines->addWidget(text);
    return text;
  };
  // Hours and address share one block, since one editor handles both. Their lines are kept as
  // members so that each can be hidden on its own.
  auto [company, companyLines] = block("companyBlock");
  companyBlock_ = company;
  hoursLine_ = lineOf("precisaCadastrarHorario", company, companyLines);
  addressLine_ = lineOf("precisaInformarEndereco", company, companyLines);
  auto [payment, paymentLines] = block("paymentBlock");
  paymentBlock_ = payment;
  lineOf("configurarMetodoPagamentoOnline", payment, paymentLines);
  body->addWidget(errors_);
}

// Makes a text field bound to the provider's controller and focus node for `which`, so the text
// lives in the provider and not in the widget. A `maxLength` of 0 or less means no limit. More
// than one line makes it a message field; with a single line, the kind of setting picks the
// keyboard, formatter and setter.
InputApp* SettingsDeliveryWidget::addField(int which, QVBoxLayout* body, QWidget* parent,
                                           int maxLength, int minLines, int maxLines) {
  SettingsScreenProvider* holder = &settings_;
  const auto text = SettingsText(which);
  InputApp::Options options;
  options.controller = &holder->text(text);
  options.focusNode = &holder->focus(text);
  options.fillColor = QColor::fromRgba(0xFFF4F4F4);
  options.maxLength = maxLength > 0 ? std::optional<int>(maxLength) : std::nullopt;
  options.minLines = minLines;
  options.maxLines = maxLines;
  // In a message field Enter starts a new line and each change goes to setMessageText(). In a
  // single line field Enter moves the focus on, and its change handler comes from the switch
  // below.
  if (maxLines > 1) {
    options.textInputAction = InputApp::TextInputAction::newline;
    options.onChanged = [holder, text](const QString& typed) {
      holder->setMessageText(text, typed);
    };
  } else {
    options.textInputAction = InputApp::TextInputAction::next;
    options.onEditingComplete = [holder, text] { holder->focus(text).nextFocus(); };
  }
  switch (text) {
    case SettingsText::deliveryMinValue:
    case SettingsText::fixedShippingCost:
    case SettingsText::deliveryValuePerKm:
    case SettingsText::deliveryMinPrice:
      options.keyboardType = InputApp::KeyboardType::number;
      // The hint is built with the currency symbol in force when the field is made; refresh() does
      // not rebuild it.
      options.hint =
          page::trKey("placeholder_valor").replace(u'#', CurrencyInputMask::getCurrencySymbol());
      options.inputFormatters = {moneyInputFormatter()};
      options.onChanged = [holder, text](const QString& typed) {
        holder->setMoneyText(text, typed);
      };
      break;
    case SettingsText::minDeliveryTime:
    case SettingsText::minPickupTime:
    case SettingsText::orderPreparationTime:
      options.keyboardType = InputApp::KeyboardType::number;
      options.onChanged = [holder, text](const QString& typed) {
        holder->setMinutesText(text, typed);
      };
      break;
    case SettingsText::deliveryMaxKmAccept:
      options.keyboardType = InputApp::KeyboardType::number;
      options.hint = QStringLiteral("0");
      // The radius may have decimals, unlike the minutes above, so it gets a character filter and
      // an error for refused input.
      options.inputFormatters = {page::decimalCharsOnly};
      options.refusedInputError = InputApp::numberRefusal();
      options.onChanged = [holder](const QString& typed) {
        holder->setDeliveryMaxKmAcceptText(typed);
      };
      break;
    // The message texts end up here and keep the handler set above. A new single line setting
    // needs its own case, or its typing would reach no setter.
    default:
      break;
  }
  auto* input = new InputApp(options, parent);
  body->addWidget(input);
  // Filed under the SettingsText number, so a second field for the same setting would replace the
  // first in this map.
  fields_.insert(which, input);
  return input;
}

// The minimum order value is a money field without a length limit. The three times allow up to
// three characters, so 999 minutes is the most that can be typed.
void SettingsDeliveryWidget::addTimeFields(QVBoxLayout* body, QWidget* parent) {
  page::fieldHeading(body, page::trKey("valor_minimo_pedido"),
                     page::trKey("informe_valor_minimo_pedido"), parent);
  addField(int(SettingsText::deliveryMinValue), body, parent, 0, 1, 1)
      ->setObjectName(QStringLiteral("deliveryMinValueField"));
  struct Time {
    SettingsText text;
    const char* label;
    const char* note;
    const char* hint;
    const char* name;
  };
  const Time times[] = {
      {SettingsText::minDeliveryTime, "tempo_minimo_entrega", "informe_tempo_minimo_entrega", "25",
       "minDeliveryTimeField"},
      {SettingsText::minPickupTime, "tempo_minimo_retirada", "informe_tempo_minimo_retirada", "10",
       "minPickupTimeField"},
      {SettingsText::orderPreparationTime, "tempo_preparo", "informe_tempo_preparo_medio", "4",
       "orderPreparationTimeField"},
  };
  for (const Time& time : times) {
    page::fieldHeading(body, page::trKey(time.label), page::trKey(time.note), parent);
    InputApp* input = addField(int(time.text), body, parent, 3, 1, 1);
    // The example value is added to a copy of the options, so the binding and handlers from
    // addField() are kept.
    InputApp::Options options = input->options();
    options.hint = QString::fromLatin1(time.hint);
    input->setOptions(options);
    input->setObjectName(QString::fromLatin1(time.name));
  }
}

// Finds the row by its member pointer and returns the switch at the same index. The result is null
// if no row has this setting or its switch has not been made yet, because value() gives null for
// an index out of range.
SwitchApp* SettingsDeliveryWidget::switchFor(bool Configuration::*key) const {
  const QList<Row>& table = rows();
  for (int i = 0; i < table.size(); ++i) {
    if (table.at(i).key == key) return switches_.value(i);
  }
  return nullptr;
}

// The same lookup for the order types, which the table keeps in typeKey.
SwitchApp* SettingsDeliveryWidget::switchFor(bool OnlineOrderType::*key) const {
  const QList<Row>& table = rows();
  for (int i = 0; i < table.size(); ++i) {
    if (table.at(i).typeKey == key) return switches_.value(i);
  }
  return nullptr;
}

// Null also for a setting that is in the table but has no note, such as isDeliveryOpen.
QWidget* SettingsDeliveryWidget::noteFor(bool Configuration::*key) const {
  const QList<Row>& table = rows();
  for (int i = 0; i < table.size(); ++i) {
    if (table.at(i).key == key) return notes_.value(i);
  }
  return nullptr;
}

// Brings the page in line with the configuration and the company data. It runs once at the end of
// the constructor and then on each change signal, so it must stay cheap and must not change
// settings itself, or it could set itself off again.
void SettingsDeliveryWidget::refresh() {
  const Configuration& c = settings_.configuration();
  const QList<Row>& table = rows();
  for (int i = 0; i < table.size() && i < switches_.size(); ++i) {
    const Row& row = table.at(i);
    SwitchApp* toggle = switches_.at(i);
    if (toggle == nullptr) continue;
    const bool value = row.typeKey != nullptr ? c.onlineOrderType.*(row.typeKey) : c.*(row.key);
    // A switch can depend on another setting: table orders and online orders need the online menu,
    // and the stock display needs stock control. Being disabled does not alter the value, so a
    // switch can be greyed out and still show as on.
    bool enabled = true;
    if (row.enabledWhen == When::showOnlineMenu) enabled = c.showOnlineMenu;
    if (row.enabledWhen == When::useStock) enabled = c.useStock;
    // Equal values mean the switch is in the wrong state, since one flag is the opposite of the
    // other: with enabled true and isDisabled true it has to be released. Only then are the
    // options replaced, with the value in the same step; otherwise setting the value is enough.
    if (toggle->options().isDisabled == enabled) {
      SwitchAppOptions options = toggle->options();
      options.isDisabled = !enabled;
      options.value = value;
      toggle->setOptions(std::move(options));
    } else {
      toggle->setValue(value);
    }
    // A note appears while its switch is on. Rows without a note give null here.
    if (QWidget* note = notes_.value(i)) note->setVisible(value);
  }
  // The table card depends on table orders, while the three cards in the loop depend on online
  // orders. The store, stock and fee cards stay visible.
  cards_.value(QStringLiteral("cardTableSettings"))->setVisible(c.acceptOnlineTableOrder);
  for (const char* name : {"cardDeliveryTime", "cardAddressRegistration", "cardOrderType"}) {
    cards_.value(QString::fromLatin1(name))->setVisible(c.acceptOnlineOrders);
  }

  const bool noHours = !settings_.companyHasHours();
  const bool noAddress = !settings_.companyHasAddress();
  const bool noPayment = !settings_.companyHasPaymentMethod();
  // The box needs online orders switched on and at least one missing item. With just the hours
  // missing, for example, it shows the company block with the hours line, and the address line and
  // payment block stay hidden.
  errors_->setVisible(c.acceptOnlineOrders && (noHours || noAddress || noPayment));
  companyBlock_->setVisible(noHours || noAddress);
  hoursLine_->setVisible(noHours);
  addressLine_->setVisible(noAddress);
  paymentBlock_->setVisible(noPayment);

  // The helper updates the fee boxes, the tile, the counter and the postcode warning from the same
  // configuration.
  feeAndAddress_.refresh(c);
  const OnlineOrderType& types = c.onlineOrderType;
  // acceptLocal counts as well, although this page has no switch for it: with delivery and
  // withdrawal both off, the warning stays hidden as long as local orders are accepted.
  orderTypeNote_->setVisible(!types.acceptLocal && !types.acceptDelivery &&
                             !types.acceptWithdrawal);
}

// Handles clicks on the two error blocks, which installed this filter in addStoreErrors(). The
// type is tested first because the cast to QMouseEvent is valid only for mouse events.
bool SettingsDeliveryWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == companyBlock_) {
      fireAndForget(settings_.updateCompanyInfo());
      // Returning true ends the event here, so the block does not process the release as well.
      // Anything else goes on to the base class unchanged.
      return true;
    }
    if (watched == paymentBlock_) {
      fireAndForget(settings_.updatePaymentMethod());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zunaro
