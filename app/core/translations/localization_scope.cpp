#include "translations/localization_scope.h"

#include "translations/app_localizations_delegate.h"

#include <algorithm>
#include <vector>

namespace zunaro {
namespace {

// Live localizations, oldest first; the newest is the one in force.
std::vector<const LocalizationScope*>& live() {
  static std::vector<const LocalizationScope*> scopes;
  return scopes;
}

void putNewestInForce() {
  Translations::setLocalization(live().empty() ? nullptr : live().back());
}

}  // namespace

LocalizationScope::LocalizationScope() {
  live().push_back(this);
  putNewestInForce();
}

LocalizationScope::~LocalizationScope() {
  auto& scopes = live();
  scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
  putNewestInForce();
}

void LocalizationScope::setLocale(const AppLocale& locale) {
  translations_.emplace(AppLocalizationsDelegate::load(locale));
}

}  // namespace zunaro
