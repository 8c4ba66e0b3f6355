#pragma once

#include "models/faq.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/holder_link.h"

class QPushButton;

namespace zunaro {

class AlertButtons;
class AuthSession;
class ButtonApp;
class FaqRegisterWidgetProvider;
class InputApp;
class KitDialog;
class UrlLauncherPlugin;

// The answer of one question: the question as a title, the answer, and
// "visualizar" when the entry has a link (the support chat when the link is
// the chat's address, else the browser, for http and https only).
class ShowFaqWidget : public QWidget {
  Q_OBJECT

 public:
  ShowFaqWidget(Faq faq, const AuthSession* session, UrlLauncherPlugin* launcher,
                QWidget* parent = nullptr);

  // Null without a link.
  ButtonApp* viewButton() const { return view_; }
  // "visualizar".
  void openLink();

  // The dialog (object name "showFaq") over the window of `context`.
  static KitDialog* open(QWidget* context, Faq faq, const AuthSession* session,
                         UrlLauncherPlugin* launcher);

 private:
  Faq faq_;
  const AuthSession* session_{};
  UrlLauncherPlugin* launcher_{};
  ButtonApp* view_{};
};

// The staff's FAQ form: title, description and action link, then cancel and
// "Salvar".
class FaqRegisterWidget : public FormFrame {
  Q_OBJECT

 public:
  // The widget takes the holder over.
  explicit FaqRegisterWidget(FaqRegisterWidgetProvider* provider, QWidget* parent = nullptr);

  FaqRegisterWidgetProvider& provider() const { return *provider_; }
  InputApp* titleField() const { return title_; }
  InputApp* descriptionField() const { return description_; }
  InputApp* linkField() const { return link_; }
  AlertButtons* buttons() const { return alertButtons(); }

  // The form in a dialog (object name "faqRegister") that a tap outside
  // does not close.
  static KitDialog* open(QWidget* context, FaqRegisterWidgetProvider* provider);

 Q_SIGNALS:
  void cancelled();

 private:
  void refresh();

  FaqRegisterWidgetProvider* provider_{};
  InputApp* title_{};
  InputApp* description_{};
  InputApp* link_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
