/*
 * Builds a report page of profit per product: period and category filters, a painted row list and
 * a total card. The search button starts the provider's search, and the list paints from the
 * provider's rows through rowTexts. refreshContent passes on the row count and the total whenever
 * the page is refreshed. Product rows are painted directly, while the total is a widget of the
 * same card class.
 */
#include "pages/reports/profit_by_item/report_profit_by_item_screen.h"

#include <QPainter>

#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/product_filter_providers.h"
#include "pages/reports/report_painted_list.h"
#include "provider/reports/report_profit_by_item_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/reports/report_card_profit_by_item.h"

namespace zunaro {

ReportProfitByItemScreen::ReportProfitByItemScreen(AppScope& scope, QWidget* parent)
    : ReportProfitByItemScreen(scope.get<Api>(), scope.find<Feedback>(), toolbarDepsFrom(scope),
                               categoryPickerOpener(scope), parent) {}

ReportProfitByItemScreen::ReportProfitByItemScreen(Api& api, Feedback* feedback,
                                                   ToolbarDeps toolbar,
                                                   OpenCategoryPicker openCategories,
                                                   QWidget* parent)
    : ReportPageOf(Translations::tr("lucro_por_produto"), toolbar,
                   new ReportProfitByItemScreenProvider(api, feedback), parent) {
  setObjectName(QStringLiteral("reportProfitByItemScreen"));
  addPeriodFilter(periodOf(provider_), feedback);

  categories_ = makeCategoryFilter(provider_, std::move(openCategories), feedback);
  filterLayout()->addWidget(categories_);
  addSearchButton([this] { provider_->search(); });

  addColumnHeadings({{Translations::tr("descricao"), Qt::AlignLeft, 1},
                     {Translations::tr("qtd"), Qt::AlignRight, 0, 140},
                     {Translations::tr("valor_unitario_abreviado"), Qt::AlignRight, 0, 140}});
  // Texts are made from the provider's row at paint time. The closing false marks an ordinary row,
  // where the total card below is built with true.
  list_ = addRowList(ReportCardProfitByItem::rowHeight(),
                     [this](QPainter& painter, const QRect& box, int index) {
                       ReportCardProfitByItem::paintRow(painter, box, rowTexts(index), false);
                     });
  // Starts from an empty record and gets its figures in refreshContent.
  total_ = new ReportCardProfitByItem(ReportProfitByItem{}, true, content());
  contentLayout()->addWidget(total_);

  // Comes last because refreshContent uses both list_ and total_.
  bindPagedReport(provider_);
}

QStringList ReportProfitByItemScreen::rowTexts(int index) const {
  // The index must be at least 0 and below the provider's current row count, which holds for the
  // list as long as showRows gave it that count.
  return ReportCardProfitByItem::textsFor(provider_->rows().at(index));
}

void ReportProfitByItemScreen::refreshContent() {
  list_->showRows(int(provider_->rows().size()), provider_->rowsGeneration());
  // Set on each refresh, not just after a new search, since the total covers the rows loaded so
  // far and grows stale when another page arrives.
  total_->setRow(provider_->total());
}

}  // namespace zunaro
