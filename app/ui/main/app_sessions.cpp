/*
 * Gathers from the scope what each group of screens or widgets works with, so that they take plain
 * bundles and not the scope itself. What is read with get comes as a reference, while what is read
 * with find may be null and is passed on as such. The cash register's bundle reuses the toolbar's,
 * and the client list's reuses the file helpers'.
 */
#include "main/app_sessions.h"

#include <QPointer>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "provider/auth_provider.h"
#include "service/api/api.h"
#include "provider/theme_provider.h"
#include "provider/update_provider.h"
#include "widgets/users/user_dialogs.h"

namespace zunaro {

OrderLineSession orderLineSessionFrom(AppScope& scope) {
  Feedback* feedback = scope.find<Feedback>();
  if (auto* auth = scope.authProvider()) return OrderLineSession::from(*auth, feedback);
  // Without a session holder the session keeps its defaults and carries only the feedback.
  OrderLineSession session;
  session.feedback = feedback;
  return session;
}

MenuOrderSession menuOrderSessionFrom(AppScope& scope) {
  MenuOrderSession session;
  if (auto* auth = scope.authProvider()) {
    session.hasPermission = [auth](const QString& alias) {
      return auth->hasAdminPermission(alias);
    };
    const User& user = auth->user();
    session.printContext.user = user;
    session.printContext.company = user.company;
    session.printContext.configuration = user.company.configuration;
  }
  session.share = scope.get<PluginDirectory>().find<SharePlugin>();
  session.feedback = scope.find<Feedback>();
  return session;
}

FileAccess fileAccessFrom(AppScope& scope) {
  FileAccess files;
  if (auto* directory = scope.find<PluginDirectory>()) {
    files.selector = directory->find<FileSelectorPlugin>();
  }
  files.feedback = scope.find<Feedback>();
  return files;
}

ToolbarDeps toolbarDepsFrom(AppScope& scope) {
  ToolbarDeps deps;
  deps.auth = scope.authProvider();
  deps.updates = &scope.get<UpdateProvider>();
  deps.theme = &scope.get<ThemeProvider>();
  deps.api = &scope.get<Api>();
  deps.feedback = scope.find<Feedback>();
  // Copied to locals so that the callback captures the pointers themselves and not deps, a local
  // of this function.
  Api* api = deps.api;
  Feedback* feedback = deps.feedback;
  deps.openChangePassword = [api, feedback](QWidget* context) {
    openChangePassword(context, api, feedback);
  };
  QPointer<AuthProvider> session(deps.auth);
  deps.openSignOut = [session](QWidget* context) { openSignOut(context, session.data()); };
  return deps;
}

ClientListDeps clientListDepsFrom(AppScope& scope) {
  ClientListDeps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = scope.find<Feedback>();
  deps.files = fileAccessFrom(scope);
  if (auto* auth = scope.authProvider()) {
    QPointer<AuthProvider> session(auth);
    // Asked anew at each call, so the answer follows the session; false once the holder is gone.
    deps.can = [session](const QString& alias) {
      return session && session->hasAdminPermission(alias);
    };
    // Unlike can, this is read once: signing in or changing company later does not alter companyId
    // in a bundle already made.
    if (auth->isSignedIn()) deps.companyId = auth->user().company.id;
  }
  return deps;
}

CashRegisterScreenDeps cashRegisterDepsFrom(AppScope& scope) {
  CashRegisterScreenDeps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = scope.find<Feedback>();
  deps.print.auth = scope.authProvider();
  deps.print.feedback = deps.feedback;
  deps.print.printers = PrinterPickerDeps::fromScope(scope);
  // Also brings the update and theme holders into being if nothing has read them yet.
  deps.toolbar = toolbarDepsFrom(scope);
  return deps;
}

}  // namespace zunaro
