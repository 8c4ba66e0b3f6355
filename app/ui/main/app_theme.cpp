// The application's theme as the kit reads it: the root app answers it from
// its scope's session, so every component paints in the signed-in company's
// colours without being handed them one by one.
#include "widgets/kit/kit_theme.h"

#include "main/app_scope.h"
#include "provider/auth_provider.h"

#include <QObject>

#include <array>
#include <memory>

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

// The scope's theme with the colour texts it was built from, so the palette
// is generated again only when the company's colours change. It watches the
// session itself: a colour saved in the settings or brought by the server
// after a restart shows at once on every widget, not at the next sign-in.
struct HeldAppTheme {
  std::array<QString, 4> texts{};
  bool built{false};
  KitTheme theme{};
  const AuthProvider* watched{};
  // The colours the widgets were last told of; painting may have taken new
  // ones already before the session's signal reached the watch.
  std::array<QString, 4> announced{};
  // The watch's context: it ends with the scope's theme.
  std::unique_ptr<QObject> watch{};

  void follow(const AuthProvider* auth) {
    if (watched == auth) return;
    watch = std::make_unique<QObject>();
    watched = auth;
    if (auth == nullptr) return;
    announced = brandTexts(auth->user().company);
    QObject::connect(auth, &NotifierDefault::changed, watch.get(), [this, auth] {
      const std::array<QString, 4> now = brandTexts(auth->user().company);
      if (now == announced) return;
      announced = now;
      if (!built || now != texts) take(now);
      KitTheme::brandChanged();
    });
  }

  void take(const std::array<QString, 4>& now) {
    theme = themeOf(now);
    texts = now;
    built = true;
  }
};

}  // namespace

const KitTheme& KitTheme::current() {
  static const KitTheme fallback;
  AppScope* scope = AppScope::current();
  if (scope == nullptr) return fallback;
  HeldAppTheme& held = scope->get<HeldAppTheme>();
  const AuthProvider* auth = scope->authProvider();
  held.follow(auth);
  if (auth == nullptr) {
    if (held.built) held = HeldAppTheme{};
    return held.theme;
  }
  const std::array<QString, 4> texts = brandTexts(auth->user().company);
  if (!held.built || held.texts != texts) held.take(texts);
  return held.theme;
}

}  // namespace zunaro
