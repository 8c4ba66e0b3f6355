/*
 * Shows current stock as a painted seven-column table with a header, a totals row and three total
 * cards. Filter edits go straight to the provider, and filterReport runs the search. The
 * provider's changed signal leads to refreshControls, which updates the export button, the cards
 * and the switch, while refreshContent updates the rows and the totals row. Header, rows and
 * totals share one paint function and one column calculation, which keeps their columns aligned.
 * Texts are matched to columns, and card values to cards, by position alone.
 */
#include "pages/reports/stock/report_current_stock_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/reports/charts/report_chart_parts.h"
#include "pages/reports/report_painted_list.h"
#include "provider/product_filter_providers.h"
#include "provider/reports/report_current_stock_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/reports/report_texts_row.h"

namespace zunaro {

namespace {

// Shared by the header, the totals row and the row list, so that every line of the table has the
// same height.
constexpr int kCurrentStockRowHeight = 40;

// The seven column boxes of a row inside `box`, by the relative widths.
QList<QRect> currentStockColumns(const QRect& box) {
  // 12 pixels are kept free on each side, hence the 24 taken from the width.
  const int left = box.left() + 12;
  const int width = box.width() - 24;
  int total = 0;
  for (int w : ReportCurrentStockScreen::kColumnWidths) total += w;
  QList<QRect> out;
  int x = left;
  int used = 0;
  for (int w : ReportCurrentStockScreen::kColumnWidths) {
    used += w;
    // Each edge is computed from the running sum, not by adding rounded widths, so rounding never
    // accumulates and the last edge falls exactly on left + width. The widths add up to 51: with
    // 510 usable pixels the edges lie at 30, 170, 210, 280, 350, 430 and 510.
    const int next = left + width * used / total;
    // The 6 pixels are a gap at the right of the column's text. The next column still starts at
    // the untrimmed edge, so in the example above the first box is 24 wide and the second starts
    // at 30.
    out.append(QRect(x, box.top(), next - x - 6, box.height()));
    x = next;
  }
  return out;
}

// Header, rows and totals row: columns 1 to 3 on the left, money on the
// right.
void paintCurrentStockLine(QPainter& painter, const QRect& box, const QStringList& texts,
                           int weight, const QColor& fill) {
  // The texts are laid out in the area that paintGround returns, while the divider below uses the
  // whole box.
  const QRect area = ReportTextsRow::paintGround(painter, box, fill);
  painter.setPen(KitTheme::current().onSurface);
  painter.setFont(KitPainting::font(13, weight));
  const QList<QRect> columns = currentStockColumns(area);
  // Stops at the shorter of the two lists, so a line with fewer than seven texts leaves its last
  // columns blank.
  for (int i = 0; i < columns.size() && i < texts.size(); ++i) {
    // Indexes 3 to 6 are the money columns. The quantity, at index 2, is aligned left.
    ReportTextsRow::drawElided(painter, columns.at(i), i >= 3 ? Qt::AlignRight : Qt::AlignLeft,
                               texts.at(i));
  }
  ReportTextsRow::paintDivider(painter, box);
}

// A fixed line of the table (the header or the totals row).
class CurrentStockLine : public QWidget {
 public:
  CurrentStockLine(QStringList texts, int weight, bool tinted, QWidget* parent)
      : QWidget(parent), texts_(std::move(texts)), weight_(weight), tinted_(tinted) {
    // The fixed vertical policy holds the line at its hinted height; only the width follows the
    // page.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  void setTexts(QStringList texts) {
    texts_ = std::move(texts);
    // Schedules a repaint, since the texts are drawn in paintEvent and no child widget would show
    // the change.
    update();
  }
  const QStringList& texts() const { return texts_; }
  QSize sizeHint() const override { return QSize(600, kCurrentStockRowHeight); }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Without the tint the colour stays invalid, as a default QColor is, and is passed on like
    // that. The tinted line gets the primary colour at 15 percent opacity.
    QColor fill;
    if (tinted_) {
      fill = KitTheme::current().primary;
      fill.setAlphaF(0.15);
    }
    paintCurrentStockLine(painter, rect(), texts_, weight_, fill);
  }

 private:
  QStringList texts_;
  int weight_;
  bool tinted_;
};

// Returns the card and hands its value label back through `value`, which must not be null. The
// label starts empty and gets its text in refreshControls.
QWidget* currentStockTotalCard(const QString& icon, const QString& title, KitText** value,
                               const QString& name, QWidget* parent) {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(6);
  auto* top = new QHBoxLayout;
  auto* iconLabel = new QLabel(body);
  iconLabel->setPixmap(KitPainting::icon(icon).pixmap(22, 22));
  top->addWidget(iconLabel);
  top->addWidget(new KitText(
      title, {.style = {.color = KitTheme::current().onSurface, .size = 14, .weight = 600}}, body));
  top->addStretch(1);
  column->addLayout(top);
  *value = new KitText(
      QString(), {.style = {.size = 22, .weight = 700}, .themeColor = KitThemeColor::primary()},
      body);
  (*value)->setObjectName(name);
  column->addWidget(*value);
  auto* card = new CardApp(body, parent);
  return card;
}

}  // namespace

ReportCurrentStockScreen::ReportCurrentStockScreen(AppScope& scope, QWidget* parent)
    : ReportCurrentStockScreen(scope.get<Api>(), scope.find<Feedback>(), toolbarDepsFrom(scope),
                               categoryPickerOpener(scope), parent) {}

ReportCurrentStockScreen::ReportCurrentStockScreen(Api& api, Feedback* feedback,
                                                   ToolbarDeps toolbar,
                                                   OpenCategoryPicker openCategories,
                                                   QWidget* parent)
    : ReportPageOf(Translations::tr("estoque_atual"), toolbar,
                   new ReportCurrentStockScreenProvider(api, feedback), parent) {
  setObjectName(QStringLiteral("reportCurrentStockScreen"));
  // Every edit is passed on at once, so the provider holds the current text when a search starts.
  connect(&searchText_, &TextEditingController::textChanged, this,
          [this](const QString& text) { provider_->setSearchText(text); });

  InputApp::Options searchOptions;
  searchOptions.controller = &searchText_;
  searchOptions.hint = Translations::tr("buscar_produto");
  searchOptions.prefixIcon = KitPainting::icon(QStringLiteral("search"));
  searchOptions.textInputAction = InputApp::TextInputAction::search;
  search_ = new InputApp(searchOptions, filterCard());
  search_->setObjectName(QStringLiteral("currentStockSearch"));
  auto* halves = new QHBoxLayout;
  halves->setSpacing(10);
  halves->addLayout(labelledColumn(Translations::tr("nome_do_produto"), search_), 1);
  categories_ = makeCategoryFilter(
      std::move(openCategories),
      [this](const QList<Category>& picked) { provider_->setCategories(picked); }, feedback);
  // Aligned to the bottom so that it lines up with the input, which sits below its own label in
  // the other half.
  halves->addWidget(categories_, 1, Qt::AlignBottom);
  filterLayout()->addLayout(halves);

  // The switch starts from the provider's filter, so the two agree before the first search.
  include_ =
      reportSwitchRow(filterCard(), filterLayout(), Translations::tr("produtos_nao_considerados"),
                      Translations::tr("incluir_produtos_sem_controle_de_estoque"),
                      provider_->filter().includeNotConsidered,
                      [this](bool value) { provider_->setIncludeNotConsidered(value); });
  include_->setObjectName(QStringLiteral("includeNotConsideredSwitch"));

  addSearchButton([this] { provider_->filterReport(); });
  export_ =
      makeActionButton(Translations::tr("exportar"), QStringLiteral("download"),
                       QStringLiteral("reportExport"), [this] { provider_->downloadReport(); });
  placeSearchWith({export_});

  // The total cards stand between the filter card and the result.
  cards_ = new QWidget;
  cards_->setObjectName(QStringLiteral("currentStockTotalCards"));
  auto* cardRow = new QHBoxLayout(cards_);
  cardRow->setContentsMargins(0, 0, 0, 0);
  cardRow->setSpacing(10);
  // The order here must match the list of values in refreshControls, because cardValues_ is filled
  // in this order and read by index.
  const std::pair<const char*, const char*> cardKeys[] = {{"inventory", "quantidade_total"},
                                                          {"point_of_sale", "total_venda"},
                                                          {"payments", "total_custo"}};
  for (const auto& [icon, key] : cardKeys) {
    KitText* value = nullptr;
    cardRow->addWidget(
        currentStockTotalCard(QString::fromLatin1(icon), Translations::tr(key), &value,
                              QStringLiteral("totalCard_") + QLatin1String(key), cards_),
        1);
    cardValues_.append(value);
  }
  // The layout that holds the filter card is reached through its parent widget. With the filter
  // card at index 0 the totals go in at 1, and the layout then gives them their parent.
  if (auto* body = qobject_cast<QVBoxLayout*>(filterCard()->parentWidget()->layout())) {
    body->insertWidget(body->indexOf(filterCard()) + 1, cards_);
  }

  // These seven titles must keep the order of textsFor and totalsTexts.
  auto* header = new CurrentStockLine(
      {Translations::tr("id"), Translations::tr("descricao"), Translations::tr("qtd"),
       Translations::tr("valor_de_venda"), Translations::tr("valor_de_custo"),
       Translations::tr("total_venda"), Translations::tr("total_custo")},
      700, false, content());
  header->setObjectName(QStringLiteral("currentStockHeader"));
  contentLayout()->addWidget(header);
  // The row is looked up by index while it is being painted, so the list stores no texts and shows
  // what the provider holds at that time.
  list_ =
      addRowList(kCurrentStockRowHeight, [this](QPainter& painter, const QRect& box, int index) {
        paintCurrentStockLine(painter, box, rowTexts(index), 400, KitTheme::current().surface);
      });
  list_->setObjectName(QStringLiteral("currentStockRows"));
  contentLayout()->addWidget(new AppDivider(content()));
  totals_ = new CurrentStockLine(totalsTexts(), 700, true, content());
  totals_->setObjectName(QStringLiteral("currentStockTotalsRow"));
  contentLayout()->addWidget(totals_);

  connect(provider_, &NotifierDefault::changed, this, &ReportCurrentStockScreen::refreshControls);
  bindPagedReport(provider_, &ReportCurrentStockScreenProvider::filterReport);
  // Brings the controls into line once now, without waiting for the provider's first change
  // signal.
  refreshControls();
}

QStringList ReportCurrentStockScreen::textsFor(const ReportCurrentStock& row) {
  return {QString::number(row.id),
          row.name,
          ReportCurrentStockScreenProvider::formatAmount(row.amount),
          CurrencyInputMask::formatDouble(row.saleValue),
          CurrencyInputMask::formatDouble(row.costValue),
          CurrencyInputMask::formatDouble(row.totalSaleValue),
          CurrencyInputMask::formatDouble(row.totalCostValue)};
}

QStringList ReportCurrentStockScreen::rowTexts(int index) const {
  // The index must lie within the provider's rows; it is not checked here.
  return textsFor(provider_->rows().at(index));
}

// The id and the two unit prices stay blank, but their empty strings are needed: without them the
// sums would move left under the wrong titles.
QStringList ReportCurrentStockScreen::totalsTexts() const {
  const ReportCurrentStock& totals = provider_->totals();
  return {QString(),
          Translations::tr("total"),
          ReportCurrentStockScreenProvider::formatAmount(totals.amount),
          QString(),
          QString(),
          CurrencyInputMask::formatDouble(totals.totalSaleValue),
          CurrencyInputMask::formatDouble(totals.totalCostValue)};
}

QStringList ReportCurrentStockScreen::totalCardTexts() const {
  QStringList out;
  for (const KitText* value : cardValues_) out << value->fullText();
  return out;
}

// Once a search was requested, only a non-empty result counts as content.
bool ReportCurrentStockScreen::hasContent() const {
  // Before the first reply the table stands with its header and zeros.
  return !provider_->requested() || !provider_->rows().isEmpty();
}

void ReportCurrentStockScreen::refreshControls() {
  // A disposed provider may still be reached through a late signal; its state is not read then.
  if (provider_->isDisposed()) return;
  const bool loading = provider_->isLoading();
  showAction(export_, provider_->showsExport(), loading);
  // The cards are hidden again when a search fails, so that no totals stand beside an error.
  cards_->setVisible(provider_->requested() && !provider_->hasError());
  const ReportCurrentStock& totals = provider_->totals();
  const QStringList values{ReportCurrentStockScreenProvider::formatAmount(totals.amount),
                           CurrencyInputMask::formatDouble(totals.totalSaleValue),
                           CurrencyInputMask::formatDouble(totals.totalCostValue)};
  for (int i = 0; i < cardValues_.size(); ++i) {
    // A label is written only when its text differs, as this runs on each change signal, also when
    // the totals are the same.
    if (cardValues_.at(i)->fullText() != values.at(i)) cardValues_.at(i)->setFullText(values.at(i));
  }
  include_->setValue(provider_->filter().includeNotConsidered);
}

void ReportCurrentStockScreen::refreshContent() {
  // The generation goes along with the count because the count alone cannot reveal a new result
  // with as many rows as the last.
  list_->showRows(int(provider_->rows().size()), provider_->rowsGeneration());
  // The member is a plain QWidget since the line class is local to this file. The cast holds
  // because the constructor stores a CurrentStockLine there.
  static_cast<CurrentStockLine*>(totals_)->setTexts(totalsTexts());
}

}  // namespace zunaro
