#pragma once

#include <QWidget>

namespace zunaro {

class UrlLauncherPlugin;

// What a screen shows instead of its content when the window is too narrow:
// the desktop panel is for computers and tablets; the phone app is offered.
class MobilePage : public QWidget {
  Q_OBJECT
 public:
  // The launcher opens the store links (none: the buttons open nothing).
  explicit MobilePage(UrlLauncherPlugin* launcher, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zunaro
