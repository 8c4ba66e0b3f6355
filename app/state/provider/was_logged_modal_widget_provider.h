#pragma once

#include <QString>

#include "provider/notifier_default.h"

namespace zunaro {

class UrlLauncherPlugin;

// The signed-in-elsewhere sheet's one action: the employee-management
// tutorial, opened in the system's browser through the server's redirect.
// The sheet stays open.
class WasLoggedModalWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  WasLoggedModalWidgetProvider(UrlLauncherPlugin* launcher, Feedback* feedback,
                               QObject* parent = nullptr);

  // The REST base + "redirect/manage-employee".
  static QString tutorialUrl();
  // Opens the tutorial when the system can; nothing otherwise.
  void openYoutube();

 private:
  UrlLauncherPlugin* launcher_{};
};

}  // namespace zunaro
