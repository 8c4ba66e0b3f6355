#pragma once

#include <functional>

#include "provider/new_order_widget_provider.h"
#include "widgets/clients/client_list_widget.h"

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
  // The client picker's collaborators (the online tab's client filter).
  std::function<ClientListDeps()> clientList;
};

}  // namespace zunaro
