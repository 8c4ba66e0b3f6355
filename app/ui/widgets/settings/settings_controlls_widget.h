#pragma once

#include <QList>
#include <QWidget>

#include "models/configuration.h"
#include "widgets/settings/settings_page_parts.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class InputApp;
class KitText;
class SettingsScreenProvider;
class SwitchApp;

// The controls page of the settings screen: five cards of switches and the
// four text settings, all edited in the screen's copy of the configuration.
// Not an editor of its own: the settings screen's frame saves its fields.
class SettingsControllsWidget : public QWidget {
  Q_OBJECT

 public:
  using Row = settings_page::SwitchRow;
  static const QList<Row>& rows();

  explicit SettingsControllsWidget(SettingsScreenProvider& settings, QWidget* parent = nullptr);

  // The switch of a setting, in the order of rows().
  SwitchApp* switchFor(bool Configuration::*key) const;
  QWidget* sequentialRow() const { return sequentialRow_; }
  KitText* sequentialLink() const { return sequentialLink_; }
  InputApp* currencySymbolField() const { return currencySymbol_; }
  InputApp* servicePercentageField() const { return servicePercentage_; }
  InputApp* serviceDescriptionField() const { return serviceDescription_; }
  InputApp* couvertField() const { return couvert_; }

  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The current sequential number under its switch; a tap edits it.
  void addSequentialRow(const settings_page::Card& card);
  void addFields(const char* card, QVBoxLayout* body, QWidget* parent);

  SettingsScreenProvider& settings_;
  QList<SwitchApp*> switches_;
  QWidget* sequentialRow_{};
  KitText* sequentialLink_{};
  InputApp* currencySymbol_{};
  InputApp* servicePercentage_{};
  InputApp* serviceDescription_{};
  InputApp* couvert_{};
};

}  // namespace zunaro
