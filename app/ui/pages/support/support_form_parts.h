#pragma once

#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"

namespace zunaro::support_form {

// Both dialog buttons busy and inert while a save runs.
inline void setAlertButtonsLoading(AlertButtons* buttons, bool loading) {
  if (buttons == nullptr) return;
  for (ButtonApp* button : {buttons->confirmButton(), buttons->cancelButton()}) {
    if (button == nullptr || button->options().isLoading == loading) continue;
    ButtonApp::Options options = button->options();
    options.isLoading = loading;
    button->setOptions(options);
  }
}

}  // namespace zunaro::support_form
