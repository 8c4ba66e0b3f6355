/*
 * Lets the user choose a print model and send an order to one printer or to all of them.
 * PrintOrderWidget keeps no print state of its own: chips, switch and cards pass each action to
 * the PrintOrderWidgetProvider, and refresh() copies the provider's state back into the controls.
 * It also refreshes on changes of the auth and Bluetooth providers, where these exist. Cards are
 * rebuilt only when the list of printers differs by key; otherwise just their busy state is
 * updated. PrintOrderWidget::open() puts the widget in a bottom sheet.
 */
#include "widgets/print/print_order_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "main/print_transports.h"
#include "provider/auth_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/print/card_list_printers_to_print.h"

namespace zunaro {
namespace {

QLabel* printSectionLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Plain text keeps a translation containing markup characters from being read as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setFont(kit::font(15, 600));
  return label;
}

// The receipt case leaves the switch and shares the last return, which also covers a value outside
// the enum. With no default label, a compiler can warn when a new model is not handled.
const char* printModelIcon(PrintModelEnum model) {
  switch (model) {
    case PrintModelEnum::kitchen:
      return "restaurant";
    case PrintModelEnum::ticket:
      return "confirmation_number";
    case PrintModelEnum::receipt:
      break;
  }
  return "receipt";
}

// What tells one printer list apart from another: the cards are rebuilt
// only when it changes.
QString printerCardKey(const Printer& printer) {
  // The control character between the fields keeps them apart: "ab" and "c" would otherwise join
  // to the same text as "a" and "bc". A missing custom name or locale counts as empty. A field
  // that is not listed here does not cause a rebuild when it changes, so anything new that a card
  // shows has to be added.
  return QStringList{
      QString::number(printer.id), printer.printerType,
      printer.printerName,         printer.printerCustomName.value_or(QString()),
      printer.printerAddress,      printer.printLocale ? toWire(*printer.printLocale) : QString()}
      .join(u'\x1f');
}

}  // namespace

// ---- model chips -----------------------------------------------------------

PrintModelChips::PrintModelChips(PrintModelEnum selected,
                                 std::function<void(PrintModelEnum)> onSelected, QWidget* parent)
    : QWidget(parent), selected_(selected), onSelected_(std::move(onSelected)) {
  setObjectName(QStringLiteral("printModelChips"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  // This order is the order on screen, and the equal stretch given to each chip shares the width
  // evenly.
  for (const PrintModelEnum model :
       {PrintModelEnum::receipt, PrintModelEnum::kitchen, PrintModelEnum::ticket}) {
    auto* chip = new QPushButton(PrintModelEnumExtension::label(model), this);
    chip->setObjectName(QStringLiteral("printModel_") + PrintModelEnumExtension::storedName(model));
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFont(kit::font(14, 600));
    chip->setIconSize(QSize(20, 20));
    chip->setMinimumHeight(44);
    chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A click only reports the model and does not repaint. The highlight moves when the owner
    // calls setSelected(), so the chips show the model that the provider accepted. The model is
    // captured by value, as the loop variable is gone by then.
    connect(chip, &QPushButton::clicked, this, [this, model] {
      if (onSelected_) onSelected_(model);
    });
    chips_.append({model, chip});
    row->addWidget(chip, 1);
  }
  paintChips();
}

void PrintModelChips::setSelected(PrintModelEnum selected) {
  // refresh() calls this on every change, so an unchanged model returns before the icons and style
  // sheets are built again.
  if (selected_ == selected) return;
  selected_ = selected;
  paintChips();
}

// Gives null for a model that has no chip.
QAbstractButton* PrintModelChips::chip(PrintModelEnum model) const {
  for (const auto& [value, button] : chips_) {
    if (value == model) return button;
  }
  return nullptr;
}

// Repaints all chips, not just the new one, since the chip that loses the selection needs its
// neutral colours back. The icon is tinted in the text's colour because a style sheet colour does
// not recolour an icon.
void PrintModelChips::paintChips() {
  const QColor primary = KitTheme::current().primary;
  for (const auto& [model, button] : chips_) {
    const bool on = model == selected_;
    const QColor foreground = on ? QColor(Qt::white) : kit::kText;
    button->setIcon(
        KitPainting::tinted(KitPainting::icon(QString::fromLatin1(printModelIcon(model))), 20,
                            foreground, devicePixelRatioF()));
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                       " border-radius: 22px; padding: 0 14px; }")
            .arg(on ? primary.name() : QStringLiteral("#F3F3F3"), foreground.name(),
                 on ? primary.name() : QStringLiteral("#DCDCDC")));
    // Records the state on the button itself; the colours above do not depend on it.
    button->setProperty("selected", on);
  }
}

// ---- the sheet's content ---------------------------------------------------

PrintOrderWidget::PrintOrderWidget(PrintOrderWidgetProvider* provider,
                                   std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("printOrderWidget"));
  // The holder now lives and dies with this widget, so callers must not delete it.
  provider_->setParent(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  ErrorPageOptions empty;
  empty.message = Translations::tr("nenhuma_impressora_cadastrada");
  empty.buttonText = Translations::tr("configurar");
  empty.buttonIcon = KitIcon::Add;
  // This callback belongs to the page shown without printers. The settings button at the top of
  // the sheet has a separate one, passed to open().
  empty.onPressed = std::move(openSettings);
  noPrinters_ = new ErrorPage(std::move(empty), this);
  noPrinters_->setObjectName(QStringLiteral("noPrinters"));
  layout->addWidget(noPrinters_);

  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(printSectionLabel(Translations::tr("modelo_da_impressao"), content_));
  chips_ = new PrintModelChips(
      provider_->printModel(),
      [this](PrintModelEnum model) {
        if (provider_) provider_->setPrintModel(model);
      },
      content_);
  column->addWidget(chips_);

  // The label and the switch share one container so that refresh() can hide them together when no
  // items are selected.
  onlySelectedSection_ = new QWidget(content_);
  auto* selectedColumn = new QVBoxLayout(onlySelectedSection_);
  selectedColumn->setContentsMargins(0, 4, 0, 0);
  selectedColumn->setSpacing(6);
  selectedColumn->addWidget(
      printSectionLabel(Translations::tr("somente_selecionados"), onlySelectedSection_));
  SwitchAppOptions onlySelected;
  onlySelected.label = Translations::tr("imprimir_somente_selecionados");
  onlySelected.onChanged = [this](bool value) {
    if (provider_) provider_->setOnlySelected(value);
  };
  onlySelected_ = new SwitchApp(onlySelected, onlySelectedSection_);
  onlySelected_->setObjectName(QStringLiteral("onlySelected"));
  selectedColumn->addWidget(onlySelected_);
  column->addWidget(onlySelectedSection_);

  printersLabel_ = printSectionLabel(QString(), content_);
  printersLabel_->setObjectName(QStringLiteral("printersLabel"));
  column->addWidget(printersLabel_);
  cards_ = new PrinterCardColumn(content_);
  column->addWidget(cards_);

  ButtonApp::Options printAll;
  printAll.text = Translations::tr("imprimir_em_todas_impressoras");
  printAll.icon = KitPainting::icon(QStringLiteral("print"));
  printAll.iconSize = 22;
  // Starts the job without waiting; the button's loading state follows later, when refresh() reads
  // isLoading().
  printAll.onPressed = [this] {
    if (provider_) fireAndForget(provider_->printOnAllPrinters());
  };
  printAll_ = new ButtonApp(printAll, content_);
  printAll_->setObjectName(QStringLiteral("printOnAllPrinters"));
  printAll_->setToolTip(Translations::tr("help_imprimir_em_todos_os_locais"));
  column->addSpacing(4);
  column->addWidget(printAll_);
  layout->addWidget(content_);

  // Either provider may be absent, and then there is simply nothing to follow. With this widget as
  // the receiver, the connections end when it is destroyed.
  if (AuthProvider* auth = provider_->auth()) {
    connect(auth, &NotifierDefault::changed, this, &PrintOrderWidget::refresh);
  }
  if (BluetoothProviderBase* bluetooth = provider_->bluetooth()) {
    connect(bluetooth, &NotifierDefault::changed, this, &PrintOrderWidget::refresh);
  }
  // Comes last because refresh() touches the controls created above.
  holderLink_.follow(this, provider_, &PrintOrderWidget::refresh);
}

// Joins network, Bluetooth and local printers in that order, which is also the order of the cards.
// The order is part of the comparison, so two printers that swap places cause a rebuild.
void PrintOrderWidget::rebuildCards() {
  QList<Printer> printers = provider_->networkPrinters();
  printers += provider_->bluetoothPrinters();
  printers += provider_->localPrinters();
  QStringList keys;
  for (const Printer& printer : printers) keys << printerCardKey(printer);
  // With equal keys the existing cards stay and only their busy state changes, so a print job that
  // starts or ends does not replace the card the user has just tapped. The size check makes sure
  // the cards really match the keys remembered.
  if (keys == cardKeys_ && cards_->cards().size() == printers.size()) {
    for (CardListPrintersToPrint* card : cards_->cards()) {
      card->setBusy(provider_->isBusy(card->printer()));
    }
    return;
  }
  cardKeys_ = keys;
  // The first callback runs when a card is chosen; the second supplies the busy state for the new
  // cards, which the short path above sets through setBusy().
  cards_->showPrinters(
      printers,
      [this](const Printer& chosen) {
        if (provider_) fireAndForget(provider_->printOrder(chosen));
      },
      [this](const Printer& printer) { return provider_->isBusy(printer); });
}

QList<CardListPrintersToPrint*> PrintOrderWidget::cards() const {
  return cards_->cards();
}

// Copies the whole provider state into the controls, so it can run after any change and in any
// number.
void PrintOrderWidget::refresh() {
  if (!provider_) return;
  const int count = provider_->printerCount();
  // Exactly one of the two parts is visible: the hint with its settings button at a count of 0,
  // the print controls from 1 upwards.
  noPrinters_->setVisible(count == 0);
  content_->setVisible(count > 0);
  chips_->setSelected(provider_->printModel());
  onlySelectedSection_->setVisible(provider_->isSelectedItems());
  // The present options are read, changed in one field and set again, which preserves the label
  // and the onChanged callback given in the constructor. The print button below is handled the
  // same way.
  SwitchAppOptions onlySelected = onlySelected_->options();
  onlySelected.value = provider_->onlySelected();
  onlySelected_->setOptions(std::move(onlySelected));
  // With one printer the text names it as the selected one; from two on it asks which printer to
  // use.
  printersLabel_->setText(
      Translations::tr(count < 2 ? "impressora_selecionada" : "imprimir_em_qual_impressora"));
  rebuildCards();
  printAll_->setVisible(provider_->showPrintOnAll());
  ButtonApp::Options printAll = printAll_->options();
  printAll.isLoading = provider_->isLoading();
  // The sheet's confirm, in the confirm colour of the kit's pair.
  printAll.themeFill = ButtonApp::Options::ThemeFill::secondary;
  printAll_->setOptions(std::move(printAll));
}

// Builds the widget and its sheet. `onSettings` serves the button at the top and may be empty,
// which leaves that button out; `openSettings` serves the page shown when no printer is
// registered.
BottomSheetDialog* PrintOrderWidget::open(QWidget* context, PrintOrderWidgetProvider* provider,
                                          std::function<void()> onSettings,
                                          std::function<void()> openSettings) {
  BottomSheetOptions options;
  options.iconName = QStringLiteral("print");
  if (onSettings) {
    KitFlatButton::Look look;
    look.fill = Qt::transparent;
    look.foreground = QColor::fromRgba(0xFF232323);
    look.height = 40;
    look.textSize = 14;
    look.image = KitPainting::icon(QStringLiteral("settings"));
    look.iconFirst = true;
    look.iconSize = 20;
    auto* settings = new KitFlatButton(Translations::tr(QStringLiteral("configuracoes")), look);
    settings->setObjectName(QStringLiteral("printSettings"));
    settings->setToolTip(Translations::tr(QStringLiteral("configuracoes")));
    // The callback is moved into the connection, so it lives as long as the button does and does
    // not depend on this function's arguments.
    QObject::connect(settings, &QAbstractButton::clicked, settings,
                     [onSettings = std::move(onSettings)] { onSettings(); });
    options.topActions.append(settings);
  }
  return DynamicBottomSheet::bottomSheet(
      new PrintOrderWidget(provider, std::move(openSettings)), context,
      Translations::tr(QStringLiteral("imprimir_pedido")), options);
}

}  // namespace zunaro
