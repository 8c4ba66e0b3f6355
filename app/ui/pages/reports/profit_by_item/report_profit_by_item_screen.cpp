#include "pages/reports/profit_by_item/report_profit_by_item_screen.h"

#include <QPainter>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/product_filter_providers.h"
#include "pages/reports/report_painted_list.h"
#include "provider/reports/report_profit_by_item_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "widgets/kit/app_divider.h"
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
    : ReportPage(reportTr("lucro_por_produto"), toolbar, parent),
      provider_(new ReportProfitByItemScreenProvider(api, feedback)) {
  setObjectName(QStringLiteral("reportProfitByItemScreen"));
  addPeriodFilter(periodOf(provider_), feedback);

  categories_ = makeCategoryFilter(provider_, std::move(openCategories), feedback);
  filterLayout()->addWidget(categories_);
  addSearchButton([this] { provider_->search(); });

  auto* header = new QWidget(content());
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(12, 8, 12, 8);
  headerRow->addWidget(columnHeading(reportTr("descricao"), Qt::AlignLeft, header), 1);
  auto* quantity = columnHeading(reportTr("qtd"), Qt::AlignRight, header);
  auto* unit = columnHeading(reportTr("valor_unitario_abreviado"), Qt::AlignRight, header);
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

  bindPagedReport(provider_);
}

bool ReportProfitByItemScreen::hasContent() const {
  return !provider_->rows().isEmpty();
}

QStringList ReportProfitByItemScreen::rowTexts(int index) const {
  return ReportCardProfitByItem::textsFor(provider_->rows().at(index));
}

void ReportProfitByItemScreen::refreshContent() {
  list_->showRows(int(provider_->rows().size()), provider_->rowsGeneration());
  total_->setRow(provider_->total());
}

}  // namespace zunaro
