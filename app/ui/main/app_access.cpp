/*
 * Gives screens the parts of the current scope they need: the session holder and feedback are null
 * without a scope, while asking for the preferences then ends the program.
 */
#include "main/app_access.h"

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "routes/navigation_service.h"
#include "singleton/configurations_singleton.h"

#include <QtGlobal>

namespace zunaro {

AppScope* appScope() {
  return AppScope::current();
}

AuthProvider* currentAuthProvider() {
  AppScope* scope = appScope();
  return scope ? scope->authProvider() : nullptr;
}

AuthProvider* contextAuthProvider() {
  // Answers null here even when the scope already holds a session.
  if (!NavigationService::currentContextExists()) return nullptr;
  return currentAuthProvider();
}

PreferencesStore& sharedPreferences() {
  AppScope* scope = appScope();
  // Preferences read before start-up made the scope are a programming error.
  if (scope == nullptr) qFatal("preferences used without an AppScope");
  // qFatal does not return, so scope is not null here.
  return scope->get<ConfigurationsSingleton>().store();
}

Feedback* appFeedback() {
  AppScope* scope = appScope();
  return scope ? scope->find<Feedback>() : nullptr;
}

}  // namespace zunaro
