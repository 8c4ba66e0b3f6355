/*
 * Builds the printing page: three cards of switches made from one table, then a card with the
 * printers and the buttons that add them. A switch writes to the holder's configuration through
 * the member pointer in its row, and the same table is used to find and redraw the switches.
 * Printer actions go straight to the holder as tasks the page doesn't wait for. Changes come back
 * by signal: the settings holder redraws everything, the auth provider just the printers.
 */
#include "widgets/settings/settings_printer_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/my_printers/my_printers_screen.h"
#include "provider/auth_provider.h"
#include "provider/settings_screen_provider.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/print/card_list_printers.h"
#include "widgets/settings/settings_page_parts.h"

namespace zunaro {
namespace {

namespace page = settings_page;

// The first field is the card's title key and also the group name that rows() repeats in its own
// first field, so the two must be spelled alike. The order here is the order on the page.
constexpr page::CardEntry kPrintingCards[] = {
    {"valoresETotais", "payments"},
    {"dados", "library_books"},
    {"facilitadores", "tune"},
};

}  // namespace

// Built on the first call and then shared, so the returned reference stays valid. A row holds its
// card's key, the title key, the description key and the configuration member. Keep the rows
// grouped in the order of kPrintingCards: switches_ is filled card by card and carries no keys of
// its own. With 4, 9 and 4 rows, the cards take positions 0 to 3, 4 to 12 and 13 to 16.
const QList<SettingsPrinterWidget::Row>& SettingsPrinterWidget::rows() {
  static const QList<Row> table = {
      {"valoresETotais", "imprimir_totalizador_itens", "descricao_imprimir_totalizador_itens",
       &Configuration::printItemTotalizer},
      {"valoresETotais", "ocultar_valor_unitario_na_impressao",
       "descricao_ocultar_valor_unitario_na_impressao", &Configuration::printOnlyTotalValue},
      {"valoresETotais", "ocultar_pagamentos_parciais", "descricao_ocultar_pagamentos_parciais",
       &Configuration::hidePrintPartialPayment},
      {"valoresETotais", "imprimir_valor_do_frete", "descricao_imprimir_valor_do_frete",
       &Configuration::printDeliveryValue},
      {"dados", "imprimir_nome_completo_produtos", "descricao_imprimir_nome_completo_produtos",
       &Configuration::printFullProductName},
      {"dados", "imprimir_endereco_no_pedido", "descricao_imprimir_endereco_no_pedido",
       &Configuration::printOrderAddress},
      {"dados", "imprimir_tempo_de_permanencia", "descricao_imprimir_tempo_de_permanencia",
       &Configuration::printClientStayTime},
      {"dados", "imprimir_telefone_documento_pedido", "descricao_imprimir_telefone_documento",
       &Configuration::printPhoneDocument},
      {"dados", "imprimir_atendente_no_recibo", "descricao_imprimir_atendente_no_recibo",
       &Configuration::printAttendantOnReceipt},
      {"dados", "imprimir_logo_empresa", "descricao_imprimir_logo_empresa",
       &Configuration::printLogoOnOrder},
      {"dados", "imprimir_usuario_na_cozinha", "descricao_imprimir_usuario_na_cozinha",
       &Configuration::printUserOnKitchen},
      {"dados", "imprimir_totalizador_produtos", "descricao_imprimir_totalizador_produtos",
       &Configuration::printProductsTotalValue},
      {"dados", "ocultar_observacoes_no_recibo", "descricao_ocultar_observacoes_no_recibo",
       &Configuration::hideObservationsOnReceipt},
      {"facilitadores", "imprimir_itens_ao_adicionar", "descricao_imprimir_itens_ao_adicionar",
       &Configuration::autoPrintAfterAddItem},
      {"facilitadores", "agrupar_itens_impressao", "descricao_agrupar_itens_impressao",
       &Configuration::groupItensOnPrint},
      {"facilitadores", "habilitar_impressao_individual",
       "descricao_habilitar_impressao_individual", &Configuration::individualPrinting},
      {"facilitadores", "bloquear_pedido_apos_impressao",
       "descricao_bloquear_pedido_apos_impressao", &Configuration::lockPrintedOrders},
  };
  return table;
}

SettingsPrinterWidget::SettingsPrinterWidget(SettingsScreenProvider& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
  setObjectName(QStringLiteral("settingsPrinterWidget"));
  QVBoxLayout* column = page::pageColumn(this);
  // The callbacks below capture this pointer by value, as they run long after the constructor's
  // locals are gone.
  SettingsScreenProvider* holder = &settings_;
  for (const page::CardEntry& entry : kPrintingCards) {
    const page::Card card = page::card(entry.icon, entry.key, this);
    // Called once per card with the same switches_, which gathers the switches of all three cards.
    page::addSwitches(
        rows(), entry.key, card,
        [holder](const Row& row) { return page::writeToCopy(holder, row.key); }, switches_);
    column->addWidget(card.card);
  }

  const page::Card printers = page::card("print", "configurar_impressoras", this);
  EmptyPageOptions emptyOptions;
  emptyOptions.icon = KitIcon::Receipt;
  emptyOptions.title = page::trKey("nenhuma_impressora_configurada");
  emptyOptions.message = page::trKey("nenhuma_impressora_configurada_descricao");
  // The empty page and the grid share one card body; refreshPrinters shows one and hides the
  // other.
  empty_ = new EmptyPage(emptyOptions, printers.card);
  empty_->setObjectName(QStringLiteral("settingsPrintersEmpty"));
  empty_->setMinimumHeight(300);
  printers.body->addWidget(empty_);
  grid_ = new MyPrintersGrid(printers.card, kThreeColumnsAbove);
  grid_->setObjectName(QStringLiteral("settingsPrintersGrid"));
  printers.body->addWidget(grid_);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  const KitTheme& theme = KitTheme::current();
  // Capturing by reference is fine here because the helper is used just within this constructor.
  // The translation key doubles as the object name, and the equal stretch gives the three buttons
  // the same share of the row.
  const auto button = [&](const char* key, const char* icon, QColor color,
                          std::function<void()> onPressed) {
    ButtonApp::Options options;
    options.text = page::trKey(key);
    options.color = color;
    options.icon = KitPainting::icon(QString::fromLatin1(icon));
    options.iconSize = 22;
    options.onPressed = std::move(onPressed);
    auto* made = new ButtonApp(options, printers.card);
    made->setObjectName(QString::fromLatin1(key));
    buttons->addWidget(made, 1);
    return made;
  };
  // A theme may leave tertiary unset; the local printer button then has the same colour as the
  // Bluetooth one.
  const QColor tertiary = theme.tertiary.isValid() ? theme.tertiary : theme.secondary;
  // The press returns at once. The grid isn't touched here; it is redrawn when the settings or the
  // auth provider signals a change.
  addBluetooth_ = button("add_bluetooth", "bluetooth", theme.secondary,
                         [holder] { fireAndForget(holder->openBluetoothPrinter()); });
  addNetwork_ = button("add_rede", "wifi", theme.primary,
                       [holder] { fireAndForget(holder->addNetworkPrinter()); });
  addLocal_ = button("add_local", "cable", tertiary,
                     [holder] { fireAndForget(holder->openLocalPrinter()); });
  printers.body->addSpacing(8);
  printers.body->addLayout(buttons);
  column->addWidget(printers.card);
  // Room beyond the cards' own height stays below them.
  column->addStretch(1);

  connect(&settings_, &NotifierDefault::changed, this, &SettingsPrinterWidget::refresh);
  // Without an auth provider the printers follow the settings signal alone.
  if (AuthProvider* auth = settings_.auth()) {
    connect(auth, &NotifierDefault::changed, this, &SettingsPrinterWidget::refreshPrinters);
  }
  refresh();
}

// Finds a switch by its configuration member rather than by position, so callers don't depend on
// the table's order. For example, printLogoOnOrder is the row at position 9.
SwitchApp* SettingsPrinterWidget::switchFor(bool Configuration::*key) const {
  return page::switchOf(rows(), switches_, key);
}

void SettingsPrinterWidget::refreshSwitches() {
  const Configuration& configuration = settings_.configuration();
  page::showSwitches(rows(), switches_, configuration);
}

// The list is read once, so the empty page, the grid and the entries shown agree with each other.
// Both callbacks pass the printer and its position on to the holder unchanged, and are handed over
// again with each new list.
void SettingsPrinterWidget::refreshPrinters() {
  const QList<MyPrinterEntry> joined = settings_.joinedPrinters();
  empty_->setVisible(joined.isEmpty());
  grid_->setVisible(!joined.isEmpty());
  SettingsScreenProvider* holder = &settings_;
  grid_->showPrinters(
      joined,
      [holder](const Printer& printer, int position) {
        fireAndForget(holder->deletePrinter(printer, position));
      },
      [holder](const Printer& printer, int position) {
        fireAndForget(holder->openEditPrinter(printer, position));
      });
}

void SettingsPrinterWidget::refresh() {
  refreshSwitches();
  refreshPrinters();
}

}  // namespace zunaro
