#include "widgets/additionals/additional_register_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "provider/additional_register_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/payments/payment_form_parts.h"
#include "widgets/products/product_form_parts.h"

namespace zunaro {
namespace {

namespace form = payment_form;

constexpr int kFormWidth = 750;

QString additionalFormTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

QWidget* labelled(QWidget* label, QWidget* field, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(label);
  column->addWidget(field);
  column->addStretch(1);
  return box;
}

}  // namespace

AdditionalRegisterWidget::AdditionalRegisterWidget(AdditionalRegisterWidgetProvider* provider,
                                                   Feedback* feedback, QWidget* parent)
    : QWidget(parent), provider_(provider), feedback_(feedback) {
  setObjectName(QStringLiteral("additionalRegisterWidget"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(14);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(14);
  InputApp::Options nameOptions;
  nameOptions.controller = &provider_->nameController();
  nameOptions.focusNode = &provider_->nameFocus();
  nameOptions.maxLength = 100;
  nameOptions.keyboardType = InputApp::KeyboardType::name;
  nameOptions.textCapitalization = InputApp::TextCapitalization::sentences;
  nameOptions.textInputAction = InputApp::TextInputAction::next;
  nameOptions.onEditingComplete = [this] { provider_->valueFocus().requestFocus(); };
  name_ = new InputApp(nameOptions, this);
  name_->setObjectName(QStringLiteral("nameField"));
  grid->addWidget(
      labelled(form::sectionLabel(additionalFormTr("descricao_do_adicional"), this), name_, this),
      0, 0);
  categoryHost_ = new QWidget(this);
  auto* hostColumn = new QVBoxLayout(categoryHost_);
  hostColumn->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(
      labelled(form::sectionLabel(additionalFormTr("categoria"), this), categoryHost_, this), 0, 1);

  InputApp::Options valueOptions;
  valueOptions.controller = &provider_->valueController();
  valueOptions.focusNode = &provider_->valueFocus();
  valueOptions.keyboardType = InputApp::KeyboardType::number;
  valueOptions.hint = product_form::moneyHint();
  valueOptions.inputFormatters = {product_form::moneyFormatter()};
  valueOptions.textInputAction = InputApp::TextInputAction::next;
  valueOptions.onEditingComplete = [this] { provider_->costFocus().requestFocus(); };
  value_ = new InputApp(valueOptions, this);
  value_->setObjectName(QStringLiteral("valueField"));
  grid->addWidget(labelled(form::sectionLabel(additionalFormTr("valor"), this), value_, this), 1,
                  0);
  InputApp::Options costOptions;
  costOptions.controller = &provider_->costController();
  costOptions.focusNode = &provider_->costFocus();
  costOptions.keyboardType = InputApp::KeyboardType::number;
  costOptions.hint = product_form::moneyHint();
  costOptions.inputFormatters = {product_form::moneyFormatter()};
  costOptions.textInputAction = InputApp::TextInputAction::next;
  costOptions.onEditingComplete = [this] { provider_->costFocus().unfocus(); };
  cost_ = new InputApp(costOptions, this);
  cost_->setObjectName(QStringLiteral("costField"));
  QWidget* costLabel = form::labelWithHelp(
      additionalFormTr("custo"),
      [this] {
        product_form::showHelp(feedback_, additionalFormTr("custo_do_adicional_descricao"),
                               additionalFormTr("custo_do_adicional"));
      },
      this);
  grid->addWidget(labelled(costLabel, cost_, this), 1, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  column->addLayout(grid);
  column->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  cancel_ = form::button(additionalFormTr("cancelar"), form::ButtonKind::outlined, this);
  cancel_->setObjectName(QStringLiteral("cancelAdditional"));
  save_ = form::button(additionalFormTr("salvar"), form::ButtonKind::filled, this);
  save_->setObjectName(QStringLiteral("saveAdditional"));
  for (QPushButton* button : {cancel_, save_}) {
    button->setMinimumHeight(44);
    buttons->addWidget(button, 1);
  }
  connect(cancel_, &QPushButton::clicked, this, &AdditionalRegisterWidget::cancelRequested);
  connect(save_, &QPushButton::clicked, this, [this] { fireAndForget(provider_->save()); });
  column->addLayout(buttons);

  connect(provider_, &NotifierDefault::changed, this, &AdditionalRegisterWidget::refresh);
  refresh();
}

AdditionalRegisterWidget::~AdditionalRegisterWidget() {
  provider_->dispose();
}

void AdditionalRegisterWidget::refresh() {
  product_form::setFieldError(name_, provider_->nameError().value_or(QString()));
  product_form::setFieldError(value_, provider_->valueError().value_or(QString()));
  const QString shown = provider_->categoryText();
  if (category_ == nullptr || category_->options().value.value_or(QString()) != shown) {
    InputClicable::Options options;
    options.hint = additionalFormTr("toque_para_selecionar");
    if (provider_->category()) options.value = shown;
    options.onTap = [this] { provider_->selectCategory(); };
    auto* field = new InputClicable(options, categoryHost_);
    field->setObjectName(QStringLiteral("categoryField"));
    if (category_ != nullptr) {
      category_->hide();
      category_->deleteLater();
    }
    categoryHost_->layout()->addWidget(field);
    category_ = field;
  }
  const bool busy = provider_->isLoading();
  save_->setEnabled(!busy);
  cancel_->setEnabled(!busy);
  save_->setText(busy ? QStringLiteral("• • •") : additionalFormTr("salvar"));
}

KitDialog* AdditionalRegisterWidget::open(QWidget* context,
                                          AdditionalRegisterWidgetProvider* provider,
                                          Feedback* feedback) {
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("additionalRegister"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(false);
  dialog->card()->setMaximumWidth(kFormWidth);
  dialog->card()->setMinimumWidth(560);
  auto* column = new QVBoxLayout(dialog->card());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarModalOptions bar;
  bar.title = additionalFormTr("registro_de_adicional");
  column->addWidget(new ToolbarModal(bar, dialog->card()));
  auto* form = new AdditionalRegisterWidget(provider, feedback, dialog->card());
  form->setMinimumHeight(400);
  column->addWidget(form);
  QObject::connect(form, &AdditionalRegisterWidget::cancelRequested, dialog, &QDialog::reject);
  dialog->open();
  return dialog;
}

}  // namespace zunaro
