#pragma once

#include "provider/user_preferences_screen_provider.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/holder_link.h"

namespace zunaro {

class ButtonApp;
class KitIconButton;
class SwitchApp;

// The route "/settings/user-preferences": the signed-in user's three
// switches of the order screens in one card, a check-mark in the top bar
// and a save button below (the frame's save) while something changed.
// Leaving with unsaved changes asks first.
class UserPreferencesScreen : public FormFrame {
  Q_OBJECT

 public:
  // The screen takes the holder over.
  UserPreferencesScreen(UserPreferencesScreenProvider* provider, ToolbarDeps toolbar,
                        QWidget* parent = nullptr);

  UserPreferencesScreenProvider& provider() const { return *provider_; }
  ToolbarApp* toolbar() const { return toolbar_; }
  KitIconButton* checkButton() const { return check_; }
  // The switches in the order shown: quantity buttons, retroactive dates,
  // quick sale.
  QList<SwitchApp*> switches() const { return switches_; }

 private:
  UserPreferencesScreen(UserPreferencesScreenProvider* provider, ToolbarDeps toolbar,
                        KitIconButton* check, QWidget* parent);
  void refresh();

  UserPreferencesScreenProvider* provider_{};
  ToolbarApp* toolbar_{};
  KitIconButton* check_{};
  QList<SwitchApp*> switches_;
  HolderLink holderLink_;
};

}  // namespace zunaro
