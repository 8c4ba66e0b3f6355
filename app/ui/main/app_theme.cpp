// The application's theme as the kit reads it: the root app answers it from
// its scope's session, so every component paints in the signed-in company's
// colours without being handed them one by one.
#include "main/app_theme.h"

#include "main/app_scope.h"
#include "provider/auth_provider.h"

namespace zunaro {

namespace {

// The company's four colour texts, in the theme's order.
std::array<QString, 4> brandTexts(const Company& company) {
  return {company.primaryColor, company.secondaryColor, company.tertiaryColor,
          company.outlineColor};
}

KitTheme themeOf(const std::array<QString, 4>& texts) {
  return KitTheme::fromBrand(AppColors::fromCompanyHex(texts[0], AppColors::kDefaultPrimary),
                             AppColors::fromCompanyHex(texts[1], AppColors::kDefaultSecondary),
                             AppColors::fromCompanyHex(texts[2], AppColors::kDefaultTertiary),
                             AppColors::fromCompanyHex(texts[3], AppColors::kDefaultOutline));
}

}  // namespace

const KitTheme& AppTheme::current() {
  static const KitTheme fallback;
  AppScope* scope = AppScope::current();
  if (scope == nullptr) return fallback;
  return scope->get<AppTheme>().themeFor(scope->authProvider());
}

const KitTheme& AppTheme::themeFor(const AuthProvider* auth) {
  _follow(auth);
  if (auth == nullptr) {
    if (built_) *this = AppTheme{};
    return theme_;
  }
  const std::array<QString, 4> texts = brandTexts(auth->user().company);
  if (!built_ || texts_ != texts) _take(texts);
  return theme_;
}

void AppTheme::_follow(const AuthProvider* auth) {
  if (watched_ == auth) return;
  watch_ = std::make_unique<QObject>();
  watched_ = auth;
  if (auth == nullptr) return;
  announced_ = brandTexts(auth->user().company);
  QObject::connect(auth, &NotifierDefault::changed, watch_.get(), [this, auth] {
    const std::array<QString, 4> now = brandTexts(auth->user().company);
    if (now == announced_) return;
    announced_ = now;
    if (!built_ || now != texts_) _take(now);
    KitTheme::brandChanged();
  });
}

void AppTheme::_take(const std::array<QString, 4>& now) {
  theme_ = themeOf(now);
  texts_ = now;
  built_ = true;
}

}  // namespace zunaro
