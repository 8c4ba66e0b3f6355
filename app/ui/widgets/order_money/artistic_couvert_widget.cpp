/*
 * Builds the form for a cover charge per person and the number of people, and puts it in a bottom
 * sheet. The texts and focus live in the provider, which the fields edit directly through its
 * controllers; the save button runs the provider's save. When the provider changes, refresh copies
 * its errors and loading state back to the widgets.
 */
#include "widgets/order_money/artistic_couvert_widget.h"

#include <QPointer>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_text.h"
#include "provider/artistic_couvert_widget_provider.h"
#include "widgets/order_money/order_money_parts.h"

namespace zunaro {

ArtisticCouvertWidget::ArtisticCouvertWidget(ArtisticCouvertWidgetProvider* provider,
                                             QWidget* parent)
    : HolderView(provider, "artisticCouvert", parent) {
  QVBoxLayout* layout = order_money::sheetColumn(this, Translations::tr("valor"),
                                                 Translations::tr("valor_por_pessoa_couvert"));
  InputApp::Options value =
      order_money::moneyField(&provider_->value().controller, &provider_->value().focus,
                              ArtisticCouvertWidgetProvider::kValueMaxLength);
  // Submitting the value moves the keyboard on to the people field instead of saving. The lambda
  // holds the address of a focus object inside the provider, so the provider must outlive this
  // field.
  value.onSubmitted = [focus = &provider_->people().focus](const QString&) {
    focus->requestFocus();
  };
  value_ = new InputApp(value, this);
  value_->setObjectName(QStringLiteral("couvertValue"));
  layout->addWidget(value_);

  layout->addSpacing(6);
  layout->addWidget(order_money::text(Translations::tr("pessoas"), 15, 600, this));
  layout->addWidget(
      order_money::text(Translations::tr("instrucoes_couvert_artistico"), 14, 400, this));
  InputApp::Options people =
      order_money::numberField(&provider_->people().controller, &provider_->people().focus,
                               ArtisticCouvertWidgetProvider::kPeopleMaxLength);
  people.hint = QStringLiteral("0");
  people_ = new InputApp(people, this);
  people_->setObjectName(QStringLiteral("couvertPeople"));
  layout->addWidget(people_);

  save_ = order_money::addSaveButton(
      layout, holderAction(provider_.data(), &ArtisticCouvertWidgetProvider::save), this);

  // Linked after the widgets are built, since refresh uses both fields and the save button without
  // null checks.
  holderLink_.follow(this, provider_.data(), &ArtisticCouvertWidget::refresh);
}

void ArtisticCouvertWidget::refresh() {
  order_money::showError(value_, provider_->value().error);
  order_money::showError(people_, provider_->people().error);
  order_money::showLoading(save_, provider_->isLoading());
}

// Takes the order, deps and callback by value and moves them into a new provider, so the caller
// keeps nothing alive for the sheet except what deps points to.
BottomSheetDialog* ArtisticCouvertWidget::openSheet(QWidget* context, Order order,
                                                    OrderDialogDeps deps,
                                                    std::function<void(Order)> onUpdate) {
  auto* provider =
      new ArtisticCouvertWidgetProvider(std::move(onUpdate), std::move(order), std::move(deps));
  auto* content = new ArtisticCouvertWidget(provider);
  return order_money::sheet(context, "couvertSheet", Translations::tr("couvert_artistico"),
                            "music_note", content);
}

}  // namespace zunaro
