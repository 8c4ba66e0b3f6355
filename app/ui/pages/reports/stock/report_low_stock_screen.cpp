/*
 * Lists products with low stock as cards, prints them and lets the user enter stock from a card.
 * Filter edits go to the provider and filterReport runs the search; its changed signal updates the
 * print button, the field error and the switches through refreshControls. refreshContent keeps
 * cards_ parallel to the provider's rows, one card per index, and rebuilds only what differs. A
 * saved stock entry goes back to the provider through applyNewStock, and the next refreshContent
 * replaces the card whose stock no longer matches.
 */
#include "pages/reports/stock/report_low_stock_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/reports/charts/report_chart_parts.h"
#include "provider/auth_provider.h"
#include "provider/product_filter_providers.h"
#include "provider/reports/report_low_stock_screen_provider.h"
#include "provider/stock_movimentation_register_widget_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/error_logger.h"
#include "widgets/catalog/stock_movimentation_widgets.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/print/printer_selection_modal_widget.h"
#include "widgets/products/product_stock_card.h"

namespace zunaro {

// The api is taken by reference and must exist in the scope, while feedback and error log are
// looked up as pointers.
ReportLowStockScreen::Deps ReportLowStockScreen::Deps::fromScope(AppScope& scope) {
  Deps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = scope.find<Feedback>();
  deps.auth = scope.authProvider();
  deps.errorLog = scope.find<ErrorLogger>();
  deps.toolbar = toolbarDepsFrom(scope);
  deps.openCategories = categoryPickerOpener(scope);
  deps.printers = PrinterPickerDeps::fromScope(scope);
  return deps;
}

ReportLowStockScreen::ReportLowStockScreen(AppScope& scope, QWidget* parent)
    : ReportLowStockScreen(Deps::fromScope(scope), parent) {}

// deps.api is dereferenced before the body runs, so it must not be null. The feedback may be: the
// uses of it in this class check first.
ReportLowStockScreen::ReportLowStockScreen(const Deps& deps, QWidget* parent)
    : ReportPageOf(
          Translations::tr("estoque_baixo"), deps.toolbar,
          new ReportLowStockScreenProvider(*deps.api, deps.feedback, deps.auth, deps.errorLog),
          parent),
      deps_(deps) {
  setObjectName(QStringLiteral("reportLowStockScreen"));
  // The text is set before the signal is connected, so the provider's own starting value is not
  // sent back to it as an edit.
  minStockText_.setText(provider_->minStockText());
  connect(&minStockText_, &TextEditingController::textChanged, this,
          [this](const QString& text) { provider_->setMinStockText(text); });

  // The minimum (with its help) and the categories in two halves.
  auto* halves = new QHBoxLayout;
  halves->setSpacing(10);
  auto* minimumColumn = new QVBoxLayout;
  minimumColumn->setSpacing(6);
  auto* labelRow = new QHBoxLayout;
  labelRow->setSpacing(4);
  labelRow->addWidget(reportFieldLabel(Translations::tr("estoque_baixo"), filterCard()));
  KitIconButton::Options helpOptions;
  helpOptions.icon = KitPainting::icon(QStringLiteral("help"));
  helpOptions.size = 20;
  helpOptions.themeColor = KitThemeColor::primary();
  helpOptions.onPressed = [this] {
    if (!deps_.feedback) return;
    AlertOptions options;
    options.title = Translations::tr("filtro_de_estoque");
    // The alert is a task that nobody here waits for; fireAndForget lets it run while the click
    // handler returns.
    fireAndForget(deps_.feedback->alert(Translations::tr("descricao_filtro_estoque"), options));
  };
  help_ = new KitIconButton(helpOptions, filterCard());
  help_->setObjectName(QStringLiteral("lowStockHelp"));
  labelRow->addWidget(help_);
  labelRow->addStretch(1);
  minimumColumn->addLayout(labelRow);
  InputApp::Options minimumOptions;
  minimumOptions.controller = &minStockText_;
  minimumOptions.keyboardType = InputApp::KeyboardType::number;
  // Three characters allow a minimum of up to 999.
  minimumOptions.maxLength = 3;
  minStock_ = new InputApp(minimumOptions, filterCard());
  minStock_->setObjectName(QStringLiteral("minStockField"));
  minimumColumn->addWidget(minStock_);
  halves->addLayout(minimumColumn, 1);
  categories_ = makeCategoryFilter(
      deps_.openCategories,
      [this](const QList<Category>& picked) { provider_->setCategories(picked); }, deps_.feedback);
  // Aligned to the top so that both halves start at the same height even when one of them is
  // taller.
  halves->addWidget(categories_, 1, Qt::AlignTop);
  filterLayout()->addLayout(halves);

  auto* switches = new QHBoxLayout;
  switches->setSpacing(10);
  // reportSwitchRow adds to the layout it is given, so each switch gets its own column; that puts
  // the two side by side instead of one above the other.
  auto* zeroColumn = new QVBoxLayout;
  stockZero_ = reportSwitchRow(filterCard(), zeroColumn, Translations::tr("estoque_zerado"),
                               Translations::tr("considerar_produtos_com_estoque_zerado"),
                               provider_->filter().considersStockZero,
                               [this](bool value) { provider_->changeStockFilter(value); });
  stockZero_->setObjectName(QStringLiteral("stockZeroSwitch"));
  switches->addLayout(zeroColumn, 1);
  auto* notConsideredColumn = new QVBoxLayout;
  notConsidered_ = reportSwitchRow(
      filterCard(), notConsideredColumn, Translations::tr("produtos_nao_considerados"),
      Translations::tr("considerar_produtos_nao_controlados"),
      provider_->filter().productsNotConsidered,
      [this](bool value) { provider_->changeStockConsideredFilter(value); });
  notConsidered_->setObjectName(QStringLiteral("notConsideredSwitch"));
  switches->addLayout(notConsideredColumn, 1);
  filterLayout()->addLayout(switches);

  addSearchButton([this] { provider_->filterReport(); });
  print_ = makeActionButton(Translations::tr("imprimir"), QStringLiteral("print"),
                            QStringLiteral("reportPrint"), [this] { showPrintDialog(); });
  placeSearchWith({print_});

  // The cards have a layout of their own, which lets refreshContent replace or append them without
  // touching anything else in the content.
  rowsLayout_ = new QVBoxLayout;
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(6);
  contentLayout()->addLayout(rowsLayout_);

  connect(provider_, &NotifierDefault::changed, this, &ReportLowStockScreen::refreshControls);
  bindPagedReport(provider_, &ReportLowStockScreenProvider::filterReport);
  // The first call sets the print button, the error and the switches before any change signal
  // arrives.
  refreshControls();
}

// After the first request, an empty result means there is no content to show.
bool ReportLowStockScreen::hasContent() const {
  // Before the first reply the list stands empty: a blank body.
  return !provider_->wasRequested() || !provider_->rows().isEmpty();
}

void ReportLowStockScreen::refreshControls() {
  if (provider_->isDisposed()) return;
  showAction(print_, !provider_->rows().isEmpty(), provider_->isLoading());
  // The field's options are set again only when the error has changed, not on every signal. The
  // current options are copied first so that everything except the error is kept.
  if (shownError_ != provider_->minStockError()) {
    shownError_ = provider_->minStockError();
    InputApp::Options field = minStock_->options();
    field.error = shownError_;
    minStock_->setOptions(field);
  }
  stockZero_->setValue(provider_->filter().considersStockZero);
  notConsidered_->setValue(provider_->filter().productsNotConsidered);
}

void ReportLowStockScreen::refreshContent() {
  const QList<Product>& rows = provider_->rows();
  // A new generation marks a replaced result, for which all cards are dropped. With the same
  // generation the cards stay, so rows added by a further page leave the ones on screen alone.
  const bool replaced = provider_->rowsGeneration() != shownGeneration_;
  shownGeneration_ = provider_->rowsGeneration();
  if (replaced) {
    // Deleting a widget also takes it out of its layout, so only the list is left to clear.
    for (CardListProductStock* card : cards_) delete card;
    cards_.clear();
  }
  const bool mayAdd = provider_->canAddStock();
  // Rows whose stock changed are drawn anew; new rows are added.
  for (int i = 0; i < rows.size(); ++i) {
    // Within one generation the stock is the only value compared. With 20 cards, 40 rows and row 3
    // gone from 2 to 7, card 3 is rebuilt, rows 20 to 39 are appended and the others are skipped.
    if (i < cards_.size() && cards_.at(i)->product().stock == rows.at(i).stock) continue;
    auto* card = new CardListProductStock(rows.at(i), content());
    card->setObjectName(QStringLiteral("lowStockRow_%1").arg(i));
    card->addStockButton()->setVisible(mayAdd);
    // The index can be captured because a card keeps its position for life: it is replaced in
    // place or deleted, never moved.
    connect(card, &CardListProductStock::addStock, this,
            [this, i](const Product& product) { addStock(i, product); });
    if (i < cards_.size()) {
      // The new card takes over the layout position before the old one is deleted; the other way
      // round the position would be lost.
      rowsLayout_->replaceWidget(cards_.at(i), card);
      delete cards_.at(i);
      cards_[i] = card;
    } else {
      rowsLayout_->addWidget(card);
      cards_.append(card);
    }
  }
}

void ReportLowStockScreen::showPrintDialog() {
  // Without a builder from the provider no dialog opens.
  if (std::optional<PrintBuilder> builder = provider_->printBuilder()) {
    printSheet_ =
        PrinterSelectionModalHelper::showWithPrint(this, std::move(*builder), deps_.printers);
  }
}

void ReportLowStockScreen::addStock(int index, const Product& product) {
  // The right to add stock is checked again here, besides hiding the button, and only one entry
  // sheet can be open at a time.
  if (!provider_->canAddStock() || stockSheet_) return;
  try {
    StockMovimentationRegisterWidgetProvider::Deps formDeps;
    formDeps.api = deps_.api;
    formDeps.feedback = deps_.feedback;
    // The form may report back after the screen is gone. The QPointer is null by then, and the
    // callback returns before touching any member.
    QPointer<ReportLowStockScreen> self(this);
    // Copied because `product` is a reference that need not outlive this call, while the callback
    // runs later.
    const qint64 productId = product.id;
    auto* holder = new StockMovimentationRegisterWidgetProvider(
        std::move(formDeps),
        [self, index, productId](const std::optional<StockMovimentation>& saved) {
          if (!self) return;
          // The product id goes along with the index, as the rows may have been replaced while the
          // sheet was open. When nothing was saved the stock stays as it is, but the sheet still
          // closes.
          if (saved) self->provider_->applyNewStock(index, productId, saved->newStock);
          if (self->stockSheet_) self->stockSheet_->close();
        },
        product);
    auto* form = new StockMovimentationRegisterWidget(holder);
    BottomSheetOptions options;
    options.iconName = QStringLiteral("swap");
    options.showTop = true;
    stockSheet_ = DynamicBottomSheet::bottomSheet(
        form, this, Translations::tr("movimentacoes_de_estoque"), options);
    if (stockSheet_) stockSheet_->setObjectName(QStringLiteral("lowStockEntrySheet"));
  } catch (const std::exception& error) {
    // A failure while building the form or the sheet is shown as a toast and does not leave this
    // handler.
    if (deps_.feedback) deps_.feedback->toast(QString::fromUtf8(error.what()));
  }
}

}  // namespace zunaro
