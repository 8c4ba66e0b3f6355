/*
 * Builds the add-on form as a grid of two rows and two columns and shows it in a dialog. The
 * provider holds the state: the text fields work directly on its controllers and focus nodes, and
 * refresh brings its errors, category and loading state back into the widgets. The category field
 * is not edited in place but made again when its text changes. Saving calls the provider, while
 * cancelling emits a signal that the dialog turns into a reject.
 */
#include "widgets/additionals/additional_register_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "provider/additional_register_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/form_parts.h"
#include "widgets/products/product_form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

constexpr int kFormWidth = 750;

// Adding the label and field to the layout makes the box their parent, whatever parent they were
// built with. The stretch at the end keeps both at the top when the neighbouring cell is taller.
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

// Runs while the FormFrame base is still waiting to be constructed, so the form pointer may only
// be stored here. The callbacks use it later, once the form is complete.
FormFrameOptions additionalFrame(AdditionalRegisterWidget* form,
                                 AdditionalRegisterWidgetProvider* provider) {
  FormFrameOptions frame;
  frame.spacing = 14;
  frame.buttons = FormButtons::alert;
  frame.onSave = [provider] { fireAndForget(provider->save()); };
  frame.onCancel = [form] { Q_EMIT form->cancelRequested(); };
  return frame;
}

}  // namespace

AdditionalRegisterWidget::AdditionalRegisterWidget(AdditionalRegisterWidgetProvider* provider,
                                                   Feedback* feedback, QWidget* parent)
    : FormFrame(additionalFrame(this, provider), parent), provider_(provider), feedback_(feedback) {
  setObjectName(QStringLiteral("additionalRegisterWidget"));
  // As a child of the form the provider is deleted with it, so the caller must not delete it or
  // share it with another form.
  provider_->setParent(this);
  QVBoxLayout* column = body();

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(14);
  InputApp::Options nameOptions;
  nameOptions.controller = &provider_->name().controller;
  nameOptions.focusNode = &provider_->name().focus;
  nameOptions.maxLength = 100;
  nameOptions.keyboardType = InputApp::KeyboardType::name;
  nameOptions.textCapitalization = InputApp::TextCapitalization::sentences;
  nameOptions.textInputAction = InputApp::TextInputAction::next;
  // Finishing a field moves the focus from name to value to cost, where it is let go. The category
  // is not part of this chain, as it is chosen by a tap.
  nameOptions.onEditingComplete = [this] { provider_->value().focus.requestFocus(); };
  name_ = new InputApp(nameOptions, this);
  name_->setObjectName(QStringLiteral("nameField"));
  grid->addWidget(
      labelled(form::sectionLabel(Translations::tr("descricao_do_adicional"), this), name_, this),
      0, 0);
  // The host starts empty and refresh puts the category field into it. The grid cell holds the
  // host, so the field can be replaced without touching the grid.
  categoryHost_ = new QWidget(this);
  auto* hostColumn = new QVBoxLayout(categoryHost_);
  hostColumn->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(
      labelled(form::sectionLabel(Translations::tr("categoria"), this), categoryHost_, this), 0, 1);

  // Both money fields take their options from the same helper and differ only in their controller,
  // focus node and next step.
  InputApp::Options valueOptions =
      product_form::moneyField(&provider_->value().controller, &provider_->value().focus);
  valueOptions.onEditingComplete = [this] { provider_->cost().focus.requestFocus(); };
  value_ = new InputApp(valueOptions, this);
  value_->setObjectName(QStringLiteral("valueField"));
  grid->addWidget(labelled(form::sectionLabel(Translations::tr("valor"), this), value_, this), 1,
                  0);
  InputApp::Options costOptions =
      product_form::moneyField(&provider_->cost().controller, &provider_->cost().focus);
  costOptions.onEditingComplete = [this] { provider_->cost().focus.unfocus(); };
  cost_ = new InputApp(costOptions, this);
  cost_->setObjectName(QStringLiteral("costField"));
  QWidget* costLabel = form::labelWithHelp(
      Translations::tr("custo"),
      [this] {
        product_form::showHelp(feedback_, Translations::tr("custo_do_adicional_descricao"),
                               Translations::tr("custo_do_adicional"));
      },
      this);
  grid->addWidget(labelled(costLabel, cost_, this), 1, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  column->addLayout(grid);
  column->addStretch(1);

  cancelButton()->setObjectName(QStringLiteral("cancelAdditional"));
  saveButton()->setObjectName(QStringLiteral("saveAdditional"));

  // Comes last because refresh uses the inputs and the category host, which must exist by then.
  holderLink_.follow(this, provider_, &AdditionalRegisterWidget::refresh);
}

void AdditionalRegisterWidget::refresh() {
  // A missing error is passed on as an empty string, so a message from an earlier attempt does not
  // stay once the provider drops it.
  product_form::setFieldError(name_, provider_->name().error.value_or(QString()));
  product_form::setFieldError(value_, provider_->value().error.value_or(QString()));
  const QString shown = provider_->categoryText();
  // The null test covers the first run. After that the field is made again only when its text
  // differs, so a change to an error or the loading state leaves it alone.
  if (category_ == nullptr || category_->options().value.value_or(QString()) != shown) {
    InputClicable::Options options;
    options.hint = Translations::tr("toque_para_selecionar");
    // The value stays unset without a category, which leaves the hint as the field's only text.
    if (provider_->category()) options.value = shown;
    options.onTap = [this] { provider_->selectCategory(); };
    auto* field = new InputClicable(options, categoryHost_);
    field->setObjectName(QStringLiteral("categoryField"));
    if (category_ != nullptr) {
      // Hiding takes the old field out of the layout at once, while its deletion waits for the
      // event loop. This matters when the change comes from the field's own tap, whose handler may
      // still be running.
      category_->hide();
      category_->deleteLater();
    }
    categoryHost_->layout()->addWidget(field);
    category_ = field;
    // Made again for each category: in the Tab order it follows the name
    // beside it.
    QWidget::setTabOrder(name_->lineEdit(), field->box());
  }
  setBusy(provider_->isLoading());
}

KitDialog* AdditionalRegisterWidget::open(QWidget* context,
                                          AdditionalRegisterWidgetProvider* provider,
                                          Feedback* feedback) {
  FormFrame::DialogOptions dialog;
  dialog.objectName = QStringLiteral("additionalRegister");
  dialog.title = Translations::tr("registro_de_adicional");
  dialog.minWidth = 560;
  dialog.maxWidth = kFormWidth;
  // The builder captures the arguments by reference, so it must run before openDialog returns and
  // must not be stored.
  return FormFrame::openDialog(context, dialog, [&](KitDialog* shell) {
    auto* form = new AdditionalRegisterWidget(provider, feedback, shell->card());
    // Between the pinned title bar and buttons; a short window squeezes the
    // room under the fields.
    shell->setPreferredCardHeight(400);
    QObject::connect(form, &AdditionalRegisterWidget::cancelRequested, shell, &QDialog::reject);
    return form;
  });
}

}  // namespace zunaro
