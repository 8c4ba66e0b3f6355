#include "widgets/print/print_order_widget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

QString typeLabel(const Printer& printer) {
  if (printer.printerType == QStringLiteral("network")) {
    const QString port =
        printer.printerPort.isEmpty() ? QStringLiteral("9100") : printer.printerPort;
    return printer.printerAddress + u':' + port;
  }
  if (printer.printerType == QStringLiteral("local")) return QStringLiteral("Windows");
  return QStringLiteral("Bluetooth");
}

QString shownName(const Printer& printer) {
  if (printer.printerCustomName && !printer.printerCustomName->trimmed().isEmpty()) {
    return *printer.printerCustomName;
  }
  return printer.printerName;
}

KitText* sectionTitle(const QString& text, QWidget* parent) {
  KitText::Options style;
  style.style.size = 15;
  style.style.weight = 600;
  return new KitText(text, style, parent);
}

const char* kChoiceStyle =
    "QRadioButton { padding: 10px 12px; border: 1px solid #dcdcdc; border-radius: 8px;"
    " font-size: 14px; }"
    "QRadioButton:checked { border: 2px solid %1; background: %2; }";

}  // namespace

PrintOrderWidget::PrintOrderWidget(PrintOrderWidgetProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("printOrderWidget"));
  provider_->setParent(this);
  const QColor primary = KitTheme::current().primary;
  QColor tint = primary;
  tint.setAlpha(28);
  setStyleSheet(QString::fromLatin1(kChoiceStyle)
                    .arg(primary.name(), QStringLiteral("rgba(%1,%2,%3,%4)")
                                             .arg(tint.red())
                                             .arg(tint.green())
                                             .arg(tint.blue())
                                             .arg(tint.alpha())));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);

  KitText::Options summaryStyle;
  summaryStyle.style.size = 14;
  summary_ = new KitText(QString(), summaryStyle, this);
  summary_->setObjectName(QStringLiteral("printSummary"));
  layout->addWidget(summary_);

  layout->addWidget(
      sectionTitle(Translations::tr(QStringLiteral("imprimir_em_qual_impressora")), this));
  printerList_ = new QWidget(this);
  printerList_->setObjectName(QStringLiteral("printerList"));
  auto* printerRows = new QVBoxLayout(printerList_);
  printerRows->setContentsMargins(0, 0, 0, 0);
  printerRows->setSpacing(6);
  printers_ = new QButtonGroup(this);
  const QList<Printer>& printers = provider_->printers();
  for (int i = 0; i < printers.size(); ++i) {
    auto* row = new QRadioButton(
        shownName(printers[i]) + QStringLiteral("  ·  ") + typeLabel(printers[i]), printerList_);
    row->setObjectName(QStringLiteral("printer_%1").arg(i));
    printers_->addButton(row, i);
    printerRows->addWidget(row);
  }
  if (printers.isEmpty()) {
    auto* none =
        new QLabel(Translations::tr(QStringLiteral("nenhuma_impressora_encontrada")), printerList_);
    none->setObjectName(QStringLiteral("noPrinters"));
    printerRows->addWidget(none);
  }
  layout->addWidget(printerList_);
  connect(printers_, &QButtonGroup::idClicked, this, [this](int id) {
    if (provider_) provider_->setPrinterIndex(id);
  });

  layout->addWidget(sectionTitle(Translations::tr(QStringLiteral("impressao")), this));
  auto* documentRow = new QHBoxLayout();
  documentRow->setSpacing(8);
  documents_ = new QButtonGroup(this);
  const std::pair<PrintOrderWidgetProvider::Document, const char*> documents[] = {
      {PrintOrderWidgetProvider::Document::receipt, "recibo"},
      {PrintOrderWidgetProvider::Document::kitchen, "cozinha"},
      {PrintOrderWidgetProvider::Document::tickets, "fichas"},
  };
  for (const auto& [document, key] : documents) {
    auto* choice = new QRadioButton(Translations::tr(QString::fromLatin1(key)), this);
    choice->setObjectName(QStringLiteral("document_") + QString::fromLatin1(key));
    documents_->addButton(choice, int(document));
    documentRow->addWidget(choice, 1);
  }
  layout->addLayout(documentRow);
  connect(documents_, &QButtonGroup::idClicked, this, [this](int id) {
    if (provider_) provider_->setDocument(PrintOrderWidgetProvider::Document(id));
  });

  onlySelected_ =
      new QCheckBox(Translations::tr(QStringLiteral("imprimir_somente_selecionados")), this);
  onlySelected_->setObjectName(QStringLiteral("onlySelected"));
  layout->addWidget(onlySelected_);
  connect(onlySelected_, &QCheckBox::toggled, this, [this](bool on) {
    if (provider_ && provider_->onlySelected() != on) provider_->setOnlySelected(on);
  });

  ButtonApp::Options print;
  print.text = Translations::tr(QStringLiteral("imprimir"));
  print_ = new ButtonApp(print, this);
  print_->setObjectName(QStringLiteral("printButton"));
  layout->addWidget(print_);

  connect(provider_, &NotifierDefault::changed, this, &PrintOrderWidget::refresh);
  refresh();
}

PrintOrderWidget::~PrintOrderWidget() {
  if (provider_) provider_->dispose();
}

void PrintOrderWidget::refresh() {
  if (!provider_) return;
  const Order& order = provider_->order();
  summary_->setFullText(Translations::tr(QStringLiteral("pedido")) + u' ' + order.name +
                        QStringLiteral("  ·  %1 ").arg(order.items.size()) +
                        Translations::tr(QStringLiteral("itens")).toLower());
  if (QAbstractButton* chosen = printers_->button(provider_->printerIndex())) {
    chosen->setChecked(true);
  }
  if (QAbstractButton* chosen = documents_->button(int(provider_->document()))) {
    chosen->setChecked(true);
  }
  onlySelected_->setChecked(provider_->onlySelected());

  ButtonApp::Options print = print_->options();
  print.isLoading = provider_->isPrinting();
  print.color = KitTheme::current().primary;
  print.onPressed = nullptr;
  if (provider_->canPrint()) {
    print.onPressed = [this] {
      if (provider_) fireAndForget(provider_->print());
    };
  }
  print_->setOptions(std::move(print));
}

BottomSheetDialog* PrintOrderWidget::open(QWidget* context, PrintOrderWidgetProvider* provider,
                                          std::function<void()> onSettings) {
  BottomSheetOptions options;
  options.icon = KitIcon::Receipt;
  // Short enough for the smallest window; a scroll area would only add a bar.
  options.scrollBody = false;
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
    QObject::connect(settings, &QAbstractButton::clicked, settings,
                     [onSettings = std::move(onSettings)] { onSettings(); });
    options.topActions.append(settings);
  }
  return DynamicBottomSheet::bottomSheet(new PrintOrderWidget(provider), context,
                                         Translations::tr(QStringLiteral("imprimir_pedido")),
                                         options);
}

}  // namespace zunaro
