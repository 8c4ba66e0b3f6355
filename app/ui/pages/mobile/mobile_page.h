#pragma once

#include <QWidget>

#include "provider/notifier_default.h"

namespace zunaro {

class Feedback;
class UrlLauncherPlugin;

// The narrow-window page's holder: it holds nothing.
class MobilePageProvider : public NotifierDefault {
  Q_OBJECT
 public:
  explicit MobilePageProvider(Feedback* feedback);
};

// What a screen shows instead of its content when the window is too narrow:
// the desktop panel is for computers and tablets; the phone app is offered.
class MobilePage : public QWidget {
  Q_OBJECT
 public:
  // The launcher opens the store links (none: the buttons open nothing).
  MobilePage(UrlLauncherPlugin* launcher, Feedback* feedback, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  MobilePageProvider* provider_{};
};

}  // namespace zunaro
