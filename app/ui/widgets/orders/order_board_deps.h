#pragma once

#include <functional>

#include "provider/new_order_widget_provider.h"

namespace zunaro {

class Api;
class AuthProvider;
class Feedback;
class UrlLauncherPlugin;

// What the order board's tabs and openers use, built once by the screen that
// makes the board and handed down.
struct OrderBoardDeps {
  Api* api{};
  Feedback* feedback{};
  const AuthProvider* session{};  // the cards' permissions and settings
  UrlLauncherPlugin* launcher{};
  // The order sheet's services, read when a sheet opens (the session as it
  // is then).
  std::function<NewOrderWidgetProvider::Services()> sheetServices;
};

}  // namespace zunaro
