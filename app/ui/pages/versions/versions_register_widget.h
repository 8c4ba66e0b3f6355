#pragma once

#include <QString>

#include "widgets/kit/form_frame.h"
#include "widgets/kit/holder_link.h"

namespace zunaro {

class AlertButtons;
class InputApp;
class KitDialog;
class SwitchApp;
class VersionsRegisterWidgetProvider;
template <class T>
class SearchableDropdown;

// The version form: number and title side by side, the platform, the
// description, the mandatory and silent switches, cancel and "salvar".
class VersionsRegisterWidget : public FormFrame {
  Q_OBJECT

 public:
  // The widget takes the holder over.
  explicit VersionsRegisterWidget(VersionsRegisterWidgetProvider* provider,
                                  QWidget* parent = nullptr);

  VersionsRegisterWidgetProvider& provider() const { return *provider_; }
  InputApp* versionField() const { return version_; }
  InputApp* titleField() const { return title_; }
  InputApp* descriptionField() const { return description_; }
  SearchableDropdown<QString>* platformField() const { return platform_; }
  SwitchApp* mandatorySwitch() const { return mandatory_; }
  SwitchApp* silentSwitch() const { return silent_; }
  AlertButtons* buttons() const { return alertButtons(); }

  // "Nova versão" without a record, "Editar versão" with one (a copy too).
  static QString titleFor(const VersionsRegisterWidgetProvider& provider);
  // The form in a dialog (object name "versionsRegister") that a tap
  // outside does not close.
  static KitDialog* open(QWidget* context, VersionsRegisterWidgetProvider* provider);

 Q_SIGNALS:
  void cancelled();

 private:
  void refresh();
  void rebuildPlatform();

  VersionsRegisterWidgetProvider* provider_{};
  InputApp* version_{};
  InputApp* title_{};
  InputApp* description_{};
  QWidget* platformHolder_{};
  SearchableDropdown<QString>* platform_{};
  SwitchApp* mandatory_{};
  SwitchApp* silent_{};
  QString platformShown_;
  HolderLink holderLink_;
};

}  // namespace zunaro
