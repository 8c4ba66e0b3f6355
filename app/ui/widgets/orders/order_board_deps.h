#pragma once

#include <functional>
#include <optional>

#include "provider/new_order_widget_provider.h"
#include "widgets/clients/client_list_deps.h"

class QDialog;
class QWidget;

namespace zunaro {

class Api;
class AuthProvider;
class Feedback;
enum class ToastOverlayTypeEnum;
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

// The dialog or sheet `content` sits in (its nearest dialog ancestor), or
// null.
QDialog* enclosingDialog(QWidget* content);

// Runs what the board's user asked for; a failure is shown as a toast of
// `type` (none: without a coloured bar) instead of leaving the event loop.
void toastWhatFails(Feedback* feedback, const std::function<void()>& action,
                    std::optional<ToastOverlayTypeEnum> type);

}  // namespace zunaro
