#include "main/app_access.h"

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "routes/navigation_service.h"

namespace zunaro {

AppScope* appScope() {
  return AppScope::current();
}

AuthProvider* currentAuthProvider() {
  AppScope* scope = appScope();
  return scope ? dynamic_cast<AuthProvider*>(scope->find<AuthSession>()) : nullptr;
}

AuthProvider* contextAuthProvider() {
  if (!NavigationService::currentContextExists()) return nullptr;
  return currentAuthProvider();
}

Feedback* appFeedback() {
  AppScope* scope = appScope();
  return scope ? scope->find<Feedback>() : nullptr;
}

}  // namespace zunaro
