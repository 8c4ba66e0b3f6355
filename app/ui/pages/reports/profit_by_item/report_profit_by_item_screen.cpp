#include "pages/reports/profit_by_item/report_profit_by_item_screen.h"

#include <QPainter>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/filter_start_end_date_provider.h"
#include "provider/product_filter_providers.h"
#include "pages/reports/report_painted_list.h"
#include "provider/reports/report_profit_by_item_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/filter_start_end_date.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/reports/report_card_profit_by_item.h"

namespace zunaro {

namespace {

QString profitScreenTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

QLabel* profitHeaderLabel(const QString& text, Qt::Alignment align, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(KitPainting::font(13, 700));
  label->setAlignment(align | Qt::AlignVCenter);
  return label;
}

}  // namespace

ReportProfitByItemScreen::ReportProfitByItemScreen(AppScope& scope, QWidget* parent)
    : ReportProfitByItemScreen(scope.get<Api>(), scope.find<Feedback>(), toolbarDepsFrom(scope),
                               categoryPickerOpener(scope), parent) {}

ReportProfitByItemScreen::ReportProfitByItemScreen(Api& api, Feedback* feedback,
                                                   ToolbarDeps toolbar,
                                                   OpenCategoryPicker openCategories,
                                                   QWidget* parent)
    : ReportPage(profitScreenTr("lucro_por_produto"), toolbar, parent),
      provider_(new ReportProfitByItemScreenProvider(api, feedback)),
      openCategories_(std::move(openCategories)) {
  setObjectName(QStringLiteral("reportProfitByItemScreen"));
  FilterPeriodCallbacks period;
  period.onStart = [this](const QString& start) { provider_->filters().startDate = start; };
  period.onEnd = [this](const QString& end) { provider_->filters().endDate = end; };
  periodProvider_ = new FilterStartEndDateProvider(period, false, {}, feedback, this);
  period_ = new FilterStartEndDate(periodProvider_, filterCard());
  filterLayout()->addWidget(period_);

  QPointer<ReportProfitByItemScreen> self(this);
  QList<Category> chosen(provider_->filters().categories.begin(),
                         provider_->filters().categories.end());
  auto* categoryProvider = new CategoryFilterWidgetProvider(
      [this](const QList<Category>& picked) { provider_->setCategories(picked); }, chosen,
      [self](const QList<Category>& current,
             std::function<void(const QList<Category>&)> onConfirm) {
        if (self && self->openCategories_) {
          self->openCategories_(self, current, std::move(onConfirm));
        }
      },
      feedback);
  categories_ = new CategoryFilterWidget(categoryProvider, filterCard());
  filterLayout()->addWidget(categories_);
  addSearchButton([this] { provider_->search(); });

  auto* header = new QWidget(content());
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(12, 8, 12, 8);
  headerRow->addWidget(profitHeaderLabel(profitScreenTr("descricao"), Qt::AlignLeft, header), 1);
  auto* quantity = profitHeaderLabel(profitScreenTr("qtd"), Qt::AlignRight, header);
  auto* unit =
      profitHeaderLabel(profitScreenTr("valor_unitario_abreviado"), Qt::AlignRight, header);
  quantity->setFixedWidth(140);
  unit->setFixedWidth(140);
  headerRow->addWidget(quantity);
  headerRow->addWidget(unit);
  contentLayout()->addWidget(header);
  contentLayout()->addWidget(new AppDivider(content()));
  list_ = new ReportPaintedList(
      ReportCardProfitByItem::rowHeight(),
      [this](QPainter& painter, const QRect& box, int index) {
        ReportCardProfitByItem::paintRow(painter, box, rowTexts(index), false);
      },
      content());
  contentLayout()->addWidget(list_);
  total_ = new ReportCardProfitByItem(ReportProfitByItem{}, true, content());
  contentLayout()->addWidget(total_);

  bindHolder(
      provider_, [this] { provider_->search(); }, [this] { provider_->loadMore(); });
}

ReportProfitByItemScreen::~ReportProfitByItemScreen() {
  provider_->dispose();
  provider_->deleteLater();
}

bool ReportProfitByItemScreen::hasContent() const {
  return !provider_->rows().isEmpty();
}

QStringList ReportProfitByItemScreen::rowTexts(int index) const {
  return ReportCardProfitByItem::textsFor(provider_->rows().at(index));
}

void ReportProfitByItemScreen::refreshContent() {
  // A new search repaints every row; a later page only its own.
  const bool replaced = provider_->rowsGeneration() != shownGeneration_;
  shownGeneration_ = provider_->rowsGeneration();
  list_->setRowCount(int(provider_->rows().size()), replaced);
  total_->setRow(provider_->total());
}

}  // namespace zunaro
