#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace zunaro {

class Api;
class Feedback;
class InputApp;
class SettingsPaymentGatewayWidget;
class SettingsScreenProvider;
class SwitchApp;
class UrlLauncherPlugin;

// What the Pix page needs beside the settings screen's holder.
struct SettingsPixDeps {
  Api* api{};
  Feedback* feedback{};
  // The company's `country`: it decides whether the gateway section shows.
  QString country;
  std::function<bool(const QString& alias)> can;
  UrlLauncherPlugin* launcher{};
};

// The Pix page of the settings screen: the switch that prints the Pix QR
// code on receipts and the Pix key, both edited in the screen's holder
// (saved by the screen), then, where online payment is offered, the online
// payment gateway section with a holder of its own.
// Not an editor of its own: the settings screen's frame saves its fields.
class SettingsPixWidget : public QWidget {
  Q_OBJECT

 public:
  SettingsPixWidget(SettingsScreenProvider& settings, SettingsPixDeps deps,
                    QWidget* parent = nullptr);

  SwitchApp* printSwitch() const { return printSwitch_; }
  InputApp* keyField() const { return keyField_; }
  // Null for a country without online payment.
  SettingsPaymentGatewayWidget* gatewaySection() const { return gateway_; }

  void refresh();

 private:
  SettingsScreenProvider& settings_;
  SettingsPixDeps deps_;
  SwitchApp* printSwitch_{};
  InputApp* keyField_{};
  SettingsPaymentGatewayWidget* gateway_{};
};

}  // namespace zunaro
