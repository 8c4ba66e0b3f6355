#pragma once

#include <QWidget>

namespace zunaro {

class ButtonApp;
class UrlLauncherPlugin;

// Sends the user to the mobile edition: opens the app through its link scheme
// when the system can, else its App Store page. Black, 65 high.
class ButtonAppStore : public QWidget {
  Q_OBJECT
 public:
  // Without a launcher a press opens nothing.
  explicit ButtonAppStore(UrlLauncherPlugin* launcher = nullptr, QWidget* parent = nullptr);
  ButtonApp* button() const { return button_; }
  // The store page (a deployment setting).
  static QString storeLink();

 private:
  ButtonApp* button_{};
};

// The same for Google Play.
class ButtonGooglePlay : public QWidget {
  Q_OBJECT
 public:
  explicit ButtonGooglePlay(UrlLauncherPlugin* launcher = nullptr, QWidget* parent = nullptr);
  ButtonApp* button() const { return button_; }
  static QString storeLink();

 private:
  ButtonApp* button_{};
};

}  // namespace zunaro
