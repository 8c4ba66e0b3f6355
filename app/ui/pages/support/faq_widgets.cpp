/*
 * Builds the two FAQ dialogs, one that shows an answer and one that holds the staff's form. In
 * both, a static open() describes the dialog and hands FormFrame::openScrolledDialog a builder for
 * the content. The form keeps no text of its own: its inputs work on controllers and focus nodes
 * that live in the provider, and refresh() carries the provider's errors and loading state back to
 * the widgets. Saving goes straight to the provider, while cancelling leaves as a signal that
 * open() ties to the dialog.
 */
#include "pages/support/faq_widgets.h"

#include <QUrl>
#include <QVBoxLayout>

#include "provider/faq_register_widget_provider.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/form_parts.h"
#include "widgets/products/product_form_parts.h"

namespace zunaro {
// The faq parameter is moved into faq_ first, so the body must read the texts from faq_.
ShowFaqWidget::ShowFaqWidget(Faq faq, const AuthSession* session, UrlLauncherPlugin* launcher,
                             QWidget* parent)
    : QWidget(parent), faq_(std::move(faq)), session_(session), launcher_(launcher) {
  setObjectName(QStringLiteral("showFaqWidget"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 16, 24, 24);
  column->setSpacing(14);
  KitText::Options titleOptions;
  titleOptions.style.size = 20;
  titleOptions.style.weight = 700;
  titleOptions.align = Qt::AlignHCenter | Qt::AlignVCenter;
  titleOptions.selectable = true;
  auto* question = new KitText(faq_.question, titleOptions, this);
  question->setObjectName(QStringLiteral("faqQuestion"));
  column->addWidget(question);
  KitText::Options answerOptions;
  answerOptions.style.size = 15;
  answerOptions.style.height = 1.3;
  answerOptions.align = Qt::AlignJustify | Qt::AlignTop;
  answerOptions.selectable = true;
  auto* answer = new KitText(faq_.answer, answerOptions, this);
  answer->setObjectName(QStringLiteral("faqAnswer"));
  column->addWidget(answer);
  // A link made of spaces alone counts as no link, and view_ then stays null.
  if (faq_.youtubeLink && !faq_.youtubeLink->trimmed().isEmpty()) {
    ButtonApp::Options view;
    view.text = Translations::tr("visualizar");
    view.width = 220;
    view.onPressed = [this] { openLink(); };
    view_ = new ButtonApp(std::move(view), this);
    view_->setObjectName(QStringLiteral("viewFaqLink"));
    column->addWidget(view_, 0, Qt::AlignHCenter);
  }
}

void ShowFaqWidget::openLink() {
  // This method is public and can be called when no button was made, so it tests the link again.
  if (!faq_.youtubeLink) return;
  const QString link = faq_.youtubeLink->trimmed();
  const QString chat = Alerts::supportChatAddress();
  // Every string starts with an empty one, so without the isEmpty() test an empty chat address
  // would send all links to the support chat. Matching by prefix also accepts a chat link with
  // more text after the address.
  if (!chat.isEmpty() && link.startsWith(chat)) {
    // Our own chat address, with the message naming company and user.
    fireAndForget(Alerts::openWhatsAppSupport(session_, launcher_));
    return;
  }
  Alerts::openExternalLink(launcher_, QUrl(link));
}

KitDialog* ShowFaqWidget::open(QWidget* context, Faq faq, const AuthSession* session,
                               UrlLauncherPlugin* launcher) {
  FormFrame::DialogOptions options;
  options.objectName = QStringLiteral("showFaq");
  options.title = Translations::tr("visualizar_resposta");
  options.closeName = QStringLiteral("closeShowFaq");
  options.minWidth = 460;
  options.maxWidth = 640;
  // The builder captures by reference and moves faq out, so it has to run before this call
  // returns, and no more than once.
  return FormFrame::openScrolledDialog(context, options, QSize(), [&](KitDialog*) {
    return new ShowFaqWidget(std::move(faq), session, launcher);
  });
}

namespace {

// Called while FormFrame is still to be constructed, so form may be stored in the lambdas here but
// not used until one of them runs.
FormFrameOptions faqFrame(FaqRegisterWidget* form, FaqRegisterWidgetProvider* provider) {
  FormFrameOptions frame;
  frame.margins = {20, 16, 20, 20};
  frame.spacing = 8;
  frame.saveText = QStringLiteral("Salvar");
  frame.onSave = [provider] { fireAndForget(provider->save()); };
  frame.onCancel = [form] { Q_EMIT form->cancelled(); };
  return frame;
}

}  // namespace

FaqRegisterWidget::FaqRegisterWidget(FaqRegisterWidgetProvider* provider, QWidget* parent)
    : FormFrame(faqFrame(this, provider), parent), provider_(provider) {
  setObjectName(QStringLiteral("faqRegisterWidget"));
  // As a child of the form, the provider is deleted with it. Children go in the base destructor,
  // after members such as holderLink_ are already gone.
  provider_->setParent(this);
  QVBoxLayout* column = body();

  column->addWidget(form_parts::sectionLabel(QStringLiteral("Título"), this));
  InputApp::Options title;
  title.controller = &provider_->title().controller;
  title.focusNode = &provider_->title().focus;
  title.textCapitalization = InputApp::TextCapitalization::sentences;
  // Submitting the title moves on to the description instead of saving.
  title.onSubmitted = [this](const QString&) { provider_->description().focus.requestFocus(); };
  title_ = new InputApp(title, this);
  title_->setObjectName(QStringLiteral("faqTitle"));
  column->addWidget(title_);

  column->addWidget(form_parts::sectionLabel(QStringLiteral("Descrição"), this));
  InputApp::Options description;
  description.controller = &provider_->description().controller;
  description.focusNode = &provider_->description().focus;
  description.minLines = 3;
  description.maxLines = 10;
  description.maxLength = 5000;
  description_ = new InputApp(description, this);
  description_->setObjectName(QStringLiteral("faqDescription"));
  column->addWidget(description_);

  column->addWidget(form_parts::sectionLabel(QStringLiteral("Link ação"), this));
  InputApp::Options link;
  link.controller = &provider_->link().controller;
  link.focusNode = &provider_->link().focus;
  link.textCapitalization = InputApp::TextCapitalization::none;
  link.onSubmitted = [this](const QString&) { provider_->link().focus.nextFocus(); };
  link_ = new InputApp(link, this);
  link_->setObjectName(QStringLiteral("faqLink"));
  column->addWidget(link_);

  column->addSpacing(8);

  // Linked last, once the inputs exist, because refresh() writes to title_ and description_.
  holderLink_.follow(this, provider_, &FaqRegisterWidget::refresh);
}

// A field without an error is given an empty string rather than skipped, so that an earlier
// message does not stay on screen.
void FaqRegisterWidget::refresh() {
  product_form::setFieldError(title_, provider_->title().error.value_or(QString()));
  product_form::setFieldError(description_, provider_->description().error.value_or(QString()));
  setBusy(provider_->isLoading());
}

KitDialog* FaqRegisterWidget::open(QWidget* context, FaqRegisterWidgetProvider* provider) {
  DialogOptions options;
  options.objectName = QStringLiteral("faqRegister");
  // The title for a new entry needs both conditions: a provider that is new but already holds a
  // faq is shown as an edit.
  options.title = provider->isNew() && !provider->faq() ? QStringLiteral("Novo FAQ")
                                                        : QStringLiteral("Editar FAQ");
  options.closeName = QStringLiteral("closeFaqRegister");
  options.closeTooltip = QStringLiteral("Fechar");
  options.minWidth = 500;
  options.maxWidth = 640;
  return openScrolledDialog(context, options, QSize(560, 620), [provider](KitDialog* dialog) {
    auto* form = new FaqRegisterWidget(provider);
    // The form does not know its dialog, so its cancel button reaches reject() through this
    // connection.
    QObject::connect(form, &FaqRegisterWidget::cancelled, dialog, &QDialog::reject);
    return form;
  });
}

}  // namespace zunaro
