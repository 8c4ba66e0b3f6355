#pragma once

#include <QWidget>

#include "provider/notifier_default.h"

namespace zunaro {

// The narrow-window page's holder: it holds nothing.
class MobilePageProvider : public NotifierDefault {
  Q_OBJECT
 public:
  MobilePageProvider();
};

// What a screen shows instead of its content when the window is too narrow:
// the desktop panel is for computers and tablets; the phone app is offered.
class MobilePage : public QWidget {
  Q_OBJECT
 public:
  explicit MobilePage(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  MobilePageProvider* provider_{};
};

}  // namespace zunaro
