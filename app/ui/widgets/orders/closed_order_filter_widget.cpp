/*
 * Lays out a filter bar in two rows and passes what is entered to one provider, which holds the
 * filter. The description is shared through the provider's text controller, the chosen payment
 * methods are written into the filter as ids, and the two ends of the period go through setters.
 * Enter in the description and the search button both run onFilterClick(). The callbacks hold the
 * provider weakly, so one that runs after it is gone does nothing.
 */
#include "widgets/orders/closed_order_filter_widget.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/filter_start_end_date.h"
#include "provider/filter_start_end_date_provider.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_text.h"
#include "provider/closed_order_filter_widget_provider.h"
#include "widgets/payments/payment_method_filter_widget.h"

namespace zunaro {

ClosedOrderFilterWidget::ClosedOrderFilterWidget(ClosedOrderFilterWidgetProvider* provider,
                                                 Api& api, Feedback* feedback,
                                                 bool hidePaymentMethodFilter, QWidget* parent)
    : HolderView(provider, "ClosedOrderFilterWidget", parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* first = new QHBoxLayout();
  first->setSpacing(12);
  auto* descriptionColumn = new QVBoxLayout();
  descriptionColumn->setSpacing(4);
  KitText::Options labelOptions;
  labelOptions.style.size = 14;
  labelOptions.style.weight = 500;
  descriptionColumn->addWidget(
      new KitText(Translations::tr(QStringLiteral("descricao_do_pedido")), labelOptions, this));
  InputApp::Options descriptionOptions;
  // The typed text lives in the provider's controller, which is why onSubmitted can ignore the
  // text it is given.
  descriptionOptions.controller = &provider_->descriptionController();
  descriptionOptions.hint = Translations::tr(QStringLiteral("descricao"));
  descriptionOptions.textCapitalization = InputApp::TextCapitalization::sentences;
  descriptionOptions.textInputAction = InputApp::TextInputAction::search;
  // Enter searches, as "buscar" does.
  descriptionOptions.onSubmitted =
      [owner = QPointer<ClosedOrderFilterWidgetProvider>(provider_)](const QString&) {
        if (owner) owner->onFilterClick();
      };
  description_ = new InputApp(descriptionOptions, this);
  description_->setObjectName(QStringLiteral("closedOrderDescription"));
  descriptionColumn->addWidget(description_);
  first->addLayout(descriptionColumn, 1);
  // When the filter is hidden, paymentFilter_ stays null, so paymentMethodFilter() returns null
  // and the description has the whole row.
  if (!hidePaymentMethodFilter) {
    // The choice goes into the filter; the next search sends it.
    QPointer<ClosedOrderFilterWidgetProvider> filterOwner(provider_);
    paymentFilter_ = new PaymentMethodFilterWidget(
        new PaymentMethodFilterWidgetProvider(
            [filterOwner](const QList<PaymentMethod>& methods) {
              if (!filterOwner) return;
              std::vector<qint64> ids;
              for (const PaymentMethod& method : methods) ids.push_back(method.id);
              // No method chosen means no condition, so an empty list becomes nullopt and not an
              // empty set of ids. Methods with the ids 3 and 7 store {3, 7}; clearing both stores
              // nullopt.
              filterOwner->filter().paymentIds =
                  ids.empty() ? std::nullopt : std::optional<std::vector<qint64>>(std::move(ids));
            },
            {}, api, feedback),
        {}, this);
    first->addWidget(paymentFilter_, 1);
  }
  column->addLayout(first);

  auto* second = new QHBoxLayout();
  second->setSpacing(12);
  // Each lambda below takes its own copy of this weak pointer, so none of them depends on a local
  // of the constructor.
  QPointer<ClosedOrderFilterWidgetProvider> owner(provider_);
  FilterPeriodCallbacks callbacks;
  callbacks.onStart = [owner](const QString& start) {
    if (owner) owner->setStart(start);
  };
  callbacks.onEnd = [owner](const QString& end) {
    if (owner) owner->setEnd(end);
  };
  // Both callbacks must be set before this line, which moves them away.
  periodProvider_ =
      new FilterStartEndDateProvider(std::move(callbacks), true, {}, provider_->feedback(), this);
  period_ = new FilterStartEndDate(periodProvider_, this);
  second->addWidget(period_, 1);
  ButtonApp::Options searchOptions;
  searchOptions.text = Translations::tr(QStringLiteral("buscar"));
  searchOptions.onPressed = [owner] {
    if (owner) owner->onFilterClick();
  };
  searchOptions.width = 140;
  search_ = new ButtonApp(searchOptions, this);
  search_->setObjectName(QStringLiteral("closedOrderSearch"));
  // Bottom alignment keeps the button at its own height at the foot of the row when the period
  // beside it is taller.
  second->addWidget(search_, 0, Qt::AlignBottom);
  column->addLayout(second);
}

}  // namespace zunaro
