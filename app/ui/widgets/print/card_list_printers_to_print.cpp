/*
 * Shows printers as cards with a print button and stacks such cards in a column that can be
 * refilled. A card builds its labels once from its own copy of the printer; afterwards its busy
 * state is what changes, and setBusy carries that to the button through applyButton. A press
 * reaches the print callback only while the card is not busy. The column replaces its cards as a
 * whole instead of updating them.
 */
#include "widgets/print/card_list_printers_to_print.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/enum/print_locale_enum.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

// A small icon before a line of text.
QWidget* printerCardLine(const char* icon, const QString& text, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  auto* symbol = new QLabel(row);
  symbol->setPixmap(KitPainting::tinted(KitPainting::icon(QString::fromLatin1(icon)), 16,
                                        kit::kHint, parent->devicePixelRatioF()));
  symbol->setFixedSize(16, 16);
  layout->addWidget(symbol);
  auto* label = kitTextLabel(text, 13, 400, kit::kHint, row);
  // texts() finds labels by this name. The icon's label has none, so it stays out of that list.
  label->setObjectName(QStringLiteral("printerCardText"));
  layout->addWidget(label, 1);
  return row;
}

}  // namespace

CardListPrintersToPrint::CardListPrintersToPrint(Printer printer,
                                                 std::function<void(const Printer&)> onPrint,
                                                 bool busy, QWidget* parent)
    : QWidget(parent), printer_(std::move(printer)), onPrint_(std::move(onPrint)), busy_(busy) {
  setObjectName(QStringLiteral("printerCard"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 12, 12);
  row->setSpacing(12);
  auto* column = new QVBoxLayout;
  column->setSpacing(3);

  const QString custom = printer_.printerCustomName.value_or(QString());
  // When the custom name is unset, empty or the same as the printer's own, the own name takes the
  // large line and the small one is left out.
  const bool showCustom = !custom.isEmpty() && custom != printer_.printerName;
  auto* name = kitTextLabel(showCustom ? custom : printer_.printerName, 15, 600, kit::kText, this);
  name->setObjectName(QStringLiteral("printerCardText"));
  column->addWidget(name);
  if (showCustom) {
    auto* own = kitTextLabel(printer_.printerName, 11, 400, kit::kHint, this);
    own->setObjectName(QStringLiteral("printerCardText"));
    column->addWidget(own);
  }
  // A type outside these three adds no line.
  if (printer_.printerType == QStringLiteral("bluetooth")) {
    column->addWidget(
        printerCardLine("bluetooth", Translations::tr(QStringLiteral("bluetooth")), this));
  } else if (printer_.printerType == QStringLiteral("network")) {
    column->addWidget(printerCardLine("wifi", Translations::tr(QStringLiteral("rede")), this));
  } else if (printer_.printerType == QStringLiteral("local")) {
    column->addWidget(printerCardLine("cable", Translations::tr(QStringLiteral("local")), this));
  }
  if (printer_.printLocale && *printer_.printLocale != PrintLocaleEnum::all) {
    column->addWidget(printerCardLine(
        "location", PrintLocaleEnumExtension::getDescription(printer_.printLocale), this));
  }
  row->addLayout(column, 1);

  ButtonApp::Options options;
  options.text = Translations::tr(QStringLiteral("imprimir"));
  options.height = 40;
  options.width = 120;
  // The style is given a value first because its fields are then written through it.
  options.textStyle = KitTextStyle{};
  options.textStyle->size = 14;
  options.textStyle->weight = 600;
  options.textStyle->color = Qt::white;
  print_ = new ButtonApp(options, this);
  print_->setObjectName(QStringLiteral("printerCardPrint"));
  row->addWidget(print_, 0, Qt::AlignVCenter);
  // Needs print_ to exist, as it starts from the button's current options.
  applyButton();
}

void CardListPrintersToPrint::setBusy(bool busy) {
  // An unchanged state returns early and leaves the button's options alone.
  if (busy_ == busy) return;
  busy_ = busy;
  applyButton();
}

void CardListPrintersToPrint::applyButton() {
  // Starting from the current options keeps the text, size and style chosen in the constructor;
  // just the loading state, fill and handler are replaced.
  ButtonApp::Options options = print_->options();
  options.isLoading = busy_;
  options.themeFill = ButtonApp::Options::ThemeFill::primary;
  options.onPressed = [this] {
    // busy_ is read at the moment of the press, so the guard holds whatever the button itself does
    // while loading.
    if (!busy_ && onPrint_) onPrint_(printer_);
  };
  print_->setOptions(std::move(options));
}

QStringList CardListPrintersToPrint::texts() const {
  QStringList found;
  // The search is recursive, so it also reaches the labels inside the icon rows. The constructor
  // creates them in the order they are shown, which the result depends on.
  for (const QLabel* label : findChildren<QLabel*>(QStringLiteral("printerCardText"))) {
    found << label->text();
  }
  return found;
}

void CardListPrintersToPrint::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  painter.fillPath(card, kit::kSurface);
  painter.setPen(QPen(QColor::fromRgba(0xFFE0E0E0), 1));
  painter.drawPath(card);
}

PrinterCardColumn::PrinterCardColumn(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("printerList"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(8);
}

void PrinterCardColumn::showPrinters(const QList<Printer>& printers,
                                     const std::function<void(const Printer&)>& onPrint,
                                     const std::function<bool(const Printer&)>& busy) {
  // Later: the card may be the one whose button is being handled.
  for (CardListPrintersToPrint* card : cards_) {
    // deleteLater acts once control is back in the event loop. Hiding the card now takes it out of
    // the layout, so old and new cards do not show together.
    card->hide();
    card->deleteLater();
  }
  // Emptied at once, so cards() does not hand out pointers to cards awaiting deletion.
  cards_.clear();
  for (const Printer& printer : printers) {
    // Without a busy function the && stops before the call and the card starts idle. The state is
    // taken once here; a later change needs setBusy or another showPrinters.
    auto* card = new CardListPrintersToPrint(printer, onPrint, busy && busy(printer), this);
    cards_.append(card);
    column_->addWidget(card);
  }
}

}  // namespace zunaro
