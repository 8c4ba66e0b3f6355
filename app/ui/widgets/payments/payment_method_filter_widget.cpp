/*
 * Keeps a filter's chosen payment methods and shows them as a summary field that opens a picker.
 * Opening the field calls openSelect; the picker hands its list to choose, which stores it, emits
 * changed so that the field rewrites its text, and then calls the owner's callback. The widget
 * keeps no copy of the choice: refresh derives the text from the provider each time. The deferred
 * callbacks hold QPointers, because the provider, the widget and the dialog can go away
 * independently of each other.
 */
#include "widgets/payments/payment_method_filter_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/choice_summary_field.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/payments/payment_method_widget_select.h"

namespace zunaro {

// The Api is kept by reference and the Feedback as a bare pointer, so both must stay alive for as
// long as this provider can open a picker.
PaymentMethodFilterWidgetProvider::PaymentMethodFilterWidgetProvider(OnSelect onSelect,
                                                                     QList<PaymentMethod> initial,
                                                                     Api& api, Feedback* feedback,
                                                                     QObject* parent)
    : QObject(parent),
      onSelect_(std::move(onSelect)),
      selected_(std::move(initial)),
      api_(api),
      feedback_(feedback) {}

QString PaymentMethodFilterWidgetProvider::description() const {
  if (selected_.isEmpty()) return Translations::tr(QStringLiteral("toque_para_selecionar"));
  QStringList names;
  for (const PaymentMethod& method : selected_) names << method.name;
  return names.join(QStringLiteral(", "));
}

Feedback* PaymentMethodFilterWidgetProvider::feedback() const {
  return feedback_;
}

KitDialog* PaymentMethodFilterWidgetProvider::openSelect(QWidget* context) {
  Api* api = &api_;
  Feedback* feedback = this->feedback();
  // The callback must exist before the dialog it closes, so both share a pointer that stays empty
  // until open returns. The QPointer inside reads null again once the dialog is destroyed.
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  QPointer<PaymentMethodFilterWidgetProvider> self(this);
  auto* picker = new PaymentMethodWidgetSelectProvider(
      api, feedback,
      [self, dialogRef](const QList<PaymentMethod>& methods) {
        // If the provider went away while the picker was open the choice is dropped, but the
        // dialog still closes.
        if (self) self->choose(methods);
        if (*dialogRef) (*dialogRef)->accept();
      },
      QStringLiteral("selectMultiItem"));
  *dialogRef = PaymentMethodWidgetSelect::open(context, picker);
  return *dialogRef;
}

void PaymentMethodFilterWidgetProvider::choose(const QList<PaymentMethod>& methods) {
  selected_ = methods;
  // The marks serve the picker's list only, so the stored copies go to the owner unticked. The
  // loop detaches the implicitly shared list and leaves the caller's own marks alone.
  for (PaymentMethod& method : selected_) method.isSelected = false;
  Q_EMIT changed();
  if (onSelect_) onSelect_(selected_);
}

PaymentMethodFilterWidget::PaymentMethodFilterWidget(PaymentMethodFilterWidgetProvider* provider,
                                                     QString helpText, QWidget* parent)
    : HolderView(provider, "PaymentMethodFilterWidget", parent), helpText_(std::move(helpText)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);

  auto* labelRow = new QHBoxLayout();
  labelRow->setSpacing(4);
  auto* label = new QLabel(Translations::tr(QStringLiteral("formas_de_pagamento")), this);
  label->setStyleSheet(QStringLiteral("font-size:14px;font-weight:500;color:#232323;"));
  labelRow->addWidget(label);
  // A help text of blanks counts as none: "  " trims to an empty string and no button is built.
  if (!helpText_.trimmed().isEmpty()) {
    KitIconButton::Options help;
    help.symbol = KitIcon::HelpOutline;
    help.size = 18;
    help.padding = 2;
    QPointer<PaymentMethodFilterWidget> self(this);
    help.onPressed = [self] {
      if (!self) return;
      if (Feedback* feedback = self->provider_->feedback()) {
        AlertOptions options;
        options.textAlign = Qt::AlignLeft;
        fireAndForget(feedback->alert(self->helpText_, options));
      }
    };
    auto* helpButton = new KitIconButton(help, this);
    helpButton->setObjectName(QStringLiteral("paymentFilterHelp"));
    labelRow->addWidget(helpButton);
  }
  labelRow->addStretch(1);
  column->addLayout(labelRow);

  ChoiceSummaryFieldOptions field;
  field.namePrefix = QStringLiteral("paymentFilter");
  field.height = 48;
  field.textPadding = 4;
  field.iconPadding = 12;
  field.iconRadius = 8;
  QPointer<PaymentMethodFilterWidget> self(this);
  field.onOpen = [self] {
    if (self) self->provider_->openSelect(self);
  };
  field_ = new ChoiceSummaryField(std::move(field), this);
  column->addWidget(field_);

  connect(provider_, &PaymentMethodFilterWidgetProvider::changed, this,
          &PaymentMethodFilterWidget::refresh);
  // The signal reports later choices only, so the initial selection needs this call; field_ must
  // exist by now.
  refresh();
}

QLabel* PaymentMethodFilterWidget::descriptionLabel() const {
  return field_->label();
}

void PaymentMethodFilterWidget::refresh() {
  field_->setText(provider_->description());
}

}  // namespace zunaro
