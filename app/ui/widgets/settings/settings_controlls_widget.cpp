/*
 * Builds the settings page of control switches as a column of cards and writes what the user
 * changes to the settings provider. One table, rows(), says which switch belongs to which card and
 * which Configuration member it shows. The constructor walks the cards, adds their switches and
 * then any text fields. Afterwards each change signal from the provider leads to refresh, which
 * brings the switches and the sequential number up to date. The text fields are bound to the
 * provider's own controllers and are not touched by refresh.
 */
#include "widgets/settings/settings_controlls_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <memory>

#include "provider/settings_screen_provider.h"
#include "utils/currency_input_mask.h"
#include "utils/decimal_text_input_formatter.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/app_text_style.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_formatter_validator.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/switch_app.h"
#include "widgets/settings/settings_page_parts.h"

namespace zunaro {
namespace {

namespace page = settings_page;

// Each entry is a card's key and its icon, in the order shown from top to bottom. The key is also
// what links a card to its lines in rows() and to the branches of addFields, so a changed spelling
// must be changed there too.
constexpr page::CardEntry kControlsCards[] = {
    {"pedidos", "receipt"},   {"facilitadores", "tune"}, {"acompanhamento", "timer"},
    {"seguranca", "warning"}, {"taxas", "payments"},
};

}  // namespace

// Built at the first call and shared from then on. The last column is a pointer to member: the
// same entry serves to read the setting, to write it and to recognise its row. A new switch needs
// a line here whose first string is a key from kControlsCards.
const QList<SettingsControllsWidget::Row>& SettingsControllsWidget::rows() {
  static const QList<Row> table = {
      {"pedidos", "controle_de_estoque", "ativar_controle_de_estoque", &Configuration::useStock},
      {"pedidos", "numero_pedido_automatico", "descricao_numero_pedido_automatico",
       &Configuration::useSequentialOrder},
      {"pedidos", "numero_pedido_randomico", "descricao_numero_pedido_randomico",
       &Configuration::useRandomOrder},
      {"pedidos", "selecionar_varios_produtos", "descricao_selecionar_varios_produtos",
       &Configuration::selectMultipleProducts},
      {"facilitadores", "buscar_produtos_por_codigo_barras",
       "descricao_buscar_produtos_por_codigo_barras", &Configuration::searchByBarcode},
      {"facilitadores", "utilizar_agrupamento_por_categorias",
       "descricao_agrupamento_por_categorias", &Configuration::useCategoryFlow},
      {"facilitadores", "leitor_codigo_de_barras", "descricao_leitor_codigo_de_barras",
       &Configuration::showBarcodeReaderDashboard},
      {"facilitadores", "fechar_tela_ao_fechar_pedido", "descricao_fechar_tela_ao_fechar_pedido",
       &Configuration::closeScreenAfterCloseOrder},
      {"facilitadores", "mostrar_nome_cliente_no_card", "descricao_mostrar_nome_cliente_no_card",
       &Configuration::showClientInDashboardCard},
      {"acompanhamento", "sistema_kds", "descricao_sistema_kds", &Configuration::useKds},
      {"acompanhamento", "avisar_pedido_com_item_nao_entregue",
       "descricao_avisar_pedido_com_item_nao_entregue", &Configuration::notifyUndeliveredOrders},
      {"acompanhamento", "mostrar_tempo_de_permanencia", "descricao_tempo_de_permanencia",
       &Configuration::showPermanenceTime},
      {"seguranca", "forma_pagamento_obrigatoria", "descricao_forma_pagamento_obrigatoria",
       &Configuration::paymentMethodRequired},
      {"seguranca", "exigir_caixa_aberto", "exigir_caixa_aberto_descricao",
       &Configuration::requireOpenCashRegister},
      {"taxas", "ocultar_porcentagem_servico", "ocultar_porcentagem_servico_descricao",
       &Configuration::hideServicePercentage},
  };
  return table;
}

SettingsControllsWidget::SettingsControllsWidget(SettingsScreenProvider& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
  setObjectName(QStringLiteral("settingsControllsWidget"));
  QVBoxLayout* column = page::pageColumn(this);
  SettingsScreenProvider* holder = &settings_;
  // Picks what a switch does when flipped. Stock, sequential order and random order have setters
  // of their own in the provider; the other rows go through the general page::writeToCopy. The
  // handlers capture the provider pointer and not this local function, so they remain valid after
  // the constructor returns.
  const page::ChangeFor changeFor = [holder](const Row& row) -> std::function<void(bool)> {
    if (row.key == &Configuration::useStock) {
      return [holder](bool value) { holder->setUseStock(value); };
    }
    if (row.key == &Configuration::useSequentialOrder) {
      return [holder](bool value) { holder->setUseSequentialOrder(value); };
    }
    if (row.key == &Configuration::useRandomOrder) {
      return [holder](bool value) { holder->setUseRandomOrder(value); };
    }
    return page::writeToCopy(holder, row.key);
  };
  for (const page::CardEntry& entry : kControlsCards) {
    const page::Card card = page::card(entry.icon, entry.key, this);
    // Only the sequential order row gets an extra line, the one with the current number. The hook
    // refers to `card`, which lives for one turn of the loop, so it must not be kept for later.
    page::addSwitches(rows(), entry.key, card, changeFor, switches_, [this, &card](const Row& row) {
      if (row.key == &Configuration::useSequentialOrder) addSequentialRow(card);
    });
    // Called after the switches, so the fields are appended below them in the card's body.
    addFields(entry.key, card.body, card.card);
    column->addWidget(card.card);
  }
  // Room beyond the cards' own height stays below them.
  column->addStretch(1);
  connect(&settings_, &NotifierDefault::changed, this, &SettingsControllsWidget::refresh);
  // Shows the present state, since the signal reports only later changes. refresh uses
  // sequentialRow_ and sequentialLink_ without a null check, so the sequential order row must stay
  // in the table under a card that is listed.
  refresh();
}

void SettingsControllsWidget::addSequentialRow(const settings_page::Card& card) {
  sequentialRow_ = new QWidget(card.card);
  sequentialRow_->setObjectName(QStringLiteral("sequentialRow"));
  auto* line = new QHBoxLayout(sequentialRow_);
  line->setContentsMargins(0, 0, 0, 4);
  line->setSpacing(6);
  AppTextStyle::NormalText text;
  text.size = 15;
  KitText* label = AppTextStyle::normalText(page::trKey("sequencial_atual"), text);
  label->setParent(sequentialRow_);
  line->addWidget(label);
  // Starts without text; refresh puts the number in.
  sequentialLink_ = AppTextStyle::textLink(QString(), 15);
  sequentialLink_->setParent(sequentialRow_);
  sequentialLink_->setObjectName(QStringLiteral("sequentialLink"));
  sequentialLink_->setCursor(Qt::PointingHandCursor);
  // Clicks on the link are caught in eventFilter, which compares the watched object with this
  // pointer.
  sequentialLink_->installEventFilter(this);
  line->addWidget(sequentialLink_);
  line->addStretch(1);
  card.body->addWidget(sequentialRow_);
}

// Adds the text fields of the card with this key; a card that matches neither branch gets none.
void SettingsControllsWidget::addFields(const char* card, QVBoxLayout* body, QWidget* parent) {
  SettingsScreenProvider* holder = &settings_;
  // Shared set-up for the fields: `which` selects the provider's controller and focus node, so the
  // text is held there and not in this widget. The four options set here override whatever the
  // caller put in them; the rest of the caller's options stay. Finishing a field moves the focus
  // to the next one.
  const auto field = [holder, body, parent](SettingsText which, InputApp::Options options) {
    options.controller = &holder->text(which);
    options.focusNode = &holder->focus(which);
    options.textInputAction = InputApp::TextInputAction::next;
    options.onEditingComplete = [holder, which] { holder->focus(which).nextFocus(); };
    auto* input = new InputApp(options, parent);
    body->addWidget(input);
    return input;
  };
  // The keys are plain C strings, so their characters are compared; == would compare addresses.
  if (qstrcmp(card, "seguranca") == 0) {
    page::fieldHeading(body, page::trKey("cifra_monetaria"), QString(), parent);
    InputApp::Options symbol;
    symbol.maxLength = 5;
    symbol.onChanged = [holder](const QString& text) { holder->setCurrencySymbolText(text); };
    currencySymbol_ = field(SettingsText::currencySymbol, symbol);
    currencySymbol_->setObjectName(QStringLiteral("currencySymbolField"));
  } else if (qstrcmp(card, "taxas") == 0) {
    page::fieldHeading(body, page::trKey("taxa_de_servico"),
                       page::trKey("descricao_taxa_de_servico"), parent);
    InputApp::Options percentage;
    percentage.keyboardType = InputApp::KeyboardType::number;
    // Shared ownership through make_shared lets the formatter live on after this function returns.
    percentage.inputFormatters = {textInputFormatter(std::make_shared<DecimalTextInputFormatter>()),
                                  page::decimalCharsOnly};
    percentage.refusedInputError = InputApp::numberRefusal();
    percentage.onChanged = [holder](const QString& text) {
      holder->setServicePercentageText(text);
    };
    servicePercentage_ = field(SettingsText::servicePercentage, percentage);
    servicePercentage_->setObjectName(QStringLiteral("servicePercentageField"));

    page::fieldHeading(
        body, QStringLiteral("Descrição da taxa de serviço"),
        QStringLiteral("Como será impressa a descrição da taxa de serviço no recibo"), parent);
    InputApp::Options description;
    description.maxLength = 21;
    description.onChanged = [holder](const QString& text) {
      holder->setServicePercentageDescriptionText(text);
    };
    serviceDescription_ = field(SettingsText::servicePercentageDescription, description);
    serviceDescription_->setObjectName(QStringLiteral("serviceDescriptionField"));

    page::fieldHeading(body, page::trKey("couvert_artistico"),
                       page::trKey("valor_por_pessoa_couvert"), parent);
    InputApp::Options couvert;
    couvert.keyboardType = InputApp::KeyboardType::number;
    // The '#' in the translated placeholder gives way to the currency symbol in force when the
    // field is built.
    couvert.hint =
        page::trKey("placeholder_valor").replace(u'#', CurrencyInputMask::getCurrencySymbol());
    couvert.inputFormatters = {moneyInputFormatter()};
    couvert.onChanged = [holder](const QString& text) { holder->setCouvertValueText(text); };
    couvert_ = field(SettingsText::couvertValue, couvert);
    couvert_->setObjectName(QStringLiteral("couvertField"));
  }
}

// Finds a switch by the Configuration member it stands for, for example &Configuration::useKds, so
// callers need not know its position in the table.
SwitchApp* SettingsControllsWidget::switchFor(bool Configuration::*key) const {
  return page::switchOf(rows(), switches_, key);
}

// Runs after every change the provider reports, whether it came from this page or from elsewhere.
// The number line is visible only while sequential order is on.
void SettingsControllsWidget::refresh() {
  const Configuration& configuration = settings_.configuration();
  page::showSwitches(rows(), switches_, configuration);
  sequentialRow_->setVisible(configuration.useSequentialOrder);
  const QString number =
      SettingsScreenProvider::sequentialText(configuration.sequentialOrderNumber);
  // Sets the text only when it differs, because changes to unrelated settings lead here too.
  if (sequentialLink_->fullText() != number) sequentialLink_->setFullText(number);
}

// Opens the editor for the sequential number when the left button is released over the link, and
// consumes that event. The type is tested before the cast, which is valid only for mouse events;
// the order of the conditions matters. Other events take the usual path.
bool SettingsControllsWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sequentialLink_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    fireAndForget(settings_.openEditSequential());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zunaro
