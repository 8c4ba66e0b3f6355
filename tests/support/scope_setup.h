#pragma once

#include <memory>

#include "feedback/feedback.h"
#include "interface/process_control.h"
#include "main/app_scope.h"
#include "main/app_services.h"
#include "main/ui_feedback.h"
#include "routes/navigation_service.h"

namespace testing_support {

// The screens' own feedback in a test scope (for tests that drive real
// dialogs and pages); kept when one is there already.
inline zunaro::Feedback& uiFeedbackIn(zunaro::AppScope& scope) {
  if (zunaro::Feedback* existing = scope.find<zunaro::Feedback>()) return *existing;
  return scope.set<zunaro::Feedback>(std::make_unique<zunaro::UiFeedback>(
      scope.get<zunaro::NavigationService>(), zunaro::ProcessControl::instance()));
}

// Builds the session and the global holders as start-up does.
inline void buildScope(zunaro::AppScope& scope, zunaro::Feedback& feedback) {
  zunaro::buildSession(scope, feedback);
  zunaro::buildGlobalHolders(scope, feedback, zunaro::ProcessControl::instance());
}

}  // namespace testing_support
