#pragma once

#include <QList>
#include <QWidget>

#include "models/configuration.h"
#include "widgets/settings/settings_page_parts.h"

namespace zunaro {

class ButtonApp;
class EmptyPage;
class MyPrintersGrid;
class SettingsScreenProvider;
class SwitchApp;

// The printing page of the settings screen: the receipt and printing
// switches, edited in the screen's copy, and every printer of the three
// kinds, which are added, edited and deleted at once.
// A live panel, not an editor: each printer saves at once (switches: the screen's save).
class SettingsPrinterWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kThreeColumnsAbove = 1200;

  using Row = settings_page::SwitchRow;
  static const QList<Row>& rows();

  explicit SettingsPrinterWidget(SettingsScreenProvider& settings, QWidget* parent = nullptr);

  SwitchApp* switchFor(bool Configuration::*key) const;
  MyPrintersGrid* grid() const { return grid_; }
  EmptyPage* emptyPage() const { return empty_; }
  ButtonApp* addBluetoothButton() const { return addBluetooth_; }
  ButtonApp* addNetworkButton() const { return addNetwork_; }
  ButtonApp* addLocalButton() const { return addLocal_; }

  void refresh();
  // Only the switches: what a switch's change needs redrawn.
  void refreshSwitches();

 private:
  void refreshPrinters();

  SettingsScreenProvider& settings_;
  QList<SwitchApp*> switches_;
  EmptyPage* empty_{};
  MyPrintersGrid* grid_{};
  ButtonApp* addBluetooth_{};
  ButtonApp* addNetwork_{};
  ButtonApp* addLocal_{};
};

}  // namespace zunaro
