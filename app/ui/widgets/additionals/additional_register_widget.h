#pragma once

#include "widgets/kit/form_frame.h"
#include "widgets/kit/holder_link.h"

namespace zunaro {

class AdditionalRegisterWidgetProvider;
class Feedback;
class InputApp;
class InputClicable;
class KitDialog;

// The add-on form: name and category, value and cost as money, "cancelar"
// and "salvar".
class AdditionalRegisterWidget : public FormFrame {
  Q_OBJECT

 public:
  // The widget takes the holder over.
  AdditionalRegisterWidget(AdditionalRegisterWidgetProvider* provider, Feedback* feedback,
                           QWidget* parent = nullptr);

  AdditionalRegisterWidgetProvider& provider() const { return *provider_; }
  InputApp* nameField() const { return name_; }
  InputApp* valueField() const { return value_; }
  InputApp* costField() const { return cost_; }
  InputClicable* categoryField() const { return category_; }

  // The form in a dialog (object name "additionalRegister", at most 750
  // wide) that a tap outside does not close; "cancelar" closes it.
  static KitDialog* open(QWidget* context, AdditionalRegisterWidgetProvider* provider,
                         Feedback* feedback);

 Q_SIGNALS:
  void cancelRequested();

 private:
  void refresh();

  AdditionalRegisterWidgetProvider* provider_{};
  Feedback* feedback_{};
  InputApp* name_{};
  InputApp* value_{};
  InputApp* cost_{};
  InputClicable* category_{};
  QWidget* categoryHost_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
