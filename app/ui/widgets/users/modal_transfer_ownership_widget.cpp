/*
 * Builds the dialog that confirms an ownership transfer with the current password. open() makes
 * the widget inside the dialog's card, and its constructor lays out the fields over the provider's
 * own password controller and focus. Submitting the password and pressing the button both start
 * the provider's save(). Results come back through the provider's changed signal, on which
 * refresh() copies the errors and the loading state into the view.
 */
#include "widgets/users/modal_transfer_ownership_widget.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "provider/modal_transfer_ownership_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/users/employee_look.h"
#include "widgets/users/user_form_parts.h"

namespace zunaro {
namespace {

QLabel* transferText(const QString& text, int size, int weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Plain text, because these labels also show a person's name and a server message, whose
  // characters must not be read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setStyleSheet(
      QStringLiteral("color:#232323;font-size:%1px;font-weight:%2;").arg(size).arg(weight));
  return label;
}

}  // namespace

ModalTransferOwnershipWidget::ModalTransferOwnershipWidget(
    ModalTransferOwnershipWidgetProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("ModalTransferOwnershipWidget"));
  // The provider now lives as long as this widget, which the raw pointers to its password
  // controller and focus below depend on.
  provider_->setParent(this);
  QVBoxLayout* inner = user_form::headedDialog(
      this, Translations::tr("transferir_empresa"), QStringLiteral("closeTransfer"),
      [this] { Q_EMIT closeRequested(); }, {24, 12, 24, 24}, 8);
  QWidget* body = inner->parentWidget();
  QString question = Translations::tr("confirmar_transferencia_empresa");
  // Every '#' in the translated question becomes the target's name: "Transfer to #?" with Ana
  // reads "Transfer to Ana?".
  question.replace(u'#', provider_->target().name);
  QLabel* questionLabel = transferText(question, 16, 500, body);
  questionLabel->setObjectName(QStringLiteral("transferQuestion"));
  inner->addWidget(questionLabel);
  inner->addWidget(transferText(Translations::tr("confirmar_senha_transferencia"), 14, 400, body));
  inner->addSpacing(6);
  inner->addWidget(transferText(Translations::tr("senha_atual"), 15, 600, body));
  password_ = user_form::confirmingPassword(
      &provider_->password().controller, &provider_->password().focus,
      [this] { fireAndForget(provider_->save()); }, body);
  password_->setObjectName(QStringLiteral("transferPassword"));
  inner->addWidget(password_);
  httpError_ = transferText(QString(), 13, 500, body);
  httpError_->setObjectName(QStringLiteral("transferHttpError"));
  // Of two colour declarations in one style sheet rule the later wins, so appending red overrides
  // transferText's dark grey and keeps its size and weight.
  httpError_->setStyleSheet(
      httpError_->styleSheet() +
      QStringLiteral("color:%1;").arg(QColor::fromRgba(employee_look::kInactiveColor).name()));
  inner->addWidget(httpError_);
  inner->addSpacing(12);
  ButtonApp::Options confirm;
  confirm.text = Translations::tr("confirmar");
  confirm.onPressed = [this] { fireAndForget(provider_->save()); };
  confirm_ = new ButtonApp(confirm, body);
  confirm_->setObjectName(QStringLiteral("confirmTransfer"));
  inner->addWidget(confirm_);

  connect(provider_, &NotifierDefault::changed, this, &ModalTransferOwnershipWidget::refresh);
  // The connection only covers later changes; this call shows what the provider already holds.
  refresh();
}

void ModalTransferOwnershipWidget::refresh() {
  password_->setError(provider_->password().error.value_or(QString()));
  httpError_->setText(provider_->httpError().value_or(QString()));
  // Hidden rather than left blank, so that the layout keeps no empty row while there is no server
  // error.
  httpError_->setVisible(provider_->httpError().has_value());
  confirm_->setLoading(provider_->isLoading());
}

KitDialog* ModalTransferOwnershipWidget::open(QWidget* context,
                                              ModalTransferOwnershipWidgetProvider* provider) {
  FormFrame::DialogOptions options;
  options.objectName = QStringLiteral("transferOwnership");
  options.width = 480;
  return FormFrame::openDialog(context, options, [provider](KitDialog* dialog) {
    auto* content = new ModalTransferOwnershipWidget(provider, dialog->card());
    QPointer<KitDialog> guard(dialog);
    connect(content, &ModalTransferOwnershipWidget::closeRequested, dialog, [guard] {
      // Only a dialog still on screen is rejected; a close request that arrives after it has
      // closed does nothing.
      if (guard && guard->isVisible()) guard->reject();
    });
    return content;
  });
}

}  // namespace zunaro
