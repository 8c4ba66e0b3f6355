#include "translations/localization_scope.h"

#include "translations/app_localizations_delegate.h"

namespace zunaro {

void LocalizationScope::setLocale(const AppLocale& locale) {
  translations_.emplace(AppLocalizationsDelegate::load(locale));
}

}  // namespace zunaro
