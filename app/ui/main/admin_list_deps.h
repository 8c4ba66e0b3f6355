#pragma once

#include <QPointer>
#include <QString>

#include <functional>

#include "provider/auth_provider.h"
#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "service/api/api.h"

namespace zunaro {

// The signed-in user's hasAdminPermission; false once signed out.
inline std::function<bool(const QString& alias)> adminPermissionFrom(AppScope& scope) {
  QPointer<AuthProvider> session(scope.authProvider());
  return [session](const QString& alias) { return session && session->hasAdminPermission(alias); };
}

// A back-office list's collaborators from the scope: the REST client,
// feedback and the session's permissions (its openers are the screen's).
template <typename Deps>
Deps adminListDepsFrom(AppScope& scope) {
  Deps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = &scope.get<Feedback>();
  deps.can = adminPermissionFrom(scope);
  return deps;
}

}  // namespace zunaro
