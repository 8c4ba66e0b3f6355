/*
 * Lays out the content of the bill split sheet and shows the provider's amounts in it. The button
 * and a submit in the people field both run the provider's splitAccount(); the view does no
 * division itself. refresh() then reads the pending total, the optional result and the error back
 * from the provider. openSheet() creates the provider and the content and hands them to the shared
 * bottom sheet.
 */
#include "widgets/order_money/split_account_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/money.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_text.h"
#include "widgets/order_money/order_money_parts.h"
#include "provider/split_account_widget_provider.h"

namespace zunaro {

namespace {

// Rounds before formatting, and QString::number() writes a dot whatever the locale, so a rounded
// 12.5 reaches format() as "12.50".
QString moneyText(double value) {
  return CurrencyInputMask::format(QString::number(roundMoney(value), 'f', 2));
}

// A framed box with a bold amount over its caption.
QFrame* amountBox(const char* caption, KitText** amount, QWidget* parent) {
  auto* box = new QFrame(parent);
  // The style sheet below selects the frame by this name, so the two have to change together. The
  // selector also keeps the border off frames nested in the box.
  box->setObjectName(QStringLiteral("amountBox"));
  box->setStyleSheet(QStringLiteral(
      "QFrame#amountBox { border: 1px solid #D9D9D9; border-radius: 10px; background: #FAFAFA; }"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(18, 12, 18, 12);
  column->setSpacing(2);
  *amount = order_money::text(QString(), 20, 700, box);
  // The label starts empty and is handed back through the pointer, so that refresh() can fill it
  // in.
  column->addWidget(*amount);
  column->addWidget(order_money::text(Translations::tr(QLatin1String(caption)), 13, 400, box));
  return box;
}

}  // namespace

SplitAccountWidget::SplitAccountWidget(SplitAccountWidgetProvider* provider, QWidget* parent)
    : HolderView(provider, "splitAccount", parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);

  auto* boxes = new QHBoxLayout();
  boxes->setSpacing(12);
  boxes->addWidget(amountBox("valor_pendente", &due_, this));
  due_->setObjectName(QStringLiteral("splitDue"));
  // Only this box is kept as a member, because refresh() hides and shows it while the pending
  // amount stays visible.
  shareBox_ = amountBox("por_pessoa", &share_, this);
  share_->setObjectName(QStringLiteral("splitShare"));
  boxes->addWidget(shareBox_);
  boxes->addStretch(1);
  layout->addLayout(boxes);

  layout->addWidget(order_money::text(Translations::tr("quantas_pessoas_dividir"), 15, 600, this));
  InputApp::Options people;
  people.controller = &provider_->people();
  people.keyboardType = InputApp::KeyboardType::number;
  QPointer<SplitAccountWidgetProvider> held(provider_);
  // Submitting the field does the same as the button. The QPointer makes it do nothing once the
  // provider is gone.
  people.onSubmitted = [held](const QString&) {
    if (held) held->splitAccount();
  };
  people_ = new InputApp(people, this);
  people_->setObjectName(QStringLiteral("splitPeople"));
  layout->addWidget(people_);

  auto* row = new QHBoxLayout();
  row->addStretch(1);
  split_ = order_money::actionButton(
      Translations::tr("dividir_a_conta"),
      holderAction(provider_.data(), &SplitAccountWidgetProvider::splitAccount), this);
  split_->setObjectName(QStringLiteral("split"));
  row->addWidget(split_);
  row->addStretch(1);
  layout->addLayout(row);

  // Has to follow the building of all widgets, since refresh() uses the labels and the box without
  // null checks.
  holderLink_.follow(this, provider_.data(), &SplitAccountWidget::refresh);
}

// An empty result hides the share box and clears its text. The test is for presence, not for the
// value, so a share of 0.0 would still be shown.
void SplitAccountWidget::refresh() {
  due_->setText(moneyText(provider_->order().pendingTotal()));
  const std::optional<double>& result = provider_->result();
  shareBox_->setVisible(result.has_value());
  share_->setText(result ? moneyText(*result) : QString());
  order_money::showError(people_, provider_->error());
}

// The returned pointer can be null, since order_money::sheet() passes on a null from the kit.
BottomSheetDialog* SplitAccountWidget::openSheet(QWidget* context, Order order,
                                                 Feedback* feedback) {
  auto* provider = new SplitAccountWidgetProvider(std::move(order), feedback);
  auto* content = new SplitAccountWidget(provider);
  return order_money::sheet(context, "splitSheet", Translations::tr("dividir_a_conta"), "divider",
                            content);
}

}  // namespace zunaro
